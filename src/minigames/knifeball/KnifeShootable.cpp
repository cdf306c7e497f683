/*
 * Flies one knife from launch to its end. Init makes it READY, Shoot sets it SHOOTING, and
 * UpdateKnife moves it until the tip enters the planet's radius. There the planet's angle test
 * decides between HitBall, which leaves the knife PEGGED to the planet, and HitBlocker, which
 * makes it BLOCKED, drops it and destroys it. Both report to the game.
 */
#include "minigames/knifeball/KnifeShootable.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "minigames/knifeball/KnifeArcCollision.h"
#include "minigames/knifeball/KnifeBallItem.h"
#include "minigames/knifeball/MinigameKnifeBall.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(KnifeShootable);

void KnifeShootable::Describe(Fields& fields) {
    fields.Particle("m_hitParticle", m_hitParticle);
    fields.Required("m_tip", m_tip);
    fields("m_fluidEffects", m_fluidEffects);
}

void KnifeShootable::Init(MinigameKnifeBall* minigame) {
    m_minigame = minigame;
    m_state = KnifeState::READY;
    if (m_fluidEffects) m_fluidEffects->SetActive(false);
}

void KnifeShootable::Shoot() {
    m_state = KnifeState::SHOOTING;
    Sound::Play("whooshMG4", 0.3f);
    if (m_fluidEffects) m_fluidEffects->SetActive(true);
}

void KnifeShootable::UpdateKnife() {
    if (m_state != KnifeState::SHOOTING || !m_minigame) return;
    // The knife travels along its own up direction, so its rotation sets its course.
    Owner()->SetPosition(Owner()->Position() + Owner()->Up() * PROJECTILE_SPEED * Time::Delta());
    const Ref<KnifeBallItem> ball = m_minigame->CurrentBall();
    if (!ball) return;
    const Vec2 toTip = m_tip->Position2D() - ball->Owner()->Position2D();
    // Squared lengths are compared, which spares a square root.
    if (glm::dot(toTip, toTip) >= ball->Radius() * ball->Radius()) return;
    const Ref<KnifeArcCollision> arc = GetComponent<KnifeArcCollision>();
    // A knife without an arc component counts as a hit on the ball. Either branch leaves the
    // SHOOTING state, so a knife strikes only once.
    if (arc && ball->CheckBlockerColliding(*arc)) {
        HitBlocker();
    } else {
        HitBall();
    }
    if (m_fluidEffects) m_fluidEffects->SetActive(false);
}

void KnifeShootable::HitBall() {
    m_state = KnifeState::PEGGED;
    const Ref<KnifeBallItem> ball = m_minigame->CurrentBall();
    // Full health of 7 picks note 6 and the last point picks note 0. It is read before the game
    // hears of the hit, and the clamp keeps the index in range.
    const int note = std::clamp(ball->Health(), 1, KnifeBallItem::MAX_HEALTH) - 1;
    Sound::Play(NOTES[static_cast<size_t>(note)], 0.4f);
    Game::ZarnHaptic().Vibrate(ZarnHaptic::Vibration::LIGHT);
    Sound::Play("clamImpact", 1);
    m_minigame->OnKnifeHitBall(*this);

    const Ref<SceneObject> body = ball->Body();
    // From here the knife moves with the planet and counts as an obstacle in
    // CheckBlockerColliding.
    Owner()->SetParent(body, true);
    const Vec3 centre = body->Position();
    Game::Particles()->Spawn(m_hitParticle, centre + Vec3(0, STAB_DEPTH, 0));
    const Vec3 tip = m_tip->LocalPosition();
    // Subtracting the tip's offset puts the tip itself at the stab depth, however far the last
    // frame carried the knife. This holds for an upright, unscaled knife.
    Owner()->SetPosition({centre.x - tip.x, centre.y + STAB_DEPTH - tip.y, 0});
    // The point quivers as it goes in, then springs straight.
    const float kick = Random::Range(0, 100) <= 50 ? 10.0f : -10.0f;
    m_tip->SetLocalEulerAngles({0, 0, kick});
    Tween::RotateLocal(m_tip, Vec3(0), 0.6f).Ease(EaseType::OUT_ELASTIC).Overshoot(3);
}

void KnifeShootable::HitBlocker() {
    Sound::Play("starChainFail", 1);
    const Ref<KnifeBallItem> ball = m_minigame->CurrentBall();
    const Vec3 centre = ball->Owner()->Position();
    const Vec3 tip = m_tip->LocalPosition();
    // The tip is set 1.85 below the centre before the game is given its position, so the report
    // does not depend on the frame's overshoot.
    Owner()->SetPosition({centre.x - tip.x, centre.y - 1.85f - tip.y, 0});
    Game::ZarnHaptic().Vibrate(ZarnHaptic::Vibration::MEDIUM);
    m_state = KnifeState::BLOCKED;
    m_minigame->OnKnifeHitBlocker(m_tip->Position());
    // The knife spins at least 20 degrees, up to about 220, in either direction.
    const float turn = (20.0f + static_cast<float>(Random::Range(0, 200))) * (Random::Value() < 0.5f ? 1.0f : -1.0f);
    Tween::RotateZ(Owner(), Owner()->EulerAngles().z + turn, 0.5f).Ease(EaseType::OUT_CUBIC);
    // The fall lasts as long as the spin, and its completion shows the effect and destroys the
    // knife.
    Tween::MoveY(Owner(), Owner()->Position().y - 1.2f, 0.5f).OnComplete({this, [this] {
                                                                              if (m_minigame)
                                                                                  Game::Particles()->Spawn(
                                                                                      m_minigame->KnifeDieFX(),
                                                                                      Owner()->Position());
                                                                              Destroy(Owner());
                                                                          }});
}
