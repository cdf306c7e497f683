#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "minigames/missions/MissionDefinition.h"
#include "minigames/missions/MissionInstance.h"
#include "minigames/missions/SequenceMissionManager.h"
#include "services/notifications/NotificationFeature.h"

class LevelEntPickup;
class LevelEntityDefinition;
class Sprite;
template <class T>
class StateSaveContainer;

/// The fish missions: small objectives for a run (collect so many of one pickup, finish combos, cross zones) that pay
/// shells or gems. Each mission belongs to one owned fish and moves on only in runs played with that fish; a timer
/// delivers up to three, a new fish may bring its own, and a finished one pays out back at home.
///
/// `Game` loads it from the "missions" asset and hands it out as `Game::Missions()`. It owns the saved MISSION_STATE
/// record, the in-run progress and the sequence-shape missions. Main thread only.
class MissionManager : public Asset {
public:
    static constexpr int MISSIONS_MAX_CONCURRENT = 3;
    static constexpr int MAX_MISSIONS_WITH_NEW_FISH = 7;
    static constexpr float DEFAULT_INTERVAL_HOURS = 8;
    static constexpr const char* SHELLS_MISSION = "shells";
    static constexpr const char* MAGIC_RANDOM_FISH = "magicRandom";
    static constexpr const char* STAT_MISSIONS_COMPLETED = "missionsCompleted";

    using MissionAck = ::MissionAck;
    using MissionInstance = ::MissionInstance;
    using MissionManagerState = ::MissionManagerState;
    using MissionPtr = std::shared_ptr<MissionInstance>;

    void Describe(Fields& fields) override;

    void Init();
    MissionManagerState& MissionsState() const;
    void Save();

    const MissionDefinition* GetMissionDefinition(const std::string& id) const;
    const MissionDefinition::MissionClass* GetMissionClass(const std::string& classId) const;
    const std::vector<MissionDefinition::MissionClass>& GetMissionClassList() const { return m_missionClasses; }
    const std::vector<MissionDefinition>& RandomDefinitions() const { return m_randomMissionDefinitions; }

    // Delivery.
    /// Delivers what the timer owes since the last delivery; the number of missions made.
    int RefreshMissions();
    void GenerateMissionForNewFish(const std::string& fishId);
    void ForceMission(const std::string& fishId, const std::string& missionId);
    /// The fish's new mission, or null when nothing changed.
    MissionPtr ReplaceMissionForFish(const std::string& fishId);
    float GetHoursPerMission(int numMissions) const;
    float GetNormalMissionTimeHours() const;
    float GetTimeTillNextMission() const;
    float GetTimeTillFullMissions() const;
    /// Local notification 103, while the player holds no mission: when the next one comes.
    std::optional<NotificationFeature::NotificationInfo> OnSetNewMissionNotification();
    /// Local notification 104, while fewer than three are held: when the queue is full.
    std::optional<NotificationFeature::NotificationInfo> OnSetFullMissionsNotification();

    // Queries.
    /// The fish's mission while it is unfinished.
    MissionPtr GetMissionByFish(const std::string& fishId) const;
    MissionPtr CurrentMission() const { return m_currentMission; }
    MissionPtr CurrentActiveMission() const { return IsMissionActive() ? m_currentMission : nullptr; }
    bool IsMissionActive() const { return m_currentMission && !m_currentMission->IsComplete(); }
    bool IsCompletedMission() const { return m_currentMission && m_currentMission->IsComplete(); }
    bool IsMissionProgress() const;
    /// TOTAL without an active mission.
    TemplatePickup::PickupType GetActiveMissionPickup() const;
    MissionPtr GetFirstUnseenMission() const { return MissionsState().GetFirstUnseenMission(); }
    void MarkFirstMaxShowUnseen() { MissionsState().MarkFirstMaxShowUnseen(); }
    void SetCurrentRandomSelectedFish(const std::string& fishId) { m_randomSelectedFish = fishId; }
    const std::string& GetCurrentRandomSelectedFish() const { return m_randomSelectedFish; }

    // The run. Each hook answers whether the mission became complete.
    bool InitSession(const std::string& fishId);
    void UpdateInGame(float deltaTime);
    bool OnPickup(TemplatePickup::PickupType pickup, int value);
    bool OnComboGet();
    bool OnComboPoints(int points);
    bool OnZoneComplete();

    // Home.
    /// The card of the current mission at the results, then its run's progress saved.
    Sequence SequenceShowMissionProgress(Vec2 screenPos);
    /// Pays the finished current mission, clears it and shows its card.
    Sequence SequenceAwardCompletedMission(Vec2 screenPos);
    void ClearCompletedMission();
    void OnCloudRestored() { MissionsState().RemoveShellMission(); }

    // Sequence shapes.
    bool CanSpawnNextShape(float time) const { return m_sequenceMissionManager.CanSpawnNextShape(time); }
    Ref<LevelEntityDefinition> GetNextShapeToSpawn(float time) {
        return m_sequenceMissionManager.GetNextShapeToSpawn(time);
    }
    bool DidCollectNeededShape(const LevelEntPickup& pickup) {
        return m_sequenceMissionManager.DidCollectNeededShape(pickup);
    }
    const std::vector<Ref<Sprite>>& GetIconsToCycle() const { return m_sequenceMissionManager.GetIconsToCycle(); }
    Ref<Sprite> GetNextNeededShapeSprite() const { return m_sequenceMissionManager.GetNextNeededShapeSprite(); }
    void PickNextShapes() { m_sequenceMissionManager.PickNextShapes(); }
    void ResetTimeSinceLastSequenceShape() { m_sequenceMissionManager.ResetTimeSinceLastSequenceShape(); }
    SequenceMissionManager& SequenceMissions() { return m_sequenceMissionManager; }

private:
    const MissionDefinition* PickMission();
    const MissionDefinition* PickRandomOtherMission(const std::string& classId) const;
    std::string PickTargetFish() const;
    void OverriteCurrentMission(MissionPtr mission) { m_currentMission = std::move(mission); }
    bool AddMissionProgress(int value);
    void MissionCompleted();

    std::vector<MissionDefinition> m_specificMissionDefinitions;
    std::vector<MissionDefinition> m_randomMissionDefinitions;
    std::vector<MissionDefinition::MissionClass> m_missionClasses;
    std::vector<std::string> m_initialMissionSequence;  ///< Definition ids for the first missions ever made.
    std::vector<int> m_missionIntervals;                ///< Hours, by the number of missions held; empty gives 8.
    std::vector<Ref<LevelEntityDefinition>> m_sequenceShapes;

    std::unique_ptr<StateSaveContainer<MissionManagerState>> m_stateSaveContainer;
    MissionPtr m_currentMission;
    std::string m_randomSelectedFish;
    std::vector<const MissionDefinition*> m_missionSelectBuffer;
    SequenceMissionManager m_sequenceMissionManager;
};
