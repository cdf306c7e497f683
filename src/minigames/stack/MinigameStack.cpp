/*
 * Runs a round of stacking as an opening and a closing sequence, with a swing updated each frame
 * in between. The opening lays a hidden foundation, spawns the first block and starts listening
 * for taps. A tap lets the current block cut itself against the top of the stack; the width it
 * returns either goes to the next block or, at zero, starts the closing sequence. That one takes
 * the stack apart and puts the decoration back as it was.
 */
#include "minigames/stack/MinigameStack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "foundation/input/InputControl.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "level/run/HapticExtentions.h"
#include "minigames/badge/UIDecoMinigameScoreBadge.h"
#include "minigames/stack/MinigameStackItem.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"

REGISTER_TYPE(MinigameStack);

namespace {
constexpr float HALF_PI = std::numbers::pi_v<float> / 2;
constexpr float COLOUR_STEP = 0.03f;
Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
}  // namespace

void MinigameStack::Describe(Fields& fields) {
    Minigame::Describe(fields);
    // The stack item and start position are used without null checks and so are required; the
    // shelf is optional, and each use of it is guarded.
    fields.Required("m_stackItem", m_stackItem);
    fields("m_speedIncreasePerPoint", m_speedIncreasePerPoint);
    fields("m_minGameSpeed", m_minGameSpeed);
    fields("m_maxGameSpeed", m_maxGameSpeed);
    fields("m_moveRange", m_moveRange);
    fields.Cue("m_actionSound", m_actionSound);
    fields.Required("m_startPos", m_startPos);
    fields("m_blockColours", m_blockColours);
    fields("m_shelf", m_shelf);
}

Vec2 MinigameStack::Position() const {
    const Vec3 foot = m_startPos->Position();
    return {foot.x, foot.y + m_cameraOffset};
}

void MinigameStack::OnCreated() {
    Minigame::OnCreated();
    // Taken before any round stretches the shelf, so that EndSequence can restore it.
    if (m_shelf) m_originalShelfScale = m_shelf->LocalScale().x;
}

void MinigameStack::OnBegin() {
    Minigame::OnBegin();
    m_gameOver = false;
    const Vec3 at = Owner()->Position();
    Game::Camera()->SetTargetOffset(0, false);
    Game::Camera()->SetScrollLockVertical(at.x);
    // The camera target is held at 0.5 or higher: an owner at -6 would give -1, and gets 0.5.
    Home()->SetCameraTarget({at.x, std::max(at.y + CAM_Y_OFFSET, 0.5f)}, true);
    m_rampUp = Random::Value() < 0.5f;
    m_gameSpeed = 0;
    m_score = 0;
    m_sizeRemaining = m_stackItem->Width();
    m_colorPos = Random::Value();
    m_originalRot = Owner()->LocalEulerAngles().z;
    Tween::RotateZ(Owner(), 0, 0.25f).Ease(EaseType::IN_OUT_CUBIC);
    Game::Instance()->StartSequence(StartSequence());
    LiftDecoration();
}

Sequence MinigameStack::StartSequence() {
    // As long as the turn to upright begun in OnBegin, so the start position is read after the
    // turn.
    co_await Seconds(0.25f);
    const Ref<MinigameStackItem> foundation = Instantiate(m_stackItem);
    foundation->Init(m_sizeRemaining, m_blockColours.Evaluate(m_colorPos));
    m_cameraOffset = 0;
    // One block height below the start, so the first block, at offset 0, lands right on top of it.
    // It stays hidden and serves only as the thing to measure the first drop against.
    foundation->Owner()->SetPosition(m_startPos->Position() - Vec3(0, foundation->Height(), 0));
    foundation->Owner()->SetActive(false);
    m_stack.push_back(foundation);
    m_currentBlock = nullptr;
    Sound::Play("showHint", 0.6f);
    if (m_shelf) {
        const Ref<AquariumPlacement> placement = m_decoration ? m_decoration->CurrentPlacement() : nullptr;
        const float placementScale = placement ? placement->Owner()->LocalScale().x : 1.0f;
        // A placement scale of 0.5 gives a target of 2.5, and a scale of 1 gives 1.25. Zero is
        // treated as 1 to avoid a division by zero.
        Tween::ScaleX(m_shelf, 1.25f / (placementScale != 0 ? placementScale : 1.0f), 0.5f).Ease(EaseType::OUT_BACK);
    }
    co_await Seconds(0.25f);
    SpawnItem();
    // Hooked up after SpawnItem, because PlaceItem uses the current block unchecked. m_listening
    // records that there is a handler to remove.
    Game::InputControl().OnTapped += Action<Vec2>(this, &MinigameStack::OnTap);
    m_listening = true;
    m_started = true;
}

void MinigameStack::SpawnItem() {
    m_colorPos = Math::Repeat(m_colorPos + (m_rampUp ? COLOUR_STEP : -COLOUR_STEP), 1);
    m_currentBlock = Instantiate(m_stackItem);
    m_currentBlock->Init(m_sizeRemaining, m_blockColours.Evaluate(m_colorPos));
    m_currentBlock->Spawn(m_score);
    m_anchorPos = Vec3(Position(), 0);
    m_currentBlock->Owner()->SetPosition(m_anchorPos);
    // Closes a fixed share of the gap to full speed, so it levels off and cannot pass 1: with 0.1
    // the first blocks get 0.1, 0.19 and 0.271.
    m_gameSpeed += (1 - m_gameSpeed) * std::clamp(m_speedIncreasePerPoint, 0.0f, 1.0f);
    // The sine is -1 or 1 at these phases, so even scores start at the left end of the swing and
    // odd ones at the right.
    m_timing = m_score % 2 == 0 ? -HALF_PI : HALF_PI;
}

void MinigameStack::Update() {
    if (m_gameOver || !m_currentBlock) return;
    // The phase is in radians. With the default speeds, a game speed of 0.1 gives 16 per second, a
    // full swing in about 0.39 s; the default range of 2 carries the block 4 units to either side.
    m_timing +=
        Time::Delta() * (m_minGameSpeed + (m_maxGameSpeed - m_minGameSpeed) * std::clamp(m_gameSpeed, 0.0f, 1.0f));
    m_currentBlock->Owner()->SetPosition(
        {m_anchorPos.x + m_moveRange * std::sin(m_timing) * 2, m_anchorPos.y, m_anchorPos.z});
}

void MinigameStack::OnTap(Vec2) {
    if (m_started) PlaceItem();
}

void MinigameStack::PlaceItem() {
    Sound::Play(m_actionSound, 1);
    m_sizeRemaining = m_currentBlock->PlaceWithPrevious(*m_stack.back(), m_score);
    if (m_sizeRemaining <= 0) {
        // Shuts out further taps at once, so the lost block cannot be dropped a second time.
        m_started = false;
        Game::Instance()->StartSequence(EndSequence());
        return;
    }
    Game::ZarnHaptic().Vibrate(ZarnHaptic::Vibration::LIGHT);
    m_stack.push_back(m_currentBlock);
    ++m_score;
    if (m_badge) m_badge->SetScore(m_score, m_currentBlock->Owner()->Position() + Vec3(0, 1, 0), true, 3);
    // Raised before SpawnItem, which takes the height of the next block from Position().
    m_cameraOffset += m_currentBlock->Height();
    const Vec2 top = Position();
    // The camera can only climb during play. From a height of 0.5, a top at 3 asks for 0 and
    // changes nothing, while a top at 4 lifts it to 1.
    Home()->SetCameraTarget({top.x, std::max(Game::Camera()->Position().y, top.y + CAMERA_OFFSET)}, true);
    SpawnItem();
}

Sequence MinigameStack::EndSequence() {
    m_gameOver = true;
    if (m_listening) Game::InputControl().OnTapped -= Action<Vec2>(this, &MinigameStack::OnTap);
    m_listening = false;
    HapticExtentions::VibrateOnDeath(Game::ZarnHaptic());
    m_started = false;
    PlayLoseSounds();
    ShakeCamera();
    // Longer than the 0.4 s fade of an offcut or sliver, so that effect can finish before its
    // block is destroyed.
    co_await Seconds(0.5f);
    if (m_currentBlock) Destroy(m_currentBlock->Owner());
    m_currentBlock = nullptr;
    co_await Seconds(0.5f);
    // Counts down from the top without letting the unsigned index wrap: three entries give 2, 1,
    // 0. Entry 0 is the hidden foundation, which gets no sound or pause.
    for (size_t i = m_stack.size(); i-- > 0;) {
        const Ref<MinigameStackItem> block = m_stack[i];
        if (!block) continue;
        block->DoParticleBurst();
        Home()->SetCameraTarget(
            {Game::Camera()->Position().x, std::max(block->Owner()->Position().y + CAMERA_OFFSET, 0.5f)}, true);
        Destroy(block->Owner());
        if (i > 0) {
            Sound::Play("dropQuiet", 1);
            Sound::Play("smallPointsCollect", 1);
            co_await Seconds(0.04f);
        }
    }
    if (m_badge) m_badge->SetScore(m_score, m_badge->Owner()->Position(), false, 3);
    m_stack.clear();
    m_cameraOffset = 0;
    Tween::RotateZ(Owner(), m_originalRot, 0.5f).Ease(EaseType::IN_OUT_CUBIC);
    if (m_shelf) Tween::ScaleX(m_shelf, m_originalShelfScale, 0.5f).Ease(EaseType::OUT_BACK);
    Sound::Play("hideHint", 0.6f);
    co_await Seconds(0.25f);
    TakeScreenshot();
    // With the wait before the screenshot this makes up the half second that the turn and the
    // shelf need, so the decoration is lowered after both.
    co_await Seconds(0.25f);
    LowerDecoration();
    DoGameOver();
}
