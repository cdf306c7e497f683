/*
 * Counts the fish's hits on a bumper, answers each with a throw and feedback, and pays out when
 * enough have landed. A contact enters at DoCollision, which takes the speed from Bump and the
 * direction from BumpDirection; Bump ends in BumpEffects, or in Pop and PopEffects. A bumper of a
 * group can also pop without a hit, through SetGroupTriggerCompletion. InitTemplate resets the
 * counters, looks and collider that an earlier use has changed.
 */
#include "level/entities/LevelEntPrizeBumper.h"

#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsSprite.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "level/GameStatePrize.h"
#include "level/entities/LevelWorld.h"
#include "level/prize/PrizeLevel.h"
#include "live/events/LiveEventPelluna.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "world/entities/EntityExtensions.h"
#include "world/fish/Fish.h"
#include "world/fish/FishTemplate.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(LevelEntPrizeBumper);

namespace {

/// The player fish's turn about z, which bump and pop effects share.
Quat PlayerTurn() {
    const Ref<Fish> player = LevelWorld::Player();
    const float angle = player && player->Scaler() ? glm::eulerAngles(player->Scaler()->Rotation()).z : 0;
    return glm::angleAxis(angle, Vec3(0, 0, 1));
}

void Vibrate(ZarnHaptic::Vibration vibration) {
    // Without a running game there is no haptics service to ask, and the call does nothing.
    if (Game::Instance()) Game::ZarnHaptic().Vibrate(vibration);
}
}  // namespace

void LevelEntPrizeBumper::Describe(Fields& fields) {
    EntityTemplated::Describe(fields);
    fields.Required("m_spriteRenderer", m_spriteRenderer);
    fields.Required("m_backing", m_backing);
    fields.Required("m_glowRenderer", m_glowRenderer);
    fields.Required("m_collider", m_collider);
    fields.Required("m_visualsTransform", m_visualsTransform);
}

void LevelEntPrizeBumper::OnAllocate() { EntityTemplated::OnAllocate(); }
void LevelEntPrizeBumper::UpdateEntityFixed() { EntityTemplated::UpdateEntityFixed(); }

void LevelEntPrizeBumper::OnDespawn() {
    EntityTemplated::OnDespawn();
    // The particle was told not to despawn by itself, so it would outlive the bumper if it were
    // not ended here.
    if (m_persistentParticle && m_persistentParticle->IsSpawned()) m_persistentParticle->Despawn();
    m_persistentParticle = nullptr;
    m_placement = nullptr;
}

bool LevelEntPrizeBumper::InitTemplate() {
    const TemplatePrizeBumper& tpl = *m_template;
    m_baseRotationSpeed = tpl.GetGlowRotSpeed();
    Owner()->SetLocalScale(tpl.Owner()->LocalScale());
    m_initialVisualsScale = m_visualsTransform->LocalScale();
    m_placement = nullptr;
    m_invincible = false;
    m_groupDespawnIndex = 0;
    // ToTriggered may have switched the object off in its last use.
    Owner()->SetActive(true);

    const auto copyPose = [](const Ref<SpriteRenderer>& to, const Ref<SpriteRenderer>& from) {
        to->Owner()->SetLocalPosition(from->Owner()->LocalPosition());
        to->Owner()->SetLocalRotation(from->Owner()->LocalRotation());
        to->Owner()->SetLocalScale(from->Owner()->LocalScale());
        to->SetSprite(from->Sprite());
        to->SetSortingLayerId(from->SortingLayerId());
        to->SetSortingOrder(from->SortingOrder());
        // Copying the colour also undoes the tint that BumpEffects or the event theme gave the
        // glow in an earlier use.
        to->SetColor(from->Color());
    };
    m_spriteRenderer->Owner()->SetActive(static_cast<bool>(tpl.SpriteRenderer()));
    if (tpl.SpriteRenderer()) copyPose(m_spriteRenderer, tpl.SpriteRenderer());
    m_backing->Owner()->SetActive(static_cast<bool>(tpl.BackgroundSpriteRenderer()));
    if (tpl.BackgroundSpriteRenderer())
        ExtensionsSprite::ApplyTemplateSprite(m_backing, tpl.BackgroundSpriteRenderer());
    m_glowRenderer->Owner()->SetActive(static_cast<bool>(tpl.GlowRenderer()));
    if (tpl.GlowRenderer()) copyPose(m_glowRenderer, tpl.GlowRenderer());
    // An incremental bumper starts at a twentieth of its spin, 5 degrees a second for a base of
    // 100, and BumpEffects raises it hit by hit.
    m_rotationSpeed = tpl.Type() == BumperType::INCREMENTAL ? 0.05f * m_baseRotationSpeed : m_baseRotationSpeed;

    Owner()->SetRotation(glm::identity<Quat>());
    if (!tpl.PersistentParticle().empty() && Game::Particles()) {
        m_persistentParticle = Game::Particles()->Spawn(tpl.PersistentParticle(), Vec3(Position(), 0));
        if (m_persistentParticle) {
            m_persistentParticle->SetAutoDespawn(false);
            const Ref<Fish> player = LevelWorld::Player();
            if (player && player->Template()) m_persistentParticle->SetStartColour(player->Template()->EffectsColor());
        }
    }
    // A reward bumper is paid by its group, never hit.
    m_collider->SetEnabled(tpl.GroupTriggering() != GroupTriggeringType::REWARD);
    m_bumpCount = 0;
    m_justBumped = false;
    return true;
}

void LevelEntPrizeBumper::UpdateEntity() {
    if (!IsSpawned()) return;
    EntityTemplated::UpdateEntity();
    const float dt = Time::Delta();
    if (m_glowRenderer) m_glowRenderer->Owner()->Rotate({0, 0, m_rotationSpeed * dt});
    // A bumper switched off by ToTriggered is neither wrapped nor culled, so it stays spawned for
    // its group.
    if (Owner()->ActiveInHierarchy()) {
        const float x = Owner()->LocalPosition().x;
        if (std::abs(x) > WRAP_WIDTH / 2) {
            Vec3 local = Owner()->LocalPosition();
            // Moves it by one whole width, so it comes in at the far side as much as it went out:
            // 0.1 past the right edge becomes 0.1 inside the left one.
            local.x = x - WRAP_WIDTH * (x > 0 ? 1.0f : -1.0f);
            Owner()->SetLocalPosition(local);
        }
        DoLevelCulling();
        if (!IsSpawned()) return;
    }
    if (m_persistentParticle && m_persistentParticle->IsSpawned())
        m_persistentParticle->Owner()->SetPosition(Vec3(Position(), 0));
    // Brings a basic bumper back from the extra spin of a hit. An incremental one has to keep the
    // spin that shows its progress.
    if (m_template->Type() == BumperType::BASIC)
        m_rotationSpeed = ExtensionsFloat::DampToTarget(m_rotationSpeed, m_baseRotationSpeed, 0.95f, dt);
    m_justBumped = false;
}

bool LevelEntPrizeBumper::InDespawnGroup() const { return m_placement && m_placement->m_groupDespawn; }

void LevelEntPrizeBumper::DoCollision(const Collision2D& collision) {
    // The flag stays up until the next UpdateEntity, so several contacts between two updates count
    // as one hit.
    if (m_justBumped || !IsSpawned()) return;
    Vibrate(ZarnHaptic::Vibration::LIGHT);
    const Ref<Fish> fish = collision.collider ? collision.collider->Owner()->GetComponentInParent<Fish>() : nullptr;
    if (fish && fish->IsSpawned()) {
        // Bump has to come before BumpDirection, which uses the new m_bumpCount to choose a side.
        // The speed it returns also depends on whether this hit popped the bumper.
        const float speed = Bump();
        fish->Bump(Vec3(BumpDirection(fish->Position() - Position(), Physics::Gravity(), m_bumpCount), 0), speed);
    }
    // Popping can set off the placement's trigger, after which this bumper may already be gone.
    if (!IsSpawned()) return;
    if (!InDespawnGroup()) {
        if (m_bumpCount >= m_template->RequiredBumps()) {
            Vibrate(ZarnHaptic::Vibration::MEDIUM);
            // One with a part in a group is only switched off and stays spawned; one without is
            // despawned.
            if (m_template->GroupTriggering() != GroupTriggeringType::NONE)
                ToTriggered();
            else
                Despawn();
        }
    } else if (m_placement->m_groupDespawnTrigger && m_placement->m_parent) {
        // In a despawn group the number of hits plays no part here: one contact with a trigger
        // member has the parent despawn the group under this index.
        m_placement->m_parent->DespawnGroup(m_groupDespawnIndex);
    }
    m_justBumped = true;
}

// Gives the unit direction in which the fish is thrown: straight away from the bumper, unless that
// is nearly opposite to the pull. It is zero when both centres coincide, as there is then no
// direction to take.
Vec2 LevelEntPrizeBumper::BumpDirection(Vec2 apart, Vec2 pull, int bumpCount) {
    const float distance = glm::length(apart);
    if (distance <= 1e-5f) return Vec2(0);
    const Vec2 normal = apart / distance;
    const float pullLength = glm::length(pull);
    if (pullLength <= 0) return normal;
    // A fish that meets a bumper squarely from where the machine pulls it would be sent straight back along the pull,
    // and fall into the same spot again for ever: it is tipped aside, to the side it hit, so that it rolls off.
    const Vec2 against = -pull / pullLength;
    const float tip = glm::radians(MIN_BUMP_TIP_DEGREES);
    // The dot product of two unit vectors is the cosine of the angle between them, so a larger
    // cosine means a smaller angle. A throw at least the tip away from the line of the pull is
    // left as it is.
    if (glm::dot(normal, against) <= std::cos(tip)) return normal;
    // The sign tells on which side of that line the fish is. With the pull straight down and the
    // fish slightly to the right, across is negative and side is -1; a tip of 10 degrees would
    // then give about (0.17, 0.98), up and to the right.
    const float across = against.x * normal.y - against.y * normal.x;
    // For a dead-centre hit the side changes with the count, so that repeated ones do not all go
    // the same way.
    const float side = std::abs(across) > 1e-6f ? (across > 0 ? 1.0f : -1.0f) : (bumpCount % 2 == 0 ? 1.0f : -1.0f);
    const float c = std::cos(tip), s = std::sin(tip) * side;
    return {against.x * c - against.y * s, against.x * s + against.y * c};
}

// Counts the hit and returns the speed for the fish. With three bumps required, the first two give
// the normal speed varied by up to 10 %, and the third pops the bumper and gives the pop speed.
float LevelEntPrizeBumper::Bump() {
    if (!m_invincible) ++m_bumpCount;
    const int required = m_template->RequiredBumps();
    // A requirement of 0 means that hits never pop it. An invincible bumper is not counted above,
    // so its hits do not bring it closer to popping.
    if (required != 0 && m_bumpCount >= required && m_template->GroupTriggering() != GroupTriggeringType::REWARD) {
        Pop();
        PopEffects();
        return m_template->BumpSpeedPop();
    }
    BumpEffects();
    return m_template->BumpSpeed() * Random::Range(0.9f, 1.1f);
}

void LevelEntPrizeBumper::BumpEffects() {
    const TemplatePrizeBumper& tpl = *m_template;
    const Color glow = m_glowRenderer ? m_glowRenderer->Color() : Color(1, 1, 1, 1);
    if (!tpl.ParticleBump().empty() && Game::Particles()) {
        if (const Ref<EntityParticle> burst = Game::Particles()->Spawn(tpl.ParticleBump(), Vec3(Position(), 0),
                                                                       PlayerTurn(), Owner()->LocalScale())) {
            burst->SetStartColour(glow);
        }
    }
    if (tpl.Type() == BumperType::INCREMENTAL) {
        // One less than required, because the last hit pops the bumper and does not come through
        // here. With four required, the first three give a third, two thirds and 1; with one
        // required there are no steps and t is 1.
        const int steps = tpl.RequiredBumps() - 1;
        const float t = steps > 0 ? static_cast<float>(m_bumpCount) / static_cast<float>(steps) : 1.0f;
        if (m_glowRenderer) m_glowRenderer->SetColor(tpl.BumpColor().Evaluate(t));
        m_rotationSpeed = t * m_baseRotationSpeed;
    } else {
        // Added to the current spin, so quick hits build up until UpdateEntity has damped a basic
        // bumper back.
        m_rotationSpeed += 30 * m_baseRotationSpeed;
    }
    // Pays for each hit that does not pop the bumper. The popping hit is paid by Pop instead, so
    // it is not paid twice.
    if (tpl.RewardOnBump()) GiveReward();
    if (!tpl.m_soundBump.empty()) Sound::Play(tpl.m_soundBump);
    // A pulse still running from the last hit would go on setting the scale. The new one starts
    // from m_initialVisualsScale, so quick hits do not make the bumper grow.
    Tween::CancelAll(m_visualsTransform.Get());
    if (!InDespawnGroup()) {
        m_visualsTransform->SetLocalScale(m_initialVisualsScale * 1.3f);
        Tween::Scale(m_visualsTransform.Get(), m_initialVisualsScale, 0.7f).Ease(EaseType::OUT_ELASTIC).Overshoot(1.4f);
    }
}

// Tells the group first if this is its trigger, then pays. The caller is left to play the effects
// and remove the bumper.
void LevelEntPrizeBumper::Pop() {
    if (m_placement && m_template->GroupTriggering() == GroupTriggeringType::TRIGGER) m_placement->Trigger();
    GiveReward();
}

void LevelEntPrizeBumper::PopEffects() {
    const TemplatePrizeBumper& tpl = *m_template;
    if (!tpl.ParticlePop().empty() && Game::Particles()) {
        if (const Ref<EntityParticle> burst =
                Game::Particles()->Spawn(tpl.ParticlePop(), Vec3(Position(), 0), PlayerTurn(), Owner()->LocalScale())) {
            burst->SetStartColour(m_glowRenderer ? m_glowRenderer->Color() : Color(1, 1, 1, 1));
        }
    }
    if (!tpl.m_soundPop.empty()) Sound::Play(tpl.m_soundPop, 1, 1.0f);
    if (!tpl.m_soundBump.empty()) Sound::Play(tpl.m_soundBump, 1);
}

void LevelEntPrizeBumper::GiveReward() {
    const TemplatePrizeBumper& tpl = *m_template;
    // Without an amount there is no reward particle either.
    if (tpl.RewardAmount() <= 0) return;
    const Ref<GameStateMachine> state = LevelWorld::State();
    // Outside the prize state nothing is credited, but the particle below still plays.
    if (const Ref<GameStatePrize> prize = state ? state->StatePrize() : nullptr) prize->HitBumper(*this);
    // Upright: effects play in the plane of the screen, and one turned about x would show edge on.
    if (!tpl.ParticleReward().empty() && m_spriteRenderer && Game::Particles())
        Game::Particles()->Spawn(tpl.ParticleReward(), m_spriteRenderer->Owner()->Position());
}

// Lets the group pop this bumper without a hit. Values below 1 have no effect here.
void LevelEntPrizeBumper::SetGroupTriggerCompletion(float completion) {
    if (completion < 1) return;
    PopEffects();
    Pop();
    // A reward bumper pays but is not despawned here; the others are, unless popping has already
    // done it.
    if (m_template->GroupTriggering() != GroupTriggeringType::REWARD && IsSpawned()) Despawn();
}

// Switches the object off but keeps it spawned; InitTemplate switches it on again for the next
// use.
void LevelEntPrizeBumper::ToTriggered() { Owner()->SetActive(false); }

// Has to run after InitTemplate, which sets the glow back to the template's colour. Without an
// active event that colour stays.
void LevelEntPrizeBumper::SetLiveEventTheme() {
    const LiveEventPelluna* events = Game::Instance() ? Game::LiveEvents() : nullptr;
    if (events && events->IsEventActive() && m_glowRenderer) m_glowRenderer->SetColor(events->GetWormholeColour());
}

// -1 stands for a bumper that belongs to no placement.
int LevelEntPrizeBumper::GetPlacementGroupId() const { return m_placement ? m_placement->m_groupIndex : -1; }
