/*
 * Runs a catching game from its opening flourish to game over. `OnBegin` resets the score and
 * speed and starts `DoStartSequence`, which sets `m_started` at its end. That flag gates the rest:
 * while it is set, `Update` moves and spawns food, taps swap the arms and `EatFood` judges each
 * touch. The first mismatch clears it and hands over to `EndGame`, which bursts the remaining food
 * and reports the result.
 */
#include "minigames/food/MinigameFoodDrop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "aquarium/Aquarium.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "level/run/HapticExtentions.h"
#include "minigames/MinigameTappable.h"
#include "minigames/badge/UIDecoMinigameScoreBadge.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(MinigameFoodDrop);

namespace {
constexpr float FOOD_SPAWN_HEIGHT = 12;  ///< Above the camera's centre.
constexpr float BASE_GRAVITY = 5;
constexpr float EXTRA_GRAVITY = 3;
}  // namespace

void MinigameFoodDrop::Describe(Fields& fields) {
    Minigame::Describe(fields);
    fields.Required("m_swapTappable", m_swapTappable);
    fields.Required("m_swapRoot", m_swapRoot);
    fields.Required("m_redFood", m_redFood);
    fields.Required("m_blueFood", m_blueFood);
    fields.Required("m_redGlow", m_redGlow);
    fields.Required("m_blueGlow", m_blueGlow);
    fields("m_superRed", m_superRed);
    fields("m_superBlue", m_superBlue);
    fields("m_redBurst", m_redBurst);
    fields("m_blueBurst", m_blueBurst);
    fields.Cue("m_swapSound", m_swapSound);
    fields("m_speedIncreasePerPoint", m_speedIncreasePerPoint);
    fields("m_minSpawnTime", m_minSpawnTime);
    fields("m_maxSpawnTime", m_maxSpawnTime);
}

void MinigameFoodDrop::OnCreated() {
    Minigame::OnCreated();
    if (Owner()->IsTemplate()) return;
    m_swapTappable->OnTap = {this, &MinigameFoodDrop::OnTap};
    m_swapTappable->Owner()->SetActive(false);
    for (const Ref<SpriteRenderer>& sprite : {m_redGlow, m_blueGlow, m_superRed, m_superBlue}) {
        if (sprite) sprite->Owner()->SetActive(false);
    }
    for (const Ref<SceneObject>& burst : {m_redBurst, m_blueBurst}) {
        if (burst) burst->SetActive(false);
    }
}

void MinigameFoodDrop::OnBegin() {
    Minigame::OnBegin();
    // `EndGame` may still be turning the decoration back from an earlier game, and that tween must
    // not fight the new opening.
    Tween::CancelAll(Owner());
    const Ref<GameCamera> camera = Game::Camera();
    const Ref<GameStateHome> home = Game::State()->StateHome();
    const Vec3 at = Owner()->Position();
    camera->SetTargetOffset(0, false);
    camera->SetScrollLockVertical(at.x);
    // Aims 5 above the decoration but never below 0.5: a height of 2 gives 7, one of -6 gives 0.5.
    home->SetCameraTarget({at.x, std::max(at.y + 5, 0.5f)}, true);

    m_score = 0;
    m_gameSpeed = 0;
    m_swapTappable->Owner()->SetActive(true);
    // Both alphas go to zero before the sprites are switched on, so they don't show at an old
    // opacity.
    SetAlpha(0);
    SetSuperColor(0);
    for (const Ref<SpriteRenderer>& sprite : {m_redGlow, m_blueGlow, m_superRed, m_superBlue}) {
        if (sprite) sprite->Owner()->SetActive(true);
    }
    // Must be read before the start sequence turns the decoration upright, since `EndGame` turns
    // it back to this angle.
    m_originalRot = Math::Repeat(Owner()->LocalEulerAngles().z, 360);
    const Ref<SceneObject> parent = Owner()->Parent();
    // The lanes follow the glow's place under the parent's scale: a local x of -1.5 and a scale of
    // 2 give an offset of 3.
    m_xOffset = std::abs(m_redGlow->Owner()->LocalPosition().x * (parent ? parent->LocalScale().x : 1.0f));
    Game::Instance()->StartSequence(DoStartSequence());
    // On the glow, so that the squash of a swap, which cancels the decoration's tweens, leaves the fade alone.
    Tween::Value(m_redGlow, 0.0f, 1.0f, 0.25f, {this, &MinigameFoodDrop::SetAlpha});
    m_numInARow = 0;
}

// The waits add up to 1.35 seconds, during which taps do nothing and no food falls. The two flips
// cancel out, leaving the arms as they were.
Sequence MinigameFoodDrop::DoStartSequence() {
    Tween::RotateZ(Owner(), 0, 0.25f).Ease(EaseType::IN_OUT_CUBIC);
    // `DoFlip` cancels the decoration's tweens, so the turn needs its full quarter second before
    // the first flip.
    co_await Seconds(0.25f);
    DoFlip();
    co_await Seconds(0.25f);
    DoFlip();
    co_await Seconds(0.25f);
    Tween::Value(m_redGlow, 0.0f, 1.0f, 0.1f, {this, &MinigameFoodDrop::SetSuperColor});
    for (const Ref<SceneObject>& burst : {m_redBurst, m_blueBurst}) {
        if (burst) burst->SetActive(true);
    }
    ShakeCamera();
    Sound::Play("laserFire", 1);
    co_await Seconds(0.1f);
    Tween::Value(m_redGlow, 1.0f, 0.0f, 0.5f, {this, &MinigameFoodDrop::SetSuperColor});
    for (const Ref<SceneObject>& burst : {m_redBurst, m_blueBurst}) {
        if (burst) burst->SetActive(false);
    }
    co_await Seconds(0.5f);
    for (const Ref<SpriteRenderer>& sprite : {m_superRed, m_superBlue}) {
        if (sprite) sprite->Owner()->SetActive(false);
    }
    m_started = true;
}

void MinigameFoodDrop::Update() {
    if (!m_started) return;
    // Walks a copy, because `EatFood` erases from `m_liveFood` and a touch reported during the
    // walk would upset the loop.
    for (const Ref<MinigameFood>& food : std::vector(m_liveFood)) {
        if (food) food->UpdateFood();
    }
    if (m_spawnTimer <= 0) {
        // The wait shrinks from the longest to the shortest as the speed goes from 0 to 1. With
        // the default 1 and 0.2, a speed of 0.5 gives 0.6 seconds. It is worked out before
        // `SpawnFood` raises the speed, so the first wait is the longest.
        m_spawnTimer = m_maxSpawnTime + (m_minSpawnTime - m_maxSpawnTime) * std::clamp(m_gameSpeed, 0.0f, 1.0f);
        SpawnFood();
    }
    m_spawnTimer -= Time::Delta();
}

// The count goes up when a draw repeats the last colour in the air, and a count of 2 forces the
// other one. After a red, draws of 0.3 and 0.1 give two more reds and a count of 2; the next is
// blue whatever the draw, and the count returns to 0. With nothing in the air the count is left as
// it is.
MinigameFood::FoodType MinigameFoodDrop::NextColour(int& numInARow, std::optional<MinigameFood::FoodType> lastInAir,
                                                    float random) {
    using FoodType = MinigameFood::FoodType;
    // With nothing falling there is no run to break, so the draw is even again.
    if (numInARow > 1 && lastInAir) {
        numInARow = 0;
        return *lastInAir == FoodType::BLUE ? FoodType::RED : FoodType::BLUE;
    }
    const FoodType colour = random < 0.5f ? FoodType::RED : FoodType::BLUE;
    if (lastInAir) numInARow = colour == *lastInAir ? numInARow + 1 : 0;
    return colour;
}

void MinigameFoodDrop::SpawnFood() {
    std::optional<MinigameFood::FoodType> lastInAir;
    // New food goes to the back and erasing keeps the order, so the last entry is the latest
    // thrown that is still live.
    if (!m_liveFood.empty()) lastInAir = m_liveFood.back()->Type();
    const MinigameFood::FoodType colour = NextColour(m_numInARow, lastInAir, Random::Value());
    const Vec3 at = Owner()->Position();
    const float x = Random::Value() < 0.5f ? at.x - m_xOffset : at.x + m_xOffset * Owner()->LocalScale().x;
    const Ref<MinigameFood> food = Instantiate(colour == MinigameFood::FoodType::RED ? m_redFood : m_blueFood);
    // Gravity runs from 5 at speed 0 to 8 at speed 1, and is fixed for each food as it is thrown.
    const float gravity = m_gameSpeed < 0 ? BASE_GRAVITY : BASE_GRAVITY + EXTRA_GRAVITY * std::min(m_gameSpeed, 1.0f);
    food->Init(this, {0, -1}, gravity);
    food->Owner()->SetPosition({x, Game::Camera()->Position().y + FOOD_SPAWN_HEIGHT, 0});
    m_liveFood.push_back(food);
    // Each food thrown, caught or not, closes a share of the gap to 1. At the default 0.1 the
    // speed goes 0, 0.1, 0.19, 0.271, rising ever more slowly and not passing 1.
    m_gameSpeed += (1 - m_gameSpeed) * std::clamp(m_speedIncreasePerPoint, 0.0f, 1.0f);
}

void MinigameFoodDrop::OnTap() {
    if (m_started) DoFlip();
}

// The sign of the root's x scale is the only record of which arm is where, so whatever changes
// that scale must keep the sign.
bool MinigameFoodDrop::IsRedLeft() const { return m_swapRoot->LocalScale().x >= 0; }

// The swap itself is instant, mirroring `m_swapRoot`; only the squash on the decoration is
// animated. Cancelling its tweens first lets quick taps restart the squash instead of piling up.
void MinigameFoodDrop::DoFlip() {
    Tween::CancelAll(Owner());
    Vec3 scale = m_swapRoot->LocalScale();
    scale.x = scale.x >= 0 ? -std::abs(scale.x) : std::abs(scale.x);
    m_swapRoot->SetLocalScale(scale);
    Owner()->SetLocalScale(Vec3(1.1f, 0.95f, 1));
    Tween::ScaleX(Owner(), 1, 0.6f).Ease(EaseType::OUT_ELASTIC).Overshoot(2);
    Tween::ScaleY(Owner(), 1, 0.6f).Ease(EaseType::OUT_ELASTIC).Overshoot(2);
    Sound::Play(m_swapSound, 1);
    Game::Particles()->Spawn("mg3Flip", Owner()->Position() + Vec3(0, 1.5f, 0));
}

void MinigameFoodDrop::EatFood(MinigameFoodArm* arm, MinigameFood* food) {
    // A touch after the game has stopped, or before it starts, counts for nothing.
    if (!arm || !food || !m_started) return;
    if (arm->EatsType() == food->Type()) {
        ++m_score;
        Game::ZarnHaptic().Vibrate(ZarnHaptic::Vibration::LIGHT);
        if (m_badge) m_badge->SetScore(m_score, std::nullopt, false, 3);
        // Taken off the list before `Eaten` destroys it, so that neither `Update` nor `BurstAll`
        // meets it again.
        std::erase(m_liveFood, Ref<MinigameFood>(food));
        food->Eaten(m_score);
        return;
    }
    // Cleared at once so that another touch can neither score nor start a second `EndGame`. The
    // spoiled food stays listed and bursts with the others.
    m_started = false;
    food->Spoiled();
    Game::Instance()->StartSequence(EndGame());
}

// With `m_started` false, `Update` no longer moves the food, so it hangs in place until it bursts.
Sequence MinigameFoodDrop::EndGame() {
    PlayLoseSounds();
    HapticExtentions::VibrateOnDeath(Game::ZarnHaptic());
    m_started = false;
    m_redGlow->Owner()->SetActive(false);
    m_blueGlow->Owner()->SetActive(false);
    ShakeCamera();
    co_await Seconds(0.5f);
    // The exchange empties the member before the bursts begin, leaving no old food for the next
    // game. Three foods add 0.3 seconds here, and the screenshot waits for the last.
    co_await MinigameFood::BurstAll(std::exchange(m_liveFood, {}));
    TakeScreenshot();
    co_await Seconds(0.5f);
    DoGameOver();
    Tween::RotateZ(Owner(), m_originalRot, 0.5f).Ease(EaseType::IN_OUT_CUBIC);
}

// Also called by the fade-in tween on every step, as `SetSuperColor` is by the flash.
void MinigameFoodDrop::SetAlpha(float alpha) {
    for (const Ref<SpriteRenderer>& glow : {m_redGlow, m_blueGlow}) {
        if (glow) glow->SetAlpha(alpha);
    }
}

void MinigameFoodDrop::SetSuperColor(float alpha) {
    for (const Ref<SpriteRenderer>& flash : {m_superRed, m_superBlue}) {
        if (flash) flash->SetAlpha(alpha);
    }
}
