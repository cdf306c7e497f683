#pragma once

#include <vector>

#include "engine/core/Ref.h"

class LevelEntityDefinition;
class LevelEntPickup;
class Sprite;

/// The sequence-shape missions: the run shows a shape, and the player must take that one among look-alike decoys.
/// This decides which shape is needed, which decoys come first, when the level may spawn the next, and what the
/// mission's display cycles through. Times are the level's run timer, in seconds.
class SequenceMissionManager {
public:
    static constexpr float SPAWN_INTERVAL_MIN = 6;
    static constexpr float SPAWN_INTERVAL_MAX = 9;
    static constexpr float WRONG_SHAPE_DELAY = 3;

    SequenceMissionManager() = default;
    explicit SequenceMissionManager(std::vector<Ref<LevelEntityDefinition>> shapes);

    void ResetTimeSinceLastSequenceShape() { m_timeOfLastSpawn = 0; }
    bool CanSpawnNextShape(float time) const { return m_timeUntilNextSpawn <= time - m_timeOfLastSpawn; }
    /// A decoy while any is left, else the needed shape, again each time until it is taken.
    Ref<LevelEntityDefinition> GetNextShapeToSpawn(float time);
    /// Whether the pickup shows the needed shape; if so, the next shapes are picked at once.
    bool DidCollectNeededShape(const LevelEntPickup& pickup);
    /// With a single shape there is nothing to mistake it for, so it comes without decoys.
    void PickNextShapes();
    const std::vector<Ref<Sprite>>& GetIconsToCycle() const { return m_spritesToCycle; }
    Ref<Sprite> GetNextNeededShapeSprite() const;

    Ref<LevelEntityDefinition> NextNeededShape() const { return m_nextNeededShape; }
    void SetNextNeededShape(Ref<LevelEntityDefinition> shape) { m_nextNeededShape = shape; }
    const std::vector<Ref<LevelEntityDefinition>>& DecoysToSpawn() const { return m_decoyShapesToSpawn; }
    float TimeUntilNextSpawn() const { return m_timeUntilNextSpawn; }

private:
    static Ref<Sprite> SpriteOf(const Ref<LevelEntityDefinition>& shape);

    std::vector<Ref<LevelEntityDefinition>> m_sequenceShapes;
    std::vector<Ref<LevelEntityDefinition>> m_decoyShapesToSpawn;
    float m_timeUntilNextSpawn = SPAWN_INTERVAL_MIN;
    float m_timeOfLastSpawn = 0;
    int m_indexOfNextNeededShape = -1;
    std::vector<Ref<Sprite>> m_spritesToCycle;
    Ref<LevelEntityDefinition> m_nextNeededShape;
};
