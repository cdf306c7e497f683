/*
 * Runs a stacking game: an item swings over a base until a tap freezes it, and then the whole
 * tower is judged. OnBegin spawns the first item, Update swings it, and a tap goes through
 * PlaceItem, which either raises the anchor and spawns the next item or hands the unstable one to
 * EndSequence. m_currentItem links these steps, since Update and OnTap do nothing while it is
 * null. The camera offset grows with each placed item, so Position() serves as swing centre, tap
 * area and camera target at once.
 */
#include "minigames/balance/MinigameBalance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "minigames/MinigameTappable.h"
#include "minigames/badge/UIDecoMinigameScoreBadge.h"
#include "minigames/balance/MinigameBalanceItem.h"
#include "ui/audio/Sound.h"

REGISTER_TYPE(MinigameBalance);

namespace {
constexpr float BELOW_MASS = 100;
constexpr float TOPPLING_MASS = 10000;
constexpr float TOPPLING_SPIN = -720;
}  // namespace

void MinigameBalance::Describe(Fields& fields) {
    Minigame::Describe(fields);
    fields.Required("m_tappable", m_tappable);
    fields.Required("m_balanceItem", m_balanceItem);
    fields.Required("m_rootItem", m_rootItem);
    fields("m_speedIncreasePerPoint", m_speedIncreasePerPoint);
    fields("m_minGameSpeed", m_minGameSpeed);
    fields("m_maxGameSpeed", m_maxGameSpeed);
    fields("m_moveRange", m_moveRange);
    fields.Cue("m_actionSound", m_actionSound);
}

Vec2 MinigameBalance::Position() const {
    const Vec3 at = Owner()->Position();
    return {at.x, at.y + m_cameraOffset};
}

void MinigameBalance::OnCreated() {
    Minigame::OnCreated();
    // A template is copied to make other objects, so it gets no tap callback.
    if (Owner()->IsTemplate()) return;
    m_tappable->OnTap = {this, &MinigameBalance::OnTap};
    m_tappable->Owner()->SetActive(false);
}

void MinigameBalance::OnBegin() {
    Minigame::OnBegin();
    m_gameSpeed = 0;
    m_score = 0;
    m_startTime = Time::Now();
    const float baseY = m_rootItem->Owner()->Position().y;
    // Puts the first item's centre where its bottom edge meets the base's top edge, taking
    // positions as centres. With the base 1 above the owner and heights of 2 and 1, the offset is
    // 1 + 1 + 0.5 = 2.5. It must be set before Position() is read below.
    m_cameraOffset = baseY - Owner()->Position().y + m_rootItem->Height() / 2 + m_balanceItem->Height() / 2;
    m_tappable->Owner()->SetActive(true);
    m_tappable->Owner()->SetPosition(Vec3(Position(), 0));
    SpawnItem();
    m_started = true;
}

void MinigameBalance::SpawnItem() {
    m_currentItem = Instantiate(m_balanceItem);
    m_anchorPos = Vec3(Position(), 0);
    m_currentItem->Owner()->SetPosition(m_anchorPos);
    // Closes a fixed share of the gap to 1, so the speed rises by less each time and stays within
    // the maximum. At 0.1 the value goes 0.1, 0.19, 0.271, which with speeds of 15 to 25 gives 16,
    // 16.9 and 17.71.
    m_gameSpeed += (1 - m_gameSpeed) * std::clamp(m_speedIncreasePerPoint, 0.0f, 1.0f);
}

void MinigameBalance::Update() {
    if (!m_currentItem) return;
    const float t = Time::Now() - m_startTime;
    const float speed = m_minGameSpeed + (m_maxGameSpeed - m_minGameSpeed) * std::clamp(m_gameSpeed, 0.0f, 1.0f);
    // The sine is doubled, so a move range of 2 swings 4 units to each side. The time runs from
    // the start of the game, so a new item does not start from the centre.
    m_currentItem->Owner()->SetPosition(
        {m_anchorPos.x + m_moveRange * std::sin(t * speed) * 2, m_anchorPos.y, m_anchorPos.z});
}

void MinigameBalance::OnTap() {
    if (m_started && m_currentItem) PlaceItem();
}

void MinigameBalance::PlaceItem() {
    Sound::Play(m_actionSound, 1);
    const Ref<MinigameBalanceItem> item = m_currentItem;
    // Measured before the push, while back() is still the item below; the first item is measured
    // against the base.
    item->SetOverhang(m_stack.empty() ? *m_rootItem : *m_stack.back());
    m_stack.push_back(item);
    ++m_score;
    if (m_badge) m_badge->SetScore(m_score, std::nullopt, false, 3);
    if (const Ref<MinigameBalanceItem> unstable = IsStackUnstable()) {
        // Clearing the item stops Update from moving it and makes further taps do nothing while
        // the tower falls.
        m_currentItem = nullptr;
        Game::Instance()->StartSequence(EndSequence(unstable));
        return;
    }
    // Raised first, because the tap area, the camera and SpawnItem all read Position() next.
    m_cameraOffset += item->Height();
    m_tappable->Owner()->SetPosition(Vec3(Position(), 0));
    Game::State()->StateHome()->SetCameraTarget(Position(), true);
    SpawnItem();
}

Ref<MinigameBalanceItem> MinigameBalance::IsStackUnstable() {
    for (size_t i = m_stack.size(); i-- > 0;) {
        const MinigameBalanceItem& item = *m_stack[i];
        float load = item.OverhangPercent();
        if (std::abs(load) > LOAD_LIMIT) return m_stack[i];
        for (size_t above = i + 1; above < m_stack.size(); ++above) {
            // The first item above counts for a half, the next for a third, and overhangs to
            // opposite sides cancel out. An own overhang of 0.3 with 0.4 and 0.45 above gives 0.3
            // + 0.2 + 0.15 = 0.65, which is over the limit of 0.6.
            load += m_stack[above]->GetOverhangPercent(item) / static_cast<float>(above - i + 1);
            if (std::abs(load) > LOAD_LIMIT) {
                Log::Info("unstable: {} at: {}", load, i);
                return m_stack[i];
            }
        }
        // Fades from white to red as the load nears the limit: a load of 0.3 gives 0.5.
        const float b = 1 - std::abs(load) / LOAD_LIMIT;
        m_stack[i]->Tint(Color(1, b, b, 1), 0.1f);
    }
    return nullptr;
}

Sequence MinigameBalance::EndSequence(Ref<MinigameBalanceItem> unstable) {
    PlayLoseSounds();
    m_tappable->Owner()->SetActive(false);
    m_started = false;
    Game::State()->StateHome()->SetCameraTarget(unstable->Owner()->Position2D(), true);
    unstable->Tint(Color(1, 0, 0, 1), 0.3f);
    co_await Seconds(0.5f);
    bool below = true;
    for (const Ref<MinigameBalanceItem>& item : m_stack) {
        if (!item) continue;
        if (item == unstable) {
            below = false;
            item->Collapse(TOPPLING_MASS);
            item->Spin(TOPPLING_SPIN);
        } else {
            // Items below the unstable one get a set mass, while those above it keep their own.
            item->Collapse(below ? std::optional<float>(BELOW_MASS) : std::nullopt);
        }
    }
    co_await Seconds(3);
    for (const Ref<MinigameBalanceItem>& item : m_stack) {
        if (item) Destroy(item->Owner());
    }
    // The next game's first item must find an empty stack to be measured against the base.
    m_stack.clear();
    TakeScreenshot();
    co_await Seconds(0.5f);
    DoGameOver();
}
