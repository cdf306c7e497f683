#include "game/onboarding/OnboardingManagerPelluna.h"

#include <algorithm>

#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"

OnboardingManagerPelluna::OnboardingPoint* OnboardingManagerPelluna::Find(const std::string& id) {
    const auto found = std::ranges::find(m_onboardingPoints, id, &OnboardingPoint::id);
    return found != m_onboardingPoints.end() ? &*found : nullptr;
}

const OnboardingManagerPelluna::OnboardingPoint* OnboardingManagerPelluna::FindOrComplain(const std::string& id,
                                                                                          const char* question) const {
    const auto found = std::ranges::find(m_onboardingPoints, id, &OnboardingPoint::id);
    if (found != m_onboardingPoints.end()) return &*found;
    Logging::LogError("{} Testing unregistered point {}", question, id);
    return nullptr;
}

bool OnboardingManagerPelluna::RegisterOnboardingPoint(const std::string& id, Delegate<bool()> test, bool autoTrigger) {
    if (Find(id)) {
        Logging::LogError("RegisterOnboardingPoint Trying to register point {} more than once!", id);
        return false;
    }
    m_onboardingPoints.push_back({id, std::move(test), autoTrigger});
    return true;
}

void OnboardingManagerPelluna::Init() {
    m_stateSaveContainer = StateSaveContainer<SavedData>::CreateWithKey("ONBOARDING", GameOrvex::FeatureManager());
    m_stateSaveContainer->LoadState();
    std::erase_if(OnboardingState().points, [this](const std::string& id) { return !Find(id); });
    for (const std::string& id : OnboardingState().points) Find(id)->m_triggered = true;
}

bool OnboardingManagerPelluna::HasTriggered(const std::string& id) const {
    const OnboardingPoint* point = FindOrComplain(id, "HasTriggered");
    return point && point->m_triggered;
}

bool OnboardingManagerPelluna::ShouldTrigger(const std::string& id) const {
    const OnboardingPoint* point = FindOrComplain(id, "ShouldTrigger");
    return point && !point->m_triggered && point->Holds();
}

bool OnboardingManagerPelluna::IsConditionMet(const std::string& id) const {
    const OnboardingPoint* point = FindOrComplain(id, "ShouldTrigger");
    return point && (point->m_triggered || point->Holds());
}

std::optional<std::string> OnboardingManagerPelluna::GetNextAutotriggeredPoint() const {
    for (const OnboardingPoint& point : m_onboardingPoints) {
        if (point.m_autoTrigger && !point.m_triggered && point.Holds()) return point.id;
    }
    return std::nullopt;
}

void OnboardingManagerPelluna::AcknowledgePoint(const std::string& id, bool saveNow, bool /*doPostChat*/) {
    OnboardingPoint* point = Find(id);
    if (!point || std::exchange(point->m_triggered, true)) return;
    OnboardingState().points.push_back(id);
    m_needsSave = true;
    if (saveNow) Save();
}

void OnboardingManagerPelluna::UnAcknowledgePoint(const std::string& id) {
    OnboardingPoint* point = Find(id);
    if (!point || !std::exchange(point->m_triggered, false)) return;
    std::erase(OnboardingState().points, id);
    m_needsSave = true;
    Save();
}

void OnboardingManagerPelluna::ClearOnboardingTriggerState() {
    for (OnboardingPoint& point : m_onboardingPoints) point.m_triggered = false;
}

int OnboardingManagerPelluna::MergeOnboardingFromCloud(const SavedData* cloud, MergeType) {
    if (!cloud) return 0;
    int taken = 0;
    for (const std::string& id : cloud->points) {
        if (std::ranges::count(OnboardingState().points, id) > 0) continue;
        AcknowledgePoint(id, false, false);
        ++taken;
    }
    if (taken > 0) Save();
    return taken;
}

void OnboardingManagerPelluna::Save() {
    if (!m_needsSave) return;
    Logging::LogIfDebug("Save : Saving onboarding states ");
    m_stateSaveContainer->SaveState();
}
