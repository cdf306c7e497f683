/*
 * Chooses what a zone spawns next, either in list order or at random, and works the photo sequence
 * in near the zone's end. InitZone has to run before each visit, since it resets the counters that
 * SelectObject advances. SelectObject ends the zone through the level once the list or the photo
 * sequence is used up, and returns null for that call.
 */
#include "level/generator/LevelZone.h"

#include "engine/core/Random.h"
#include "game/Game.h"
#include "level/Level.h"
#include "level/generator/LevelEntityDefinition.h"

REGISTER_TYPE(LevelZone);
REGISTER_TYPE(LevelZoneMain);

void LevelZone::Describe(Fields& fields) {
    Asset::Describe(fields);
    fields("m_cardColor", m_cardColor);
    fields("m_fluidParams", m_fluidParams);
    fields("m_minSeconds", m_minSeconds);
    fields("m_maxSeconds", m_maxSeconds);
    fields("m_pickupChance", m_pickupChance);
    fields("m_allowStarChains", m_allowStarChains);
    fields("m_minSessionsForUnlock", m_minSessionsForUnlock);
    fields("m_sequential", m_sequential);
    fields("m_objects", m_objects);
    fields("m_selector", m_selector);
}

void LevelZone::InitZone(bool spawnScreenShot) {
    if (m_selector) {
        if (!m_initialized) {
            // The full Init runs once in the zone's life, and later visits only start a new
            // session.
            m_selector->Init();
            m_initialized = true;
        } else {
            m_selector->InitSession();
        }
    }
    m_mirror = Random::Value() > 0.5f ? 1 : -1;
    m_sequentialEntitiesSpawned = 0;
    m_screenshotSpawnOrder = -1;
    m_willSpawnPhoto = spawnScreenShot;
    m_startedScreenshotSpawnSequence = false;
}

// Null past the end of the list, though the counter still advances.
Ref<LevelEntityDefinition> LevelZone::NextSequentialObject() {
    const int k = m_sequentialEntitiesSpawned++;
    if (k >= static_cast<int>(m_objects.size())) return nullptr;
    return m_objects[k];
}

Ref<LevelEntityDefinition> LevelZone::EndZone() {
    m_screenshotSpawnOrder = -1;
    if (const Ref<Level> level = Game::Level()) level->EndCurrentZone();
    return nullptr;
}

Ref<LevelEntityDefinition> LevelZone::SelectObject(float zoneTimer) {
    const int count = static_cast<int>(m_objects.size());
    // Must come before the other branches, as 0 means that the photo sequence has run out.
    if (m_screenshotSpawnOrder == 0) return EndZone();

    if (m_willSpawnPhoto && !m_startedScreenshotSpawnSequence &&
        ((!m_sequential && zoneTimer < 3) ||
         (m_sequential && m_sequentialEntitiesSpawned >= count - NUM_ENTITIES_IN_SCREENSHOT_SEQUENCE))) {
        m_startedScreenshotSpawnSequence = true;
        m_screenshotSpawnOrder = 3;
        if (!m_sequential) return GetBasicEntity();
        // A short list may have run out already: then the zone ends without its photo, as at the sequence's end.
        if (m_sequentialEntitiesSpawned >= count) return EndZone();
        return NextSequentialObject();
    }

    if (m_screenshotSpawnOrder < 0) {
        if (m_sequential) {
            // With three objects, calls one to three return indices 0 to 2 and the fourth ends the
            // zone.
            const int k = m_sequentialEntitiesSpawned++;
            if (m_sequentialEntitiesSpawned > count) return EndZone();
            return m_objects[k];
        }
        if (m_selector) return m_selector->Select<LevelEntityDefinition>();
        if (count == 0) return nullptr;
        return m_objects[Random::Range(0, count)];
    }

    // Counts 3, 2, 1 after the opening entity. An unsequenced zone thus gives a basic entity, the
    // photo, two more basic entities and then the end.
    const int order = m_screenshotSpawnOrder--;
    if (order == 3) {
        const Ref<Level> level = Game::Level();
        return level ? level->GetScreenshotEntity() : nullptr;
    }
    if (!m_sequential) return GetBasicEntity();
    if (m_sequentialEntitiesSpawned >= count) return EndZone();
    return NextSequentialObject();
}

// Takes the selector's first entry, or the first object without a selector, and null if there is
// none.
Ref<LevelEntityDefinition> LevelZone::GetBasicEntity() const {
    if (m_selector) {
        if (m_selector->GetNumSelectionsFlat() == 0) return nullptr;
        return m_selector->GetSelectionFlat(0).m_item.As<LevelEntityDefinition>();
    }
    return m_objects.empty() ? nullptr : m_objects.front();
}

float LevelZone::GetZoneDuration() const { return Random::Range(m_minSeconds, m_maxSeconds); }
