/*
 * Runs a round as a loop between taps, one thrown knife and the turning planet. OnBegin loads a
 * knife and makes a planet, and m_started holds back taps and updates until that planet reports
 * that it has appeared. A tap moves the knife from m_loadedKnife to m_currentKnife, and a hit
 * scores and loads the next one. OnTargetDestroyed empties m_currentBall, which Update takes as
 * the cue for a harder planet. A blocked knife starts EndSequence, which undoes what OnBegin set
 * up.
 */
#include "minigames/knifeball/MinigameKnifeBall.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/WorldLabel.h"
#include "engine/tween/Tween.h"
#include "foundation/input/InputControl.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "level/run/HapticExtentions.h"
#include "minigames/badge/UIDecoMinigameScoreBadge.h"
#include "minigames/knifeball/KnifeBallItem.h"
#include "minigames/knifeball/KnifeShootable.h"
#include "ui/audio/Sound.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(MinigameKnifeBall);

namespace {
constexpr int SAME_WAY_LIMIT = 3;
constexpr float SPEED_PER_DIFFICULTY = 15;
}  // namespace

// The fields bound without Required and held as references (m_velBrush, m_totalScore,
// m_shootyBulb) may be empty, so they are tested before use.
void MinigameKnifeBall::Describe(Fields& fields) {
    Minigame::Describe(fields);
    fields.Required("m_ball", m_ball);
    fields.Required("m_ballSpawnPos", m_ballSpawnPos);
    fields("m_velBrush", m_velBrush);
    fields.Required("m_projectilePos", m_projectilePos);
    fields.Required("m_shotObject", m_shotObject);
    fields("m_shootyBulb", m_shootyBulb);
    fields.Cue("m_actionSound", m_actionSound);
    fields("m_totalScore", m_totalScore);
    fields.Particle("m_knifeDieFX", m_knifeDieFX);
    fields.Particle("m_newPlanetFX", m_newPlanetFX);
    fields.Particle("m_failHit", m_failHit);
    fields("m_rotSpeedDamper", m_rotSpeedDamper);
    fields("m_minTime", m_minTime);
    fields("m_maxTime", m_maxTime);
    fields("m_minSpeed", m_minSpeed);
    fields("m_maxSpeed", m_maxSpeed);
    fields("m_maxDifficulty", m_maxDifficulty);
}

void MinigameKnifeBall::OnBegin() {
    Minigame::OnBegin();
    Game::InputControl().OnTapped += Action<Vec2>(this, &MinigameKnifeBall::OnTap);
    m_listening = true;
    const Vec3 at = Owner()->Position();
    Game::Camera()->SetTargetOffset(0, false);
    Game::Camera()->SetScrollLockVertical(at.x);
    // The camera aims 5 above the decoration but not below 0.5: at y = 2 it aims at 7, at y = -10
    // at 0.5.
    Game::State()->StateHome()->SetCameraTarget({at.x, std::max(at.y + 5, 0.5f)}, true);
    // Must be read before the tween below starts to straighten the decoration, since EndSequence
    // turns it back to this angle.
    m_originalRot = Owner()->LocalEulerAngles().z;
    Tween::RotateZ(Owner(), 0, 0.25f).Ease(EaseType::IN_OUT_CUBIC);
    m_onCooldown = false;
    m_gameOver = false;
    m_ballsDestroyed = 0;
    m_difficulty = 0;
    m_score = 0;
    if (m_totalScore) m_totalScore->SetText("0");
    m_loadedKnife = CreateKnife();
    CreateNextTarget();
    LiftDecoration();
}

// The knife starts one unit under the launcher and slides up into place. The caller must store it
// in m_loadedKnife, or no tap can throw it.
Ref<KnifeShootable> MinigameKnifeBall::CreateKnife() {
    Sound::Play(m_actionSound, 1);
    const Vec3 at = m_projectilePos->Position();
    const Ref<KnifeShootable> knife = Instantiate(m_shotObject);
    knife->Owner()->SetPosition(at - Vec3(0, 1, 0));
    knife->Owner()->SetRotation(glm::identity<Quat>());
    knife->Init(this);
    Tween::Move(knife->Owner(), at, 0.2f).Ease(EaseType::OUT_CIRC);
    return knife;
}

void MinigameKnifeBall::CreateNextTarget() {
    // Stays false until the new planet calls OnBallAppeared. Until then Update returns early and
    // OnTap ignores taps.
    m_started = false;
    Game::Particles()->Spawn(m_newPlanetFX, m_ballSpawnPos->Position());
    m_onCooldown = false;
    m_currentBall = Instantiate(m_ball);
    const Ref<SceneObject> ball = m_currentBall->Owner();
    ball->SetPosition(m_ballSpawnPos->Position());
    ball->SetParent(Owner(), true);
    const Vec3 local = ball->LocalPosition();
    // Zeroing x in the parent's space puts the planet on the decoration's own axis, whatever x the
    // spawn mark has.
    ball->SetLocalPosition({0, local.y, local.z});
    m_currentBall->Init(this, m_difficulty, {this, &MinigameKnifeBall::OnBallAppeared});
    // Raised after Init, so the first planet is built with 0 while TurnBall already uses 1 for it.
    // With the default maximum of 3, planets are built with 0, 1, 2, 3 and then 3 each time.
    if (m_difficulty < m_maxDifficulty) ++m_difficulty;
}

void MinigameKnifeBall::Update() {
    if (m_gameOver || !m_started) return;
    if (m_currentKnife) m_currentKnife->UpdateKnife();
    // The replacement is made here, an update after the old planet went, and not inside
    // OnTargetDestroyed. CreateNextTarget clears m_started, so this branch runs once for each
    // planet.
    if (!m_currentBall && !m_gameOver) {
        CreateNextTarget();
        return;
    }
    if (m_currentBall && !m_onCooldown && !m_gameOver) TurnBall();
}

// While the timer lasts, the speed closes a fixed part of its gap to the target each frame: with
// 0.1, from 0 toward 120 it goes 12, then 22.8. When the timer has run below zero, one frame is
// spent choosing the next turn, without rotating the planet.
void MinigameKnifeBall::TurnBall() {
    if (m_timer >= 0) {
        m_timer -= Time::Delta();
        m_currentSpeed += (m_targetSpeed - m_currentSpeed) * std::clamp(m_rotSpeedDamper, 0.0f, 1.0f);
        m_currentBall->Body()->Rotate({0, 0, m_currentSpeed * Time::Delta()});
        return;
    }
    const float r = Random::Range(0.0f, 100.0f);
    int dir = r < 50 ? -1 : 1;
    if (m_timesRolledSameway >= SAME_WAY_LIMIT) {
        dir = r < 50 ? 1 : -1;
        m_timesRolledSameway = 0;
    }
    if (dir == m_dir) ++m_timesRolledSameway;
    m_dir = dir;
    // The difficulty term is added after the direction, so it favours positive turns. At
    // difficulty 3 with the default speeds, a positive turn gets 145 to 195 and a negative one
    // -105 to -55.
    m_targetSpeed = Random::Range(m_minSpeed, m_maxSpeed) * static_cast<float>(dir) +
                    static_cast<float>(m_difficulty) * SPEED_PER_DIFFICULTY;
    m_timer = Random::Range(m_minTime, m_maxTime);
}

void MinigameKnifeBall::OnTap(Vec2) {
    if (m_started && !m_gameOver && m_currentBall && !m_currentBall->IsDying()) Shoot();
}

void MinigameKnifeBall::Shoot() {
    // Only one knife can be in the air, as m_currentKnife must be empty. A tap during a flight
    // still squeezes the bulb below.
    if (m_loadedKnife && !m_currentKnife) {
        m_loadedKnife->Shoot();
        m_currentKnife = m_loadedKnife;
        m_loadedKnife = nullptr;
    }
    if (m_shootyBulb) {
        Tween::Scale(m_shootyBulb, Vec3(1, 0.95f, 1), 0.06f).OnComplete({this, [this] {
                                                                             // Runs 0.06 seconds later, when the bulb may be
                                                                             // gone, hence the second test.
                                                                             if (m_shootyBulb)
                                                                                 Tween::Scale(m_shootyBulb, Vec3(1),
                                                                                              0.2f);
                                                                         }});
    }
}

// Needs a current planet, which it uses untested. Emptying m_currentKnife and loading a new knife
// is what lets the next tap throw.
void MinigameKnifeBall::OnKnifeHitBall(KnifeShootable&) {
    m_currentBall->TakeDamage(1);
    ++m_score;
    if (m_totalScore) m_totalScore->SetText(std::to_string(m_score));
    if (m_badge) m_badge->SetScore(m_score, m_ballSpawnPos->Position(), true, 2.6f);
    m_currentKnife = nullptr;
    m_loadedKnife = CreateKnife();
}

void MinigameKnifeBall::OnKnifeHitBlocker(Vec3 tip) {
    // Stops the planet at once, though m_gameOver is set only later in EndSequence. No new knife
    // is loaded, so taps in between throw nothing.
    m_onCooldown = true;
    Game::Particles()->Spawn(m_failHit, tip);
    m_currentKnife = nullptr;
    StartSequence(EndSequence());
}

void MinigameKnifeBall::OnTargetDestroyed() { m_currentBall = nullptr; }

void MinigameKnifeBall::EnableVelBrush() {
    if (m_velBrush) m_velBrush->SetActive(true);
}

void MinigameKnifeBall::DisableVelBrush() {
    if (m_velBrush) m_velBrush->SetActive(false);
}

Sequence MinigameKnifeBall::EndSequence() {
    co_await Seconds(0.5f);
    if (m_currentBall) co_await m_currentBall->DieGameOver();
    // No wait stands between this and setting m_gameOver, so Update cannot run in between, find no
    // planet and create another.
    m_currentBall = nullptr;
    HapticExtentions::VibrateOnDeath(Game::ZarnHaptic());
    m_gameOver = true;
    m_started = false;
    m_onCooldown = true;
    if (m_loadedKnife) Destroy(m_loadedKnife->Owner());
    m_loadedKnife = nullptr;
    if (m_badge) m_badge->SetScore(m_score, m_badge->Owner()->Position(), false, 3);
    // Removes the same object and method pair that OnBegin added; m_listening keeps the removal
    // from running without a matching add.
    if (m_listening) Game::InputControl().OnTapped -= Action<Vec2>(this, &MinigameKnifeBall::OnTap);
    m_listening = false;
    Tween::RotateZ(Owner(), m_originalRot, 0.5f).Ease(EaseType::IN_OUT_CUBIC);
    TakeScreenshot();
    co_await Seconds(0.5f);
    LowerDecoration();
    DoGameOver();
    co_await NextFrame();
}
