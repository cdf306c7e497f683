#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "framework/save/StateSaveContainer.h"
#include "live/events/LiveEventDefinitionPelluna.h"
#include "live/events/LiveEventState.h"
#include "live/events/LiveEventTimeState.h"

class SceneObject;
class Sprite;
struct ClamChallengeState;

/// Every few days the clam asks the player to reach a score in one of their minigames within a few hours, for shells
/// or gems. The challenge moves through the live events' states: picked, announced by the clam, active once the clam
/// has said its piece, and completed when the prize is handed out or the time runs out. Callers set the state to move
/// to; the home's periodic update moves it there.
class ClamChallengeManager : public Asset {
public:
    using EventStateType = LiveEventState::EventStateType;
    using Quest = LiveEventDefinitionPelluna::Quest;
    using Minigames = LiveEventDefinitionPelluna::Minigames;
    using ClamEventDialog = LiveEventDefinitionPelluna::Clam::ClamEventDialog;

    enum class ChallengeDifficulty { BASE = 0, EASY = 1, MEDIUM = 2, HARD = 3 };

    struct ClamChallenge {
        void Describe(Fields& fields);

        std::string id;
        Quest quest;
    };

    static constexpr const char* TERM_TITLE = "CLAMCHALLENGES/TITLE";
    static constexpr const char* TERM_INTRO = "CLAMCHALLENGES/INTRO";
    static constexpr int BASE_SCORE = 10;
    static constexpr int MINIGAME_STACK_BASE_SCORE = 15, MINIGAME_STACK_MAX_SCORE = 35;
    static constexpr int MINIGAME_FOODDROP_BASE_SCORE = 10, MINIGAME_FOODDROP_MAX_SCORE = 25;
    static constexpr int MINIGAME_HACKAY_BASE_SCORE = 10, MINIGAME_HACKAY_MAX_SCORE = 20;
    static constexpr int MINIGAME_KNIFE_BASE_SCORE = 10, MINIGAME_KNIFE_MAX_SCORE = 25;
    static constexpr int MINIGAME_MEMORY_BASE_SCORE = 5, MINIGAME_MEMORY_MAX_SCORE = 10;
    static constexpr int EASY_SHELL_AMOUNT = 100;
    static constexpr int MEDIUM_SHELL_AMOUNT = 200;
    static constexpr int HARD_MOONSTONE_AMOUNT = 10;
    static constexpr int DAYS_BETWEEN_CHALLENGES = 3;
    /// The dialogue that the clam says when it hands out a challenge.
    static constexpr const char* INTRO_DIALOG = "intro";

    ClamChallengeManager();
    ~ClamChallengeManager() override;
    void Describe(Fields& fields) override;

    void Init();
    /// Null before `Init`.
    ClamChallengeState* State() const;
    /// Null when there is none.
    const ClamChallenge* CurrentChallenge() const;

    void OnSecondUpdate();
    void UpdateChallengeState();
    void AnnounceChallenge() { SetNextState(EventStateType::ANNOUNCED); }
    void SetChallengeActive();
    void SetNextState(EventStateType state) { m_targetState = state; }
    void GivePrize();
    /// Keeps the higher of the challenge's score and this one.
    void PostMinigameScore(int score);
    /// Ends an active challenge.
    void ResetOnCloudRestore();
    void ValidateLastPlayedTime() {}
    void RegisterOnboardingTrigger(const std::string& id);

    bool HasActiveClamChallange() const;
    /// One for that minigame, its id compared ignoring case.
    bool HasActiveClamChallange(const std::string& minigameId) const;
    bool HasMinigameChallengeEnded() const;
    bool HasSuccessfullyCompletedChallenge() const;
    bool HasGivenPrize() const;
    bool IsClamChallengeAvailable() const;
    bool ShouldShowClamChat() const;
    bool ShouldShowClamName() const;
    bool CanPlayClamChallenges() const;
    bool IsReadyForClamChallenges() const;
    bool HasTimePassedSinceLastChallenge() const;
    /// A clock that went back more than the pause starts it again from now.
    TimeSpan GetTimeUntilNextChallenge();
    int GetCurrentMinigameScore() const;
    int GetQuestTargetScore() const;
    const std::optional<LiveEventTimeState>& GetTimingState() const;
    std::string GetTitleBeforeActive() const;
    const ClamDialogManager::Dialog* GetClamChallengeLines();
    const ClamDialogManager::Dialog* GetClamDialog(const std::string& triggerName);
    EventStateType TargetState() const { return m_targetState; }
    ChallengeDifficulty CurrentDifficulty() const { return m_currentChallengeDifficulty; }

    // The pick, in steps.
    /// An empty text when no owned minigame decoration qualifies.
    std::string PickMinigameToPlay() const;
    static std::string AddMinigameName(const std::string& itemId);
    static int BaseScore(Minigames minigame);
    static int MaxScore(Minigames minigame);
    /// `roll` is a draw from 0 to 100; left out, one is drawn. Sets the difficulty.
    int PickMinigameScoreTarget(Minigames minigame, std::optional<int> roll = std::nullopt);
    static std::pair<std::string, int> PickMinigameCurrencyReward(ChallengeDifficulty difficulty);

    /// The event dialog's words for the challenge: its target, its game, and its prize.
    std::string GetIntroText() const;
    /// The display name of a minigame: that of its decoration.
    static std::string MinigameDisplayTerm(Minigames minigame);

    Ref<SceneObject> SetPiece() const { return setPiece; }
    Ref<Sprite> FeatureArt() const { return featureArt; }
    Ref<Sprite> Icon() const { return icon; }
    Color ButtonColor() const { return buttonColor; }
    Color ButtonTextColor() const { return buttonTextColor; }
    Color BackingColor() const { return backingColor; }
    Color RecessColor() const { return recessColor; }
    Color PatternColor() const { return patternColor; }
    Color TitleColor() const { return titleColor; }
    Color TextColor() const { return textColor; }

private:
    void SetState(EventStateType state);
    void SaveState();
    void OnGameLoaded();
    void SetupClam();
    void SetUpClamOnboarding();
    void PickClamChallenge();
    bool TriggerEventStateChange(EventStateType target);
    void StartClamChallenge();
    void ShowIntroPrompt();
    void EndClamChallenge();
    void Broadcast(const char* eventType);

    std::vector<ClamChallenge> m_clamChallenges;
    // NOLINTBEGIN(readability-identifier-naming): named as templates and saves name them
    int64_t cutoffSeconds = 3600;
    int64_t periodSeconds = 10800;
    int64_t announcePeriodSeconds = 86401;
    Ref<SceneObject> setPiece;
    Ref<Sprite> featureArt, icon;
    Color buttonColor{0.5f, 0.5f, 0.5f, 1}, buttonTextColor{0.5f, 0.5f, 0.5f, 1}, backingColor{0.5f, 0.5f, 0.5f, 1},
        recessColor{0.5f, 0.5f, 0.5f, 1}, patternColor{0.5f, 0.5f, 0.5f, 1}, titleColor{0.5f, 0.5f, 0.5f, 1},
        textColor{0.5f, 0.5f, 0.5f, 1};
    std::vector<ClamEventDialog> dialogs;
    // NOLINTEND(readability-identifier-naming)

    std::unique_ptr<StateSaveContainer<ClamChallengeState>> m_saveStateContainer;
    EventStateType m_targetState = EventStateType::INITIALISED;
    ChallengeDifficulty m_currentChallengeDifficulty = ChallengeDifficulty::BASE;
    bool m_secondRegistered = false;
};

/// The clam challenge's saved record.
struct ClamChallengeState : StateSaveBase {
    using EventStateType = LiveEventState::EventStateType;
    static constexpr const char* SAVE_KEY = "clamChallenge";

    void Describe(Fields& fields) override;

    /// On the clock of `TimeManager.Now`, with no time-zone conversion.
    DateTime LastPlayedTime() const;
    void SetLastPlayedTime(DateTime time);
    bool IsFirstTime() const { return lastPlayed == 0; }
    void RegisterTrigger(const std::string& id);
    bool HasRegisteredTrigger(const std::string& id) const;
    void ResetForNewChallenge();
    /// A text that does not read logs its error and leaves the time as it was.
    void UpdateLastPlayedFromLegacyValue(const std::string& text);

    int64_t lastPlayed = 0;
    int minigameChallengeScore = 0;
    bool prizeGiven = false;
    EventStateType eventState = EventStateType::INITIALISED;
    std::optional<ClamChallengeManager::ClamChallenge> currentChallenge;
    std::optional<LiveEventTimeState> timing;
    std::vector<std::string> triggers;
};
