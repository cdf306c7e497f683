/*
 * Fills the level ahead of the player, one spawn after another, and raises the difficulty as it
 * goes. UpdateLevel runs the timers and calls SpawnNext whenever the newest recorded target lies
 * below the height the player will have reached after the time buffer. SpawnNext picks what comes
 * next, and SpawnLevelEntity places it, sets it moving and records it through Track at the front
 * of m_previousEntities, which in turn decides when the next spawn is due. Init prepares the
 * camera link and the selectors, and InitSession resets the run's state.
 */
#include "level/Level.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "level/GameStateNormalGame.h"
#include "level/LevelEntBase.h"
#include "level/generator/TemplateBinary.h"
#include "level/generator/TemplateGate.h"
#include "level/generator/TemplateHazard.h"
#include "level/generator/TemplateLaser.h"
#include "level/generator/TemplateOrbital.h"
#include "level/generator/TemplateSupernova.h"
#include "live/events/LiveEventPelluna.h"
#include "minigames/missions/MissionManager.h"
#include "world/entities/EntityExtensions.h"
#include "world/entities/EntityManager.h"
#include "world/entities/EntityTemplateBase.h"
#include "world/fish/Fish.h"

REGISTER_TYPE(Level);

void Level::LevelEntity::Init() {
    Entity = nullptr;
    TargetPos = Vec2(0);
    Velocity = Vec2(0);
    m_isPickup = false;
}

// A record stays in the list after its entity has despawned, so ask this before treating the
// entity as present.
bool Level::LevelEntity::Counts() const { return EntityExtensions::NotNullOrDespawned(Entity.Get()); }

Level::Level() = default;

// A definition left unset does no harm to spawning: SpawnLevelEntity returns null for it and
// nothing appears.
void Level::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_difficultyMultiplier", m_difficultyMultiplier);
    fields("m_isTutorial", m_isTutorial);
    fields.Required("m_pickupSelector", m_pickupSelector);
    fields("m_allowPickups", m_allowPickups);
    fields("m_chanceOfPowerup", m_chanceOfPowerup);
    fields.Required("m_zoneSelector", m_zoneSelector);
    fields.Required("m_startingZone", m_startingZone);
    fields("m_homeZone", m_homeZone);
    fields("m_zoneTransitionSeconds", m_zoneTransitionSeconds);
    fields.Required("m_gap", m_gap);
    fields.Required("m_basicPickup", m_basicPickup);
    fields("m_basicCurrency", m_basicCurrency);
    fields("m_introCurrency", m_introCurrency);
    fields("m_screenshotEntity", m_screenshotEntity);
    fields("m_multiplierDefinition", m_multiplierDefinition);
    fields("m_frenzyDefinition", m_frenzyDefinition);
    fields("m_shieldDefinition", m_shieldDefinition);
    fields("m_magnetDefinition", m_magnetDefinition);
    fields("m_missionChainPickup", m_missionChainPickup);
    fields("m_missionClusterPickup", m_missionClusterPickup);
    fields("m_missionStarlingPickupSlow", m_missionStarlingPickupSlow);
    fields("m_missionStarlingPickupMed", m_missionStarlingPickupMed);
    fields("m_missionStarlingPickupFast", m_missionStarlingPickupFast);
}

void Level::Init() {
    m_levelRandom = MTRandom();
    if (const Ref<GameCamera> camera = Game::Instance() ? Game::Camera() : nullptr) {
        m_camera = camera->GetCamera();
        // Parented to the camera's owner so that the level moves along with the view.
        if (m_camera) Owner()->SetParent(m_camera->Owner(), true);
    }
    if (m_zoneSelector) {
        m_zoneSelector->Init();
        // The selector calls back into this level to rule zones out, so the level must outlive the
        // selector's use of it. The pickup selector below is bound in the same way.
        m_zoneSelector->SetMaskingFunction({this, &Level::MaskLevelZone});
    }
    if (m_pickupSelector) {
        m_pickupSelector->Init();
        m_pickupSelector->SetMaskingFunction({this, &Level::MaskPickup});
    }
    for (LevelEntity& record : m_previousEntities) record = LevelEntity();
    m_safeWidth = 2.5f;
    m_spawnQueue.clear();
}

// The order counts: the zones are set up before the starting zone is switched to, and the start
// speeds come before the look-ahead height is taken, since that height depends on m_currentSpeed.
void Level::InitSession(float xPos) {
    m_pickupChainTail = nullptr;
    m_levelXPos = xPos;
    if (m_zoneSelector) m_zoneSelector->InitSession();
    m_difficultyModifier = 0;

    // With target heights back at 0, spawning starts once the look-ahead height is above 0, unless
    // something else is tracked first.
    for (LevelEntity& record : m_previousEntities) record.Init();

    SetUpAvailableZones();

    m_currentZone = nullptr;
    m_zonePhotoCollected = false;
    m_levelTimer = 0;
    Time::SetScale(1);
    if (m_pickupSelector) m_pickupSelector->InitSession();
    SetLevelStartSpeeds();

    // The starting zone opens with a transition, and its water comes in the first frame.
    SwitchZone(m_startingZone, 3, 0);

    zoneStartingStarCount = 0;
    // Set after SwitchZone, so the session starts from zero whatever the switch left in the timer.
    m_zoneTimer = 0;
    m_lastFlatEntityHeight = GetPlayerPosAfterBufferTime();
    m_pickupCounter = 0;
    m_powerupSpawned = PowerupDefinition::NONE;
    m_pickupSmoother = 1;
    m_powerupTimer = 0;
    m_difficultyProgression = 0;

    using Type = TemplatePickup::PickupType;
    const Type mission = ActiveMissionPickup();
    // Only these mission types may begin spawning from the start of the session; with another one
    // the flag starts out false.
    m_canStartSpawningMissionPickups = mission == Type::MISSION_STARLING_SLOW ||
                                       mission == Type::MISSION_STARLING_MED ||
                                       mission == Type::MISSION_STARLING_FAST || mission == Type::SEQUENCE_SHAPES;
    m_currentlySpawningMissionPickups = false;

    LiveEventPelluna* liveEvents = Game::LiveEvents();
    // Points at the event's own list, so the timers counted down in UpdateLevel and reset in
    // SpawnPickup are the event's. Null means there are no event collectibles.
    m_eventCollectibles = liveEvents ? liveEvents->GetCollectibles() : nullptr;

    // Emptied last, so anything queued during the steps above is dropped too.
    m_spawnQueue.clear();
}

void Level::UpdateLevel() {
    UpdateZoneTimer();

    // At most one SpawnNext per update. A spawn that fails records nothing, so the condition still
    // holds and the next update tries again.
    if (m_previousEntities[0].TargetPos.y < GetPlayerPosAfterBufferTime()) SpawnNext();

    UpdatePowerups();

    const float dt = Time::Delta();
    if (m_eventCollectibles) {
        for (LiveEventAssetsPelluna::Collectible& collectible : *m_eventCollectibles) collectible.m_timer -= dt;
    }

    m_zoneTimer -= dt;
    m_levelTimer += dt;
    // Makes pickups likelier the longer none has come: ten seconds after a reset the factor is 2,
    // so a chance of 0.2 has become 0.4.
    m_pickupSmoother += 0.1f * dt;
    m_powerupTimer -= dt;

    // Holds a value only while a change of water is waiting.
    if (m_fluidTransitionDelay) {
        *m_fluidTransitionDelay -= dt;
        if (*m_fluidTransitionDelay <= 0) ChangeFluidEffects();
    }

    m_playingBeamSound = false;
}

void Level::SetActive(bool active) { Owner()->SetActive(active); }

void Level::EndLevel() { StopAllSequences(); }

void Level::DoBasicSpawn() {
    if (m_currentZone) SetNextSpawn(m_currentZone->GetBasicEntity());
}

// Also ends the transition, so SpawnNext goes from gaps to the zone's own objects.
void Level::SetZoneDuration(float duration) {
    m_zoneTimer = duration;
    m_transitioning = false;
}

// Tries the sources in a fixed order, and the first that applies takes the turn: the queue, a
// mission pickup, a pickup by chance, a gap during a transition, and last an object of the zone.
void Level::SpawnNext() {
    const int mirror = m_currentZone ? m_currentZone->Mirror() : 1;
    if (!m_spawnQueue.empty()) {
        const Ref<LevelEntityDefinition> next = m_spawnQueue.front();
        m_spawnQueue.pop_front();
        SpawnLevelEntity(next, false, mirror);
        return;
    }

    if (SpawnMissionPickup()) return;

    float chance = 0;
    if (!m_currentlySpawningMissionPickups && m_currentZone) {
        // Slides from the zone's full pickup chance to three quarters of it as difficulty goes
        // from 0 to 1: a chance of 0.4 becomes 0.35 at 0.5 and 0.3 at 1. The clamp is needed
        // because the modifier grows past 1.
        const float c = m_currentZone->PickupChance();
        chance = m_pickupSmoother * (c + (0.75f * c - c) * std::clamp(m_difficultyModifier, 0.0f, 1.0f));
    }
    const bool photoSpawns = m_currentZone && m_currentZone->DoingScreenshotSpawns();
    // The count limits pickups in a row, and an object of the zone sets it back to 0. Photo spawns
    // hold pickups back except during a transition.
    if (m_pickupCounter <= MAX_PICKUP_COUNT - 1 && Random::Value() < chance && m_allowPickups &&
        (m_transitioning || !photoSpawns)) {
        SpawnPickup();
        return;
    }

    if (m_transitioning) {
        SpawnLevelEntity(m_gap, false, mirror);
        // Gaps do not clear the count as zone objects do, so about one gap in three draws a new
        // one; otherwise a count at its limit would keep pickups out for the rest of the
        // transition.
        if (Random::Value() < 0.33f) m_pickupCounter = Random::Range(1, 5);
        return;
    }

    if (!m_currentZone) return;
    const bool chainGap =
        m_currentlySpawningMissionPickups && ActiveMissionPickup() == TemplatePickup::PickupType::MISSION_CHAIN;
    // While a mission chain is being spawned, the zone's basic entity fills in instead of a
    // selected object.
    const Ref<LevelEntityDefinition> definition =
        chainGap ? m_currentZone->GetBasicEntity() : m_currentZone->SelectObject(m_zoneTimer);
    SpawnLevelEntity(definition, m_currentZone->DoingScreenshotSpawns(), m_currentZone->Mirror());
    // After the photo entity the count goes straight to its limit, so no chance pickup can follow
    // it directly.
    m_pickupCounter = definition && definition == m_screenshotEntity ? MAX_PICKUP_COUNT : 0;
}

void Level::SpawnPickup() {
    const int mirror = m_currentZone ? m_currentZone->Mirror() : 1;
    // A powerup needs a zone other than the starting one, outside a transition, not sequential and
    // not spawning a photo, with more than 5 seconds left and no other powerup marked as spawned.
    if (Random::Value() < m_chanceOfPowerup && m_currentZone && m_currentZone != m_startingZone && !m_transitioning &&
        m_powerupSpawned == PowerupDefinition::NONE && !m_currentZone->IsSpawningPhoto() && m_zoneTimer > 5 &&
        !m_currentZone->Sequential()) {
        const Ref<GameStateNormalGame> run = Game::State() ? Game::State()->GetState<GameStateNormalGame>() : nullptr;
        const PowerupDefinition powerup = run ? run->GetValidPowerup() : PowerupDefinition::NONE;
        switch (powerup) {
            case PowerupDefinition::MULTIPLIER:
            case PowerupDefinition::FRENZY:
            case PowerupDefinition::MAGNET: {
                const Ref<LevelEntityDefinition> definition =
                    powerup == PowerupDefinition::MULTIPLIER ? m_multiplierDefinition
                    : powerup == PowerupDefinition::FRENZY   ? m_frenzyDefinition
                                                             : m_magnetDefinition;
                SpawnLevelEntity(definition, false, mirror);
                // Gives the powerup time to be of use: a zone with 5.5 seconds left is extended to
                // 7, one with 10 is left alone. The shield does not extend the zone.
                m_zoneTimer = std::max(m_zoneTimer, 7.0f);
                m_powerupSpawned = powerup;
                return;
            }
            case PowerupDefinition::SHIELD:
                SpawnLevelEntity(m_shieldDefinition, false, mirror);
                m_powerupSpawned = PowerupDefinition::SHIELD;
                return;
            case PowerupDefinition::NONE: break;
            default: return;
        }
    }

    if (m_eventCollectibles) {
        // Every collectible that is due spawns now, in addition to the ordinary pickup below, and
        // then waits a random time within its interval.
        for (LiveEventAssetsPelluna::Collectible& collectible : *m_eventCollectibles) {
            if (collectible.m_timer > 0) continue;
            SpawnLevelEntity(collectible.m_ent, false, mirror);
            collectible.m_timer = Random::Range(collectible.m_intervalSeconds.x, collectible.m_intervalSeconds.y);
        }
    }

    Ref<LevelEntityDefinition> definition =
        m_pickupSelector ? m_pickupSelector->Select<LevelEntityDefinition>() : nullptr;
    // A currency pickup may be swapped for a big coin. The chance is a percentage, so 20 swaps
    // about one in five.
    if (definition && definition->Entity() && definition->Entity()->Id() == TemplatePickup::TEMPLATE_CURRENCY &&
        Random::Range(0.0f, 100.0f) <= m_pickupSelector->BigCoinChance()) {
        definition = m_pickupSelector->GetBigCoins().As<LevelEntityDefinition>();
    }
    SpawnLevelEntity(definition, false, mirror);
    // Back to the plain chance, which then builds up again with time. A powerup returns earlier
    // and changes neither this nor the count.
    m_pickupSmoother = 1;
    ++m_pickupCounter;
}

// Returns null, and records nothing, when there is no definition or the entity could not be
// spawned.
Ref<LevelEntBase> Level::SpawnLevelEntity(Ref<LevelEntityDefinition> definition, bool shouldSpawnScreenshot,
                                          int mirror) {
    if (!definition) return nullptr;

    using Size = LevelEntityDefinition::HazardSize;
    // Photo spawns ask for a large size, and whatever follows a mission chain pickup for a small
    // one.
    Size size = Size::ANY;
    if (shouldSpawnScreenshot) {
        size = Size::LARGE;
    } else if (m_missionChainPickup && m_previousEntities[0].m_definition == m_missionChainPickup) {
        size = Size::SMALL;
    }
    float scale = definition->GetRandomScale(m_difficultyModifier, size);

    // Limits how far sideways the target may lie. If the centre need not be visible, the limit
    // moves out by the scale, so an entity of scale 2 may sit 2 units further out.
    const float width =
        definition->CenterIsVisible() ? GAME_HALF_WIDTH - MIN_VIEWABLE : scale + GAME_HALF_WIDTH - MIN_VIEWABLE;

    Vec3 target(0);
    Vec3 velocity(0);
    Quat rotation = glm::identity<Quat>();
    if (definition->IsCircular()) {
        SetupCircularSpawn(definition, scale, width, target, velocity, scale, shouldSpawnScreenshot);
    } else {
        SetupDistanceBasedSpawn(definition, scale, width, target, velocity, rotation, shouldSpawnScreenshot);
    }

    const auto sign = [](float v) { return v >= 0 ? 1.0f : -1.0f; };
    // Stops an entity near the side from sweeping in from outside. With m_safeWidth at 2.5, a
    // target at x = 2 with scale 0.5 has its near edge at 1.5, beyond 1.25, so a velocity of -1
    // becomes 1 and it drifts outwards instead.
    if (definition->FlipVelocityToPreventSurprise() && sign(velocity.x) != sign(target.x) &&
        std::abs(target.x) - scale > m_safeWidth * 0.5f) {
        velocity.x = -velocity.x;
    }

    const float m = static_cast<float>(mirror);
    // Steps back from the target by the buffer's worth of movement, so that the entity reaches the
    // target once it has moved for that long. The mirror flips only x, about m_levelXPos.
    const Vec3 spawnPos(m_levelXPos + (target.x - ENTITY_TIME_BUFFER * velocity.x) * m,
                        target.y - ENTITY_TIME_BUFFER * velocity.y, target.z - ENTITY_TIME_BUFFER * velocity.z);
    const Ref<EntityManager> entities = Game::Entities();
    const Ref<LevelEntBase> entity =
        entities && definition->Entity()
            ? entities->Spawn(definition->Entity(), spawnPos, rotation, Vec3(scale, scale, 0.1f * scale))
                  .As<LevelEntBase>()
            : nullptr;
    if (!EntityExtensions::NotNullOrDespawned(entity.Get())) {
        Log::Error("Couldn't spawn {}", definition->Name());
        return nullptr;
    }

    if (m_currentZone) entity->SetZoneId(m_currentZone->Id());
    entity->SetSide(target.x * m < 0);
    // A target above the look-ahead height is reached by the player later than the buffer allows
    // for, so movement is held back by the difference: 6 units above it at 3 units per second
    // gives 2 seconds.
    const float startDelay = (target.y - GetPlayerPosAfterBufferTime()) / (m_currentSpeed * BASE_SPEED);
    entity->SetMovement(startDelay, Vec3(velocity.x * m, velocity.y, velocity.z));

    // The target and velocity are recorded as they were before mirroring, so all records share one
    // frame whichever way the zone is mirrored.
    Track(entity, scale, definition, target, velocity);

    // Difficulty grows by spawns, not by time: with each basic pickup in a normal level, and with
    // each spawn other than the basic pickup in the tutorial.
    if ((!m_isTutorial && definition == m_basicPickup) || (m_isTutorial && definition != m_basicPickup)) {
        UpdateDifficulty();
    }
    return entity;
}

void Level::Track(Ref<LevelEntBase> entity, float scale, Ref<LevelEntityDefinition> definition, Vec3 target,
                  Vec3 velocity) {
    // Shifts the records back by one and drops the oldest. Moving from the back keeps each record
    // from being overwritten before it is copied on.
    std::move_backward(m_previousEntities.begin(), m_previousEntities.end() - 1, m_previousEntities.end());
    LevelEntity& newest = m_previousEntities[0];
    newest.Entity = entity;
    newest.Scale = scale;
    newest.m_definition = definition;
    newest.m_isCircular = definition->IsCircular();
    newest.TargetPos = Vec2(m_levelXPos + target.x, target.y);
    newest.Velocity = Vec2(velocity);
    newest.m_isPickup = definition->IsPickup();
}

void Level::UpdateDifficulty() {
    const float p = m_difficultyProgression + m_difficultyMultiplier;
    m_difficultyProgression = p;
    // The eased part rises quickly at first and is used up at a progression of 320; after that
    // only the straight part grows. A progression of 160 gives about 0.27 + 1 - 0.25 = 1.02, 320
    // gives about 1.53 and 600 gives 2.
    const float ease = 1 - std::min(p / 320.0f, 1.0f);
    m_difficultyModifier = p / 600.0f + 1 - ease * ease;
}

// The height the player will have at the current speed once the time buffer has passed, or 0 when
// there is no player.
float Level::GetPlayerPosAfterBufferTime() const {
    const Ref<Fish> player = Game::Instance() ? Game::Player() : nullptr;
    if (!EntityExtensions::NotNullOrDespawned(player.Get())) return 0;
    return player->Owner()->Position().y + m_currentSpeed * BASE_SPEED * ENTITY_TIME_BUFFER;
}

Vec2 Level::GetBasicPickupLimits() const { return m_basicPickup ? m_basicPickup->GetScaleLimits() : Vec2(0); }

int Level::IncrementSortingNumber() {
    // Cycles through 0 to 15, so numbers repeat after sixteen calls.
    m_entityCounter = (m_entityCounter + 1) % 16;
    return m_entityCounter;
}

int Level::GetPickupOrder() {
    // Cycles through 1 to 8: after 8 comes 8 % 8 + 1 = 1, and 0 is never returned.
    m_pickupOrder = m_pickupOrder % 8 + 1;
    return m_pickupOrder;
}
