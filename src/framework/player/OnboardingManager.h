#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/player/OnboardingSaveState.h"
#include "framework/save/MergeType.h"
#include "framework/save/StateSaveContainer.h"

namespace Orvex {

/// The framework's register of onboarding points: steps of the player's introduction that are reached once, may wait
/// for a condition, and may be handed out in sequence. Pelluna keeps a manager of its own, and does not make this one.
class OnboardingManager {
public:
    enum class AutoTriggerFlow {
        NONE,
        NORMAL,
        TERMINATE,  ///< Ends the sequence once it has been handed out.
    };

    struct StandardOnboardingTriggers {
        static constexpr const char* WHATS_NEW = "whatsNew";
    };

    explicit OnboardingManager(FeatureManager& featureManager);

    /// Register every point before Init, which forgets reached points that it does not know.
    void RegisterOnboardingPoint(const std::string& id, Delegate<bool()> condition = {},
                                 std::optional<std::string> group = {}, AutoTriggerFlow flow = AutoTriggerFlow::NONE);
    void Init();

    /// Whether the id is registered.
    bool HasPoint(const std::string& id) const { return m_onboardingPoints.contains(id); }
    bool HasTriggered(const std::string& id) const { return HasPoint(id) && GetOnboardingState().HasPoint(id); }
    bool ShouldTrigger(const std::string& id) const { return !HasTriggered(id) && IsConditionMet(id); }
    bool IsConditionMet(const std::string& id) const;
    void AcknowledgePoint(const std::string& id, bool saveNow);
    void UnAcknowledgePoint(const std::string& id);
    /// Writes the record if it has changed.
    void Save();

    void BeginAutoTriggerSequence() { m_autoTriggerSequenceTerminated = false; }
    /// The group's first point that is due. The caller acknowledges it when its step is done.
    std::optional<std::string> GetNextAutotriggeredPoint(const std::optional<std::string>& group);

    OnboardingSaveState& GetOnboardingState() const { return m_saveStateContainer->State(); }
    /// Whether anything changed.
    bool MergeFromCloud(const OnboardingSaveState* cloudState, MergeType mergeType);

    Event<const std::string&> OnPointCompleted;

private:
    struct OnboardingPoint {
        bool RunTest() const { return !m_test || m_test(); }

        Delegate<bool()> m_test;
        std::optional<std::string> m_autoTriggerGroup;
        AutoTriggerFlow m_autoTriggerFlow;
    };

    std::map<std::string, OnboardingPoint> m_onboardingPoints;
    std::vector<std::string> m_onboardingPointOrder;
    std::unique_ptr<StateSaveContainer<OnboardingSaveState>> m_saveStateContainer;
    bool m_autoTriggerSequenceTerminated = true;
    bool m_needsSave = false;
};

}  // namespace Orvex
