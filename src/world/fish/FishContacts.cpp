/*
 * Carries out what happens to a fish on contact, and the effects it shows. Trigger contacts are
 * sorted by game mode: a prize machine and a normal run handle pickups and prizes, while at home
 * only other fish matter and go to the aquarium movement. Hazards arrive through a collider of
 * their own and end in a lost shield or in Die, which plays the effects before the fish despawns.
 * The game, the particles, the template and the aquarium movement can each be absent, and the
 * effect that needs them is then left out.
 */
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsColor.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsVector.h"
#include "foundation/scene/Layers.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/AquariumEventType.h"
#include "level/GameStateNormalGame.h"
#include "level/GameStatePrize.h"
#include "level/entities/IFishFood.h"
#include "level/entities/LevelEntBinary.h"
#include "level/entities/LevelEntPickup.h"
#include "level/entities/LevelEntPrize.h"
#include "level/run/HapticExtentions.h"
#include "ui/audio/Sound.h"
#include "world/entities/EntityExtensions.h"
#include "world/faces/CharacterFaceBase.h"
#include "world/fish/FishDeathCollider.h"
#include "world/fish/FishMovement.h"
#include "world/fish/FishMovementAquarium.h"
#include "world/fish/FishWorld.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(FishDeathCollider);

void FishDeathCollider::Describe(Fields& fields) { fields.Required("m_fish", m_fish); }

void FishDeathCollider::OnTriggerEnter(Ref<Collider2D> other) {
    if (!m_fish || !m_fish->IsSpawned() || !other) return;
    // Only the Death layer counts here, and what the hit means is left to OnHitHazard.
    if (other->Owner()->Layer() == Layers::ToInt(Layers::LayerIds::Death)) m_fish->OnHitHazard();
}

// Contacts.

void Fish::OnTriggerEnter(Ref<Collider2D> other) {
    if (!IsSpawned() || !other) return;
    // A fish in a tank of its own, with no game around it, is at home.
    const auto state = Game::Instance() ? Game::State() : nullptr;
    if (state && state->IsPrizeMode()) return ResolvePrizeMachineCollision(other);
    if (state && state->IsNormalMode()) {
        // Only a trigger is taken: a deflector is solid, and the fish bounces off it instead.
        const auto pickup = other->IsTrigger() ? other->Owner()->GetComponentInParent<LevelEntPickup>() : nullptr;
        if (EntityExtensions::NotNullOrDespawned(pickup.Get())) return pickup->Collect();
        if (const auto binary = other->Owner()->GetComponent<LevelEntBinary>()) {
            // A missing run state only leaves out the currency; the entity is collected either
            // way.
            if (const auto run = state->StateNormal()) run->CollectSecretCurrency(other->Owner()->Position());
            binary->CollectSecret();
        }
        return;
    }
    // Modes other than the prize machine, a normal run and home ignore contacts. With no state at
    // all the fish falls through to the aquarium part.
    if (state && !state->IsHome()) return;
    auto* aquarium = GetAquariumMovement();
    if (!aquarium) return;
    const auto other_fish = other->Owner()->GetComponentInParent<Fish>();
    // The search through the parents can come back to this same fish when the collider is one of
    // its own parts.
    if (other_fish && other_fish.Get() != this) aquarium->OnFishCollide(*other_fish);
}

// A pickup is tried first and ends the matter; only without a live one is the object tried as a
// prize card.
void Fish::ResolvePrizeMachineCollision(Ref<Collider2D> other) {
    const Ref<GameStatePrize> prize = Game::State()->StatePrize();
    if (!prize) return;
    const Ref<SceneObject> object = other->Owner();
    if (const Ref<LevelEntPickup> pickup = object->GetComponent<LevelEntPickup>();
        EntityExtensions::NotNullOrDespawned(pickup.Get())) {
        switch (prize->HitCollision(*this, pickup.Get())) {
            case GameStatePrize::HitResult::DEATH:
                // Does not go through Die, so the game's OnPlayerDie is not called for a death in
                // the prize machine.
                DoDeathEffects();
                if (IsSpawned()) Despawn();
                pickup->Collect();
                break;
            case GameStatePrize::HitResult::COLLECT: pickup->Collect(); break;
            default: break;
        }
        return;
    }
    if (const Ref<LevelEntPrize> card = object->GetComponent<LevelEntPrize>();
        EntityExtensions::NotNullOrDespawned(card.Get())) {
        prize->HitCollision(*this, card.Get());
    }
}

// Hazards count only in a normal run with a level.
void Fish::OnHitHazard() {
    const auto state = Game::Instance() ? Game::State() : nullptr;
    if (!state || !state->IsNormalMode() || !Game::Level()) return;
    const auto run = state->StateNormal();
    if (run->m_shieldPowerupActive) {
        // The shield is used up by the hit it absorbs, so the next one reaches Die unless a new
        // shield is active.
        run->DeactivatePowerup(PowerupDefinition::SHIELD);
        HapticExtentions::VibrateOnShieldDeath(Game::ZarnHaptic());
        return;
    }
    if (run->m_magnetPowerupActive) run->DeactivatePowerup(PowerupDefinition::MAGNET);
    Die();
}

void Fish::Die() {
    // Comes before the despawn because the burst needs the fish's position and velocity.
    DoDeathEffects();
    if (const auto state = Game::Instance() ? Game::State() : nullptr) state->OnPlayerDie(*this);
    // Asked after the game has been told, so a fish already despawned by then is not despawned
    // twice.
    if (IsSpawned()) Despawn();
}

void Fish::DoDeathEffects() {
    if (!m_template || m_template->DeathParticle().empty()) return;
    const auto particles = FishWorld::Particles();
    if (!particles) return;
    const Vec2 moving = m_movement ? m_movement->CombinedVelocity() : Vec2(0.0f);
    // Turned along the way the fish was going.
    particles->Spawn(m_template->DeathParticle(), Owner()->Position(),
                     ExtensionsFloat::AngleToQuaternion(ExtensionsVector::ToDegrees(moving) - 90.0f));
}

// Shows the same burst as a death, but the game is not told of one.
void Fish::DoLevelUp() {
    DoDeathEffects();
    if (IsSpawned()) Despawn();
}

void Fish::OnTryConsumeFood(IFishFood* food) {
    if (!food) return;
    // The food is consumed wherever the fish is; only a fish with aquarium movement also plays the
    // gulp.
    food->Consume();
    if (!GetAquariumMovement()) return;
    // A small gulp toward the body's left side.
    const Vec3 from = Owner()->Position();
    const Vec3 to = from - Vec3(ExtensionsFloat::DegreesToVector(m_facing) * 0.25f, 0.0f);
    Tween::Move(Owner(), to, 0.1f).From(from).Ease(EaseType::OUT_BACK);
}

// A positive bumpMag replaces the velocity. Otherwise 3 is added along the normal, and only to a
// fish slower than 3: one moving at 2 along the normal leaves at 5, one moving at 4 is left alone.
void Fish::Bump(Vec3 normal, float bumpMag) {
    if (!m_rigidBody) return;
    const Vec2 direction{normal.x, normal.y};
    if (bumpMag > 0.0f)
        m_rigidBody->SetVelocity(direction * bumpMag);
    else if (VelocityMagnitude() < 3.0f)
        m_rigidBody->SetVelocity(m_rigidBody->Velocity() + direction * 3.0f);
}

void Fish::BumpWall(Vec2 normal, Vec2 relativeVel) {
    // Compares squares, so the impact must be faster than 5: (3, 4) is exactly 25 and shows
    // nothing, (4, 4) is 32 and does.
    if (Math::SqrLength(relativeVel) <= 25.0f) return;
    if (const auto particles = FishWorld::Particles())
        particles->Spawn("sideBounce", Owner()->Position(), Math::FromToRotation({0, -1, 0}, Vec3(normal, 0.0f)));
}

void Fish::DoExplosion(const std::string& particleName, bool eventVolcano) {
    const auto particles = FishWorld::Particles();
    if (!particles) return;
    const Quat rotation = m_scaler ? m_scaler->Rotation() : Quat(1, 0, 0, 0);
    const auto spawned =
        particles->Spawn(particleName, Owner()->Position(), rotation, Vec3(eventVolcano ? 0.7f : 1.0f));
    if (!spawned) return;
    const auto player = Game::Instance() ? Game::Player() : nullptr;
    // Tinted with the colour of the player's fish, which need not be this one.
    if (player && player->Template()) spawned->SetStartColour(player->Template()->EffectsColor());
}

void Fish::DoSelectionEffects(bool /*inFishSelect*/, bool silent) {
    if (const auto particles = FishWorld::Particles()) {
        const auto spawned = particles->Spawn("fishSelect", Owner()->Position());
        if (spawned && m_template) spawned->SetStartColour(m_template->EffectsColor());
    }
    m_glowTimer = m_glowTime = GLOW_TIME_MAX;
    if (!silent) {
        const float scale = m_template ? m_template->AquariumScale() : 1.0f;
        // Small fish squeak higher.
        Sound::Play("fishTap", 0.35f, ExtensionsFloat::Map(scale, 0.5f, 1.0f, 1.0f, 0.5f));
    }
    // Stops tweens still running on the object, such as the gulp from OnTryConsumeFood.
    Tween::CancelAll(Owner());
}

void Fish::OnAquariumEvent(AquariumEventType ev, Vec2 tapPos) {
    auto* aquarium = GetAquariumMovement();
    // Taps more than about 6 units away are not noticed. Within that range the face looks at the
    // tap even if the movement then ignores it.
    if (!aquarium || !IsSpawned() || !ExtensionsVector::IsInRange(Position(), tapPos, 6.0f)) return;
    if (m_face) m_face->SetLookTarget(tapPos, std::optional<float>(), std::nullopt);
    aquarium->OnAquariumEvent(ev, tapPos);
}

// Does nothing for a fish without aquarium movement; otherwise it pauses from whatever state the
// fish is in.
void Fish::DoAquariumMovementPause(float time) {
    if (auto* aquarium = GetAquariumMovement()) aquarium->ForceToPause(time);
}

Gradient Fish::GetPrizeMachineGradient() const {
    const Color inner = m_template ? m_template->InnerVortexColor() : Color();
    const Color outer = m_template ? m_template->OuterVortexColor() : Color();
    // The alpha is 1 all along; the colours' own alphas do not count.
    const auto opaque = [](Color c) { return ExtensionsColor::SetAlpha(c, 1.0f); };
    // Runs from black through the outer colour to the inner one, then its glow and white. The stop
    // at 0.4 is already 80% of the way to the inner colour: a channel of 0 outside and 1 inside is
    // 0.8 there.
    return Gradient({{0.0f, Color(0, 0, 0, 1)},
                     {0.2f, opaque(outer)},
                     {0.4f, opaque(outer + (inner - outer) * 0.8f)},
                     {0.85f, opaque(inner)},
                     {0.95f, opaque(ExtensionsColor::GetGlowColor(inner))},
                     {1.0f, Color(1, 1, 1, 1)}});
}
