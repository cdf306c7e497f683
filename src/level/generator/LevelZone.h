#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "foundation/random/ZarnSelector.h"
#include "world/fluid/FluidParams.h"

class LevelEntityDefinition;

/// One stretch of a run: what it spawns (a weighted selector, a plain list or a fixed sequence), how likely pickups
/// are, how long it lasts, its water and the colour of its card. A turn the player has no photo of yet ends with a
/// photo sequence: an entity, the photo pickup, two more, and then the zone ends. Its id is its asset name, which is
/// also its catalogue item's id and its stored photo's name.
class LevelZone : public Asset {
public:
    static constexpr int NUM_ENTITIES_IN_SCREENSHOT_SEQUENCE = 4;

    void Describe(Fields& fields) override;

    const std::string& Id() const { return Name(); }
    const ::FluidParams& FluidParams() const { return m_fluidParams; }
    float MinSeconds() const { return m_minSeconds; }
    float MaxSeconds() const { return m_maxSeconds; }
    float PickupChance() const { return m_pickupChance; }
    int SessionMinsToUnlock() const { return m_minSessionsForUnlock; }
    int Mirror() const { return m_mirror; }
    bool IsSpawningPhoto() const { return m_willSpawnPhoto; }
    Color CardColor() const { return m_cardColor; }
    bool Sequential() const { return m_sequential; }
    bool AllowStarChains() const { return m_allowStarChains; }
    Ref<ZarnSelector> Selector() const { return m_selector; }
    const std::vector<Ref<LevelEntityDefinition>>& Objects() const { return m_objects; }

    /// Readies a turn: builds or resets the selector, draws the mirror and arms the photo sequence.
    void InitZone(bool spawnScreenShot);
    /// The next definition to spawn; none once the zone has ended itself.
    Ref<LevelEntityDefinition> SelectObject(float zoneTimer);
    /// The first row of the selector, or else the first object.
    Ref<LevelEntityDefinition> GetBasicEntity() const;
    float GetZoneDuration() const;
    bool DoingScreenshotSpawns() const { return m_screenshotSpawnOrder >= 0; }
    int SequentialEntitiesSpawned() const { return m_sequentialEntitiesSpawned; }

    // Authored, in this order.
    Color m_cardColor{0.5f, 0.5f, 0.5f, 1.0f};
    ::FluidParams m_fluidParams;
    float m_minSeconds = 10.0f;
    float m_maxSeconds = 20.0f;
    float m_pickupChance = 0.4f;
    bool m_allowStarChains = true;
    int m_minSessionsForUnlock = 0;
    bool m_sequential = false;
    std::vector<Ref<LevelEntityDefinition>> m_objects;
    Ref<ZarnSelector> m_selector;

private:
    /// The sequential object at the counter, which moves on; none past the end.
    Ref<LevelEntityDefinition> NextSequentialObject();
    /// Ends the level's zone and stops any photo sequence.
    Ref<LevelEntityDefinition> EndZone();

    bool m_initialized = false;
    bool m_willSpawnPhoto = false;
    int m_sequentialEntitiesSpawned = 0;
    int m_screenshotSpawnOrder = -1;
    int m_mirror = 1;
    bool m_startedScreenshotSpawnSequence = false;
};

/// A zone of the main game; the same as any other.
class LevelZoneMain : public LevelZone {};
