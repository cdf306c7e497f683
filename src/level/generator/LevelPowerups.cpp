// Powerups and mission pickups in the level: the timers of running powerups and their star streams, powerups granted
// outside the zones, mission pickups, the pickup mask, hazard clearing and the beam sound.

#include <cmath>
#include "minigames/achievements/AchievementManager.h"

#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Random.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/LevelEntBase.h"
#include "level/entities/LevelEntHazard.h"
#include "level/entities/LevelEntPickup.h"
#include "level/entities/LevelWorld.h"
#include "minigames/missions/MissionManager.h"
#include "services/adverts/UIAdvertPowerup.h"
#include "ui/audio/Sound.h"
#include "world/entities/EntityExtensions.h"
#include "world/entities/EntityManager.h"
#include "world/particles/ParticleManager.h"

namespace {

// Gives null when there is no state machine, so UpdatePowerups tests the result before it reads a
// powerup flag.
Ref<GameStateNormalGame> RunState() {
    const Ref<GameStateMachine> state = LevelWorld::State();
    return state ? state->GetState<GameStateNormalGame>() : nullptr;
}

/// The camera's view: its bottom left corner and its size.
Rect ScreenBounds() {
    const Ref<GameCamera> camera = LevelWorld::Camera();
    // Callers get a default Rect instead of null when there is no camera, so spawn heights built
    // from it need no test of their own.
    return camera ? camera->GetScreenBounds() : Rect{};
}

bool IsSpawnedHazard(const Ref<LevelEntHazard>& hazard) { return EntityExtensions::NotNullOrDespawned(hazard.Get()); }

}  // namespace

// Multiplier, magnet and frenzy share one timer, so collecting one overwrites whatever time
// another had left. The zone timer is raised to a minimum but not cut: with 8 left a magnet makes
// it 21, with 30 left it stays at 30. Other powerups change neither timer.
void Level::OnCollectedPowerup(PowerupDefinition powerup) {
    switch (powerup) {
        case PowerupDefinition::MULTIPLIER:
        case PowerupDefinition::MAGNET:
            m_powerupTimer = powerup == PowerupDefinition::MULTIPLIER ? MULTIPLIER_TIME : MAGNET_TIME;
            m_zoneTimer = std::max(m_zoneTimer, 21.0f);
            break;
        case PowerupDefinition::FRENZY:
            m_powerupTimer = FRENZY_TIME;
            m_zoneTimer = std::max(m_zoneTimer, 15.0f);
            break;
        default: break;
    }
}

// Does nothing outside a normal run. It reads m_powerupTimer without counting it down, and the
// test is for below zero, so a timer at exactly 0 still counts as running.
void Level::UpdatePowerups() {
    const Ref<GameStateNormalGame> run = RunState();
    if (!run) return;
    // A timed powerup ends with the one timer, and the water goes back to the zone's.
    const FluidParams* water = m_currentZone ? &m_currentZone->FluidParams() : nullptr;
    if (run->m_multiplierPowerupActive && m_powerupTimer < 0)
        run->DeactivatePowerup(PowerupDefinition::MULTIPLIER, water);
    if (run->m_frenzyPowerupActive) {
        if (m_powerupTimer < 0)
            run->DeactivatePowerup(PowerupDefinition::FRENZY, water);
        else
            UpdateStarStream(FRENZY_STAR_INTERVAL);
    }
    if (run->m_magnetPowerupActive) {
        if (m_powerupTimer < 0)
            run->DeactivatePowerup(PowerupDefinition::MAGNET, water);
        else
            UpdateStarStream(MAGNET_STAR_INTEVAL);
    }
}

// Spawns at most one star a call. Each star adds one interval to the timer and each call takes off
// the frame time: with an interval of 0.2, a timer at 0.19 spawns a star, rises to 0.39 and takes
// about 0.2 seconds to fall below 0.2 again. A failed spawn adds nothing, so the next call tries
// again.
void Level::UpdateStarStream(float interval) {
    const Ref<EntityManager> entities = LevelWorld::Entities();
    if (m_frenzyTimer < interval && entities && m_basicPickup && m_basicPickup->Entity()) {
        const Vec2 camera = LevelWorld::CameraPosition();
        const Rect view = ScreenBounds();
        // Up to 4 units to either side of the camera and one unit above the top edge, so the star
        // enters the view from above.
        const Vec3 at{camera.x + Random::Range(-4.0f, 4.0f), view.y + view.height + 1, 0};
        const float scale = m_basicPickup->GetRandomScale(m_difficultyModifier, LevelEntityDefinition::HazardSize::ANY);
        const Ref<LevelEntPickup> star =
            entities->Spawn<LevelEntPickup>(m_basicPickup->Entity(), at, glm::identity<Quat>(), Vec3(scale));
        if (star) {
            Vec3 velocity = m_basicPickup->GetRandomVelocity(m_difficultyModifier) + Vec3(0, -4, 0);
            // Measured from the camera, not from the world's centre. A star 3 units to the right
            // moving right at 2.5 gets -2.5, while one only 1.5 units out keeps its course.
            const float offset = star->Owner()->Position().x - camera.x;
            // Stars that would leave the screen are turned back in.
            if ((velocity.x > 2 && offset > 2) || (velocity.x < -2 && offset < -2))
                velocity = {-velocity.x, velocity.y, 0};
            star->SetVelocity(velocity);
            m_frenzyTimer += interval;
        }
    }
    m_frenzyTimer -= Time::Delta();
}

namespace {

// A type other than multiplier, frenzy or magnet is granted as the shield, so a new grantable type
// needs its own case here.
Ref<LevelEntityDefinition> GrantedDefinition(const Level& level, TemplatePickup::PickupType type) {
    switch (type) {
        case TemplatePickup::PickupType::MULTIPLIER: return level.m_multiplierDefinition;
        case TemplatePickup::PickupType::FRENZY: return level.m_frenzyDefinition;
        case TemplatePickup::PickupType::MAGNET: return level.m_magnetDefinition;
        default: return level.m_shieldDefinition;
    }
}

// Returns null when the definition, its entity or the entity manager is absent, so both callers
// test the pickup before they use it.
Ref<LevelEntPickup> SpawnGranted(const Level& level, TemplatePickup::PickupType type, Vec3 at) {
    const Ref<LevelEntityDefinition> definition = GrantedDefinition(level, type);
    const Ref<EntityManager> entities = LevelWorld::Entities();
    if (!definition || !definition->Entity() || !entities) return nullptr;
    return entities->Spawn("pickup", definition->Entity()->Name(), at).As<LevelEntPickup>();
}

// The pickup is dereferenced at once and must not be null. It sets off upwards with fast homing
// switched on.
void StartGranted(const Ref<LevelEntPickup>& pickup) {
    pickup->SetVelocity({0, 3.5f, 0});
    pickup->SetHoming(LevelEntPickup::HomingType::FAST);
}

// Falls back to height 0 when there is no player.
float AboveTheFish() { return LevelWorld::Player() ? LevelWorld::PlayerPosition().y + 13 : 0.0f; }

}  // namespace

void Level::SpawnOwnedPickup(TemplatePickup::PickupType type) {
    // The sideways offset is drawn in whole units and counts from this object's own x, while the
    // height comes from the player.
    const Vec3 at{Owner()->Position().x + static_cast<float>(Random::Range(-5, 5)), AboveTheFish(), 0};
    const Ref<LevelEntPickup> pickup = SpawnGranted(*this, type, at);
    if (!pickup) return;
    LevelWorld::SpawnParticle("powerupAppear", pickup->Owner()->Position(), glm::identity<Quat>(), Vec3(0.7f));
    StartGranted(pickup);
    if (Game::Achievements())
        Game::Achievements()->OnCustomUnlock(AchievementDefinition::ACHIEVEMENT_TYPE::POWERUPS_ACTIVE, 1);
}

void Level::SpawnAdPickup(TemplatePickup::PickupType type) {
    const bool noAdverts = Game::Instance() && Game::Inventory() && Game::Inventory()->IsUnlocked("noads");
    // Without the no-adverts product the pickup comes from where the advert card was.
    const Ref<UIAdvertPowerup> card = Game::Ui() ? Game::Ui()->AdvertPowerup() : nullptr;
    // The && binds before the ?:, so the card's position is used only when adverts are on and the
    // card exists. Otherwise the pickup appears above the player at this object's x, without the
    // random offset of SpawnOwnedPickup.
    const Vec3 at = !noAdverts && card ? card->GetSpawnPos() : Vec3{Owner()->Position().x, AboveTheFish(), 0};
    const Ref<LevelEntPickup> pickup = SpawnGranted(*this, type, at);
    if (pickup && !noAdverts) {
        LevelWorld::SpawnParticle("powerupAppear", pickup->Owner()->Position(), glm::identity<Quat>(), Vec3(0.7f));
    }
    if (pickup) StartGranted(pickup);
    if (Game::Achievements())
        Game::Achievements()->OnCustomUnlock(AchievementDefinition::ACHIEVEMENT_TYPE::POWERUPS_ACTIVE, 1);
}

// Without a mission manager the answer is TOTAL, so MaskPickup can compare types without a
// separate test for that case.
TemplatePickup::PickupType Level::ActiveMissionPickup() {
    const Ref<MissionManager> missions = Game::Instance() ? Game::Missions() : nullptr;
    return missions ? missions->GetActiveMissionPickup() : TemplatePickup::PickupType::TOTAL;
}

// Works in two phases: the first decides whether a batch may start, the second spawns or queues
// it. m_canStartSpawningMissionPickups is the permission to start, and
// m_currentlySpawningMissionPickups marks a batch under way, which a chain keeps set over several
// calls.
bool Level::SpawnMissionPickup() {
    using Type = TemplatePickup::PickupType;
    const Ref<MissionManager> missions = Game::Instance() ? Game::Missions() : nullptr;
    if (!missions || !missions->IsMissionActive()) return false;
    const Type type = missions->GetActiveMissionPickup();
    const bool starling = type == Type::MISSION_STARLING_SLOW || type == Type::MISSION_STARLING_MED ||
                          type == Type::MISSION_STARLING_FAST;

    if (m_canStartSpawningMissionPickups && !m_currentlySpawningMissionPickups) {
        if (starling) {
            if (Random::Value() < 0.05f) m_currentlySpawningMissionPickups = true;
        } else if (type == Type::MISSION_CLUSTER) {
            m_currentlySpawningMissionPickups = true;
        } else if (type == Type::MISSION_CHAIN) {
            const bool roomForAChain =
                m_currentZone && m_currentZone->AllowStarChains() && !m_transitioning && m_zoneTimer > 5;
            // The chance is drawn only when there is room, and then one call in twenty starts a
            // chain on average.
            m_currentlySpawningMissionPickups = roomForAChain && Random::Value() < 0.05f;
        } else if (type == Type::SEQUENCE_SHAPES) {
            m_currentlySpawningMissionPickups = missions->CanSpawnNextShape(m_levelTimer);
        }
    }
    if (!m_currentlySpawningMissionPickups) return false;

    if (starling) {
        // Until the level timer passes 3 the batch flag stays set, so a starling already chosen
        // waits and needs no second draw.
        if (m_levelTimer <= 3 || !m_canStartSpawningMissionPickups) return false;
        const Ref<LevelEntBase> pickup = SpawnInstantPickup(GetMissionUniqueSpawn(type), Vec2(0));
        if (pickup) {
            // A success withdraws the permission, so no second starling follows until it is given
            // back, as ClearPickupChain does. After a failed spawn it stays, and a later call can
            // draw again.
            m_canStartSpawningMissionPickups = false;
            pickup->Owner()->SetLocalScale(Vec3(0.4f));
        }
        m_currentlySpawningMissionPickups = false;
        return pickup != nullptr;
    }
    switch (type) {
        case Type::MISSION_CLUSTER:
            // Ten entries go into the queue: a gap, the cluster and eight more gaps, which keep
            // the space around the cluster free. The zone timer then becomes 5, whether it stood
            // higher or lower.
            m_spawnQueue.push_back(m_gap);
            m_spawnQueue.push_back(m_missionClusterPickup);
            for (int i = 0; i < 8; ++i) m_spawnQueue.push_back(m_gap);
            m_canStartSpawningMissionPickups = m_currentlySpawningMissionPickups = false;
            m_zoneTimer = 5;
            return true;
        case Type::MISSION_CHAIN: {
            // If the newest entity is not a chain link, the next link is tried at once. If it is,
            // only 40% of calls add another, so other entities can come between the links.
            const bool newestIsChain =
                m_missionChainPickup && m_previousEntities[0].m_definition == m_missionChainPickup;
            m_canStartSpawningMissionPickups = false;
            if (!newestIsChain || Random::Value() < 0.4f) return SpawnMissionPickupChain();
            return false;
        }
        case Type::SEQUENCE_SHAPES:
            m_spawnQueue.push_back(missions->GetNextShapeToSpawn(m_levelTimer));
            m_spawnQueue.push_back(m_gap);
            // Clearing this flag and keeping the permission makes the next call ask
            // CanSpawnNextShape again, so each shape is released separately.
            m_currentlySpawningMissionPickups = false;
            m_canStartSpawningMissionPickups = true;
            return false;
        // Can be reached when the batch flag is still set from one mission and the active mission
        // is of another type.
        default: Logging::LogError("Unhandled mission pickup"); return false;
    }
}

bool Level::SpawnMissionPickupChain() {
    // Links are numbered from 0, so with a ComboMax of 5 a tail numbered 4 completes the chain and
    // nothing more is added.
    if (m_pickupChainTail && m_pickupChainTail->GetSequenceNum() >= m_pickupChainTail->Template()->ComboMax() - 1) {
        return false;
    }
    const Ref<LevelEntPickup> pickup =
        SpawnLevelEntity(m_missionChainPickup, false, m_currentZone ? m_currentZone->Mirror() : 1).As<LevelEntPickup>();
    if (!pickup) return true;
    if (!m_pickupChainTail) {
        pickup->SetSequenceNum(0);
    } else {
        const int n = m_pickupChainTail->GetSequenceNum();
        // The old tail has to be linked before m_pickupChainTail moves on to the new pickup. With
        // a ComboMax of 5 and a tail numbered 3, the new link gets 4, and 3 + 2 equals 5, so the
        // batch ends here.
        m_pickupChainTail->ChainToChildPickup(pickup);
        pickup->SetSequenceNum(n + 1);
        if (m_pickupChainTail->Template()->ComboMax() == n + 2) m_currentlySpawningMissionPickups = false;
    }
    m_pickupChainTail = pickup;
    return true;
}

// Accepts the three starling types only and throws for the rest, so callers must check the type
// first, as SpawnMissionPickup does.
Ref<TemplatePickup> Level::GetMissionUniqueSpawn(TemplatePickup::PickupType type) {
    switch (type) {
        case TemplatePickup::PickupType::MISSION_STARLING_SLOW: return m_missionStarlingPickupSlow;
        case TemplatePickup::PickupType::MISSION_STARLING_MED: return m_missionStarlingPickupMed;
        case TemplatePickup::PickupType::MISSION_STARLING_FAST: return m_missionStarlingPickupFast;
        default: throw std::runtime_error(EnumName(type) + " Not a unique mission type.");
    }
}

// Spawns straight away without going through m_spawnQueue. Null comes back for a null template, a
// missing entity manager or a failed spawn.
Ref<LevelEntBase> Level::SpawnInstantPickup(Ref<TemplatePickup> tpl, Vec2 velocity) {
    const Ref<EntityManager> entities = LevelWorld::Entities();
    const Ref<GameCamera> camera = LevelWorld::Camera();
    if (!tpl || !entities) return nullptr;
    const float width = camera ? camera->GetPlayArea().x : 9.0f;
    const Rect view = ScreenBounds();
    // Keeps one unit free at each side: a width of 9 gives x from -3.5 to 3.5, centred on 0 and
    // not on the camera.
    const Vec3 at{-(width - 2) / 2 + Random::Value() * (width - 2), view.y + view.height + 8, 0};
    const Ref<LevelEntBase> spawned = entities->Spawn(tpl, at).As<LevelEntBase>();
    if (spawned) spawned->SetVelocity({velocity.x, velocity.y, 0});
    return spawned;
}

// Forgets the tail without despawning any links. The next chain then starts at number 0, and
// missions may spawn again.
void Level::ClearPickupChain() {
    m_pickupChainTail = nullptr;
    m_currentlySpawningMissionPickups = false;
    m_canStartSpawningMissionPickups = true;
}

// True masks the item. The ordinary and the intro currency swap places: an active COIN mission
// masks the first and lets the second through, and without one the intro currency is masked.
bool Level::MaskPickup(ZarnSelector::ItemRef item) {
    const Ref<LevelEntityDefinition> definition = item.As<LevelEntityDefinition>();
    if (!definition) return false;
    const TemplatePickup::PickupType active = ActiveMissionPickup();
    const bool shellMission = active == TemplatePickup::PickupType::COIN;
    if (definition == m_basicCurrency && shellMission) return true;
    if (definition == m_introCurrency) return !shellMission;
    const Ref<TemplatePickup> pickup = definition->Entity().As<TemplatePickup>();
    if (!pickup) return false;
    const int type = static_cast<int>(pickup->Type());
    // The range includes MISSION_TYPE_FIRST and excludes MISSION_TYPE_TOTAL. Within it, only the
    // active mission's own pickup gets through.
    const bool mission = type >= static_cast<int>(TemplatePickup::PickupType::MISSION_TYPE_FIRST) &&
                         type < static_cast<int>(TemplatePickup::PickupType::MISSION_TYPE_TOTAL);
    return mission && pickup->Type() != active;
}

void Level::ClearAllHazards() {
    const Ref<EntityManager> entities = LevelWorld::Entities();
    const std::vector<Ref<EntityBase>>* active = nullptr;
    if (!entities || !entities->GetActiveEntities("basicHazard", active)) return;
    // The loop walks a copy because despawning can change the manager's list. DespawnItem may also
    // take out hazards that come later in the copy, which IsSpawnedHazard then skips.
    const std::vector<Ref<EntityBase>> hazards = *active;
    for (const Ref<EntityBase>& entity : hazards) {
        const Ref<LevelEntHazard> hazard = entity.As<LevelEntHazard>();
        if (IsSpawnedHazard(hazard)) DespawnItem(hazard);
    }
}

void Level::ClearOnScreenHazards() {
    const Ref<EntityManager> entities = LevelWorld::Entities();
    const std::vector<Ref<EntityBase>>* active = nullptr;
    if (!entities || !entities->GetActiveEntities("basicHazard", active)) return;
    // There is no lower limit: with the player at 100, a hazard at 119 goes, as does one far
    // below, and one at 121 stays unless its group is removed.
    const float line = (LevelWorld::Player() ? LevelWorld::PlayerPosition().y : 0.0f) + 20;
    const std::vector<Ref<EntityBase>> hazards = *active;
    for (const Ref<EntityBase>& entity : hazards) {
        const Ref<LevelEntHazard> hazard = entity.As<LevelEntHazard>();
        if (IsSpawnedHazard(hazard) && hazard->Owner()->Position().y < line) DespawnItem(hazard);
    }
}

// A hazard whose parent is itself a level entity takes its whole group with it. The members go
// first and the group last, and the IsSpawned tests keep the hazard from being despawned twice.
void Level::DespawnItem(Ref<LevelEntHazard> hazard) {
    if (!hazard) return;
    const Ref<SceneObject> parent = hazard->Owner()->Parent();
    const Ref<LevelEntBase> group = parent ? parent->GetComponent<LevelEntBase>() : nullptr;
    if (group) {
        for (const Ref<LevelEntBase>& member : parent->GetComponentsInChildren<LevelEntBase>(true)) {
            if (member && member != group && member->IsSpawned()) member->Despawn();
        }
        if (group->IsSpawned()) group->Despawn();
    }
    if (hazard->IsSpawned()) hazard->Despawn();
}

// The sound is started once, at volume 0, and later calls only adjust its volume.
void Level::PlayBeamSound(float beamPos) {
    if (!m_playingBeamSound) {
        m_beamSound = Sound::PlayAndRemember("beamFire", 0);
        m_playingBeamSound = true;
    }
    if (!m_beamSound) return;
    // Full volume when the beam is level with the camera, 0.5 at 15 units away and silent from 30
    // units on.
    const float p = ExtensionsFloat::Clamp(1 - std::abs(LevelWorld::CameraPosition().y - beamPos) / 30, 0, 1);
    // At a sound volume of 1, taking the larger value keeps a distant beam from turning down a
    // nearer one.
    m_beamSound.SetVolume(std::max(m_beamSound.Volume(), p) * LevelWorld::SoundVolume());
}
