/*
 * Hands out the shapes of a mission from linked state: the needed shape, a queue of decoys and the
 * sprites the display turns through. A spawn empties the queue before it gives the needed shape,
 * and taking that shape draws a new set. The wait between spawns is drawn afresh at each spawn.
 */
#include "minigames/missions/SequenceMissionManager.h"

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/diagnostics/Logging.h"
#include "level/entities/LevelEntPickup.h"
#include "level/generator/LevelEntityDefinition.h"
#include "level/generator/TemplatePickup.h"

SequenceMissionManager::SequenceMissionManager(std::vector<Ref<LevelEntityDefinition>> shapes)
    : m_sequenceShapes(std::move(shapes)),
      m_timeUntilNextSpawn(Random::Range(SPAWN_INTERVAL_MIN, SPAWN_INTERVAL_MAX)) {}

Ref<LevelEntityDefinition> SequenceMissionManager::GetNextShapeToSpawn(float time) {
    m_timeOfLastSpawn = time;
    m_timeUntilNextSpawn = Random::Range(SPAWN_INTERVAL_MIN, SPAWN_INTERVAL_MAX);
    // The constructor picks nothing, so the first set is drawn here.
    if (m_decoyShapesToSpawn.empty() && !m_nextNeededShape) PickNextShapes();
    if (!m_decoyShapesToSpawn.empty()) {
        const Ref<LevelEntityDefinition> decoy = m_decoyShapesToSpawn.front();
        m_decoyShapesToSpawn.erase(m_decoyShapesToSpawn.begin());
        return decoy;
    }
    return m_nextNeededShape;
}

bool SequenceMissionManager::DidCollectNeededShape(const LevelEntPickup& pickup) {
    const Ref<SpriteRenderer> shown =
        pickup.Sprite() ? pickup.Sprite() : pickup.Owner()->GetComponentInChildren<SpriteRenderer>();
    const Ref<Sprite> needed = m_nextNeededShape ? SpriteOf(m_nextNeededShape) : nullptr;
    // Shapes are matched by sprite name, not by definition, and a missing sprite on either side
    // counts as a wrong pickup.
    if (needed && shown && shown->Sprite() && shown->Sprite()->Name() == needed->Name()) {
        // Cleared first, because PickNextShapes keeps a needed shape that is still set.
        m_nextNeededShape = nullptr;
        PickNextShapes();
        return true;
    }
    // Wrong pickups add up: a wait of 7 s becomes 10, then 13, until the next spawn draws a new
    // one.
    m_timeUntilNextSpawn += WRONG_SHAPE_DELAY;
    return false;
}

void SequenceMissionManager::PickNextShapes() {
    m_decoyShapesToSpawn.clear();
    if (m_sequenceShapes.empty()) return;
    const int count = static_cast<int>(m_sequenceShapes.size());
    // The cast drops the fraction, so 2.7 gives 2 decoys. A single shape must get none, or the
    // loop below would never find another index.
    const int decoys = count > 1 ? static_cast<int>(Random::Range(1.0f, 3.0f)) : 0;
    if (!m_nextNeededShape) {
        m_indexOfNextNeededShape = Random::Range(0, count);
        m_nextNeededShape = m_sequenceShapes[m_indexOfNextNeededShape];
    }
    while (static_cast<int>(m_decoyShapesToSpawn.size()) < decoys) {
        const int index = Random::Range(0, count);
        if (index != m_indexOfNextNeededShape) m_decoyShapesToSpawn.push_back(m_sequenceShapes[index]);
    }

    // The display spins through every shape twice and lands on the needed one, which leads the list.
    m_spritesToCycle.clear();
    // A shape without a sprite still adds a null entry, which keeps the indexes here in step with
    // m_sequenceShapes.
    for (const Ref<LevelEntityDefinition>& shape : m_sequenceShapes) m_spritesToCycle.push_back(SpriteOf(shape));
    const Ref<Sprite> needed = m_spritesToCycle[m_indexOfNextNeededShape];
    m_spritesToCycle.erase(m_spritesToCycle.begin() + m_indexOfNextNeededShape);
    m_spritesToCycle.insert(m_spritesToCycle.begin(), needed);
    // Copied, since a vector cannot insert a range of itself. With shapes A B C D and C needed, C
    // A B D grows to C A B D C A B D A.
    const std::vector<Ref<Sprite>> once = m_spritesToCycle;
    m_spritesToCycle.insert(m_spritesToCycle.end(), once.begin(), once.end());
    if (once.size() > 1) m_spritesToCycle.push_back(once[1]);
}

Ref<Sprite> SequenceMissionManager::GetNextNeededShapeSprite() const {
    if (!m_nextNeededShape) {
        Logging::LogError("called GetNextNeededShapeSprite when next needed shape was null");
        return nullptr;
    }
    return SpriteOf(m_nextNeededShape);
}

Ref<Sprite> SequenceMissionManager::SpriteOf(const Ref<LevelEntityDefinition>& shape) {
    const Ref<TemplatePickup> pickup = shape ? shape->Entity().As<TemplatePickup>() : nullptr;
    const Ref<SpriteRenderer> renderer = pickup ? pickup->SpriteRenderer() : nullptr;
    return renderer ? renderer->Sprite() : nullptr;
}
