#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "framework/save/StateSaveBase.h"
#include "minigames/missions/MissionDefinition.h"

class Fields;
class MissionManager;

/// How far the player has been shown a mission.
enum class MissionAck { NONE, SEEN };

/// A mission held by one fish. Total progress is what earlier runs saved plus this run's.
struct MissionInstance {
    MissionInstance() = default;
    MissionInstance(const std::string& fishId, const MissionDefinition& def)
        : fish(fishId), definition(def.Id()), m_definition(&def) {}
    void Describe(Fields& fields);

    const std::string& FishId() const { return fish; }
    const MissionDefinition& Definition() const { return *m_definition; }
    int GetProgress() const { return progress + m_sessionProgress; }
    int GetSavedProgress() const { return progress; }
    int GetSessionProgress() const { return m_sessionProgress; }
    bool IsComplete() const { return GetProgress() >= m_definition->TargetProgress(); }
    bool HasProgressed() const { return m_sessionProgress > 0; }
    float GetProgressNormalised() const { return Normalised(GetProgress()); }
    float GetSessionProgressNormalised() const { return Normalised(m_sessionProgress); }
    float GetPreSessionProgressNormalised() const { return Normalised(progress); }
    float GetTimeTaken() const { return timeTaken; }
    void AddTimeTaken(float seconds) { timeTaken += seconds; }
    void ResetTime() { timeTaken = 0; }
    /// 0 at the class's quickest completion time, 1 at its slowest.
    float GetTimeProgress() const;
    /// Raises the acknowledgement, never lowers it.
    void Acknowledge(MissionAck level) { ack = std::max(ack, static_cast<int>(level)); }
    bool HasBeenAcknowledged(MissionAck level) const { return ack >= static_cast<int>(level); }
    void UnAck() { ack = 0; }
    bool HasBeenReplaced() const { return missionReplaced; }
    void ReplaceMission(bool replaced) { missionReplaced = replaced; }
    /// Both saved and run progress to 0, and the run's display follows.
    void ResetProgress();
    /// Run start: the run's progress from 0, and for a one-run mission the saved progress too.
    void InitSession();
    /// Grows the run's progress, never past the target. Whether the mission is now complete.
    bool AddProgress(int value);
    void FinaliseMission();
    /// Resolves the definition by id; false when it is unknown.
    bool Load(const MissionManager& manager);

    int progress = 0;
    std::string fish;
    std::string definition;
    int ack = static_cast<int>(MissionAck::NONE);
    float timeTaken = 0;  ///< Seconds of run time spent with this mission active.
    bool missionReplaced = false;
    int m_sessionProgress = 0;
    const MissionDefinition* m_definition = nullptr;

private:
    float Normalised(int value) const;
};

/// The saved record: the missions in the order they were made, and when the timer last delivered.
struct MissionManagerState : StateSaveBase {
    void Describe(Fields& fields) override;
    /// Drops the missions that are unknown, belong to a fish no longer owned, or are already complete.
    void Init(const MissionManager& manager);

    int NumMissions() const { return static_cast<int>(missions.size()); }
    int NumMissionsCreated() const { return numCreated; }
    std::shared_ptr<MissionInstance> GetMissionInstanceByFish(const std::string& fishId) const;
    bool IsFishAssigned(const std::string& fishId) const { return GetMissionInstanceByFish(fishId) != nullptr; }
    bool HasMissionOfClass(const std::string& classId) const;
    bool HasMissionOfEquivalentReward(const MissionDefinition& def) const;
    std::shared_ptr<MissionInstance> CreateNewMission(const MissionDefinition& def, const std::string& fishId);
    void ClearCompleted();
    /// Moves the delivery time on by whole steps of the given hours, so that it keeps its phase.
    void RefreshDeliveryTime(float hours);
    float GetHoursSinceLastMission() const;
    std::shared_ptr<MissionInstance> GetFirstUnseenMission() const;
    void MarkFirstMaxShowUnseen();
    void RemoveShellMission();
    std::string ToStringSelectTest() const;

    std::vector<std::shared_ptr<MissionInstance>> missions;
    int64_t deliveryTime = 0;  ///< Milliseconds since 1970 on the game's clock; 0 in a new record.
    int numCreated = 0;
    DateTime m_deliveryTime = WallClock::LocalNow();  ///< Replaced from `deliveryTime` at load.
};
