/*
 * Simulates the juggled ball by hand, with velocity and gravity kept here. OnBegin squashes the
 * decoration, and the end of that tween calls ShootBall, which frees the ball and sets m_started.
 * Update then moves the ball, bounces it off the screen's sides and, before the first tap, freezes
 * it under a blinking hint. Each OnTap replaces the velocity and raises gravity, until Land puts
 * the ball back and starts CoGameOver.
 */
#include "minigames/hackysack/MinigameHackySack.h"

#include <cmath>
#include <numbers>

#include "aquarium/Aquarium.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "level/run/HapticExtentions.h"
#include "minigames/MinigameTappable.h"
#include "minigames/badge/UIDecoMinigameScoreBadge.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "world/entities/EntityBase.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(MinigameHackySack);

namespace {
constexpr float BALL_RADIUS = 0.7f;  ///< How near a wall the ball's centre turns.
// Radians a second, so one blink takes 2 pi / 8, about 0.79 seconds.
constexpr float HINT_BLINK_SPEED = 8;
constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;
}  // namespace

void MinigameHackySack::Describe(Fields& fields) {
    Minigame::Describe(fields);
    fields.Required("m_ball", m_ball);
    fields.Required("m_startPos", m_startPos);
    fields.Particle("m_wallHitParticle", m_wallHitParticle);
    fields.Particle("m_landingParticle", m_landingParticle);
    fields.Particle("m_trail", m_trail);
    fields.Cue("m_tapSound", m_tapSound);
    fields("m_base", m_base);
    fields("m_hintSprite", m_hintSprite);
    fields("m_highlightSprite", m_highlightSprite);
    fields("m_bodySprite", m_bodySprite);
    fields("m_startGravity", m_startGravity);
    fields("m_xSpeed", m_xSpeed);
    fields("m_xVariance", m_xVariance);
    fields("m_ySpeed", m_ySpeed);
    fields("m_yVariance", m_yVariance);
    fields("m_difficultyIncrement", m_difficultyIncrement);
}

void MinigameHackySack::OnCreated() {
    Minigame::OnCreated();
    if (Owner()->IsTemplate()) return;
    m_ball->OnTap = {this, &MinigameHackySack::OnTap};
    // The ball takes no taps while it sits in the decoration; ShootBall enables it and Land
    // disables it again.
    m_ball->SetEnabled(false);
    if (m_hintSprite) m_hintSprite->Owner()->SetActive(false);
    m_started = false;
}

void MinigameHackySack::OnBegin() {
    Minigame::OnBegin();
    // The launch hangs on this tween's completion, so a change to its duration also moves the
    // start of play.
    Tween::ScaleX(Owner(), 1.1f, 0.5f).Ease(EaseType::OUT_CUBIC).OnComplete({this, &MinigameHackySack::ShootBall});
    Tween::ScaleY(Owner(), 0.9f, 0.5f).Ease(EaseType::OUT_CUBIC);
    Sound::Play("clamStretch", 0.8f, 1.333f);
    m_hintTimer = 0;
    m_showingHint = false;
}

// A decoration at -5 launches at 22 and one at 2 launches at 14, so those standing lower shoot
// harder.
float MinigameHackySack::LaunchSpeed(float decorationY) { return ExtensionsFloat::Map(decorationY, -5, 2, 22, 14); }

void MinigameHackySack::ShootBall() {
    const Ref<SceneObject> ball = m_ball->Owner();
    // Update moves the ball in world space, and the decoration is still being scaled; detaching
    // the ball keeps that scaling from distorting it. Land attaches it again.
    ball->SetParent(nullptr, true);
    m_ball->SetEnabled(true);
    // The trail is optional. Parented to the ball, it follows along without any work in Update,
    // and m_particle keeps it for Land to despawn.
    if (const Ref<EntityParticle> trail = Game::Particles()->Spawn(m_trail, ball->Position())) {
        m_particle = trail;
        trail->Owner()->SetParent(ball, true);
    }
    m_difficulty = 1;
    // Zero taps is also what arms the hint in Update.
    m_jumps = 0;
    ball->SetPosition(m_startPos->Position());
    ball->SetLocalScale(1);
    m_velocity = {Random::Range(-3.0f, 3.0f), LaunchSpeed(Owner()->Position().y)};
    m_gravity = m_startGravity;
    Sound::Play("mediumSplash", 1);
    Sound::Play("smallPointsCollect", 1);
    Game::Particles()->Spawn(m_landingParticle, ball->Position());
    m_started = true;
    Tween::ScaleX(Owner(), 1, 1).Ease(EaseType::OUT_ELASTIC);
    Tween::ScaleY(Owner(), 1, 1).Ease(EaseType::OUT_ELASTIC);
    SetBallLayer("ForegroundUI");
    if (m_hintSprite) m_hintSprite->SetAlpha(0);
    m_rotSpeed = Random::Range(-400.0f, 400.0f);
}

void MinigameHackySack::SetBallLayer(const std::string& sortingLayer) {
    for (const Ref<SpriteRenderer>& sprite : {m_bodySprite, m_highlightSprite, m_hintSprite}) {
        if (sprite) sprite->SetSortingLayerName(sortingLayer);
    }
}

void MinigameHackySack::Update() {
    if (!m_started) return;
    const float dt = Time::Delta();
    // While the hint shows, the ball hangs still: the return below skips both movement and the
    // floor test until OnTap cancels the hint.
    if (m_showingHint) {
        if (m_hintTimer > TWO_PI) {
            Sound::Play("currencyTally", 0.8f);
            m_hintTimer = 0;
        }
        // The sine is shifted into 0 to 1: alpha starts at 0.5, peaks at 1 a quarter of the way
        // through and falls to 0 at three quarters.
        if (m_hintSprite) m_hintSprite->SetAlpha((std::sin(m_hintTimer) + 1) / 2);
        m_hintTimer += dt * HINT_BLINK_SPEED;
        return;
    }
    const Ref<SceneObject> ball = m_ball->Owner();
    // Half of the frame's gravity goes in before the move and half after it, which gives the same
    // arc at any frame rate while gravity is constant.
    m_velocity.y -= 0.5f * m_gravity * dt;
    const Rect screen = Game::Camera()->GetScreenBounds();
    const float x = ball->Position().x;
    if (x - BALL_RADIUS <= screen.x) {
        // The sign is forced rather than flipped, so a ball still within the margin on the next
        // frame keeps heading inwards instead of turning back to the wall.
        m_velocity.x = std::abs(m_velocity.x);
        WallHit();
    } else if (x + BALL_RADIUS >= screen.x + screen.width) {
        m_velocity.x = -std::abs(m_velocity.x);
        WallHit();
    }
    ball->SetPosition(ball->Position() + Vec3(m_velocity, 0) * dt);
    if (m_bodySprite) m_bodySprite->Owner()->Rotate(Vec3(0, 0, m_rotSpeed * dt));
    m_velocity.y -= 0.5f * m_gravity * dt;

    const float ground = Game::Aquarium()->GroundLevel();
    // This test comes before the landing test, so an untapped ball cannot lose the game: anything
    // below the floor is also below this line.
    if (m_jumps == 0 && ball->Position().y < ground + 1) {
        ShowHint();
        return;
    }
    if (ball->Position().y < ground) Land();
}

void MinigameHackySack::WallHit() {
    Game::Particles()->Spawn(m_wallHitParticle, m_ball->Owner()->Position());
    Sound::Play("dropQuiet", 1);
}

void MinigameHackySack::ShowHint() {
    m_showingHint = true;
    if (m_hintSprite) m_hintSprite->Owner()->SetActive(true);
    Sound::Play("currencyTally", 0.8f);
}

void MinigameHackySack::CancelHint() {
    m_showingHint = false;
    if (m_hintSprite) m_hintSprite->Owner()->SetActive(false);
}

// Works from the hint as well as in flight. The count must rise before the difficulty, gravity and
// kick that are derived from it.
void MinigameHackySack::OnTap() {
    if (!m_started) return;
    if (m_showingHint) CancelHint();
    Game::ZarnHaptic().Vibrate(ZarnHaptic::Vibration::LIGHT);
    ++m_jumps;
    // With an increment of 0.1, the fifth tap gives 0.5: gravity becomes 1.5 times its start value
    // and the kick factor below 1.3.
    m_difficulty = m_difficultyIncrement * static_cast<float>(m_jumps);
    m_gravity = m_startGravity * (m_difficulty + 1);
    const Vec3 at = m_ball->Owner()->Position();
    if (m_badge) m_badge->SetScore(m_jumps, at, true, 3);
    const float x = Random::Value() < 0.5f ? m_xSpeed : Random::Range(-m_xVariance, m_xVariance) - m_xSpeed;
    const float factor = m_difficulty * 0.6f + 1;
    // The old velocity is replaced, not added to, so a kick is equally strong whether the ball was
    // rising or falling.
    m_velocity = {x * factor, m_ySpeed * factor + Random::Range(-m_yVariance, m_yVariance)};
    Game::Particles()->Spawn("mg1Tap", at);
    // The last argument climbs by a twelfth with each tap, reaching 1.8 on the twelfth.
    Sound::Play(m_tapSound, 0.5f, static_cast<float>(m_jumps) / 12.0f + 0.8f);
    Sound::Play("dropQuiet", 1);
    Sound::Play("verySmallSplash", 0.5f);
    Sound::Play("smallPointsCollect", 1);
    m_rotSpeed = Random::Range(-400.0f, 400.0f);
}

void MinigameHackySack::Land() {
    SetBallLayer(m_base ? m_base->SortingLayerName() : "AquariumFront1");
    const Ref<SceneObject> ball = m_ball->Owner();
    Game::Particles()->Spawn(m_landingParticle, ball->Position());
    // The ball drops its world position and starts one unit below its resting place, so that the
    // tween can pop it up into the decoration.
    ball->SetParent(m_startPos, false);
    ball->SetLocalPosition({0, -1, 0});
    ball->SetLocalRotation(glm::identity<Quat>());
    Tween::MoveLocalY(ball, 0, 0.5f).Ease(EaseType::OUT_BACK);
    m_ball->SetEnabled(false);
    if (m_particle) {
        m_particle->Despawn();
        m_particle = nullptr;
    }
    ShakeCamera();
    Sound::Play("minigameFoodFail", 1);
    Sound::Play("dropQuiet", 1);
    Sound::Play("mediumSplash", 1);
    Game::Instance()->StartSequence(CoGameOver());
    // Stops Update from moving the ball against the tween that is settling it.
    m_started = false;
}

// The picture is taken before DoGameOver. m_jumps is left alone, so Score keeps reporting this
// result until the next ShootBall.
Sequence MinigameHackySack::CoGameOver() {
    if (m_badge) m_badge->SetScore(m_jumps, m_badge->Owner()->Position(), false, 3);
    HapticExtentions::VibrateOnDeath(Game::ZarnHaptic());
    co_await Seconds(0.5f);
    TakeScreenshot();
    co_await Seconds(0.5f);
    DoGameOver();
}
