/*
 * Declares the data and the interface of the achievement system. A definition is fixed, authored
 * data, an instance holds the player's counters and flags, and the manager owns both lists.
 * Instances are joined to definitions by id in the save and by a raw pointer at run time, which
 * has to be restored after each load. Completion is not stored but worked out from progress and
 * target, whereas claiming and acknowledgement are stored flags.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/catalog/ItemKinds.h"
#include "engine/assets/Asset.h"
#include "engine/sequence/Sequence.h"
#include "framework/host/GameFeatureEventCallback.h"
#include "framework/save/MergeType.h"
#include "framework/save/StateSaveBase.h"
#include "framework/save/StateSaveContainer.h"

struct GameFeatureArgs;

/// One achievement as authored in the "achievements" asset: what it counts, how far, and what it pays.
struct AchievementDefinition {
    // The type selects which hook feeds an achievement and how a recount treats it. A new value
    // gains progress only once something passes it to AddToType, and it logs a warning at each
    // recount until ValidateAchievementCounts has a case for it.
    enum class ACHIEVEMENT_TYPE {
        UNLOCK_PELLUNA_NORMAL,
        UNLOCK_PELLUNA_RARE,
        UNLOCK_PELLUNA_SET,
        UNLOCK_DECO_NORMAL,
        UNLOCK_DECO_RARE,
        UNLOCK_DECO_MINIGAME,
        UNLOCK_DECO_SET_LVL_1,
        UNLOCK_DECO_SET_LVL_2,
        UNLOCK_DECO_SET_LVL_3,
        EVOLVE_DECO_LVL1,
        EVOLVE_DECO_LVL2,
        UNLOCK_ZONE,
        UNLOCK_ROCK,
        COMPLETE_MISSION,
        COLLECT_STARS,
        CUSTOM_WHEN_CLAMS_FLY,
        CUSTOM_5X_COMBO,
        CUSTOM_BETWEEN_ASTEROIDS,
        LIVE_EVENT_RARE_PRIZE,
        LIVE_EVENT_EVENT_ACTIVE,
        MINIGAME_STACK_SCORE,
        MINIGAME_JUGGLE_SCORE,
        MINIGAME_MEMORY_SCORE,
        MINIGAME_NOMMI_SCORE,
        MINIGAME_SPIDARTTO_SCORE,
        CUSTOM_DECO_POP,
        CUSTOM_WARPGATE_ENTER,
        COMPLETE_ACHIEVEMENTS,
        LEAGUE_FIRST,
        LEAGUE_WEEKLY_BEST,
        GIFTING_SENT,
        GIFTING_RECEIVED,
        SANCTUARY_LANDSCAPE,
        CLAM_CHALLENGE_COMPLETE,
        DELETE_ZONE_PHOTO,
        PLAY_UPSIDE_DOWN,
        POWERUPS_ACTIVE,
        PELLUNA_RENAME,
        ZONE_NO_STARS,
        TOUCH_STARPLANTS
    };
    enum class PANEL_SORT_CATEGORY {
        PELLUNA,
        STARS,
        DECO,
        ZONE,
        SANCTUARY,
        MINIGAMES,
        MISSION,
        LIVE_EVENT,
        SECRET,
        ACHIEVEMENTS,
        GIFTING
    };
    // TOTAL adds to the saved progress. SINGLE_SESSION adds to a session counter that InitSession
    // clears, so its target has to be reached within one session.
    enum class AchievementScope { TOTAL, SINGLE_SESSION };

    void Describe(Fields& fields);

    const std::string& Id() const { return m_id; }
    ACHIEVEMENT_TYPE AchievementType() const { return m_achievementType; }
    PANEL_SORT_CATEGORY PanelSortCategory() const { return m_panelSortCategory; }
    AchievementScope Scope() const { return m_achievementScope; }
    bool IsSecret() const { return m_isSecret; }
    int TargetProgress() const { return m_targetAmount; }
    bool HideProgressBar() const { return m_hideProgressBar; }
    int AchievementScore() const { return m_achievementScore; }
    int ShellsReward() const { return m_shellsReward; }
    int GemsReward() const { return m_gemsReward; }
    const std::string& Title() const { return m_title; }
    const std::string& Description() const { return m_description; }

    // Joins a definition to its saved instance and is also the id sent to the game services.
    // Changing it makes Init drop the player's saved instance.
    std::string m_id;
    ACHIEVEMENT_TYPE m_achievementType = ACHIEVEMENT_TYPE::UNLOCK_PELLUNA_NORMAL;
    PANEL_SORT_CATEGORY m_panelSortCategory = PANEL_SORT_CATEGORY::PELLUNA;
    AchievementScope m_achievementScope = AchievementScope::TOTAL;
    bool m_isSecret = false;
    // Has to be above zero: the normalised getters divide by it, and a target of 0 would be
    // complete from the start.
    int m_targetAmount = 1;
    // Also stops partial progress from being sent to the game services.
    bool m_hideProgressBar = false;
    int m_achievementScore = 0;
    int m_shellsReward = 0;
    int m_gemsReward = 0;
    // Awarded only when both the shells and gems rewards are zero; itemBackup stands in when the
    // player cannot win `item`.
    std::string item, itemBackup;
    std::string m_title, m_description;
};

/// A player's progress on one achievement. Session progress (of one run or one minigame) is never saved.
struct AchievementInstance {
    void Describe(Fields& fields);

    // Returns the saved id, so it works even before the definition is linked.
    const std::string& ID() const { return definition; }
    const AchievementDefinition* Definition() const { return m_definition; }
    // Falls back to 1 without a definition, which keeps the divisions below defined.
    int GetTarget() const { return m_definition ? m_definition->TargetProgress() : 1; }
    int GetProgress() const { return progress + m_sessionProgress; }
    int GetSavedProgress() const { return progress; }
    int GetSessionProgress() const { return m_sessionProgress; }
    // Worked out on each call, so lowering progress or raising the target makes an achievement
    // incomplete again. prizeClaimed is the lasting record.
    bool IsComplete() const { return GetProgress() >= GetTarget(); }
    bool IsClaimed() const { return prizeClaimed; }
    bool HasProgressed() const { return m_sessionProgress > 0; }
    // Not clamped: 15 of 10 gives 1.5. With 2 saved, 3 from the session and a target of 10, this
    // gives 0.5, the session getter 0.3 and the pre-session getter 0.2.
    float GetProgressNormalised() const { return static_cast<float>(GetProgress()) / static_cast<float>(GetTarget()); }
    float GetSessionProgressNormalised() const {
        return static_cast<float>(m_sessionProgress) / static_cast<float>(GetTarget());
    }
    float GetPreSessionProgressNormalised() const {
        return static_cast<float>(progress) / static_cast<float>(GetTarget());
    }
    // Claiming the prize also ends the need for an acknowledgement, even while completeAck is
    // still 1.
    bool NeedsCompleteAck() const { return IsComplete() && completeAck == 1 && !prizeClaimed; }
    bool SetProgress(int value);
    void AddProgress(int amount);
    void ClaimPrize() { prizeClaimed = true; }
    void AcknowledgeAchievement() { completeAck = 0; }
    void InitSession();
    void FinaliseAchievement();
    bool Load(const std::vector<AchievementDefinition>& definitions);

    int progress = 0;
    bool prizeClaimed = false;
    std::string definition;
    // 1 while a completion waits to be acknowledged, 0 before that and again afterwards.
    int completeAck = 0;
    int m_sessionProgress = 0;
    // Not owned and not saved. It points into the manager's definition list and is set by Load or
    // CreateNewAchievement.
    const AchievementDefinition* m_definition = nullptr;
};

/// The achievements: their definitions, the player's saved progress on each, the hooks through which the game adds
/// progress, the load-time recount, claiming, and the merge of a cloud copy.
class AchievementManager : public Asset {
public:
    using ACHIEVEMENT_TYPE = AchievementDefinition::ACHIEVEMENT_TYPE;

    struct AchievementManagerState : StateSaveBase {
        void Describe(Fields& fields) override;
        /// Drops instances whose definition is gone.
        void Init(const std::vector<AchievementDefinition>& definitions);
        AchievementInstance& CreateNewAchievement(const AchievementDefinition& definition);
        int NumAchievements() const { return static_cast<int>(achievements.size()); }
        int NumAchievementsCreated() const { return numCreated; }

        // Held by value, so adding or erasing an instance can invalidate pointers and references
        // to the others.
        std::vector<AchievementInstance> achievements;
        // Counts creations and does not go down when Init drops an instance, so it can exceed the
        // size of the list.
        int numCreated = 0;
    };

    static constexpr const char* SAVE_KEY = "ACHIEVEMENT_STATE";

    void Describe(Fields& fields) override;

    // Creates the save container that the hooks and GetAchievements dereference, so it comes
    // before them.
    void Init();
    void LinkGameServices();
    void ValidateAchievementCounts();
    const AchievementDefinition* GetAchievementDefinition(const std::string& id) const;
    AchievementInstance* GetAchievementInstance(const std::string& id);

    // The hooks.
    void OnPellunaUnlock(ItemDistribution rarity, int amount);
    void OnDecoUnlock(ItemDistribution rarity, int amount);
    void OnZoneUnlock(int amount);
    void OnSanctuaryRockUnlock(int amount);
    void OnStarCollected(int amount);
    void OnMissionCompleted(int amount);
    void OnMinigameScore(const std::string& minigameId, int score);
    /// At a week's end; `leaguePlacing` 0 is first place.
    void OnLeagueComplete(int leaguePlacing);
    void OnLeagueBestScore();
    // The way in for types without a hook of their own, such as CUSTOM_DECO_POP.
    void OnCustomUnlock(ACHIEVEMENT_TYPE achievementType, int amount);

    void InitSession();
    bool NeedsCompletionAck() const;
    AchievementInstance* AcknowledgeSingleAchievement();
    void AcknowledgeAllAchievements();
    bool HasUnclaimedAchievement() const;
    int GetNumberAchievementsComplete() const;
    int GetAchievementScoreTotal() const;
    int GetAchievementScoreEarned() const;
    void ClaimAchievementPrize(AchievementInstance& instance);
    void MergeStateFromCloud(const AchievementManagerState* state, MergeType mergeType);
    void OnBackButton();
    void UpdateCurrencies();

    AchievementManagerState& AchievementManagerSaveState() { return m_stateSaveContainer->State(); }
    AchievementManagerState& GetAchievements() { return m_stateSaveContainer->State(); }
    const std::vector<AchievementDefinition>& Definitions() const { return m_achievementDefinitions; }

private:
    void AddAchievementsToState();
    void ValidateAchievementsInSaveState();
    // Adds to the progress and ignores amounts once complete, whereas SetAchievementProgress
    // overwrites it in either direction.
    void AddAchievementProgress(AchievementInstance& instance, int amount);
    void SetAchievementProgress(AchievementInstance& instance, int value);
    void AchievementComplete(AchievementInstance& instance);
    void OnAchievementComplete();
    void ReportProgress(const AchievementInstance& instance) const;
    void AddToType(ACHIEVEMENT_TYPE type, int amount);
    Sequence AwardPrizes(std::string id);
    void OnGameServicesLogin(const std::string& eventType, EventSender sender, GameFeatureArgs& args);

    // Must not be changed after Init: the instances point at its elements, and a reallocation
    // would leave those pointers dangling.
    std::vector<AchievementDefinition> m_achievementDefinitions;
    // Null until Init has run. The queries that may be asked earlier, such as NeedsCompletionAck,
    // test it and answer false or 0.
    std::unique_ptr<StateSaveContainer<AchievementManagerState>> m_stateSaveContainer;
};
