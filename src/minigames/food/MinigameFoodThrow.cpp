/*
 * Runs one round of catch from the reset in OnBegin to the return of the mouth in EndGame. Nothing
 * moves until DoStartSequence sets m_started, the flag that gates Update, OnTap and EatFood alike.
 * Update then advances the live food, counts down and throws new food at intervals that shrink as
 * m_gameSpeed climbs towards 1. The mouth is driven either by tweens (reach, then Retract) or by
 * UpdateHoldControls, and FitNeck follows it in both cases. Running out of time and eating the
 * wrong type both lead to EndGame.
 */
#include "minigames/food/MinigameFoodThrow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/WorldLabel.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "minigames/MinigameTappable.h"
#include "minigames/badge/UIDecoMinigameScoreBadge.h"
#include "minigames/food/MinigameFood.h"
#include "ui/audio/Sound.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(MinigameFoodThrow);

void MinigameFoodThrow::Describe(Fields& fields) {
    Minigame::Describe(fields);
    fields("m_timer", m_timer);
    fields.Required("m_tappable", m_tappable);
    fields.Required("m_mouth", m_mouth);
    fields("m_neck", m_neck);
    fields.Required("m_food", m_food);
    fields.Required("m_badFood", m_badFood);
    fields("m_badFoodChance", m_badFoodChance);
    fields.Cue("m_actionSound", m_actionSound);
    fields("m_speedIncreasePerPoint", m_speedIncreasePerPoint);
    fields("m_launchPos", m_launchPos);
    fields("m_extendTime", m_extendTime);
    fields("m_retractTime", m_retractTime);
    fields("m_throwSpeed", m_throwSpeed);
    fields("m_minSpawnTime", m_minSpawnTime);
    fields("m_maxSpawnTime", m_maxSpawnTime);
    fields("m_minGameSpeed", m_minGameSpeed);
    fields("m_maxGameSpeed", m_maxGameSpeed);
    fields("m_minThrowAngle", m_minThrowAngle);
    fields("m_maxThrowAngle", m_maxThrowAngle);
    fields("m_inputAccel", m_inputAccel);
    fields("m_inputGravity", m_inputGravity);
    fields("m_maxSpeed", m_maxSpeed);
    fields("m_maxHeight", m_maxHeight);
    fields("m_useHoldControls", m_useHoldControls);
    fields("m_preventTapWhileExtended", m_preventTapWhileExtended);
    fields("m_pauseOnEat", m_pauseOnEat);
    fields("m_gameTime", m_gameTime);
}

std::string MinigameFoodThrow::FormatTime(float seconds) { return fmt::format("{:.2f}s", seconds); }

void MinigameFoodThrow::OnCreated() {
    Minigame::OnCreated();
    // A template stays unwired; only a real instance hooks up the tap and hides its parts until
    // OnBegin.
    if (Owner()->IsTemplate()) return;
    m_tappable->OnTap = {this, &MinigameFoodThrow::OnTap};
    m_tappable->Owner()->SetActive(false);
    if (m_timer) m_timer->Owner()->SetActive(false);
    FitNeck();
}

void MinigameFoodThrow::OnBegin() {
    Minigame::OnBegin();
    Tween::CancelAll(Owner());
    m_score = 0;
    m_gameSpeed = 0;
    m_ending = false;
    m_tappable->Owner()->SetActive(true);
    m_timeRemaining = m_gameTime;
    if (m_timer) {
        // A game time of 0 means no limit: the label stays hidden and Update skips the countdown.
        m_timer->Owner()->SetActive(m_timeRemaining > 0);
        m_timer->SetText(FormatTime(std::max(m_timeRemaining, 0.0f)));
    }
    // The mouth must be at rest here, since this height becomes the target of Retract and EndGame
    // and the floor for hold controls.
    m_originalY = m_mouth->LocalPosition().y;
    FitNeck();
    m_speed = 0;
    m_pauseTime = 0;
    Game::Instance()->StartSequence(DoStartSequence());
    m_numInARow = 0;
}

// The opening reach calls DoReachOut directly because OnTap would refuse it while m_started is
// still false. Play begins half a second after OnBegin.
Sequence MinigameFoodThrow::DoStartSequence() {
    co_await Seconds(0.25f);
    DoReachOut();
    co_await Seconds(0.25f);
    m_started = true;
}

void MinigameFoodThrow::Update() {
    if (!m_started) return;
    const float dt = Time::Delta();
    // EatFood erases from m_liveFood, so the loop walks a copy; an erase during the walk would
    // otherwise invalidate its iterators.
    for (const Ref<MinigameFood>& food : std::vector(m_liveFood)) {
        if (food) food->UpdateFood();
    }
    if (m_timeRemaining > 0) {
        m_timeRemaining -= dt;
        if (m_timer) m_timer->SetText(FormatTime(std::max(m_timeRemaining, 0.0f)));
        if (m_timeRemaining <= 0) {
            m_started = false;
            Game::Instance()->StartSequence(EndGame());
            return;
        }
    }
    if (m_useHoldControls) UpdateHoldControls(dt);
    if (m_spawnTimer <= 0) {
        // Speed 0 gives the longest wait and speed 1 the shortest. With the defaults, 0.5 gives 1
        // + (0.2 - 1) * 0.5 = 0.6 seconds.
        m_spawnTimer = m_maxSpawnTime + (m_minSpawnTime - m_maxSpawnTime) * std::clamp(m_gameSpeed, 0.0f, 1.0f);
        SpawnFood();
    }
    m_spawnTimer -= dt;
}

void MinigameFoodThrow::UpdateHoldControls(float dt) {
    m_speed += (Input::IsPointerHeld() ? m_inputAccel : -m_inputGravity) * dt;
    m_speed = std::clamp(m_speed, -m_maxSpeed, m_maxSpeed);
    Vec3 local = m_mouth->LocalPosition();
    // Only the position waits out the pause after a bite. The speed keeps changing above, so the
    // mouth leaves the pause with whatever it has built up.
    if (m_pauseTime > 0) {
        m_pauseTime -= dt;
    } else {
        local.y += m_speed * dt;
    }
    // Both ends zero the speed so that the next press or release acts at once. Left at -5 on the
    // floor, with an acceleration of 10, a press would need half a second before the mouth rose.
    if (local.y > m_maxHeight) {
        m_speed = 0;
        local = {0, m_maxHeight, 0};
    } else if (local.y < m_originalY) {
        m_speed = 0;
        local = {0, m_originalY, 0};
    }
    m_mouth->SetLocalPosition(local);
    FitNeck();
}

// The unused float lets the method serve as a tween's OnUpdate callback as well as be called
// plainly.
void MinigameFoodThrow::FitNeck(float) {
    if (!m_neck) return;
    // The neck is drawn two units long from its foot.
    const float length = std::max(m_mouth->LocalPosition().y - m_neck->LocalPosition().y, 0.0f);
    // A mouth 10 above the foot gives a scale of 5; one below the foot gives 0 rather than a
    // flipped neck.
    m_neck->SetLocalScale({1, length / 2, 1});
}

void MinigameFoodThrow::SpawnFood() {
    const bool bad = Random::Value() < m_badFoodChance;
    const float angle = glm::radians(Random::Range(m_minThrowAngle, m_maxThrowAngle));
    const Vec2 direction(std::cos(angle), std::sin(angle));
    // With the defaults, a game speed of 0.5 gives 15 + 10 * 0.5 = 20, which m_throwSpeed then
    // doubles to 40.
    const float s = m_minGameSpeed + (m_maxGameSpeed - m_minGameSpeed) * std::clamp(m_gameSpeed, 0.0f, 1.0f);
    const Vec3 at = Owner()->Position();
    const bool fromLeft = Random::Value() < 0.5f;
    const Ref<MinigameFood> food = Instantiate(bad ? m_badFood : m_food);
    // The angle is chosen for a throw from the left; a throw from the right mirrors x, so both
    // head inwards for angles below 90 degrees.
    const Vec2 speed(m_throwSpeed * s * direction.x * (fromLeft ? 1.0f : -1.0f), m_throwSpeed * s * direction.y);
    food->Owner()->SetPosition({at.x + (fromLeft ? -m_launchPos.x : m_launchPos.x), at.y + m_launchPos.y, at.z});
    food->Init(this, speed, s);
    m_liveFood.push_back(food);
    // Each food thrown, eaten or not, closes a fixed share of the gap to 1. At 0.1 the speed goes
    // 0, 0.1, 0.19, 0.271. Raising it last lets the first food fly at the minimum speed.
    m_gameSpeed += (1 - m_gameSpeed) * std::clamp(m_speedIncreasePerPoint, 0.0f, 1.0f);
}

void MinigameFoodThrow::OnTap() {
    if (m_started) DoReachOut();
}

// Does nothing under hold controls. Otherwise m_isMoving stays set from here through Retract until
// OnReachDone, and a tap in that time restarts the reach from the current height unless
// m_preventTapWhileExtended forbids it.
void MinigameFoodThrow::DoReachOut() {
    if (m_useHoldControls || (m_preventTapWhileExtended && m_isMoving)) return;
    m_isMoving = true;
    // This also drops a retract or a bite delay still pending on the mouth, which would otherwise
    // pull against the new reach.
    Tween::CancelAll(m_mouth);
    Tween::MoveLocalY(m_mouth, REACH_HEIGHT, m_extendTime)
        .Ease(EaseType::IN_OUT_SINE)
        .OnUpdate({this, &MinigameFoodThrow::FitNeck})
        .OnComplete({this, &MinigameFoodThrow::Retract});
    Sound::Play(m_actionSound, 1);
}

void MinigameFoodThrow::Retract() {
    Tween::MoveLocalY(m_mouth, m_originalY, m_retractTime)
        .Ease(EaseType::IN_OUT_SINE)
        .OnUpdate({this, &MinigameFoodThrow::FitNeck})
        .OnComplete({this, &MinigameFoodThrow::OnReachDone});
}

void MinigameFoodThrow::EatFood(MinigameFoodArm* arm, MinigameFood* food) {
    // Food that touches the mouth after the game has stopped counts for nothing.
    if (!arm || !food || !m_started) return;
    if (arm->EatsType() == food->Type()) {
        ++m_score;
        if (m_badge) m_badge->SetScore(m_score, std::nullopt, false, 3);
        // Hold controls read this pause in UpdateHoldControls. Tap controls instead stop the reach
        // where it is and hang the delay on the mouth, so that a new tap can cancel it.
        m_pauseTime = m_pauseOnEat;
        if (!m_useHoldControls) {
            Tween::CancelAll(m_mouth);
            Tween::DelayedCall(m_mouth, m_pauseOnEat, {this, &MinigameFoodThrow::Retract});
        }
        // Taken off the list first, so that EndGame does not burst food that was already eaten.
        std::erase(m_liveFood, Ref<MinigameFood>(food));
        food->Eaten(m_score);
        return;
    }
    // Clearing the flag at once keeps other food touching the mouth in the same frame from
    // scoring.
    m_started = false;
    food->Spoiled();
    Game::Instance()->StartSequence(EndGame());
}

// m_ending lets the body run once a round, whichever cause comes first. Live food hangs in place
// meanwhile, because Update no longer moves it.
Sequence MinigameFoodThrow::EndGame() {
    if (m_ending) co_return;
    m_ending = true;
    PlayLoseSounds();
    m_started = false;
    ShakeCamera();
    co_await Seconds(0.5f);
    // The exchange empties the member before the wait, so the burst works on its own list.
    co_await MinigameFood::BurstAll(std::exchange(m_liveFood, {}));
    TakeScreenshot();
    co_await Seconds(0.5f);
    DoGameOver();
    m_tappable->Owner()->SetActive(false);
    if (m_timer) m_timer->Owner()->SetActive(false);
    Tween::CancelAll(m_mouth);
    Tween::MoveLocalY(m_mouth, m_originalY, 0.5f)
        .Ease(EaseType::IN_OUT_CUBIC)
        .OnUpdate({this, &MinigameFoodThrow::FitNeck});
}
