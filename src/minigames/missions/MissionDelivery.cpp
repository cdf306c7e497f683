/*
 * Works out when missions are due and creates them for fish. RefreshMissions turns the hours since
 * the last delivery into missions, taking a definition from PickMission and a fish from
 * PickTargetFish, while the other entry points give a mission to a named fish. They share one
 * saved record, whose mission list, delivery time and creation count steer the next choice.
 */
#include <algorithm>

#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Random.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/PlayerOptions.h"
#include "game/Game.h"
#include "game/save/GameSavePelluna.h"
#include "minigames/missions/MissionManager.h"

// How often missions come, and which.

float MissionManager::GetHoursPerMission(int numMissions) const {
    if (m_missionIntervals.empty()) return DEFAULT_INTERVAL_HOURS;
    // The count indexes the intervals, and a count past the end keeps the last one: with 4, 8 and
    // 12 hours, 1 gives 8 and 5 gives 12.
    if (numMissions >= 0 && numMissions < static_cast<int>(m_missionIntervals.size())) {
        return static_cast<float>(m_missionIntervals[numMissions]);
    }
    return static_cast<float>(m_missionIntervals.back());
}

// The first interval, which is also the step by which RefreshDeliveryTime moves the timer.
float MissionManager::GetNormalMissionTimeHours() const {
    return m_missionIntervals.empty() ? DEFAULT_INTERVAL_HOURS : static_cast<float>(m_missionIntervals.front());
}

// Negative once a mission is overdue; the notification code raises that to zero.
float MissionManager::GetTimeTillNextMission() const {
    return GetHoursPerMission(MissionsState().NumMissions()) - MissionsState().GetHoursSinceLastMission();
}

// Sums the intervals of the slots still free: with 4, 8 and 12 hours, one mission held and 5 hours
// gone, 8 + 12 - 5 gives 15.
float MissionManager::GetTimeTillFullMissions() const {
    float hours = 0;
    for (int k = MissionsState().NumMissions(); k <= MISSIONS_MAX_CONCURRENT - 1; ++k) hours += GetHoursPerMission(k);
    return hours - MissionsState().GetHoursSinceLastMission();
}

// With intervals of 4, 8 and 12 hours, nothing held and 13 hours gone, two missions use up 4 and 8
// hours, and the 1 hour left falls short of a third.
int MissionManager::RefreshMissions() {
    MissionManagerState& state = MissionsState();
    float hours = state.GetHoursSinceLastMission();
    int created = 0;
    // The stop test looks the interval up by the missions made in this call, the subtraction by the missions held.
    while (state.NumMissions() < MISSIONS_MAX_CONCURRENT && hours - GetHoursPerMission(created) > 0) {
        const MissionDefinition* def = PickMission();
        const std::string fish = PickTargetFish();
        // Stopping on the first pass leaves the delivery time alone, so the hours owed still count
        // at the next call.
        if (!def || fish.empty()) break;
        // Read before the mission is created, since creating it raises the count held and would
        // select the next interval.
        const float step = GetHoursPerMission(state.NumMissions());
        state.CreateNewMission(*def, fish);
        ++created;
        hours -= step;
    }
    if (created > 0) {
        // The timer moves by whole first intervals, not by the hours spent above: 13 hours in
        // steps of 4 leaves 1 hour running.
        state.RefreshDeliveryTime(GetNormalMissionTimeHours());
        Save();
    }
    return created;
}

const MissionDefinition* MissionManager::PickMission() {
    const MissionManagerState& state = MissionsState();
    // Replacements, forced missions and those of new fish raise numCreated too, so each uses up a
    // place in the sequence.
    if (state.numCreated < static_cast<int>(m_initialMissionSequence.size())) {
        const std::string& id = m_initialMissionSequence[state.numCreated];
        if (const MissionDefinition* def = GetMissionDefinition(id)) return def;
        Logging::LogError("Mission missing in initial sequence " + id);
    }

    int count = 0;
    const MissionDefinition* previous = nullptr;
    for (const MissionDefinition& def : m_randomMissionDefinitions) {
        if (!def.ClassDefinition()) continue;
        // A definition of the class accepted last needs no second search of the missions held.
        const bool sameAsPrevious = previous && previous->ClassId() == def.ClassId();
        if (sameAsPrevious || !state.HasMissionOfClass(def.ClassId())) {
            // Init sizes the buffer to the number of random definitions, so one slot for each is
            // enough.
            m_missionSelectBuffer[count++] = &def;
            previous = &def;
        }
    }
    // Each position is looked at once; a candidate swapped in from the end is not looked at again.
    int remaining = count;
    for (int i = 0; i < remaining; ++i) {
        if (state.HasMissionOfEquivalentReward(*m_missionSelectBuffer[i])) {
            // The rejected candidate goes behind the first `remaining` entries, from which the
            // draw is made: of 4 with index 1 rejected, entries 1 and 3 trade places and 3 remain.
            std::swap(m_missionSelectBuffer[i], m_missionSelectBuffer[remaining - 1]);
            --remaining;
        }
    }
    if (remaining > 0) return m_missionSelectBuffer[Random::Range(0, remaining)];
    // With no candidate left, a class or reward already held is accepted rather than giving no
    // mission.
    std::vector<const MissionDefinition*> usable;
    for (const MissionDefinition& def : m_randomMissionDefinitions) {
        if (def.ClassDefinition()) usable.push_back(&def);
    }
    return usable.empty() ? nullptr : usable[Random::Range(0, static_cast<int>(usable.size()))];
}

const MissionDefinition* MissionManager::PickRandomOtherMission(const std::string& classId) const {
    std::vector<const MissionDefinition*> others, all;
    for (const MissionDefinition& def : m_randomMissionDefinitions) {
        if (!def.ClassDefinition()) continue;
        all.push_back(&def);
        if (def.ClassId() != classId) others.push_back(&def);
    }
    // The same class may come up again when the random definitions offer no other.
    const std::vector<const MissionDefinition*>& pool = others.empty() ? all : others;
    return pool.empty() ? nullptr : pool[Random::Range(0, static_cast<int>(pool.size()))];
}

std::string MissionManager::PickTargetFish() const {
    const OwnedItemList& fish = Game::Inventory()->GetOwnedItemsByClass(ItemClasses::ITEM_CLASS_FISH);
    const int count = static_cast<int>(fish.size());
    if (count == 0) return {};
    const int start = Random::Range(0, count - 1);
    // Wrapping round from the start visits each fish once: with 4 fish and start 2 the order is 2,
    // 3, 0, 1. An empty result means that none is free.
    for (int i = 0; i < count; ++i) {
        const std::string& id = fish[(start + i) % count]->ItemId;
        if (!MissionsState().IsFishAssigned(id)) return id;
    }
    return {};
}

// Missions given by other means.

void MissionManager::GenerateMissionForNewFish(const std::string& fishId) {
    using GameSavePelluna::KeyInt;
    if (fishId == MAGIC_RANDOM_FISH &&
        !GameOrvex::PlayerOptions().GetCustomOption(GameSavePelluna::KeyName(KeyInt::CHANGEE_ENABLED))) {
        return;
    }
    MissionManagerState& state = MissionsState();
    // The limit here is 7 rather than the timer's 3, so a new fish can bring a mission while the
    // timer's slots are full.
    if (state.NumMissions() > MAX_MISSIONS_WITH_NEW_FISH - 1 || state.IsFishAssigned(fishId)) return;
    const MissionDefinition* def = PickMission();
    if (def && Game::Inventory()->GetOwnedItem(fishId)) state.CreateNewMission(*def, fishId);
}

// No limit on missions held applies here, but a fish that already has one is refused.
void MissionManager::ForceMission(const std::string& fishId, const std::string& missionId) {
    MissionManagerState& state = MissionsState();
    const MissionDefinition* def = GetMissionDefinition(missionId);
    if (!def || !Game::Inventory()->GetOwnedItem(fishId) || state.IsFishAssigned(fishId)) {
        Logging::LogError("Missions: ForceMission Fish already has a mission, or fish/mission not found " + fishId +
                          " " + missionId);
        return;
    }
    state.CreateNewMission(*def, fishId);
    // Whole first intervals already owed are given up: with 4 hours per step and 9 gone, 1 hour
    // remains.
    state.RefreshDeliveryTime(GetNormalMissionTimeHours());
}

MissionManager::MissionPtr MissionManager::ReplaceMissionForFish(const std::string& fishId) {
    if (fishId.empty()) {
        Logging::LogError("Error - Can't replace mission on fish as current fish ID was null or empty");
        return nullptr;
    }
    // A finished mission comes back as null here, so it cannot be swapped before it pays out.
    const MissionPtr old = GetMissionByFish(fishId);
    if (!old) {
        Logging::LogError("Error - Can't replace mission on fish as current mission was null");
        return nullptr;
    }
    // The new mission is chosen and checked before the old one goes, so that a failure leaves the fish its mission.
    const MissionDefinition* def = PickRandomOtherMission(old->Definition().ClassId());
    if (!def || !Game::Inventory()->GetOwnedItem(fishId)) {
        Logging::LogError("Error - Can't replace mission on fish as new mission created null");
        return nullptr;
    }
    OverriteCurrentMission(old);
    // Filling the gap to the target makes the old mission count as complete, which is what
    // ClearCompleted removes: target 10 with 4 saved needs 6. Other completed missions in the
    // record go with it.
    old->m_sessionProgress = old->Definition().TargetProgress() - old->progress;
    MissionsState().ClearCompleted();
    m_currentMission = nullptr;
    const MissionPtr mission = MissionsState().CreateNewMission(*def, fishId);
    // Marked as seen, so GetFirstUnseenMission passes over the replacement.
    mission->Acknowledge(MissionAck::SEEN);
    mission->ReplaceMission(true);
    return mission;
}
