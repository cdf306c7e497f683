/*
 * Runs every kind of pickup through one reusable entity, with the template's type choosing the
 * branch at each stage. InitTemplate wipes the state of the last use and copies the template's
 * look; UpdateEntity then follows either the in-game path or the aquarium path. Homing, the magnet
 * and the tank all steer by changing m_velocity. Collect pays out and despawns, and OnDespawn lets
 * go of the particle, sensor and trail that InitTemplate attached. InitAsAquariumPickup and
 * SetMultiplied have to follow InitTemplate, because it resets what they set.
 */
#include "level/entities/LevelEntPickup.h"

#include <cmath>

#include "aquarium/Aquarium.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "level/Level.h"
#include "level/entities/LevelWorld.h"
#include "level/entities/SpriteLook.h"
#include "level/ui/UIInGame.h"
#include "level/ui/UIPopup.h"
#include "ui/audio/Sound.h"
#include "world/entities/EntityExtensions.h"
#include "world/fish/FishPartFactory.h"
#include "world/fish/FishTrail.h"
#include "world/fish/FishTrailTemplate.h"
#include "world/fish/HazardSensor.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/fluid/FluidVelocityBrush.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(LevelEntPickup);

void LevelEntPickup::Describe(Fields& fields) {
    EntityTemplated::Describe(fields);
    fields.Required("m_spriteRenderer", m_spriteRenderer);
    fields.Required("m_glowRenderer", m_glowRenderer);
    fields.Required("m_collider", m_collider);
    fields("m_inkBrush", m_inkBrush);
    fields("m_velocityBrush", m_velocityBrush);
    fields("m_chainLine", m_chainLine);
}

void LevelEntPickup::OnAllocate() {
    EntityTemplated::OnAllocate();
    m_hazardSensor = nullptr;
}

// OnDespawn uses this to tell the level that a powerup is gone. UpdateInGame and Collect list the
// same four types in their own switches, so a new powerup has to be added there as well.
bool LevelEntPickup::IsPowerup() const {
    switch (Type()) {
        case PickupType::MULTIPLIER:
        case PickupType::FRENZY:
        case PickupType::SHIELD:
        case PickupType::MAGNET: return true;
        default: return false;
    }
}

// Decides two things: which pickups the magnet pulls, and which ones SetMultiplied may double.
bool LevelEntPickup::IsMagnetic() const {
    switch (Type()) {
        case PickupType::STAR:
        case PickupType::BIG_STAR:
        case PickupType::COIN:
        case PickupType::EVENT_CURRENCY: return true;
        default: return false;
    }
}

bool LevelEntPickup::InitTemplate() {
    // Marks a new use of this instance. A holder of an old reference, such as an orbital with its
    // stars, compares the number to see whether the pickup is still the one it spawned.
    ++m_spawnId;
    m_isGhosted = false;
    m_parentPickup = nullptr;
    m_childPickup = nullptr;
    m_childrenPickups.clear();
    m_homingType = HomingType::NONE;
    m_wanderTimer = m_wanderSpeed = Vec2(0);
    m_sineTimer = 0;
    m_specialState = SpecialStateType::NORMAL;
    m_rotationSpeed = m_template->GetRotationSpeed();
    SetupSpriteRenderer(true);
    SetupGlowRenderer(true);
    SetupVelocityBrush();
    m_modification = ModificationType::NONE;
    SetupInkBrush();
    m_initialVelocity = Vec2(0);
    Owner()->SetLocalRotation(glm::identity<Quat>());
    m_sequenceNumber = 0;
    m_isAquariumPickup = m_isAquariumAtRest = false;
    m_jumpTimer = 0;

    const std::string& id = m_template->Id();
    // The deflector is the one solid pickup, which bodies bump against; the others only report an
    // overlap.
    m_collider->SetTrigger(id != TemplatePickup::TEMPLATE_DEFLECTOR);
    m_collider->SetEnabled(true);
    // A star keeps the scale it was spawned with, which sets its worth.
    if (id != TemplatePickup::TEMPLATE_STAR && id != TemplatePickup::TEMPLATE_BIG_STAR) {
        Owner()->SetLocalScale(m_template->Owner()->LocalScale());
    }
    if (Type() == PickupType::MISSION_STAR) m_generalVel = Random::Range(2.0f, 4.0f);
    if (m_chainLine) {
        const bool chain = Type() == PickupType::MISSION_CHAIN;
        m_chainLine->SetEnabled(chain);
        if (chain) {
            const Vec3 here = Owner()->Position();
            // Both ends start on the pickup, so the line has no length at first and shows no
            // segment from an earlier use.
            m_chainLine->SetPositionCount(2);
            m_chainLine->SetPosition(0, here);
            m_chainLine->SetPosition(1, here);
        }
    }
    const bool starling = Type() == PickupType::MISSION_STARLING_SLOW || Type() == PickupType::MISSION_STARLING_MED ||
                          Type() == PickupType::MISSION_STARLING_FAST;
    // Only these three types get a sensor, and UpdateEntityFixed runs UpdateStarling for the same
    // three. Without an active factory the sensor stays null.
    if (starling) {
        if (const Ref<FishPartFactory> parts = FishPartFactory::Active()) {
            m_hazardSensor = parts->SpawnHazardSensor(Owner()->Position());
        }
    }
    if (const Ref<FishTrailTemplate> trail = m_template->Trail()) {
        const Ref<FishPartFactory> parts = FishPartFactory::Active();
        if (parts) m_trail = parts->SpawnTrail(trail, trail->Owner(), Owner());
    }
    m_activated = false;
    m_timer = 0;
    SpawnPersistentParticle();
    return true;
}

void LevelEntPickup::SetupSpriteRenderer(bool resetRotation) {
    const Ref<SpriteRenderer> source = m_template->SpriteRenderer();
    if (!SpriteLook::Copy(*m_spriteRenderer, source, true, resetRotation)) return;
    m_spriteRenderer->SetSortingLayerId(source->SortingLayerId());
    if (Type() == PickupType::MISSION_STAR) ExtensionsTransform::SetLocalRotZ(m_spriteRenderer->Owner(), -180);
    // The sprite's order comes from the level when there is one, while the glow takes its order
    // from the template.
    if (const Ref<::Level> level = LevelWorld::Level()) m_spriteRenderer->SetSortingOrder(level->GetPickupOrder());
}

void LevelEntPickup::SetupGlowRenderer(bool resetRotation) {
    const Ref<SpriteRenderer> source = m_template->GlowSpriteRenderer();
    if (!SpriteLook::Copy(*m_glowRenderer, source, true, resetRotation)) return;
    m_glowRenderer->SetSortingLayerId(source->SortingLayerId());
    m_glowRenderer->SetSortingOrder(source->SortingOrder());
}

void LevelEntPickup::SetupVelocityBrush() {
    if (!m_velocityBrush) return;
    m_velocityBrush->Owner()->SetLocalPosition(Vec3(0));
    m_velocityBrush->SetBrushType(m_template->VelocityBrush());
    m_velocityBrush->SetStrength(m_template->FluidVelocity());
    m_velocityBrush->SetScale(m_template->FluidVelocityScaleMultiplier());
}

void LevelEntPickup::SetupInkBrush() {
    if (!m_inkBrush) return;
    const Ref<SceneObject> brush = m_inkBrush->Owner();
    brush->SetLocalPosition(Vec3(0));
    brush->SetLocalRotation(glm::identity<Quat>());
    m_inkBrush->SetScale(m_template->InkScaleMultiplier());
}

// Does nothing while a live particle is still attached, so a repeated call can't stack a second
// one. Parenting makes it travel with the pickup until OnDespawn sends it away.
void LevelEntPickup::SpawnPersistentParticle() {
    const std::string& name = m_template->PersistentParticle();
    if (name.empty() || EntityExtensions::NotNullOrDespawned(m_persistentParticle.Get())) return;
    const Ref<ParticleManager> particles = LevelWorld::Particles();
    if (!particles) return;
    m_persistentParticle = particles->Spawn(name, Owner()->Position());
    if (m_persistentParticle) m_persistentParticle->Owner()->SetParent(Owner(), true);
}

// Without a colour the particle keeps its own start colour. It isn't parented, so it stays where
// the pickup was collected.
void LevelEntPickup::SpawnCollectParticle(float scale, std::optional<Color> colour) {
    const std::string& name = m_template->CollectParticle();
    const Ref<ParticleManager> particles = LevelWorld::Particles();
    if (name.empty() || !particles) return;
    const Ref<EntityParticle> spawned = particles->Spawn(name, Owner()->Position(), glm::identity<Quat>(), Vec3(scale));
    if (spawned && colour) spawned->SetStartColour(*colour);
}

// Homing and the magnet write m_velocity directly, so m_initialVelocity still holds the velocity
// last given here.
void LevelEntPickup::SetVelocity(Vec3 velocity) {
    EntityTemplated::SetVelocity(velocity);
    m_initialVelocity = Vec2(velocity);
}

// Sets the flag that makes Collect pay twice, and recolours the pickup to show it. Types that
// aren't magnetic are left as they are.
void LevelEntPickup::SetMultiplied() {
    if (!IsMagnetic()) return;
    m_modification = ModificationType::MULTIPLIER;
    SetSpriteColours(m_template->CollectColorDoubled());
}

void LevelEntPickup::SetSpriteColours(Color colour) {
    m_spriteRenderer->SetColor(colour);
    m_glowRenderer->SetColor(colour);
}

void LevelEntPickup::UpdateEntity() {
    if (!IsSpawned()) return;
    EntityTemplated::UpdateEntity();
    if (m_rotationSpeed != 0) {
        m_spriteRenderer->Owner()->Rotate({0, 0, m_rotationSpeed * Time::Delta()});
        // The glow copies the sprite's world rotation instead of turning by the same step, so the
        // two can't drift apart.
        m_glowRenderer->Owner()->SetRotation(m_spriteRenderer->Owner()->Rotation());
    }
    const Ref<GameStateMachine> state = LevelWorld::State();
    // In prize mode the pickup still spins, but the steering and culling below are skipped.
    if (state && state->IsPrizeMode()) return;
    if (m_isAquariumPickup)
        UpdateAquarium();
    else
        UpdateInGame();
}

void LevelEntPickup::UpdateInGame() {
    bool keepAlive = false;
    switch (Type()) {
        case PickupType::MULTIPLIER:
        case PickupType::FRENZY:
        case PickupType::SHIELD:
        case PickupType::MAGNET: UpdateHoming(); break;
        case PickupType::MISSION_STAR: UpdateMissionStar(); break;
        case PickupType::MISSION_CLUSTER: UpdateCluster(); break;
        case PickupType::MISSION_CHAIN: keepAlive = UpdateChain(); break;
        default: break;
    }
    if (EntityExtensions::NotNullOrDespawned(m_trail.Get())) {
        m_trail->UpdateTrail(Owner()->LocalScale().y, 1, m_velocity.y);
    }
    // A chain pickup can ask to be kept although it is out of bounds. The second test covers an
    // update above that has already despawned the pickup, which must not be culled again.
    if (!keepAlive && IsSpawned()) DoLevelCulling();
}

// Steers a powerup sideways toward the fish and leaves its vertical speed alone.
void LevelEntPickup::UpdateHoming() {
    if (m_homingType == HomingType::NONE || !LevelWorld::Player()) return;
    const float dx = LevelWorld::PlayerPosition().x - Owner()->Position().x;
    // Within 0.8 of the fish there is no pull, only the damping below, so the powerup coasts to
    // rest instead of swinging from side to side.
    if (std::abs(dx) > 0.8f) {
        const float pull = m_homingType == HomingType::FAST ? 30.0f : m_homingType == HomingType::SLOW ? 10.0f : 1.0f;
        m_velocity.x += ExtensionsFloat::Sign(dx) * Time::Delta() * pull;
    }
    // The damping also caps the speed. With a pull of 30 and steps of 0.02 s, each update adds 0.6
    // and keeps 94 percent, which levels out near 9.4.
    m_velocity.x *= 0.94f;
}

void LevelEntPickup::UpdateEntityFixed() {
    EntityTemplated::UpdateEntityFixed();
    // Tested after the base update, in case that has despawned the pickup.
    if (!IsSpawned()) return;
    if (IsMagnetic() && LevelWorld::MagnetActive()) UpdateMagnet();
    switch (Type()) {
        case PickupType::MISSION_STARLING_SLOW:
        case PickupType::MISSION_STARLING_MED:
        case PickupType::MISSION_STARLING_FAST: UpdateStarling(); break;
        default: break;
    }
}

// Aims for a velocity proportional to the offset from the fish, so a pickup slows as it closes in:
// an offset of (2, -1) aims for (2k, -k). The velocity is eased toward that target and doesn't
// jump to it. Beyond ATTRACT_DISTANCE nothing changes.
void LevelEntPickup::UpdateMagnet() {
    if (!LevelWorld::Player()) return;
    const Vec2 toPlayer = LevelWorld::PlayerPosition() - Owner()->Position2D();
    if (glm::length(toPlayer) > ATTRACT_DISTANCE) return;
    const float k = Type() == PickupType::BIG_STAR ? ATTRACT_SPEED_BIG : ATTRACT_SPEED_SMALL;
    const float dt = Time::Delta();
    m_velocity.x = ExtensionsFloat::DampToTarget(m_velocity.x, toPlayer.x * k, 0.9f, dt);
    m_velocity.y = ExtensionsFloat::DampToTarget(m_velocity.y, toPlayer.y * k, 0.9f, dt);
}

// Switches a freshly spawned pickup to the aquarium path. The fixed sorting orders replace those
// from the setup and keep the glow one step below the sprite.
void LevelEntPickup::InitAsAquariumPickup(float velocityX, float velocityY) {
    SetVelocity({velocityX, velocityY, 0});
    m_isAquariumPickup = true;
    if (const Ref<Aquarium> aquarium = Game::Instance() ? Game::Aquarium() : nullptr) {
        Owner()->SetParent(aquarium->Owner(), true);
    }
    m_spriteRenderer->SetSortingOrder(13);
    m_glowRenderer->SetSortingOrder(12);
}

// Moves by the velocity of the previous update, then adds a tenth of the water's current, gravity
// and drag, and tests the floor last. In still water with steps of 0.02 s, a fall levels out near
// 1.47 units a second, since (1.47 + 0.2) * 0.88 is about 1.47.
void LevelEntPickup::UpdateAquarium() {
    if (m_isAquariumAtRest) return;
    const float dt = Time::Delta();
    Owner()->SetPosition(Owner()->Position() + m_velocity * dt);
    if (Game::Instance() && Game::Fluid()) {
        const Vec2 current = Game::Fluid()->GetFluidVelocity(Owner()->Position2D());
        m_velocity += Vec3(current, 0) * 0.1f;
    }
    m_velocity.y -= 10 * dt;
    m_velocity *= 0.88f;
    LandOnTankFloor();
}

void LevelEntPickup::LandOnTankFloor() {
    const Ref<Aquarium> aquarium = Game::Instance() ? Game::Aquarium() : nullptr;
    if (!aquarium) return;
    const float ground = aquarium->GroundLevel();
    const Vec3 at = Owner()->Position();
    if (at.y >= ground) return;
    // Only a slow downward speed, below 1, counts as landed; anything else bounces.
    if (std::abs(m_velocity.y) < 1 && m_velocity.y < 0) {
        // It settles where it fell, in the section below it, and waits there for a tap.
        m_rotationSpeed = 0;
        m_velocity = Vec3(0);
        // Stops the ink while it rests; SetupInkBrush restores the scale on the next use.
        if (m_inkBrush) m_inkBrush->SetScale(0);
        aquarium->ParentToLevelSection(Owner());
        m_isAquariumAtRest = true;
    } else {
        // Lifted back to the floor before the bounce, so the next update doesn't find it still
        // below and turn it round again. A fall at 1.4 comes back up at 1.12.
        Owner()->SetPosition({at.x, ground, at.z});
        m_velocity.y *= -0.8f;
    }
}

void LevelEntPickup::Report(int amount) {
    if (const Ref<GameStateMachine> state = LevelWorld::State()) state->OnCollected(*this, amount);
}

void LevelEntPickup::PlayCollectSound(float volume, float pitch) const {
    if (!m_template->CollectSound().empty()) Sound::Play(m_template->CollectSound(), volume, pitch);
}

void LevelEntPickup::Popup(const std::string& text, float scale, Color glow) {
    const Ref<UIInGame> hud = UIInGame::OfRun();
    if (hud && hud->PopupManager()) {
        hud->PopupManager()->DoPopup(Owner()->Position2D(), text, scale, Color::WHITE, glow);
    }
}

// Cases that break share the sound and the despawn at the end. Cases that return leave both to the
// method they call, so a new type must do one or the other.
void LevelEntPickup::Collect() {
    if (!IsSpawned()) return;
    const int value = m_template->Value();
    const bool doubled = m_modification == ModificationType::MULTIPLIER;
    switch (Type()) {
        case PickupType::STAR:
        case PickupType::BIG_STAR: CollectStar(); return;
        case PickupType::PREMIUM:
        case PickupType::MULTIPLIER:
        case PickupType::FRENZY:
        case PickupType::SHIELD:
        case PickupType::MAGNET:
            Report(value);
            SpawnCollectParticle(2);
            break;
        case PickupType::COIN:
            Report(doubled ? 2 * value : value);
            if (doubled) Popup(DOUBLE, 0.5f, Color(1, 235 / 255.0f, 4 / 255.0f, 1));
            // A coin worth more than one gets a particle twice the size; doubling doesn't affect
            // this, as the template's value is tested.
            SpawnCollectParticle(value > 1 ? 2.0f : 1.0f);
            break;
        case PickupType::EVENT_CURRENCY:
            Report(doubled ? 2 * value : value);
            if (doubled) Popup(DOUBLE, 0.5f, Color(0, 1, 0, 1));
            SpawnCollectParticle(2);
            break;
        case PickupType::SCREEN_SHOT: Report(value); break;
        case PickupType::MISSION_STAR:
            Report(1);
            SpawnCollectParticle(2);
            break;
        case PickupType::MISSION_STARLING_SLOW:
        case PickupType::MISSION_STARLING_MED:
        case PickupType::MISSION_STARLING_FAST:
            Report(1);
            SpawnCollectParticle(2, m_template->CollectColor());
            break;
        case PickupType::MISSION_CLUSTER: CollectCluster(); return;
        case PickupType::MISSION_CHAIN: CollectChain(); return;
        case PickupType::SEQUENCE_SHAPES: CollectSequenceShape(); return;
        default: break;
    }
    PlayCollectSound(1, 1);
    // Tested again in case handling the report has already despawned the pickup.
    if (IsSpawned()) Despawn();
}

// Pays a star by its size, celebrates when the score passes a multiple of 100, and then despawns
// it.
void LevelEntPickup::CollectStar() {
    const Ref<::Level> level = LevelWorld::Level();
    const Vec2 limits = level ? level->GetBasicPickupLimits() : Vec2(0);
    const float span = limits.y - limits.x;
    // Without a level there is no scale to measure against, and a star is worth its plain value.
    const float s = span != 0 ? (Owner()->LocalScale().x - limits.x) / span : -1.0f;
    // The same size held between 0 and 1, for the particle and the sound. A star without a level
    // counts as the smallest.
    const float s1 = s < 0 ? 0.0f : std::min(s, 1.0f);
    const bool big = Type() == PickupType::BIG_STAR;
    const bool doubled = m_modification == ModificationType::MULTIPLIER;

    const int value = m_template->Value();
    // The cast drops the fraction, so worth rises in whole steps: halfway between the limits gives
    // int(3.5), three times the value, and only the upper limit or beyond gives six. A big star,
    // or one below the lower limit, pays the plain value.
    int amount = big ? value : s >= 0 ? value * static_cast<int>(1 + 5 * std::min(s, 1.0f)) : value;
    if (doubled) amount *= 2;

    const int score = LevelWorld::Score();
    // Whole division compares the hundreds before and after. From 95, a star worth 6 reaches 101
    // and moves from 0 to 1, so the popup reads 100. This effect replaces the usual particle and
    // the doubling popup.
    if (score / 100 == (score + amount) / 100) {
        SpawnCollectParticle(big ? 3.0f : s1 + 0.5f,
                             doubled ? m_template->CollectColorDoubled() : m_template->CollectColor());
        if (doubled) Popup(DOUBLE, 0.5f, m_spriteRenderer->Color());
    } else {
        const int hundreds = score / 100;
        Popup(std::to_string(hundreds * 100 + 100), 0.8f, Color(0, 0, 1, 1));
        // The celebration grows with the score and peaks from 1000. At 550, u is 0.5, giving scale
        // 2.5, volume 0.85 and pitch 1.05.
        const float u = ExtensionsFloat::Clamp(hundreds / 10.0f, 0, 1);
        LevelWorld::SpawnParticle("pickupMilestone", Owner()->Position(), glm::identity<Quat>(), Vec3(2 + u));
        Sound::Play("scoreMilestone", 0.7f + 0.3f * u, 0.9f + 0.3f * u);
    }
    // Reported only after the milestone test, which adds the amount to the score by itself.
    Report(amount);
    // Small stars sound quiet and high, at volume 0.3 and pitch 1.2; the largest sound full and
    // low, at 1 and 0.8.
    PlayCollectSound(0.3f + 0.7f * s1, 1.2f - 0.4f * s1);
    if (IsSpawned()) Despawn();
}

void LevelEntPickup::OnDespawn() {
    // A tween left running would go on changing the object after its next spawn.
    Tween::CancelAll(Owner());
    EntityTemplated::OnDespawn();
    if (m_chainLine) m_chainLine->SetEnabled(false);
    // Sequence numbers count from 0, so with a ComboMax of 5 the last link is number 4. The
    // template is tested first because the rest of the condition depends on it.
    const bool lastOfChain =
        m_template && Type() == PickupType::MISSION_CHAIN && m_sequenceNumber >= m_template->ComboMax() - 1;
    m_parentPickup = nullptr;
    m_childPickup = nullptr;
    if (const Ref<::Level> level = LevelWorld::Level()) {
        // Done here and not in Collect, so a powerup that leaves without being collected is
        // reported too.
        if (m_template && IsPowerup()) level->SetPowerupDespawned();
        if (lastOfChain) level->ClearPickupChain();
    }
    // Each attachment is tested first, since it may have despawned by itself, and its reference is
    // then dropped. A stale reference could later point to an instance that something else is
    // using.
    if (EntityExtensions::NotNullOrDespawned(m_persistentParticle.Get())) m_persistentParticle->Despawn();
    m_persistentParticle = nullptr;
    if (EntityExtensions::NotNullOrDespawned(m_hazardSensor.Get())) m_hazardSensor->Despawn();
    m_hazardSensor = nullptr;
    if (EntityExtensions::NotNullOrDespawned(m_trail.Get())) m_trail->Despawn();
    m_trail = nullptr;
}

// Letting a link slip out of the level ends the chain, unless that link has no parent pickup.
void LevelEntPickup::OnLevelCulled() {
    if (Type() == PickupType::MISSION_CHAIN && m_parentPickup) ChainTerminate();
}
