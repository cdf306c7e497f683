/*
 * Runs a recurring challenge in which the clam asks the player to reach a target score in an owned
 * minigame within a set time. OnSecondUpdate picks and announces a challenge when the player is
 * ready, and UpdateChallengeState later starts, completes or ends it. The saved record holds the
 * state reached, while m_targetState holds the state asked for; SetChallengeActive and GivePrize
 * change just the latter, and the difference is acted on once events may move. Init must run
 * first, since it loads the record that the other methods work on.
 */
#include "minigames/clam/ClamChallengeManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "foundation/extensions/ExtensionsStringBuilder.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/TimeManager.h"
#include "framework/save/IGameSave.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/quality/OrientationChanger.h"
#include "game/save/GameSavePelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "live/events/LiveEventPelluna.h"
#include "live/events/UIDialogEvent.h"
#include "minigames/MinigameManager.h"
#include "minigames/achievements/AchievementManager.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(ClamChallengeManager);

namespace {

using EventStateType = LiveEventState::EventStateType;
using ClamState = AquariumClam::ClamState;

bool IsLiveEventActive() {
    // The game may not exist yet, and then no event counts as active.
    const LiveEventPelluna* live = Game::Instance() ? Game::LiveEvents() : nullptr;
    return live && live->IsEventActive();
}

/// Whether live events may move on now; with no live events at all, whether the player is ready for them.
bool CanUpdateEvents() {
    if (!Game::Instance()) return false;
    if (LiveEventPelluna* live = Game::LiveEvents()) return live->CanUpdateEvents();
    return Game::Instance()->IsPlayerReadyForEvents() && !Game::Orientation().IsInLandscapeMode();
}

}  // namespace

// --- Records --------------------------------------------------------------------------------------------------------

void ClamChallengeManager::ClamChallenge::Describe(Fields& fields) {
    fields("id", id);
    fields("quest", quest);
}

void ClamChallengeState::Describe(Fields& fields) {
    fields("lastPlayed", lastPlayed);
    fields("minigameChallengeScore", minigameChallengeScore);
    fields("prizeGiven", prizeGiven);
    fields("eventState", eventState);
    fields("currentChallenge", currentChallenge);
    fields("timing", timing);
    fields("triggers", triggers);
}

DateTime ClamChallengeState::LastPlayedTime() const { return ExtensionsTime::JsMillisecondsToDateTime(lastPlayed); }

void ClamChallengeState::SetLastPlayedTime(DateTime time) { lastPlayed = ExtensionsTime::ToJsMillis(time); }

void ClamChallengeState::RegisterTrigger(const std::string& id) {
    // Each id is kept once, so a trigger that fires again does not lengthen the saved list.
    if (!HasRegisteredTrigger(id)) triggers.push_back(id);
}

bool ClamChallengeState::HasRegisteredTrigger(const std::string& id) const {
    return std::ranges::count(triggers, id) > 0;
}

void ClamChallengeState::ResetForNewChallenge() {
    // The last played time is left alone, because the wait for the next challenge is counted from
    // it. The event state and the timing stay as well: EndClamChallenge sets the state beforehand
    // and StartClamChallenge replaces the timing.
    minigameChallengeScore = 0;
    triggers.clear();
    currentChallenge.reset();
    prizeGiven = false;
}

void ClamChallengeState::UpdateLastPlayedFromLegacyValue(const std::string& text) {
    int64_t millis = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), millis);
    // The whole text must be a number: "123" is taken, while "123abc" and an empty text are
    // refused and leave lastPlayed as it was.
    if (error != std::errc() || end != text.data() + text.size()) {
        Logging::LogError("ClamChallenge : Failed to parse last played save time from legacy value");
        return;
    }
    lastPlayed = millis;
}

// --- The asset ------------------------------------------------------------------------------------------------------

ClamChallengeManager::ClamChallengeManager() = default;
ClamChallengeManager::~ClamChallengeManager() = default;

void ClamChallengeManager::Describe(Fields& fields) {
    fields("m_clamChallenges", m_clamChallenges);
    fields("cutoffSeconds", cutoffSeconds);
    fields("periodSeconds", periodSeconds);
    fields("announcePeriodSeconds", announcePeriodSeconds);
    fields("setPiece", setPiece);
    fields("featureArt", featureArt);
    fields("icon", icon);
    fields("buttonColor", buttonColor);
    fields("buttonTextColor", buttonTextColor);
    fields("backingColor", backingColor);
    fields("recessColor", recessColor);
    fields("patternColor", patternColor);
    fields("titleColor", titleColor);
    fields("textColor", textColor);
    fields("dialogs", dialogs);
}

void ClamChallengeManager::Init() {
    m_saveStateContainer = StateSaveContainer<ClamChallengeState>::CreateWithKey(ClamChallengeState::SAVE_KEY,
                                                                                 GameOrvex::FeatureManager());
    // Without a container State() returns null, and the load callback below is not registered
    // either, so no challenge gets going.
    if (!m_saveStateContainer) return;
    m_saveStateContainer->LoadState();
    ClamChallengeState& state = m_saveStateContainer->State();
    // Zero means that no play is recorded. The legacy value is read just in that case, so it
    // cannot overwrite a newer time.
    if (state.lastPlayed == 0) {
        const std::string key =
            GameSavePelluna::KeyName(GameSavePelluna::KeyString::MINIGAME_CHALLENGE_LASTPLAYED_LEGACY_KEY);
        IGameSave& store = GameOrvex::Save();
        const std::string legacy = store.HasKey(key) ? store.GetStringValue(key) : std::string();
        if (!legacy.empty()) state.UpdateLastPlayedFromLegacyValue(legacy);
    }
    // A timing record that was loaded is given the time manager here; a new one gets it in
    // StartClamChallenge.
    if (state.timing) state.timing->Init(&GameOrvex::TimeManager());
    // Must start equal to the saved state, or UpdateChallengeState would take the difference for a
    // requested change and act on it.
    m_targetState = state.eventState;
    GameOrvex::FeatureManager().ListenForEventOneShot(GameFeatureEventTypes::OnGameLoaded,
                                                      {this, &ClamChallengeManager::OnGameLoaded});
}

void ClamChallengeManager::OnGameLoaded() {
    ClamChallengeState* state = State();
    if (!state) return;
    // Goes through the announcement again for a challenge that was saved before the player started
    // it, so that the clam offers it in this session too.
    if (state->eventState == EventStateType::ANNOUNCED) SetupClam();
    if (CurrentChallenge() && state->eventState != EventStateType::COMPLETED) SetUpClamOnboarding();
    // Runs once at once, so a due challenge does not wait for the first tick.
    OnSecondUpdate();
    if (const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr) {
        home->RegisterOnSecond(Action<>(this, &ClamChallengeManager::OnSecondUpdate));
        m_secondRegistered = true;
    }
}

ClamChallengeState* ClamChallengeManager::State() const {
    return m_saveStateContainer ? &m_saveStateContainer->State() : nullptr;
}

const ClamChallengeManager::ClamChallenge* ClamChallengeManager::CurrentChallenge() const {
    const ClamChallengeState* state = State();
    // A challenge with an empty id counts as none. A result other than null also proves that
    // State() is not null, and several methods rely on this when they use the record after
    // checking just the challenge.
    if (!state || !state->currentChallenge || state->currentChallenge->id.empty()) return nullptr;
    return &*state->currentChallenge;
}

void ClamChallengeManager::SetState(EventStateType state) {
    // Sets the reached and the requested state together, so no pending change is left for
    // UpdateChallengeState. To request a change without making it, set m_targetState alone.
    if (ClamChallengeState* record = State()) record->eventState = state;
    m_targetState = state;
}

void ClamChallengeManager::SaveState() {
    if (m_saveStateContainer) m_saveStateContainer->SaveState();
}

void ClamChallengeManager::Broadcast(const char* eventType) {
    GameOrvex::FeatureManager().BroadcastGameFeatureEvent(eventType, this);
}

// --- Once a second --------------------------------------------------------------------------------------------------

void ClamChallengeManager::OnSecondUpdate() {
    ClamChallengeState* state = State();
    // A running challenge is left to UpdateChallengeState, and a live event holds back new picks.
    if (!state || state->eventState == EventStateType::ACTIVE || IsLiveEventActive()) return;
    if (!Game::State() || Game::State()->CurrentStateID() != "HOME") return;
    if (IsReadyForClamChallenges()) {
        // A challenge already picked is kept, so this branch does its work once and not every
        // second.
        if (CurrentChallenge()) return;
        SetState(EventStateType::INITIALISED);
        PickClamChallenge();
        // A failed pick leaves nothing to announce; the next second tries again.
        if (!CurrentChallenge()) return;
        SetupClam();
        SetUpClamOnboarding();
        // Saved last, so that the record holds both the pick and the announced state set by
        // SetupClam.
        SaveState();
    } else if (state->eventState == EventStateType::COMPLETED && state->currentChallenge) {
        // Drops a challenge still attached to a completed record, which would otherwise keep the
        // next pick from happening.
        state->currentChallenge.reset();
        SaveState();
    }
}

bool ClamChallengeManager::IsReadyForClamChallenges() const {
    if (!Game::Instance() || !Game::Instance()->IsPlayerReadyForEvents()) return false;
    // The wait is part of being ready, so this turns false as soon as SetChallengeActive stamps a
    // new last played time.
    if (Game::Inventory()->GetNumOwnedMinigames() <= 0 || !HasTimePassedSinceLastChallenge()) return false;
    const Ref<::Aquarium> aquarium = Game::Aquarium();
    const Ref<AquariumClam> clam = aquarium ? aquarium->Clam() : nullptr;
    if (!clam) return false;
    // In its other states the clam is taken as busy, and the pick waits for a later second.
    const ClamState clamState = clam->State();
    return clamState == ClamState::DEFAULT || clamState == ClamState::SLEEPING ||
           clamState == ClamState::GIVE_CLAM_CHALLENGE;
}

bool ClamChallengeManager::HasTimePassedSinceLastChallenge() const {
    const ClamChallengeState* state = State();
    if (!state) return false;
    // A first-time player has no earlier play to count from and need not wait.
    if (state->IsFirstTime()) return true;
    return (GameOrvex::TimeManager().Now() - state->LastPlayedTime()).TotalDays() >= DAYS_BETWEEN_CHALLENGES;
}

TimeSpan ClamChallengeManager::GetTimeUntilNextChallenge() {
    ClamChallengeState* state = State();
    if (!state) return {};
    const DateTime now = GameOrvex::TimeManager().Now();
    // Negative once the wait is over.
    const TimeSpan left = state->LastPlayedTime().AddDays(DAYS_BETWEEN_CHALLENGES) - now;
    // More than a full wait can be left only if the last played time lies in the future, for
    // example after the clock was set back. Without the reset the player could be kept waiting far
    // longer than intended.
    if (left > TimeSpan::FromDays(DAYS_BETWEEN_CHALLENGES)) {
        Logging::LogError("Clam Challenge : Next challenge time was too far into future, resetting time");
        state->SetLastPlayedTime(now);
    }
    return left;
}

bool ClamChallengeManager::CanPlayClamChallenges() const {
    // Looser than IsReadyForClamChallenges: neither the wait nor the clam's state matters here.
    return Game::Instance() && Game::Instance()->IsPlayerReadyForEvents() &&
           Game::Inventory()->GetNumOwnedMinigames() > 0;
}

void ClamChallengeManager::SetupClam() {
    if (IsLiveEventActive()) return;
    // The state moves on even when there is no aquarium or clam to tell. Nothing is saved here;
    // OnSecondUpdate does that after its own call.
    SetState(EventStateType::ANNOUNCED);
    const Ref<::Aquarium> aquarium = Game::Instance() ? Game::Aquarium() : nullptr;
    if (const Ref<AquariumClam> clam = aquarium ? aquarium->Clam() : nullptr) clam->EnableClamChallengeMission();
}

void ClamChallengeManager::SetUpClamOnboarding() {
    if (!Game::Instance()) return;
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    // Cleared first, so that calling this again does not register the same dialogue twice.
    onboarding.ClearChallengeTriggers();
    // The saved triggers go along with the registration, so onboarding knows which dialogues were
    // already recorded in an earlier session.
    const ClamChallengeState* state = State();
    for (size_t i = 0; i < dialogs.size(); ++i) {
        if (dialogs[i].dontAutoRegister) continue;
        const std::string& id = dialogs[i].dialog.id;
        // The dialogue is found again by index, so that a reloaded asset never leaves the condition dangling.
        onboarding.RegisterChallengeOnboardingPoint(
            id, {this, [this, i] { return i < dialogs.size() && dialogs[i].TriggerFunction(); }},
            state && state->HasRegisteredTrigger(id));
    }
}

void ClamChallengeManager::RegisterOnboardingTrigger(const std::string& id) {
    ClamChallengeState* state = State();
    // Triggers count for an active challenge alone, since the list is emptied when the challenge
    // ends. A start that is requested but not yet carried out counts as active too.
    if (!state || !HasActiveClamChallange()) return;
    state->RegisterTrigger(id);
    SaveState();
}

// --- The pick -------------------------------------------------------------------------------------------------------

std::string ClamChallengeManager::AddMinigameName(const std::string& itemId) {
    // These names must match both the minigame names of the quests, which PickClamChallenge
    // compares them with, and the names of the Minigames enum, which MinigameDisplayTerm looks up.
    // An unknown id gives an empty name.
    if (itemId == "decoSetMG0") return "Stack";
    if (itemId == "decoSetMG1") return "HackySack";
    if (itemId == "decoSetMG2") return "Memory";
    if (itemId == "decoSetMG3") return "FoodDrop";
    if (itemId == "decoSetMG4") return "KnifeBall";
    return "";
}

std::string ClamChallengeManager::PickMinigameToPlay() const {
    const Ref<InventoryPelluna> inventory = Game::Inventory();
    std::vector<std::string> names;
    for (const CatalogItemDefinition* item : inventory->GetCatalogItemsByClass(ItemClasses::ITEM_CLASS_AQUARIUM_DECO)) {
        if (ItemExtensions::HasFeature(item, "game") && inventory->IsMinigameItemOwned(item)) {
            // An owned game that AddMinigameName does not know adds an empty name. If that one is
            // drawn, PickClamChallenge finds no match and a later second draws again.
            names.push_back(AddMinigameName(item->ItemId));
        }
    }
    if (names.empty()) return "";
    // The index must stay below names.size(), so this relies on Random::Range leaving out its
    // upper bound.
    return names[static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())))];
}

int ClamChallengeManager::BaseScore(Minigames minigame) {
    switch (minigame) {
        case Minigames::Stack: return MINIGAME_STACK_BASE_SCORE;
        case Minigames::FoodDrop: return MINIGAME_FOODDROP_BASE_SCORE;
        case Minigames::HackySack: return MINIGAME_HACKAY_BASE_SCORE;
        case Minigames::KnifeBall: return MINIGAME_KNIFE_BASE_SCORE;
        case Minigames::Memory: return MINIGAME_MEMORY_BASE_SCORE;
    }
    // Reached just for a value that is none of the enumerators above. The switch has no default,
    // so a compiler can warn when a new minigame is left out.
    Logging::LogError("Error - Clam Challenge. This Minigame doesn't have a base score!");
    return BASE_SCORE;
}

int ClamChallengeManager::MaxScore(Minigames minigame) {
    switch (minigame) {
        case Minigames::Stack: return MINIGAME_STACK_MAX_SCORE;
        case Minigames::FoodDrop: return MINIGAME_FOODDROP_MAX_SCORE;
        case Minigames::HackySack: return MINIGAME_HACKAY_MAX_SCORE;
        case Minigames::KnifeBall: return MINIGAME_KNIFE_MAX_SCORE;
        case Minigames::Memory: return MINIGAME_MEMORY_MAX_SCORE;
    }
    return 100;
}

int ClamChallengeManager::PickMinigameScoreTarget(Minigames minigame, std::optional<int> roll) {
    // Best scores are stored by name, so the enum value is turned into its name first.
    const std::string name = EnumTable::Of<Minigames>().NameOf(static_cast<int64_t>(minigame));
    const int best = MinigameManager::GetBestScore(name);
    const int base = BaseScore(minigame);
    // A best score no higher than the base says too little to scale from, so the target is the
    // base itself and no roll is made.
    if (best <= base) {
        m_currentChallengeDifficulty = ChallengeDifficulty::BASE;
        Logging::LogAlways("ClamChallenge: No previous score set on chosen minigame, using base value");
        return base;
    }
    // The random number is drawn even when a roll is passed in, because value_or needs its
    // argument first. A fixed roll therefore still advances the random sequence.
    const int r = roll.value_or(Random::Range(0, 101));
    double value = 0;
    // The bands split 0 to 100 into near thirds. With a best of 25, a roll of 20 gives 18.75
    // rounded up to 19, a roll of 50 gives 22.5 cut to 22, and a roll of 80 gives 27.5 rounded up
    // to 28, which asks for a new best.
    if (r <= 32) {
        m_currentChallengeDifficulty = ChallengeDifficulty::EASY;
        Logging::LogAlways("ClamChallenge: Picking a medium score target");
        value = std::ceil(best * 0.75);
    } else if (r <= 66) {
        m_currentChallengeDifficulty = ChallengeDifficulty::MEDIUM;
        Logging::LogAlways("ClamChallenge: Picking a hard score target");
        value = std::trunc(best * 0.9);
    } else {
        m_currentChallengeDifficulty = ChallengeDifficulty::HARD;
        Logging::LogAlways("ClamChallenge: Picking an impossible score target");
        value = std::ceil(best * 1.1);
    }
    // Keeps a scaled target from becoming trivial: a best of 12 on an easy roll gives 9, which is
    // raised to 10. The base target above does not pass through here.
    if (value < 10) return 10;
    return std::min(static_cast<int>(value), MaxScore(minigame));
}

std::pair<std::string, int> ClamChallengeManager::PickMinigameCurrencyReward(ChallengeDifficulty difficulty) {
    switch (difficulty) {
        // A base target pays the same as an easy one. Medium pays more or less of the same
        // currency by its own constant, while hard switches to the currency that GetIntroText
        // words as premium.
        case ChallengeDifficulty::BASE:
        case ChallengeDifficulty::EASY: return {"ST", EASY_SHELL_AMOUNT};
        case ChallengeDifficulty::MEDIUM: return {"ST", MEDIUM_SHELL_AMOUNT};
        case ChallengeDifficulty::HARD: return {"GM", HARD_MOONSTONE_AMOUNT};
    }
    Logging::LogError("Error - Clam Challenge. This Difficulty doesn't have a curreny reward");
    return {"ST", EASY_SHELL_AMOUNT};
}

void ClamChallengeManager::PickClamChallenge() {
    ClamChallengeState* state = State();
    // A challenge already picked is not replaced; it has to be reset before a new one can be
    // drawn.
    if (!state || CurrentChallenge() || m_clamChallenges.empty()) return;
    const std::string minigame = PickMinigameToPlay();
    const auto match = std::ranges::find_if(m_clamChallenges, [&](const ClamChallenge& challenge) {
        return !minigame.empty() && challenge.quest.MinigameName() == minigame;
    });
    // The record is still untouched here, so the caller can tell a failed pick by
    // CurrentChallenge() being null.
    if (match == m_clamChallenges.end()) {
        Logging::LogError("ClamChallenge : Error, has failed to select a challenge properly, investigate this");
        return;
    }
    // This is a copy, so the target and reward written below go into the save and leave the
    // asset's entry as it was.
    state->currentChallenge = *match;
    Quest& quest = state->currentChallenge->quest;
    // Must come before the reward, because it also sets m_currentChallengeDifficulty, which the
    // reward is chosen by.
    quest.questTarget = PickMinigameScoreTarget(quest.minigameType);
    Logging::LogAlways("ClamChallenge: Quest Target Score is : {}", quest.questTarget);
    const auto [currency, amount] = PickMinigameCurrencyReward(m_currentChallengeDifficulty);
    quest.QuestRewardCurrencyType = currency;
    quest.QuestRewardCurrencyAmount = amount;
}

// --- The state machine ----------------------------------------------------------------------------------------------

void ClamChallengeManager::SetChallengeActive() {
    ClamChallengeState* state = State();
    if (!state) return;
    // The wait for the next challenge is counted from the start of this one, not from its end.
    state->SetLastPlayedTime(GameOrvex::TimeManager().Now());
    SaveState();
    // A request only: the challenge starts when UpdateChallengeState next finds that events may
    // move. HasActiveClamChallange already answers true in the meantime.
    m_targetState = EventStateType::ACTIVE;
}

void ClamChallengeManager::GivePrize() {
    ClamChallengeState* state = State();
    if (!state) return;
    // Saved with the record, so that a completion cut short by a restart can be picked up again in
    // UpdateChallengeState.
    state->prizeGiven = true;
    m_targetState = EventStateType::MINIGAME_CHALLENGE_COMPLETE;
    SaveState();
}

void ClamChallengeManager::PostMinigameScore(int score) {
    ClamChallengeState* state = State();
    // Keeps the best score of this challenge; an equal or lower one causes no save.
    if (!state || score <= state->minigameChallengeScore) return;
    state->minigameChallengeScore = score;
    SaveState();
}

void ClamChallengeManager::UpdateChallengeState() {
    ClamChallengeState* state = State();
    if (!state || !CanUpdateEvents()) return;
    // Both tests are needed, because reaching the target also counts as ended. What remains is a
    // challenge whose time ran out, and it closes here without the achievement.
    if (HasMinigameChallengeEnded() && !HasSuccessfullyCompletedChallenge()) {
        EndClamChallenge();
        return;
    }
    // After a restart m_targetState is back at the saved active state, and the request made by
    // GivePrize is lost. The saved prize flag and score bring it back.
    if (state->eventState == EventStateType::ACTIVE && state->prizeGiven && CurrentChallenge() &&
        state->minigameChallengeScore >= GetQuestTargetScore()) {
        m_targetState = EventStateType::MINIGAME_CHALLENGE_COMPLETE;
    }
    if (m_targetState != state->eventState) TriggerEventStateChange(m_targetState);
}

bool ClamChallengeManager::TriggerEventStateChange(EventStateType target) {
    ClamChallengeState* state = State();
    // The initialised state is set directly by OnSecondUpdate and cannot be requested here.
    // Without a challenge there is nothing to move on.
    if (!state || target == EventStateType::INITIALISED || !CurrentChallenge()) return false;
    state->eventState = target;
    if (target == EventStateType::MINIGAME_CHALLENGE_COMPLETE) {
        if (const Ref<AchievementManager> achievements = Game::Achievements()) {
            achievements->OnCustomUnlock(AchievementDefinition::ACHIEVEMENT_TYPE::CLAM_CHALLENGE_COMPLETE, 1);
        }
        // Replaces the state just set with the completed one, in both the record and the target,
        // so the achievement is not unlocked again on the next update.
        EndClamChallenge();
    } else if (target == EventStateType::ACTIVE) {
        StartClamChallenge();
    } else {
        SaveState();
    }
    return true;
}

void ClamChallengeManager::StartClamChallenge() {
    ClamChallengeState* state = State();
    Logging::LogIfDebug("Clam Challenge - {}", CurrentChallenge() ? CurrentChallenge()->id : std::string());
    TimeManager* clock = &GameOrvex::TimeManager();
    // Replaces the timing of an earlier challenge, which ResetForNewChallenge leaves in place. The
    // start is the current time in UTC.
    state->timing.emplace(clock, ExtensionsTime::ToJsMillis(clock->Now().ToUtc()), 0.0f, periodSeconds,
                          announcePeriodSeconds, cutoffSeconds, true);
    state->timing->UpdateEventTime();
    // Saved before the broadcast, so the start is on record by the time listeners react.
    SaveState();
    Broadcast("OnClamChallengeStarted");
    ShowIntroPrompt();
}

void ClamChallengeManager::ShowIntroPrompt() {
    // Sets the target as well, so a later UpdateChallengeState does not start the challenge a
    // second time.
    SetState(EventStateType::ACTIVE);
    if (const Ref<UI> ui = Game::Instance() ? Game::Ui() : nullptr) {
        DialogExtensions::ShowEventDialog(ui->DialogManager(), {}, UIDialogEvent::EventDialogType::STARTING, true);
    }
}

void ClamChallengeManager::EndClamChallenge() {
    ClamChallengeState* state = State();
    // State() must not be null here; the callers in this class have checked it, directly or
    // through CurrentChallenge().
    SetState(EventStateType::COMPLETED);
    // Sent before the reset, while listeners can still read the challenge, its score and the prize
    // flag. After the reset CurrentChallenge() is null.
    Broadcast("OnClamChallengeComplete");
    state->ResetForNewChallenge();
    SaveState();
    if (Game::Instance()) Game::Onboarding().ClearChallengeTriggers();
}

void ClamChallengeManager::ResetOnCloudRestore() {
    // Counts as a normal end, so the broadcast goes out and the onboarding triggers are cleared
    // too.
    if (HasActiveClamChallange()) EndClamChallenge();
}

// --- Queries --------------------------------------------------------------------------------------------------------

bool ClamChallengeManager::HasActiveClamChallange() const {
    const ClamChallengeState* state = State();
    // A requested start counts as active, which covers the time between SetChallengeActive and the
    // next state update.
    return CurrentChallenge() &&
           (state->eventState == EventStateType::ACTIVE || m_targetState == EventStateType::ACTIVE);
}

bool ClamChallengeManager::HasActiveClamChallange(const std::string& minigameId) const {
    // The ids are compared without regard to case, so "foodDrop" matches "FoodDrop".
    return HasActiveClamChallange() &&
           ExtensionsStringBuilder::CompareCaseInsensitive(CurrentChallenge()->quest.MinigameName(), minigameId);
}

bool ClamChallengeManager::HasMinigameChallengeEnded() const {
    const ClamChallengeState* state = State();
    // A challenge that is merely announced cannot have ended, whatever its score or timing says.
    if (!state || state->eventState != EventStateType::ACTIVE) return false;
    // Success ends the challenge before its time is up. To tell success from a timeout, ask
    // HasSuccessfullyCompletedChallenge as well.
    if (CurrentChallenge() && state->minigameChallengeScore >= GetQuestTargetScore()) return true;
    return state->timing && state->timing->IsAfterEnd(true);
}

bool ClamChallengeManager::HasSuccessfullyCompletedChallenge() const {
    const ClamChallengeState* state = State();
    // The clock plays no part: a target that was reached still counts after the time has run out.
    return state && state->eventState == EventStateType::ACTIVE && CurrentChallenge() &&
           state->minigameChallengeScore >= GetQuestTargetScore();
}

bool ClamChallengeManager::HasGivenPrize() const { return State() && State()->prizeGiven; }

bool ClamChallengeManager::IsClamChallengeAvailable() const {
    // True from the pick onwards, since a challenge that has not started has not ended either.
    return CurrentChallenge() && !HasMinigameChallengeEnded();
}

bool ClamChallengeManager::ShouldShowClamChat() const {
    // Reading the record below is covered by CurrentChallenge(), which is tested first.
    const ClamChallengeState* state = State();
    return CurrentChallenge() && IsReadyForClamChallenges() &&
           (state->eventState == EventStateType::INITIALISED || state->eventState == EventStateType::ANNOUNCED);
}

bool ClamChallengeManager::ShouldShowClamName() const {
    const ClamChallengeState* state = State();
    // Relies on the order of the enumerators: a state added to the enum after INITIALISED shows
    // the name unless it is excluded here.
    return IsClamChallengeAvailable() && IsReadyForClamChallenges() &&
           state->eventState > EventStateType::INITIALISED && state->eventState != EventStateType::COMPLETED;
}

int ClamChallengeManager::GetCurrentMinigameScore() const { return State() ? State()->minigameChallengeScore : 0; }

int ClamChallengeManager::GetQuestTargetScore() const {
    const ClamChallenge* challenge = CurrentChallenge();
    // Zero stands for no challenge. Any score would reach that target, so callers must test
    // CurrentChallenge() before they compare.
    return challenge ? challenge->quest.questTarget : 0;
}

const std::optional<LiveEventTimeState>& ClamChallengeManager::GetTimingState() const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::optional<LiveEventTimeState> none;
    return State() ? State()->timing : none;
}

std::string ClamChallengeManager::MinigameDisplayTerm(Minigames minigame) {
    // Searches AddMinigameName backwards: Memory is found at 2 and gives "ITEMS/DECOSETMG2". The
    // bound must grow along with the list there, or a new game gets an empty term.
    for (int i = 0; i < 5; ++i) {
        const std::string item = fmt::format("decoSetMG{}", i);
        if (AddMinigameName(item) == EnumTable::Of<Minigames>().NameOf(static_cast<int64_t>(minigame))) {
            return fmt::format("ITEMS/DECOSETMG{}", i);
        }
    }
    return "";
}

std::string ClamChallengeManager::GetIntroText() const {
    const ClamChallenge* challenge = CurrentChallenge();
    if (!challenge) return "";
    const Quest& quest = challenge->quest;
    const std::string currency =
        quest.QuestRewardCurrencyType == "GM" ? "GAME/PREMIUM_CURRENCY_LOWER" : "GAME/SOFT_CURRENCY_LOWER";
    // The insertions are passed by position, so the localised text must expect target, minigame,
    // amount and currency in this order.
    return StringTable::LocaliseWithInsertions(TERM_INTRO, quest.questTarget,
                                               StringTable::Localise(MinigameDisplayTerm(quest.minigameType)),
                                               quest.QuestRewardCurrencyAmount, StringTable::Localise(currency));
}

std::string ClamChallengeManager::GetTitleBeforeActive() const { return StringTable::Localise(TERM_TITLE); }

const ClamDialogManager::Dialog* ClamChallengeManager::GetClamChallengeLines() { return GetClamDialog(INTRO_DIALOG); }

const ClamDialogManager::Dialog* ClamChallengeManager::GetClamDialog(const std::string& triggerName) {
    // The entries are not const, because language support is set up on the one found before it is
    // handed out. The returned pointer leads into this list and is valid as long as the list is
    // not changed.
    for (ClamEventDialog& entry : dialogs) {
        if (entry.dialog.id != triggerName) continue;
        entry.SetUpLanguageSupport(nullptr);
        return &entry.dialog;
    }
    return nullptr;
}
