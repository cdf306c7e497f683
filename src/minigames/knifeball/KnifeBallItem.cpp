/*
 * Manages one planet from its appearance to its burst. Init colours it by how many planets the
 * game has already counted, scales it in and shows a random choice of blockers. An arriving knife
 * asks CheckBlockerColliding, which compares angles around the centre rather than shapes.
 * TakeDamage starts CoDeath when the health runs out, and that sequence reports to the game before
 * destroying the object; DieGameOver removes the planet without such a report.
 */
#include "minigames/knifeball/KnifeBallItem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "minigames/knifeball/KnifeArcCollision.h"
#include "minigames/knifeball/MinigameKnifeBall.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(KnifeBallItem);

namespace {
template <class T>
T Cycled(const std::vector<T>& list, int index, const T& fallback) {
    // An empty list gives the fallback. Otherwise the index wraps both ways: with three entries, 4
    // picks entry 1 and -1 picks entry 2.
    if (list.empty()) return fallback;
    const int n = static_cast<int>(list.size());
    return list[static_cast<size_t>(((index % n) + n) % n)];
}

/// The angle of a point about a centre, in degrees.
float AngleAbout(Vec2 centre, Vec2 point) {
    const Vec2 d = point - centre;
    return glm::degrees(std::atan2(d.y, d.x));
}
}  // namespace

void KnifeBallItem::Describe(Fields& fields) {
    fields("m_blockers", m_blockers);
    fields.Required("m_planetImg", m_planetImg);
    fields("m_glow", m_glow);
    fields.Required("m_ballObject", m_ballObject);
    fields("m_radius", m_radius);
    fields.Particle("m_explosion", m_explosion);
    fields.Particle("m_preExplosion", m_preExplosion);
    fields("m_top", m_top);
    fields("m_mid", m_mid);
    fields("m_bot", m_bot);
    fields("m_health", m_health);
}

void KnifeBallItem::Init(MinigameKnifeBall* minigame, int difficulty, Action<> onAppeared) {
    m_minigame = minigame;
    m_isDying = false;
    const int i = minigame ? minigame->BallsDestroyed() : 0;
    const Color mid = Cycled(m_mid, i, Color::WHITE);
    const Ref<Material> material = m_planetImg->OwnMaterial();
    material->SetColor("_Color", Cycled(m_top, i, Color::WHITE));
    material->SetColor("_Color2", mid);
    material->SetColor("_Color3", Cycled(m_bot, i, Color::BLACK));
    // The glow is the middle colour moved a fifth of the way to white, so 0.5 becomes 0.6, while
    // its own alpha is kept.
    if (m_glow)
        m_glow->SetColor(Color(mid.r + (1 - mid.r) * 0.2f, mid.g + (1 - mid.g) * 0.2f, mid.b + (1 - mid.b) * 0.2f,
                               m_glow->GetColor().a));

    // Must be read before the scale is zeroed: it is the target of this tween and the base for the
    // swelling in CoDeath.
    m_startScale = Owner()->LocalScale();
    Owner()->SetLocalScale(0);
    Tween::Scale(Owner(), m_startScale, 0.5f).Ease(EaseType::OUT_ELASTIC).OnComplete(std::move(onAppeared));
    Sound::Play("fishTapSplash", 0.8f, 0.7f);

    // Shuffling first makes the blockers shown below a random choice. Writing the bound as k + 1
    // avoids an unsigned wrap on an empty list.
    for (size_t k = 0; k + 1 < m_blockers.size(); ++k) {
        const size_t j = static_cast<size_t>(Random::Range(static_cast<int>(k), static_cast<int>(m_blockers.size())));
        std::swap(m_blockers[k], m_blockers[j]);
    }
    for (size_t k = 0; k < m_blockers.size(); ++k) {
        // A difficulty of 0 hides all blockers, and one beyond the list's size shows the whole
        // list.
        if (m_blockers[k]) m_blockers[k]->SetActive(static_cast<int>(k) < difficulty);
    }
}

int KnifeBallItem::ShownBlockers() const {
    return static_cast<int>(
        std::ranges::count_if(m_blockers, [](const Ref<SceneObject>& b) { return b && b->ActiveSelf(); }));
}

bool KnifeBallItem::CheckBlockerColliding(const KnifeArcCollision& knife) const {
    const Vec2 centre = Owner()->Position2D();
    const float knifeAngle = AngleAbout(centre, knife.Owner()->Position2D());
    const float knifeHalf = knife.GetArc(m_radius) / 2;
    // Stuck knives turn up here too, because KnifeShootable::HitBall parents them to this object.
    for (const Ref<KnifeArcCollision>& other : m_ballObject->GetComponentsInChildren<KnifeArcCollision>()) {
        if (!other || other.Get() == &knife) continue;
        const float angle = AngleAbout(centre, other->Owner()->Position2D());
        // The difference is taken the short way round, so 179 and -179 degrees count as 2 apart.
        const float apart = std::abs(Math::DeltaAngle(knifeAngle, angle));
        // Two arcs overlap when their centres are closer than the sum of their halves. Two knives
        // of 7.6 degrees each need at least 7.6 between them; exactly touching passes.
        if (apart < knifeHalf + other->GetArc(m_radius) / 2) return true;
    }
    return false;
}

void KnifeBallItem::TakeDamage(int damage) {
    m_health -= damage;
    // Health may drop below zero; the flag keeps hits during the death from starting a second one.
    if (m_health <= 0 && !m_isDying) Game::Instance()->StartSequence(CoDeath());
}

Sequence KnifeBallItem::CoDeath() {
    if (m_minigame) {
        // The cooldown and the count come before the first wait, so the game knows of the death
        // while the planet is still charging up.
        m_minigame->SetCooldown(true);
        m_minigame->CountBallDestroyed();
    }
    m_isDying = true;
    const SoundHandle charge = Sound::PlayAndRemember("clusterCharge");
    if (const Ref<EntityParticle> fx = Game::Particles()->Spawn(m_preExplosion, Owner()->Position()))
        fx->Owner()->SetParent(m_ballObject, true);
    Tween::Scale(Owner(), m_startScale * 1.25f, 0.8f).Ease(EaseType::OUT_CUBIC);
    co_await Seconds(0.8f);

    if (charge) charge.Stop();
    Game::ZarnHaptic().Vibrate(ZarnHaptic::Vibration::HEAVY);
    Game::Camera()->DoCameraShake(0.2f, 0.06f, 0.6f, Shake::ShakeFade::LINEAR, Shake::ShakeMovement::COS);
    Sound::Play("explosionBig", 0.7f);
    Sound::Play("planetCompleteMG4", 1);
    const int destroyed = m_minigame ? m_minigame->BallsDestroyed() : 1;
    if (const Ref<EntityParticle> burst = Game::Particles()->Spawn(m_explosion, Owner()->Position())) {
        // This planet is already counted by now, so one less gives the index Init used and the
        // burst matches the planet's middle colour.
        burst->SetStartColour(Cycled(m_mid, destroyed - 1, Color::WHITE));
    }
    // Scaled to nothing rather than destroyed, since the object is still needed until the game has
    // been told a second later.
    Owner()->SetLocalScale(0);
    co_await Seconds(1);
    if (m_minigame) m_minigame->OnTargetDestroyed();
    Destroy(Owner());
}

Sequence KnifeBallItem::DieGameOver() {
    co_await Tween::Scale(Owner(), Vec3(0), 0.5f).Ease(EaseType::IN_BACK).Overshoot(1);
    Game::Particles()->Spawn("aquariumTap", Owner()->Position());
    Game::Particles()->Spawn("disappear", Owner()->Position());
    Sound::Play("popSmall", 1);
    Destroy(Owner());
}
