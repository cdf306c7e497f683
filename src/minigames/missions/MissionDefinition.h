#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "level/generator/TemplatePickup.h"

class Fields;
class Sprite;
class MissionManager;

/// A mission that a fish can be given: its class (what it counts, how it looks, what kind of reward it pays), its
/// target and the amount it pays. The "missions" asset authors both.
class MissionDefinition {
public:
    enum class ProgressType {
        PICKUPS,       ///< +1 a matching pickup.
        COMBO,         ///< +1 a finished combo.
        COMBO_POINTS,  ///< + the combo's points.
        SCORE,         ///< + the matching pickup's value.
        ZONE,          ///< +1 a completed zone.
    };
    enum class RewardType { SOFT, PREMIUM, MYSTERY };
    enum class MissionScope {
        SINGLE_SESSION,  ///< The whole target within one run.
        UNLIMITED,       ///< Progress adds up over runs.
    };

    struct MissionClass {
        void Describe(Fields& fields);

        std::string m_id;
        MissionScope m_scope = MissionScope::SINGLE_SESSION;
        ProgressType m_progressType = ProgressType::PICKUPS;
        Ref<Sprite> m_icon;
        Color m_color = Color::WHITE;
        bool m_noisyProgress = false;  ///< The run's display announces each step.
        /// What PICKUPS and SCORE count, and the mission pickup that the level spawns.
        TemplatePickup::PickupType m_pickup = TemplatePickup::PickupType::STAR;
        float m_minTimeToComplete = 60;     ///< Seconds of run time, for `GetTimeProgress`.
        float m_maxTimeToComplete = 300;    ///< Seconds.
        std::string m_objectiveText;        ///< A term, for a target of 1.
        std::string m_objectiveTextPlural;  ///< A term with the target inserted as {0}.
        RewardType m_reward = RewardType::SOFT;
    };

    void Describe(Fields& fields);
    /// Resolves the class; a definition whose class id is unknown stays without one and is never handed out.
    void Init(const MissionManager& manager);

    const std::string& Id() const { return m_id; }
    const std::string& ClassId() const { return m_classId; }
    int TargetProgress() const { return m_targetProgress; }
    int RewardValue() const { return rewardValue; }
    const MissionClass* ClassDefinition() const { return m_missionClass; }

    // The class's values: only for a definition whose class resolved.
    ProgressType ProgressTrigger() const { return m_missionClass->m_progressType; }
    TemplatePickup::PickupType Pickup() const { return m_missionClass->m_pickup; }
    MissionScope Scope() const { return m_missionClass->m_scope; }
    const std::string& ObjectiveText() const { return m_missionClass->m_objectiveText; }
    const std::string& ObjectiveTextPlural() const { return m_missionClass->m_objectiveTextPlural; }
    /// What the mission asks, in the player's language, with its target.
    std::string LocalisedObjective() const;
    RewardType Reward() const { return m_missionClass->m_reward; }
    Ref<Sprite> Icon() const { return m_missionClass->m_icon; }
    bool NoisyProgress() const { return m_missionClass->m_noisyProgress; }
    Color GetColor() const { return m_missionClass->m_color; }

    std::string m_id;
    std::string m_classId;
    int m_targetProgress = 1;
    int rewardValue = 1;  ///< Shells or gems, by the class's reward.

private:
    const MissionClass* m_missionClass = nullptr;  ///< One of the manager's own classes.
};
