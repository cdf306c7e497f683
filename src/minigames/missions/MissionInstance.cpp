/*
 * Keeps the progress of a fish's mission and the saved record that lists such missions. During a
 * run, InitSession starts the run's share of progress, AddProgress grows it up to the target, and
 * FinaliseMission folds it into the saved share. A mission read from the save holds only a
 * definition id, so Load must resolve it before progress can be compared with a target. The record
 * keeps its delivery time twice, as milliseconds for saving and as a DateTime for arithmetic, and
 * both must change together.
 */
#include <algorithm>
#include <cmath>

#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "level/GameStateNormalGame.h"
#include "level/ui/UIInGame.h"
#include "minigames/missions/MissionManager.h"

using MissionInstance = MissionManager::MissionInstance;

using MissionManagerState = MissionManager::MissionManagerState;
using MissionPtr = MissionManager::MissionPtr;

// A mission of one fish.

void MissionInstance::Describe(Fields& fields) {
    // The run's progress and the resolved definition are left out: the first counts here only
    // after FinaliseMission, and the second is found again by Load.
    fields("progress", progress);
    fields("fish", fish);
    fields("definition", definition);
    fields("ack", ack);
    fields("timeTaken", timeTaken);
    fields("missionReplaced", missionReplaced);
}

float MissionInstance::Normalised(int value) const {
    const int target = m_definition ? m_definition->TargetProgress() : 0;
    // A missing definition or a target of zero reads as full, which also avoids dividing by zero;
    // 3 of 12 gives 0.25.
    return target > 0 ? static_cast<float>(value) / static_cast<float>(target) : 1.0f;
}

float MissionInstance::GetTimeProgress() const {
    const MissionDefinition::MissionClass* cls = m_definition ? m_definition->ClassDefinition() : nullptr;
    // Without a usable time range the division below has no meaning, so any time at all counts as
    // the slowest.
    if (!cls || cls->m_maxTimeToComplete <= cls->m_minTimeToComplete) return timeTaken > 0 ? 1.0f : 0.0f;
    // With a range of 60 to 180, a time of 90 gives 30 / 120, or 0.25.
    return std::clamp((timeTaken - cls->m_minTimeToComplete) / (cls->m_maxTimeToComplete - cls->m_minTimeToComplete),
                      0.0f, 1.0f);
}

void MissionInstance::ResetProgress() {
    progress = 0;
    m_sessionProgress = 0;
    // The display is told after both counts are zeroed, because it is handed this mission to read.
    if (const Ref<UIInGame> hud = UIInGame::OfRun()) {
        hud->UpdateMissionProgress(*this);
        hud->ResetSessionProgress();
    }
}

void MissionInstance::InitSession() {
    m_sessionProgress = 0;
    // Missions of other scopes keep their saved progress and carry on from it.
    if (m_definition->Scope() == MissionDefinition::MissionScope::SINGLE_SESSION) progress = 0;
}

bool MissionInstance::AddProgress(int value) {
    m_sessionProgress += value;
    // Only the part still open can be earned: target 10, 6 saved and 3 this run, plus 5 more, is
    // cut from 8 to 4.
    m_sessionProgress = std::min(m_sessionProgress, m_definition->TargetProgress() - progress);
    return IsComplete();
}

// The total stays the same, and a second call adds nothing because the run's share is now zero.
void MissionInstance::FinaliseMission() {
    progress += m_sessionProgress;
    m_sessionProgress = 0;
}

bool MissionInstance::Load(const MissionManager& manager) {
    // A definition whose class is unknown is not found either, so the definitions must be
    // initialised first.
    m_definition = manager.GetMissionDefinition(definition);
    return m_definition != nullptr;
}

// The saved record.

void MissionManagerState::Describe(Fields& fields) {
    fields("missions", missions);
    fields("deliveryTime", deliveryTime);
    fields("numCreated", numCreated);
}

void MissionManagerState::Init(const MissionManager& manager) {
    const Ref<InventoryPelluna> inventory = Game::Inventory();
    // Runs backwards so that erasing an entry does not shift those still to be checked.
    for (int i = NumMissions() - 1; i >= 0; --i) {
        MissionInstance& mission = *missions[i];
        // Load comes first because IsComplete reads the definition it resolves. Without an
        // inventory no mission passes.
        const bool valid =
            mission.Load(manager) && inventory && inventory->GetOwnedItem(mission.fish) && !mission.IsComplete();
        if (!valid) {
            // Logged before the erase, which may destroy the mission that the reference points to.
            Logging::LogError("Invalid mission removed " + mission.definition);
            missions.erase(missions.begin() + i);
        }
    }
    m_deliveryTime = OfferTime::FromMillis(deliveryTime);
    // A delivery after now was timed by a clock since set back: missions count from now, as the clam's timer does,
    // rather than waiting for that day to come round again.
    if (const DateTime now = GameOrvex::TimeManager().Now(); m_deliveryTime > now) {
        m_deliveryTime = now;
        deliveryTime = OfferTime::ToMillis(now);
    }
}

// Finished missions still in the record are found too; GetMissionByFish is the one that hides
// them.
MissionManager::MissionPtr MissionManagerState::GetMissionInstanceByFish(const std::string& fishId) const {
    const auto found = std::ranges::find_if(missions, [&](const MissionPtr& m) { return m->fish == fishId; });
    return found != missions.end() ? *found : nullptr;
}

bool MissionManagerState::HasMissionOfClass(const std::string& classId) const {
    return std::ranges::any_of(missions, [&](const MissionPtr& m) { return m->Definition().ClassId() == classId; });
}

bool MissionManagerState::HasMissionOfEquivalentReward(const MissionDefinition& def) const {
    // The message does not stop the check, which compares reward amounts and not their types.
    if (def.Reward() != MissionDefinition::RewardType::PREMIUM) {
        Logging::LogError("HasMissionOfEquivalentReward currently only works with Moonstone");
    }
    return std::ranges::any_of(missions,
                               [&](const MissionPtr& m) { return m->Definition().RewardValue() == def.RewardValue(); });
}

// Makes no check for limits or a fish already assigned; callers do that first. The creation count
// is not lowered when missions are cleared, so the initial sequence does not start over.
MissionManager::MissionPtr MissionManagerState::CreateNewMission(const MissionDefinition& def,
                                                                 const std::string& fishId) {
    missions.push_back(std::make_shared<MissionInstance>(fishId, def));
    ++numCreated;
    return missions.back();
}

// Whoever still holds a pointer to a removed mission can go on using it.
void MissionManagerState::ClearCompleted() {
    for (int i = NumMissions() - 1; i >= 0; --i) {
        if (missions[i]->IsComplete()) missions.erase(missions.begin() + i);
    }
}

void MissionManagerState::RefreshDeliveryTime(float hours) {
    // A first interval of zero would otherwise divide by zero.
    if (hours <= 0) return;
    // Only whole steps count: 20 hours in steps of 8 is 2.5, so the time moves on by 16 and 4
    // hours remain. Less than one step moves nothing.
    const float steps = std::trunc(GetHoursSinceLastMission() / hours);
    m_deliveryTime = m_deliveryTime.AddHours(hours * steps);
    deliveryTime = OfferTime::ToMillis(m_deliveryTime);
}

float MissionManagerState::GetHoursSinceLastMission() const {
    return static_cast<float>((GameOrvex::TimeManager().Now() - m_deliveryTime).TotalHours());
}

// The list is in order of creation, so this is the oldest unseen mission.
MissionManager::MissionPtr MissionManagerState::GetFirstUnseenMission() const {
    const auto found = std::ranges::find_if(missions, [](const MissionPtr& m) { return m->ack == 0; });
    return found != missions.end() ? *found : nullptr;
}

void MissionManagerState::MarkFirstMaxShowUnseen() {
    // New fish can push the list past three, and the missions beyond that keep their
    // acknowledgement.
    for (int i = 0; i < std::min(NumMissions(), MissionManager::MISSIONS_MAX_CONCURRENT); ++i) missions[i]->UnAck();
}

void MissionManagerState::RemoveShellMission() {
    for (const MissionPtr& mission : missions) {
        if (mission->definition == MissionManager::SHELLS_MISSION) {
            // Raised to the target so that ClearCompleted takes it out, along with any other
            // finished mission.
            mission->progress = mission->Definition().TargetProgress();
        }
    }
    ClearCompleted();
}

// Lists the class and reward amount of each mission held, the two things PickMission filters on.
std::string MissionManagerState::ToStringSelectTest() const {
    std::string text;
    for (const MissionPtr& m : missions) {
        text += m->Definition().ClassId() + " " + std::to_string(m->Definition().RewardValue()) + ", ";
    }
    return text;
}
