#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "foundation/random/MTRandom.h"
#include "foundation/random/ZarnSelector.h"
#include "level/PowerupDefinition.h"
#include "level/generator/LevelEntityDefinition.h"
#include "level/generator/LevelZone.h"
#include "level/generator/TemplatePickup.h"
#include "live/events/LiveEventAssetsPelluna.h"

class Camera;
class LevelEntBase;
class LevelEntHazard;
class LevelEntPickup;

/// The endless level of a run, assembled zone by zone ahead of the fish as it swims up.
///
/// The fish rises at the level speed. Every entity is given a target and a velocity, spawned five seconds of its own
/// travel back from that target and held still for a start delay, so that it reaches the target just as the fish
/// reaches that height. The level spawns at most one entity a frame until the newest target lies five seconds of
/// rising above the fish.
///
/// The run state holds two, the normal level and the first-play one: `Init` once each, then at every run `SetActive`,
/// `InitSession` and `UpdateLevel` every frame until `EndLevel`.
class Level : public Component {
public:
    static constexpr float BASE_SPEED = 6.0f;
    static constexpr float ENTITY_TIME_BUFFER = 5.0f;
    static constexpr int NUM_ENTITIES_TO_TRACK = 5;
    static constexpr float GAME_HALF_WIDTH = 4.5f;
    static constexpr float MIN_VIEWABLE = 1.5f;
    static constexpr float MIN_SIDE_GAP = 2.0f;
    static constexpr int MAX_PICKUP_COUNT = 5;
    static constexpr float MIN_ENTITY_TIME_HAZARD = 5.0f;
    static constexpr float FRENZY_TIME = 10.0f;
    static constexpr float MULTIPLIER_TIME = 16.0f;
    static constexpr float MAGNET_TIME = 16.0f;
    static constexpr float FRENZY_STAR_INTERVAL = 0.2f;
    static constexpr float MAGNET_STAR_INTEVAL = 0.8f;

    /// One of the newest spawns, kept for the spacing of the next.
    struct LevelEntity {
        Ref<LevelEntBase> Entity;
        float Scale = 0;  ///< For a circular entity, its radius.
        Ref<LevelEntityDefinition> m_definition;
        bool m_isCircular = false;
        Vec2 TargetPos{0};  ///< With the level's x, unmirrored.
        Vec2 Velocity{0};   ///< Unmirrored.
        bool m_isPickup = false;

        /// Forgets the entity, its target, velocity and pickup flag; the rest stays.
        void Init();
        bool IsPickup() const { return m_isPickup; }
        bool IsCircular() const { return m_isCircular; }
        Ref<LevelEntityDefinition> Definition() const { return m_definition; }
        void SetDefinition(Ref<LevelEntityDefinition> definition) { m_definition = definition; }
        Vec2 GetTargetPos() const { return TargetPos; }
        /// It counts only while its entity is spawned.
        bool Counts() const;
    };

    Level();
    void Describe(Fields& fields) override;

    // The run.
    void Init();
    void InitSession(float xPos);
    void UpdateLevel();
    void SetActive(bool active);
    /// Stops every sequence running on the level.
    void EndLevel();

    // Spawning.
    void SetNextSpawn(Ref<LevelEntityDefinition> definition) { m_spawnQueue.push_back(definition); }
    void DoBasicSpawn();
    void SpawnNext();
    void SpawnPickup();
    /// Places, spawns and tracks one entity; none when it could not be spawned.
    Ref<LevelEntBase> SpawnLevelEntity(Ref<LevelEntityDefinition> definition, bool shouldSpawnScreenshot, int mirror);

    // Zones (the zone sequence).
    void EndCurrentZone() { m_zoneTimer = 0; }
    void SetZoneDuration(float duration);
    /// Masks the locked zones and may choose one to reveal.
    void SetUpAvailableZones();
    void SwitchZone(Ref<LevelZone> nextZone, float transitionTime, float delay);
    /// Applies the current zone's water, and announces a zone being revealed.
    void ChangeFluidEffects();
    /// Dresses the water as the current zone wears it, over that many seconds: again after the water is rebuilt.
    void ApplyZoneWater(float seconds);
    void OnZoneComplete();
    void OnNewZoneCollected();
    /// The zone of the selector with that id, or none.
    Ref<LevelZone> GetZone(const std::string& zoneId) const;
    /// Masks nothing; its presence makes the selector honour the manual masks.
    bool MaskLevelZone(ZarnSelector::ItemRef item);
    const ZarnSelector& ZoneSelector() const { return *m_zoneSelector; }

    // Placement.
    void SetupCircularSpawn(Ref<LevelEntityDefinition> definition, float startScale, float width, Vec3& target,
                            Vec3& velocity, float& scale, bool photo);
    void SetupDistanceBasedSpawn(Ref<LevelEntityDefinition> definition, float scale, float width, Vec3& target,
                                 Vec3& velocity, Quat& rotation, bool photo);
    /// The higher of the two points where the circles meet, or (0, 0) when they do not.
    static Vec2 FindIntersection(Vec2 circle1Pos, float circle1Radius, Vec2 circle2Pos, float circle2Radius);

    // Powerups and mission pickups.
    void OnCollectedPowerup(PowerupDefinition powerup);
    void SetPowerupDespawned() { m_powerupSpawned = PowerupDefinition::NONE; }
    void SpawnOwnedPickup(TemplatePickup::PickupType type);
    void SpawnAdPickup(TemplatePickup::PickupType type);
    /// Whether it spawned or queued mission pickups.
    bool SpawnMissionPickup();
    /// The active mission's pickup type; TOTAL without one.
    static TemplatePickup::PickupType ActiveMissionPickup();
    bool SpawnMissionPickupChain();
    Ref<TemplatePickup> GetMissionUniqueSpawn(TemplatePickup::PickupType type);
    Ref<LevelEntBase> SpawnInstantPickup(Ref<TemplatePickup> tpl, Vec2 velocity);
    void ClearPickupChain();
    Ref<LevelEntPickup> GetChainHead() const { return m_pickupChainTail; }
    bool MaskPickup(ZarnSelector::ItemRef item);
    void ClearAllHazards();
    void ClearOnScreenHazards();
    static void DespawnItem(Ref<LevelEntHazard> hazard);
    void PlayBeamSound(float beamPos);
    /// The star streams of the frenzy and the magnet, and the ends of the timed powerups.
    void UpdatePowerups();

    // What the rest of the run reads.
    float GetCurrentSpeed() const { return m_currentSpeed * BASE_SPEED; }
    float GetFutureSpeed() const { return m_futureSpeed * BASE_SPEED; }
    static float BaseSpeed() { return BASE_SPEED; }
    float EntityTimeBuffer() const { return ENTITY_TIME_BUFFER; }
    /// Where the fish will be after the look-ahead; 0 without a fish.
    float GetPlayerPosAfterBufferTime() const;
    float DifficultyModifier() const { return m_difficultyModifier; }
    Ref<LevelEntityDefinition> BasicPickup() const { return m_basicPickup; }
    Ref<LevelEntityDefinition> BasicCurrency() const { return m_basicCurrency; }
    Ref<LevelEntityDefinition> GetScreenshotEntity() const { return m_screenshotEntity; }
    Ref<LevelZone> GetCurrentZone() const { return m_currentZone; }
    Ref<LevelZone> StartingZone() const { return m_startingZone; }
    Ref<LevelZone> HomeZone() const { return m_homeZone; }
    Ref<LevelZone> NewZoneReveal() const { return m_newZoneReveal; }
    Vec2 GetBasicPickupLimits() const;
    float GetCenterOffset(float xWorld) const { return xWorld - m_levelXPos; }
    int IncrementSortingNumber();
    int GetPickupOrder();
    void SetAllowPickups(bool allow) { m_allowPickups = allow; }
    void SetAllowMissionPickups(bool allow) { m_canStartSpawningMissionPickups = allow; }
    void SetLevelStartSpeeds() { m_currentSpeed = m_futureSpeed = 1.0f; }
    void UpdateDifficulty();
    bool IsTutorial() const { return m_isTutorial; }
    bool Transitioning() const { return m_transitioning; }
    float ZoneTimer() const { return m_zoneTimer; }
    float LevelTimer() const { return m_levelTimer; }
    bool ZonePhotoCollected() const { return m_zonePhotoCollected; }
    const std::array<LevelEntity, NUM_ENTITIES_TO_TRACK>& PreviousEntities() const { return m_previousEntities; }
    float LastFlatEntityHeight() const { return m_lastFlatEntityHeight; }
    int PickupCounter() const { return m_pickupCounter; }
    float LevelXPos() const { return m_levelXPos; }

    // Set on the template.
    float m_difficultyMultiplier = 1.0f;
    bool m_isTutorial = false;
    Ref<ZarnSelector> m_pickupSelector;
    bool m_allowPickups = true;
    float m_chanceOfPowerup = 0.0f;
    Ref<ZarnSelector> m_zoneSelector;
    Ref<LevelZone> m_startingZone;
    Ref<LevelZone> m_homeZone;
    Vec2 m_zoneTransitionSeconds{2, 3};
    Ref<LevelEntityDefinition> m_gap;
    Ref<LevelEntityDefinition> m_basicPickup;
    Ref<LevelEntityDefinition> m_basicCurrency;
    Ref<LevelEntityDefinition> m_introCurrency;
    Ref<LevelEntityDefinition> m_screenshotEntity;
    Ref<LevelEntityDefinition> m_multiplierDefinition;
    Ref<LevelEntityDefinition> m_frenzyDefinition;
    Ref<LevelEntityDefinition> m_shieldDefinition;
    Ref<LevelEntityDefinition> m_magnetDefinition;
    Ref<LevelEntityDefinition> m_missionChainPickup;
    Ref<LevelEntityDefinition> m_missionClusterPickup;
    Ref<TemplatePickup> m_missionStarlingPickupSlow;
    Ref<TemplatePickup> m_missionStarlingPickupMed;
    Ref<TemplatePickup> m_missionStarlingPickupFast;

    // The run state reads and writes these too.
    bool m_canStartSpawningMissionPickups = false;
    bool m_currentlySpawningMissionPickups = false;

private:
    /// The sideways speed's stream of stars while a frenzy or magnet runs.
    void UpdateStarStream(float interval);
    /// Ends the zone and the photo decision when the zone timer has run out.
    void UpdateZoneTimer();
    /// The newest record, after moving the others back by one.
    void Track(Ref<LevelEntBase> entity, float scale, Ref<LevelEntityDefinition> definition, Vec3 target,
               Vec3 velocity);

    PowerupDefinition m_powerupSpawned = PowerupDefinition::NONE;
    std::deque<Ref<LevelEntityDefinition>> m_spawnQueue;
    MTRandom m_levelRandom;
    Ref<::Camera> m_camera;
    std::array<LevelEntity, NUM_ENTITIES_TO_TRACK> m_previousEntities;
    Ref<LevelZone> m_currentZone;
    SoundHandle m_beamSound;
    Ref<LevelEntPickup> m_pickupChainTail;
    std::vector<LiveEventAssetsPelluna::Collectible>* m_eventCollectibles = nullptr;
    float m_safeWidth = 2.5f;
    int m_entityCounter = 0;
    float m_currentSpeed = 1.0f;
    float m_futureSpeed = 1.0f;
    float m_difficultyModifier = 1.0f;
    float m_zoneTimer = 0.0f;
    float m_lastFlatEntityHeight = 0.0f;
    bool m_transitioning = false;
    int m_pickupCounter = 0;
    float m_pickupSmoother = 1.0f;
    float m_powerupTimer = 0.0f;
    int m_pickupOrder = 0;
    float m_difficultyProgression = 0.0f;
    float m_fluidTransitionTime = 0.0f;
    float m_frenzyTimer = 0.0f;
    std::optional<float> m_fluidTransitionDelay;
    float m_levelXPos = 0.0f;
    std::vector<int> m_zoneSelectScratchPad;
    Ref<LevelZone> m_newZoneReveal;
    bool m_zonePhotoCollected = false;
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    int zoneStartingStarCount = 0;
    bool m_playingBeamSound = false;
    float m_levelTimer = 0.0f;
};
