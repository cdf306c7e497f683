#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "framework/save/MergeType.h"
#include "framework/save/StateSaveContainer.h"

/// The steps by which the game teaches itself. A point is due once its condition holds, and is never shown again after
/// it has been acknowledged. Asking about a point that is not registered is an error, and answers false.
// PENDING: the points of live events and clam challenges, and the clam's chat after an acknowledgement.
class OnboardingManagerPelluna {
public:
    struct SavedData : StateSaveBase {
        void Describe(Fields& fields) override { fields("points", points); }

        std::vector<std::string> points;  ///< In the order they were acknowledged.
    };

    /// An empty test always holds. False if the id is taken.
    bool RegisterOnboardingPoint(const std::string& id, Delegate<bool()> test, bool autoTrigger);
    /// After the game's points have been registered.
    void Init();

    bool HasTriggered(const std::string& id) const;
    bool ShouldTrigger(const std::string& id) const;
    /// Triggered, or due.
    bool IsConditionMet(const std::string& id) const;
    std::optional<std::string> GetNextAutotriggeredPoint() const;

    void AcknowledgePoint(const std::string& id, bool saveNow = true, bool doPostChat = true);
    void UnAcknowledgePoint(const std::string& id);
    /// Leaves the saved list as it is.
    void ClearOnboardingTriggerState();
    /// Either kind of merge gives the union. Answers how many ids were new.
    int MergeOnboardingFromCloud(const SavedData* cloud, MergeType mergeType);

    void Save();
    SavedData& OnboardingState() const { return m_stateSaveContainer->State(); }

private:
    struct OnboardingPoint {
        bool Holds() const { return !m_test || m_test(); }

        std::string id;
        Delegate<bool()> m_test;
        bool m_autoTrigger = false;
        bool m_triggered = false;
    };

    OnboardingPoint* Find(const std::string& id);
    const OnboardingPoint* FindOrComplain(const std::string& id, const char* question) const;

    std::unique_ptr<StateSaveContainer<SavedData>> m_stateSaveContainer;
    std::vector<OnboardingPoint> m_onboardingPoints;
    bool m_needsSave = false;
};
