#include "framework/player/OnboardingManager.h"

#include "framework/diagnostics/Logging.h"

namespace Orvex {

OnboardingManager::OnboardingManager(FeatureManager& featureManager)
    : m_saveStateContainer(StateSaveContainer<OnboardingSaveState>::CreateWithKey("onboarding", featureManager)) {
    RegisterOnboardingPoint(StandardOnboardingTriggers::WHATS_NEW);
}

void OnboardingManager::RegisterOnboardingPoint(const std::string& id, Delegate<bool()> condition,
                                                std::optional<std::string> group, AutoTriggerFlow flow) {
    if (flow == AutoTriggerFlow::NONE && group) {
        Logging::LogWarning(
            "RegisterOnboardingPoint: {} has autotriggerFlow NONE but specifies autoTriggerGroup {}. Will not "
            "autoTrigger",
            id, *group);
    }
    if (HasPoint(id))
        return Logging::LogError("RegisterOnboardingPoint Trying to register point {} more than once!", id);
    m_onboardingPoints[id] = {std::move(condition), std::move(group), flow};
    m_onboardingPointOrder.push_back(id);
}

void OnboardingManager::Init() {
    m_saveStateContainer->LoadState();
    std::erase_if(GetOnboardingState().points, [this](const std::string& id) { return !HasPoint(id); });
}

bool OnboardingManager::IsConditionMet(const std::string& id) const {
    if (HasPoint(id)) return m_onboardingPoints.at(id).RunTest();
    Logging::LogError("ShouldTrigger Testing unregistered point {}", id);
    return false;
}

void OnboardingManager::AcknowledgePoint(const std::string& id, bool saveNow) {
    if (!GetOnboardingState().AddPoint(id)) return;
    OnPointCompleted(id);
    m_needsSave = true;
    if (saveNow) Save();
}

void OnboardingManager::UnAcknowledgePoint(const std::string& id) {
    if (!HasTriggered(id)) return;
    GetOnboardingState().RemovePoint(id);
    m_needsSave = true;
    Save();
}

void OnboardingManager::Save() {
    if (std::exchange(m_needsSave, false)) m_saveStateContainer->SaveState();
}

std::optional<std::string> OnboardingManager::GetNextAutotriggeredPoint(const std::optional<std::string>& group) {
    if (m_autoTriggerSequenceTerminated) return std::nullopt;
    for (const std::string& id : m_onboardingPointOrder) {
        const OnboardingPoint& point = m_onboardingPoints.at(id);
        if (point.m_autoTriggerFlow == AutoTriggerFlow::NONE || point.m_autoTriggerGroup != group) continue;
        if (!ShouldTrigger(id)) continue;
        m_autoTriggerSequenceTerminated = point.m_autoTriggerFlow == AutoTriggerFlow::TERMINATE;
        return id;
    }
    return std::nullopt;
}

bool OnboardingManager::MergeFromCloud(const OnboardingSaveState* cloudState, MergeType mergeType) {
    if (!cloudState) return false;

    bool changed = false;
    if (mergeType == MergeType::ADDITIVE) {
        for (const std::string& id : cloudState->Points()) {
            changed |= !GetOnboardingState().HasPoint(id);
            AcknowledgePoint(id, false);
        }
    } else if (mergeType == MergeType::REPLACE) {
        m_saveStateContainer->ReplaceState(*cloudState);
        changed = true;
    }
    if (changed) Save();
    return changed;
}

}  // namespace Orvex
