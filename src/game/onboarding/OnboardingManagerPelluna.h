#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "framework/save/MergeType.h"
#include "framework/save/StateSaveContainer.h"
#include "minigames/clam/ClamDialogManager.h"

/// The steps by which the game teaches itself. A point is due once its condition holds, and is never shown again after
/// it has been acknowledged. Asking about a point that is not registered is an error, and answers false.
///
/// Points are asked in the order they were registered; one registered after a removal takes the place of the point
/// removed last.
class OnboardingManagerPelluna {
public:
    struct SavedData : StateSaveBase {
        void Describe(Fields& fields) override { fields("points", points); }

        std::vector<std::string> points;  ///< In the order they were acknowledged.
    };

    /// An empty test always holds. False if the id is taken.
    bool RegisterOnboardingPoint(const std::string& id, Delegate<bool()> test, bool autoTrigger);
    /// An automatic point of the current live event or clam challenge, which keeps its own record of it.
    void RegisterEventOnboardingPoint(const std::string& id, Delegate<bool()> test, bool triggered);
    void RegisterChallengeOnboardingPoint(const std::string& id, Delegate<bool()> test, bool triggered);
    bool IsEventOnboardingPoint(const std::string& id) const;
    bool IsChallengeOnboardingPoint(const std::string& id) const;
    /// Forgets the event's or the challenge's points altogether.
    void ClearEventTriggers();
    void ClearChallengeTriggers();
    /// After the game's points have been registered.
    void Init();

    bool HasTriggered(const std::string& id) const;
    bool ShouldTrigger(const std::string& id) const;
    /// Triggered, or due.
    bool IsConditionMet(const std::string& id) const;
    std::optional<std::string> GetNextAutotriggeredPoint() const;
    /// The ids of the points that the home may show by itself, in the order it would.
    std::vector<std::string> AutomaticPointIds() const;

    void AcknowledgePoint(const std::string& id, bool saveNow = true, bool doPostChat = true);
    /// The lines of the clam's chat that follows the earliest acknowledgement still waiting for it; each is told once.
    /// The clam's lines after the dialogue of the first point that waits for them; that point then waits no more.
    std::optional<std::vector<ClamDialogManager::DialogLine>> GetPostChat();
    void UnAcknowledgePoint(const std::string& id);
    /// Leaves the saved list as it is.
    void ClearOnboardingTriggerState();
    /// Either kind of merge gives the union. Answers how many ids were new.
    int MergeOnboardingFromCloud(const SavedData* cloud, MergeType mergeType);

    void Save();
    SavedData& OnboardingState() const { return m_stateSaveContainer->State(); }

private:
    /// The clam's dialogue for the point, from the home; null without one.
    static const ClamDialogManager::Dialog* HintDialogOf(const std::string& id);

    struct OnboardingPoint {
        bool Holds() const { return !m_test || m_test(); }

        std::string id;
        Delegate<bool()> m_test;
        bool m_autoTrigger = false;
        bool m_triggered = false;
        bool m_awaitingPostChat = false;
    };

    OnboardingPoint* Find(const std::string& id);
    const OnboardingPoint* Find(const std::string& id) const;
    const OnboardingPoint* FindOrComplain(const std::string& id, const char* question) const;
    OnboardingPoint& Add(OnboardingPoint point);
    bool RegisterOwnedPoint(const std::string& id, Delegate<bool()> test, bool triggered,
                            std::vector<std::string>& owners);
    void ClearOwnedPoints(std::vector<std::string>& owners);

    std::unique_ptr<StateSaveContainer<SavedData>> m_stateSaveContainer;
    /// An empty slot is a removed point, and the last one emptied is filled first.
    std::vector<std::optional<OnboardingPoint>> m_onboardingPoints;
    std::vector<size_t> m_freeSlots;
    std::vector<std::string> m_eventOnboardingPoints;
    std::vector<std::string> m_clamChallengeOnboardingPoints;
    bool m_needsSave = false;
};
