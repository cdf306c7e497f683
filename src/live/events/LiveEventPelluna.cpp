/*
 * Drives the event from announcement to payout and answers the rest of the game's questions about
 * it. ServerUpdate takes in a definition, GetTargetEventState works out the next state from the
 * clock, the game version and progress, and TriggerEventStateChange opens the matching prompt. The
 * state moves later, in the prompt's own callbacks, so m_promptOpen keeps UpdateEvent from asking
 * twice in the meantime. Progress, tokens and claimed offers live in the state container and last
 * only once SaveState has written them. CreateSaveState has to succeed before anything here reads
 * State().
 */
#include "live/events/LiveEventPelluna.h"

#include <algorithm>
#include <utility>

#include "aquarium/decorations/AquariumSkin.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/defines/OfferDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Utf.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/device/NativeUtils.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "framework/host/GameSettings.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/quality/OrientationChanger.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "level/generator/LevelEntityDefinition.h"
#include "level/generator/TemplatePickup.h"
#include "live/central/ZarnowCentralClient.h"
#include "live/events/EventCalendarResources.h"
#include "live/events/UIDialogEvent.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "platform/Platform.h"
#include "platform/storage/SaveHealth.h"
#include "ui/OrvexUI.h"
#include "ui/localisation/StringTable.h"

namespace {

using EventStateType = LiveEventState::EventStateType;
using Completion = LiveEventDefinition::CompletionBehaviour;
using DialogType = UIDialogEvent::EventDialogType;

const Color NO_EVENT_GREY{0.5f, 0.5f, 0.5f, 1};

bool ClamChallengeActive() {
    const Ref<Game> game = Game::Instance();
    const Ref<::ClamChallengeManager> challenge = game ? Game::ClamChallengeManager() : nullptr;
    return challenge && challenge->HasActiveClamChallange();
}

// Null until the UI exists. The announce, update and intro prompts then do nothing, so the same
// target comes up again on a later update, while the outro finishes without a dialog.
UIDialogManager* Dialogs() { return GameOrvex::OrvexUI() ? &GameOrvex::OrvexUI()->DialogManager() : nullptr; }

// Each step may be missing, so null covers no game, no state machine and no home state alike.
// Callers ask again each time and do not keep the result.
Ref<GameStateHome> Home() {
    const Ref<Game> game = Game::Instance();
    const Ref<GameStateMachine> states = game ? Game::State() : nullptr;
    return states ? states->StateHome() : nullptr;
}

}  // namespace

void LiveEventPelluna::Init() {
    LiveEventFeature::Init();
    FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnApplyCloudSaveData,
                                               {this, &LiveEventPelluna::OnApplyCloudSaveData});
}

// Dereferences the container without a test, so nothing that reads the state, HasCurrentEvent
// included, may run before CreateSaveState has returned true.
LiveEventState& LiveEventPelluna::State() { return m_saveStateContainer->State(); }

bool LiveEventPelluna::CreateSaveState() {
    m_saveStateContainer =
        StateSaveContainer<LiveEventStatePelluna>::CreateWithKey(LiveEventStatePelluna::SAVE_KEY, FeatureManager());
    if (!m_saveStateContainer) return false;
    m_saveStateContainer->LoadState();
    // A play of the event's machine cut short is given back, in the same write that clears its mark.
    if (const int tokens = std::exchange(StatePelluna().paidPlayTokens, 0); tokens > 0) {
        // The exchange has already zeroed the mark in memory, so the one save below holds both
        // changes: currency 10 with a mark of 3 is written as currency 13 and mark 0. A crash
        // before the write leaves the old pair on disk, and the refund is made at the next start.
        // currencyTotal stays as it is, because a refund is not a new collection.
        State().currency += tokens;
        m_saveStateContainer->SaveState();
        Logging::LogWarning("LiveEventPelluna: a prize play cut short is given back: {} tokens", tokens);
        Platform::Saves().Post(
            {.kind = SaveNotice::Kind::PLAY_REFUNDED, .subject = CurrencyCodes::EVENT, .amount = tokens});
    }
    return true;
}

std::unique_ptr<LiveEventAssets> LiveEventPelluna::CreateAssetHandler() {
    // Without an event there is nothing to build a handler for, so m_assets can be null and its
    // users test for it.
    if (!StatePelluna().currentEvent) return nullptr;
    return std::make_unique<LiveEventAssetsPelluna>(StatePelluna().currentEvent, State().eventState);
}

void LiveEventPelluna::PostInit() {
    // OnStateSet registers the clam dialogs of an event that becomes active. This covers one that
    // is already active when the feature starts. During a clam challenge the registration is left
    // out.
    if (!ClamChallengeActive() && IsEventActive()) RegisterClamDialogs();
    LiveEventFeature::PostInit();
}

void LiveEventPelluna::SaveState() {
    if (!m_saveStateContainer) return;
    // Triggers gathered while the event is not active, or its assets are not on the device, stay
    // queued in memory and join the state at the first save that finds it active. The queue is
    // emptied after the merge, so that the next save does not add them a second time.
    if (IsEventActive()) {
        for (const std::string& trigger : m_pendingPrizeTriggers) {
            Logging::LogIfDebug("LiveEventPelluna: Adding pending prize trigger to event state: " + trigger);
            StatePelluna().AddPrizeMachineTrigger(trigger);
        }
        m_pendingPrizeTriggers.clear();
    }
    m_saveStateContainer->SaveState();
}

// Server data.

bool LiveEventPelluna::ServerUpdate(const std::string& eventData, const std::string* /*eventNextData*/) {
    // Each way out returns true, whether the event is taken, refused, missed or unreadable, so the
    // result does not tell the caller if a new event was set. The definition is filled in on its
    // own and reaches the state only through SetNewEvent at the end, so a refused one leaves the
    // running event untouched.
    auto definition = std::make_shared<LiveEventDefinitionPelluna>();
    if (!Records::Overwrite(eventData, *definition)) return true;
    // The range test comes before the dates are put to use, since the validity test and the log
    // line below both work from the start and end derived from these numbers.
    if (!definition->AreTimesInRange()) {
        Logging::LogError(
            "LiveEventPelluna: the server's event '{}' is refused: its times are out of range (start {}, "
            "period {} s, cutoff {} s, announced {} s ahead, lasting {} s)",
            definition->id, definition->dateStart, definition->periodSeconds, definition->cutoffSeconds,
            definition->announcePeriodSeconds, definition->fixedDurationSeconds);
        return true;
    }
    if (!IsEventTimeValid(*definition)) {
        // This time is used for the log text alone. The decision that the event was missed has
        // already been made by IsEventTimeValid.
        const DateTime local = Clock() ? Clock()->Now() : WallClock::LocalNow();
        const std::string now = definition->useStandardTime
                                    ? fmt::format("statndard time is now: {}", local.ToUtc().ToString())
                                    : fmt::format("local time is now: {}", local.ToString());
        Logging::LogIfDebug("{}: Event missed {}, {} -> {} ({})", "LiveEventPelluna", definition->id,
                            definition->GetStartDate().ToString(), definition->GetEndDate().ToString(), now);
        return true;
    }
    // The same id is taken only with a higher override level, even if that event is completed:
    // against a current level of 2, another 2 is rejected and a 3 replaces it. A different id has
    // to wait until the current event is completed, whatever its level.
    if (const LiveEventDefinition* current = HasCurrentEvent() ? CurrentEvent() : nullptr) {
        const bool accepted =
            definition->id == current->id ? definition->overrideLevel > current->overrideLevel : State().IsCompleted();
        if (!accepted) {
            Logging::LogIfDebug("LiveEventPelluna: Event rejected " + definition->id);
            return true;
        }
    }
    // OnStateSet skips the prize set-up and the counting while an error is noted, so one left over
    // from the previous event would rob the new event of both.
    State().lastAssetError.clear();
    SetNewEvent(definition);
    return true;
}

void LiveEventPelluna::RequestServerUpdate() { GameOrvex::ZarnowCentral().ForceServerUpdate(); }

// The state machine.

void LiveEventPelluna::UpdateEvent(bool onStartup) {
    // CanUpdateEvents needs both calendar points through IsOnboarded. A player who already has an
    // active event but lacks one of them would be held back by it, so both are acknowledged here.
    if (IsEventActive() && !IsOnboarded()) {
        Game::Onboarding().AcknowledgePoint(ONBOARDING_CALENDAR, true);
        Game::Onboarding().AcknowledgePoint(ONBOARDING_CALENDAR_REMINDER, true);
    }
    // A prompt moves the state only when it closes; until then the step is not taken again.
    if (m_promptOpen) return;
    // Nor is a retry asked again while the last question waits in the queue.
    if (const UIDialogManager* dialogs = Dialogs(); dialogs && (dialogs->IsDialogUp() || dialogs->IsDialogsOnStack())) {
        return;
    }
    // The step is put off, not lost: the target is worked out afresh from the saved state and the
    // clock on a later call.
    if (ClamChallengeActive()) return;
    // IsEventRunning is asked rather than IsEventActive, because the latter also wants the assets
    // on the device, which is just what a bundle that cannot be read fails to give.
    // CanUpdateEvents keeps the farewell from appearing in landscape or before the player is ready
    // for events.
    if (IsEventRunning() && m_assets && m_assets->HasBadData() && CanUpdateEvents()) {
        // The running event's bundle did not read and could not be had again either: the event ends as at its
        // normal end, telling the player and turning the tokens left into shells, rather than closing untold with
        // the tokens neither kept nor paid.
        Logging::LogError("LiveEventPelluna: the bundle of the running event {} could not be had again; ending it",
                          CurrentEvent()->id);
        State().completeReason = LiveEventState::RESULT_BAD_DATA;
        m_assets->LoadStrings();  // the farewell's words come with the event, not with its bundle
        ShowOutroPrompt();
        return;
    }
    LiveEventFeature::UpdateEvent(onStartup);
}

// NONE as an answer means stay where you are, and TriggerEventStateChange ignores it. The order of
// the tests matters: a requested restart wins over everything, then the end of the event, and only
// then the rules of the present state.
EventStateType LiveEventPelluna::GetTargetEventState() {
    if (m_clearNextUpdate) return EventStateType::COMPLETED;
    const EventStateType state = State().eventState;
    // The end outranks the state's own rules, so an event announced to a player who returns after
    // it has finished goes straight to COMPLETED, without an intro. A closed event also reaches
    // COMPLETED this way.
    if (state != EventStateType::COMPLETED && IsAfterEnd()) return EventStateType::COMPLETED;
    const bool versionValid = IsGameVersionValidForEvent();
    switch (state) {
        case EventStateType::NONE:
            if (IsBeforeStart()) return IsAfterAnnounceTime() ? EventStateType::ANNOUNCED : EventStateType::NONE;
            // Before the clock can be trusted neither side of the start holds.
            if (!IsAfterStart()) return EventStateType::NONE;
            return versionValid ? EventStateType::ACTIVE : EventStateType::UPDATE_REQUIRED;
        case EventStateType::ANNOUNCED:
            if (!IsAfterStart()) return EventStateType::NONE;
            return versionValid ? EventStateType::ACTIVE : EventStateType::UPDATE_REQUIRED;
        // Stays put until the game is new enough. After the update the event goes active if its
        // start has passed, or falls back to ANNOUNCED if it has not.
        case EventStateType::UPDATE_REQUIRED:
            if (!versionValid) return EventStateType::NONE;
            return IsAfterStart() ? EventStateType::ACTIVE : EventStateType::ANNOUNCED;
        case EventStateType::ACTIVE:
            // The prize machine is asked first, so an event finished that way completes even when
            // a quest is still open.
            if (HasCompletePrizeMachine()) return EventStateType::COMPLETED;
            if (IsEventHiddenObject() && HasCompletedQuestCollectibles()) {
                // With the objects found but the prize not yet given, the answer is
                // HIDDEN_OBJECT_COMPLETE, for which TriggerEventStateChange has no step, so the
                // event stays active. Once GiveQuestPrize has recorded the prize, the next call
                // answers COMPLETED and the outro can follow.
                return HasGivenQuestPrize() ? EventStateType::COMPLETED : EventStateType::HIDDEN_OBJECT_COMPLETE;
            }
            return EventStateType::NONE;
        default: return EventStateType::NONE;
    }
}

// True means that a step was taken up, not that the state has changed: for the prompts the change
// waits for the player. False leaves everything as it was, except when the assets fail to load,
// which closes the event.
bool LiveEventPelluna::TriggerEventStateChange(EventStateType target) {
    if (target == EventStateType::NONE || !HasCurrentEvent()) return false;
    switch (target) {
        case EventStateType::ANNOUNCED: ShowAnnouncePrompt(); return true;
        case EventStateType::UPDATE_REQUIRED: ShowUpdatePrompt(); return true;
        case EventStateType::ACTIVE: {
            std::optional<std::string> error;
            // The assets are loaded before the intro is shown, and a set that is already loaded is
            // not loaded again. A null handler counts as no error, so the intro still opens.
            if (m_assets && m_assets->CurrentDownloadState() != LiveEventAssets::DownloadState::LOADED) {
                error = m_assets->LoadAssets();
            }
            if (error) {
                State().lastAssetError = *error;
                Logging::LogError("LiveEventPelluna: Failed to show intro prompt becasue assests failed to load. " +
                                  *error);
                // From CLOSED, GetTargetEventState offers nothing but COMPLETED, after the end or
                // for a restart, so the failed intro is not tried again at each update.
                SetNewState(EventStateType::CLOSED, REASON_ASSETS_DIDNT_LOAD);
                return false;
            }
            ShowIntroPrompt();
            return true;
        }
        case EventStateType::COMPLETED:
            // A restart completes the event, clears it and has the server called, without an
            // outro. The mark is lowered last, because GetTargetEventState answers COMPLETED for
            // as long as it is set.
            if (m_clearNextUpdate) {
                CompleteCurrentEvent(LiveEventState::RESTARTED_GAME);
                ClearEventForRetry(true);
                m_clearNextUpdate = false;
            } else if (State().eventState == EventStateType::ACTIVE) {
                ShowOutroPrompt();
            } else {
                // An event that was not active has no farewell to show, so it is completed
                // silently and with an empty reason.
                CompleteCurrentEvent("");
            }
            return true;
        default: return false;
    }
}

void LiveEventPelluna::OnStateSet(EventStateType state) {
    LiveEventFeature::OnStateSet(state);
    // With an asset error noted, going active leaves the prizes alone and adds nothing to the
    // statistic or the achievement. The error is therefore tested here and cleared only at the end
    // of the method. The clam dialogs are registered in either case.
    if (state == EventStateType::ACTIVE && State().lastAssetError.empty()) {
        StatePelluna().InitRandomPrizes(CurrentEventPelluna()->prizeMachine);
        GameOrvex::Stats().AdjustStat("liveEventsActive", 1, true);
        if (Game::Instance() && Game::Achievements()) {
            Game::Achievements()->OnCustomUnlock(AchievementManager::ACHIEVEMENT_TYPE::LIVE_EVENT_EVENT_ACTIVE, 1);
        }
        PopulatePrizes(true);
    }
    if (state == EventStateType::ACTIVE) RegisterClamDialogs();
    State().lastAssetError.clear();
}

// Prompts.

void LiveEventPelluna::ShowAnnouncePrompt() {
    // The first callback moves the state whatever the player answers, and PromptClosed then lets
    // UpdateEvent go on. Without a dialog manager neither the state nor m_promptOpen changes, so
    // the prompt is tried again later.
    if (UIDialogManager* dialogs = Dialogs()) {
        DialogExtensions::ShowEventDialog(*dialogs,
                                          {this, [this](DialogResult) { SetNewState(EventStateType::ANNOUNCED, ""); }},
                                          DialogType::ANNOUNCED, false, PromptClosed());
        m_promptOpen = true;
    }
}

void LiveEventPelluna::ShowUpdatePrompt() {
    if (UIDialogManager* dialogs = Dialogs()) {
        // Either answer moves the state to UPDATE_REQUIRED, and OK also opens the store. Having
        // that state set is what stops the prompt from returning at each update, as
        // GetTargetEventState then waits for a valid version.
        DialogExtensions::ShowEventDialog(*dialogs,
                                          {this,
                                           [this](DialogResult result) {
                                               if (result == DialogResult::OK) {
                                                   NativeUtils::LinkToStore(&GameOrvex::GameSettings());
                                               }
                                               SetNewState(EventStateType::UPDATE_REQUIRED, "");
                                           }},
                                          DialogType::UPDATE, false, PromptClosed());
        m_promptOpen = true;
    }
}

void LiveEventPelluna::ShowIntroPrompt() {
    if (UIDialogManager* dialogs = Dialogs()) {
        // There is no way to decline: any result makes the event live. The assets should be loaded
        // by then, which TriggerEventStateChange sees to before calling this.
        DialogExtensions::ShowEventDialog(*dialogs, {this, [this](DialogResult) { SetCurrentEventLive(); }},
                                          DialogType::STARTING, false, PromptClosed());
        m_promptOpen = true;
    }
}

Action<Ref<UIDialogBasic>> LiveEventPelluna::PromptClosed() {
    return {this, [this](Ref<UIDialogBasic>) { m_promptOpen = false; }};
}

void LiveEventPelluna::ShowOutroPrompt() {
    // The count is taken before completion and carried into the close callback, so the payout does
    // not depend on what completing the event leaves in the state.
    const int tokens = GetCurrency();
    UIDialogManager* dialogs = Dialogs();
    if (!dialogs) return FinishOutro(tokens);
    DialogExtensions::ShowEventDialog(*dialogs, {}, DialogType::FINISHING, false,
                                      {this, [this, tokens](Ref<UIDialogBasic>) {
                                           m_promptOpen = false;
                                           FinishOutro(tokens);
                                       }});
    m_promptOpen = true;
    // At this point the event is still active and still holds its tokens, since completion waits
    // for the dialog to close. A game that quits with the farewell on screen therefore finds the
    // event unfinished at the next start and can show it again.
    GameOrvex::InstanceOrvex()->SaveGame(true);
}

// Completion comes first, so that the save made by PayLeftoverTokens holds the finished event
// together with the shells. OnComplete pays for server cancellations alone, which keeps a normal
// end from being paid twice.
void LiveEventPelluna::FinishOutro(int tokens) {
    CompleteCurrentEvent(LiveEventState::RESULT_NORMAL);
    PayLeftoverTokens(tokens);
}

void LiveEventPelluna::OnComplete() {
    // An event that the server calls off has no outro, but its tokens still become shells.
    const bool cancelled = State().completeReason == LiveEventState::RESULT_SERVER_CANCEL;
    // Both the reason and the tokens are read before the base completes the event, so the payment
    // rests on the values from before it.
    const int tokens = GetCurrency();
    LiveEventFeature::OnComplete();
    if (cancelled) PayLeftoverTokens(tokens);
}

void LiveEventPelluna::PayLeftoverTokens(int tokens) {
    if (tokens <= 0 || !Game::Instance()) return;
    // One token is worth one shell, and the shells land in the same flush that forgets the tokens.
    Game::Inventory()->CoinsWon(tokens);
    GameOrvex::InstanceOrvex()->SaveGame(true);
    // The home screen is looked up when the second has passed, not now, because the player may
    // have left it or it may not be there yet. The shells are already saved, so a missing screen
    // costs only the refresh of the display.
    Tween::DelayedCall(nullptr, 1.0f, {this, [] {
                                           const Ref<GameStateHome> home = Home();
                                           if (home && home->UiHome()) home->UiHome()->UpdateCurrency("ST");
                                       }});
}

namespace {

void DebugPrompt(LiveEventPelluna& events, void (LiveEventPelluna::*show)()) {
    if (!events.HasCurrentEvent()) return Logging::LogIfDebug("Live Events - No event active in event manager");
    (events.*show)();
}

}  // namespace

// These open the real prompts with their real callbacks, so closing one moves the saved event's
// state. Unlike TriggerEventStateChange, they neither check the target state nor load the assets
// first.
void LiveEventPelluna::DebugShowIntroPrompt() { DebugPrompt(*this, &LiveEventPelluna::ShowIntroPrompt); }
void LiveEventPelluna::DebugShowAnnouncePrompt() { DebugPrompt(*this, &LiveEventPelluna::ShowAnnouncePrompt); }
void LiveEventPelluna::DebugShowUpdatePrompt() { DebugPrompt(*this, &LiveEventPelluna::ShowUpdatePrompt); }

// The dialogs opened here only inform: they carry no state change and do not touch m_promptOpen,
// unlike the prompts above. A missing dialog manager, or any state without its own branch, falls
// through to the calendar.
void LiveEventPelluna::TriggerOnButtonPress() {
    UIDialogManager* dialogs = Dialogs();
    const EventStateType state = HasCurrentEvent() ? State().eventState : EventStateType::NONE;
    if (state == EventStateType::ACTIVE) {
        if (const Ref<GameStateHome> home = Home()) home->ShowEventPanel();
    } else if (state == EventStateType::UPDATE_REQUIRED && dialogs) {
        DialogExtensions::ShowEventDialog(*dialogs,
                                          {this,
                                           [](DialogResult result) {
                                               if (result == DialogResult::OK) {
                                                   NativeUtils::OpenUrl(GameOrvex::GameSettings().GameLink());
                                               }
                                           }},
                                          DialogType::UPDATE, false);
    } else if (state == EventStateType::ANNOUNCED && dialogs) {
        DialogExtensions::ShowEventDialog(*dialogs, {}, DialogType::ANNOUNCED, false);
    } else if (const Ref<GameStateHome> home = Home(); home && home->UiHome()) {
        home->UiHome()->OnClickedEventCalendar();
    }
}

// Readiness.

bool LiveEventPelluna::IsOnboarded() const {
    return Game::Instance() && Game::Onboarding().HasTriggered(ONBOARDING_CALENDAR) &&
           Game::Onboarding().HasTriggered(ONBOARDING_CALENDAR_REMINDER);
}

bool LiveEventPelluna::IsPlayerReadyForEventsTutorial() {
    // The comparison is strict: owning exactly FISH_FOR_EVENTS is not yet enough, one more is
    // needed.
    return Game::Instance() && Game::Inventory()->GetNumOwnedPelluna() > FISH_FOR_EVENTS;
}

bool LiveEventPelluna::IsPlayerReadyForEvents() { return IsPlayerReadyForEventsTutorial() && IsOnboarded(); }

bool LiveEventPelluna::CanUpdateEvents() {
    // Readiness is tested first because it also establishes that the game exists, which the
    // orientation query relies on.
    return IsPlayerReadyForEvents() && !Game::Orientation().IsInLandscapeMode();
}

void LiveEventPelluna::ReleaseAssets() {
    LiveEventFeature::ReleaseAssets();
    // The clam dialogs belong to the event whose assets are going, so their onboarding triggers
    // are removed with them.
    if (Game::Instance()) Game::Onboarding().ClearEventTriggers();
}

std::string LiveEventPelluna::SupportGetEventState() { return Records::ToJson(StatePelluna()); }

// Notifications.

std::optional<NotificationFeature::NotificationInfo> LiveEventPelluna::SetEventStartNotification() {
    // Only an announced event has a start to wait for, and the notification is timed to fire at
    // that start.
    if (!HasCurrentEvent() || State().eventState != EventStateType::ANNOUNCED) return std::nullopt;
    return NotificationFeature::NotificationInfo(
        StringTable::LocaliseWithInsertions("GAME/EVENT_NOTIFICATION_BODY", GetTitleBeforeActive()),
        Utf::ToUpper(StringTable::Localise(EVENT_NOTIFICATION_TITLE)), GetTimeTillStart());
}

std::optional<NotificationFeature::NotificationInfo> LiveEventPelluna::SetEventEndNotification() {
    const TimeSpan left = GetTimeTillEventEnds();
    if (!IsEventActive() || left.TotalHours() < MIN_TIME_TILL_END) return std::nullopt;
    const std::string& rare = StatePelluna().rarePrize;
    const CatalogItemDefinition* item = Game::Instance() ? Game::Inventory()->GetCatalogItemById(rare) : nullptr;
    // The reminder is about the rare prize, so there is none when the prize is not in the
    // catalogue or the player already has it.
    if (!item || Game::Inventory()->IsUnlocked(rare)) return std::nullopt;
    // Two hours before the end, or in a quarter of an hour when it is nearer than that.
    const TimeSpan fireIn = left.TotalHours() < MAX_TIME_TILL_END ? TimeSpan::FromHours(MIN_TIME_TILL_NOTIFICATION)
                                                                  : left - TimeSpan::FromHours(MAX_TIME_TILL_END);
    // With ten hours left, fireIn is eight hours, which puts the notification two hours before the
    // end.
    return NotificationFeature::NotificationInfo(
        StringTable::LocaliseWithInsertions("GAME/EVENT_NOTIFICATION_END_BODY", GetTitleBeforeActive(),
                                            StringTable::Localise(item->DisplayName)),
        Utf::ToUpper(StringTable::Localise(EVENT_NOTIFICATION_TITLE)), fireIn);
}

// Event currency.

bool LiveEventPelluna::CurrencyCollect(int amount) {
    // Tokens are refused, not queued, when no event is active. On success both counters rise
    // together: 5 held and 20 in total become 8 and 23 after collecting 3. Nothing is written
    // here, so the gain is lost unless a save follows.
    if (!IsEventActive()) return false;
    State().currency += amount;
    State().currencyTotal += amount;
    return true;
}

Ref<Sprite> LiveEventPelluna::GetCurrencyIcon() const {
    // The first collectible stands for the currency. Each link from the list to the sprite may be
    // absent, and any gap gives null.
    std::vector<LiveEventAssetsPelluna::Collectible>* collectibles = GetCollectibles();
    if (!collectibles || collectibles->empty() || !collectibles->front().m_ent) return nullptr;
    const Ref<TemplatePickup> pickup = collectibles->front().m_ent->Entity().As<TemplatePickup>();
    if (!pickup || !pickup->SpriteRenderer()) return nullptr;
    return pickup->SpriteRenderer()->Sprite();
}

// The prize machine's end.

bool LiveEventPelluna::HasCompletePrizeMachine() {
    const LiveEventDefinitionPelluna* event = CurrentEventPelluna();
    if (!event) return false;
    // Winning prizes ends the event only when its definition says so and the prizes in question
    // are fixed. An empty rarePrize stands for a rare prize already won, so without the test for a
    // fixed one, an event that never had one would end at once.
    if (event->completion == Completion::END_ON_WON_MAINS) {
        return event->HasFixedMainPrizes() && StatePelluna().HasWonAllMainPrizes();
    }
    if (event->completion == Completion::END_ON_WON_RARE) {
        return event->HasFixedRarePrize() && StatePelluna().rarePrize.empty();
    }
    return false;
}

// Quests and hidden objects.

bool LiveEventPelluna::IsEventQuest() {
    // IsEventActive goes first because it vouches for a current event, which the dereference after
    // it needs.
    return IsEventActive() && CurrentEventPelluna()->quest.questTypeEnum != LiveEventDefinitionPelluna::QuestType::NONE;
}

bool LiveEventPelluna::IsEventHiddenObject() {
    return IsEventActive() &&
           CurrentEventPelluna()->quest.questTypeEnum == LiveEventDefinitionPelluna::QuestType::HIDDEN_OBJECT;
}

bool LiveEventPelluna::HasHiddenObjects() const {
    return CurrentEventPelluna() && CurrentEventPelluna()->HasHiddenObjects();
}

bool LiveEventPelluna::RequiresUICollectible(const std::string& id) {
    return IsEventActive() && !State().IsCompleted() && CurrentEventPelluna()->RequiresUnique(id) &&
           !StatePelluna().HasUniqueCollectable(id);
}

void LiveEventPelluna::AddUniqueCollectible(const std::string& id) {
    // An item that the event does not want, or that was found before, is ignored, so calling this
    // twice records it once. A new one is saved immediately.
    if (!RequiresUICollectible(id)) return;
    StatePelluna().AddUniqueCollectable(id);
    SaveState();
}

int LiveEventPelluna::GetQuestTarget() const {
    return CurrentEventPelluna() ? CurrentEventPelluna()->GetTotalQuestCollectables() : 0;
}

bool LiveEventPelluna::HasCompletedQuestCollectibles() {
    const LiveEventDefinitionPelluna* event = CurrentEventPelluna();
    // Counts only for events that end by finding objects. With a questTarget of 10, nine found is
    // not enough, while ten or more is.
    return event && event->completion == Completion::HIDDEN_OBJECTS_FOUND &&
           GetQuestHiddenObjectNumberFound() >= event->quest.questTarget;
}

void LiveEventPelluna::GiveQuestPrize() {
    // This only records that the prize was given; handing it out is up to the caller. The saved
    // flag is what lets the finished hunt complete instead of waiting for its prize.
    StatePelluna().questPrizeGiven = true;
    SaveState();
}

std::string LiveEventPelluna::GetQuestCollectibleSpriteName() const {
    const LiveEventDefinitionPelluna* event = CurrentEventPelluna();
    if (!event || event->quest.questTypeEnum == LiveEventDefinitionPelluna::QuestType::NONE) return "";
    const LiveEventDefinitionPelluna::Quest& quest = event->quest;
    if (quest.singleImageOnly && !quest.collectibleIcon.empty()) {
        std::string name = quest.collectibleIcon;
        // Cuts at the last dot, so an icon called star.blue.png becomes Stickers/star.blue, and a
        // name without a dot is kept whole.
        if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
        return "Stickers/" + name;
    }
    // The upper bound is never drawn.
    return "Stickers/" + std::string(m_stickerName) +
           std::to_string(Random::Range(m_minStickerNumber, m_maxStickerNumber));
}

Ref<Sprite> LiveEventPelluna::GetQuestCollectibleSprite() const {
    const std::string name = GetQuestCollectibleSpriteName();
    // The name may be drawn at random, so two calls can give different sprites. A caller that
    // needs one picture throughout has to keep the result.
    return name.empty() ? nullptr : Resources::Load<Sprite>(name);
}

void LiveEventPelluna::RegisterClamDialogs() {
    if (!Game::Instance()) return;
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    // Cleared before the event is looked up, so that registering again does not double the points
    // and a missing event leaves none of the old ones behind.
    onboarding.ClearEventTriggers();
    LiveEventDefinitionPelluna* event = CurrentEventPelluna();
    if (!event) return;
    const std::vector<ClamEventDialog>& dialogs = event->clam.dialogs;
    for (size_t i = 0; i < dialogs.size(); ++i) {
        // Skipped entries still count in the index, so i keeps its place in the full list that the
        // test looks up later.
        if (dialogs[i].dontAutoRegister) continue;
        // Found again by index through the current event, so that a replaced event never leaves a test dangling.
        onboarding.RegisterEventOnboardingPoint(dialogs[i].dialog.id,
                                                {this,
                                                 [this, i] {
                                                     const LiveEventDefinitionPelluna* current = CurrentEventPelluna();
                                                     return current && i < current->clam.dialogs.size() &&
                                                            current->clam.dialogs[i].TriggerFunction();
                                                 }},
                                                StatePelluna().HasRegisteredTrigger(dialogs[i].dialog.id));
    }
}

const ClamDialogManager::Dialog* LiveEventPelluna::GetClamDialog(const std::string& triggerName) {
    LiveEventDefinitionPelluna* event = CurrentEventPelluna();
    if (!event) return nullptr;
    for (ClamEventDialog& entry : event->clam.dialogs) {
        if (entry.dialog.id != triggerName) continue;
        // The texts are hooked up on each request, just before the dialog is handed out, with null
        // when the event has no string table. The returned pointer leads into the current event's
        // own list, so it must not be kept beyond that event.
        entry.SetUpLanguageSupport(event->stringTable ? &*event->stringTable : nullptr);
        return &entry.dialog;
    }
    return nullptr;
}

const ClamDialogManager::DialogRandom* LiveEventPelluna::GetClamRandomDialog() const {
    const LiveEventDefinitionPelluna* event = CurrentEventPelluna();
    if (!event || event->clam.randomDialogs.empty()) return nullptr;
    const std::vector<ClamDialogManager::DialogRandom>& dialogs = event->clam.randomDialogs;
    // The empty list has been ruled out above, since there would be no valid index to draw. For
    // three dialogs the draw gives 0, 1 or 2.
    const ClamDialogManager::DialogRandom& picked = dialogs[static_cast<size_t>(Random::Range(0, std::ssize(dialogs)))];
    if (event->stringTable) {
        const std::string language = StringTable::GetLanguageCode();
        for (const ClamDialogManager::DialogLine& line : picked.lines) {
            // One untranslated line rejects the whole dialog, and no other is drawn in its place,
            // so null can come back even when another dialog would have been complete. Events
            // without their own string table skip this test.
            if (!event->stringTable->HasTranslation(line.line, language)) return nullptr;
        }
    }
    return &picked;
}

void LiveEventPelluna::RegisterOnboardingTrigger(const std::string& id) {
    if (!IsEventActive()) return;
    // The saved id is read back by RegisterClamDialogs, which passes it on when the dialog is
    // registered again, as after a restart.
    StatePelluna().RegisterTrigger(id);
    SaveState();
}

// Typed access and theme.

LiveEventDefinitionPelluna* LiveEventPelluna::CurrentEventPelluna() const {
    // Null both for no event and for one of another type, which is why the getters below test the
    // result. The state owns the event, so the pointer should be fetched anew and not stored.
    return HasCurrentEvent() ? dynamic_cast<LiveEventDefinitionPelluna*>(CurrentEvent()) : nullptr;
}

LiveEventAssetsPelluna* LiveEventPelluna::AssestsPelluna() const {
    // Casting a null pointer gives null, so the getters below return null, and do not fail, while
    // there is no asset handler.
    return dynamic_cast<LiveEventAssetsPelluna*>(m_assets.get());
}

Ref<Sprite> LiveEventPelluna::GetEmblem() const { return AssestsPelluna() ? AssestsPelluna()->GetEmblem() : nullptr; }
Ref<AquariumSkin> LiveEventPelluna::GetSkin() const { return AssestsPelluna() ? AssestsPelluna()->GetSkin() : nullptr; }
Ref<SceneObject> LiveEventPelluna::GetSetPiece() const {
    return AssestsPelluna() ? AssestsPelluna()->GetSetPiece() : nullptr;
}
Ref<SceneObject> LiveEventPelluna::GetClamAccessory() const {
    return AssestsPelluna() ? AssestsPelluna()->GetClamAccessory() : nullptr;
}
Ref<SceneObject> LiveEventPelluna::GetCamParticle() const {
    return AssestsPelluna() ? AssestsPelluna()->GetCamParticle() : nullptr;
}
std::vector<LiveEventAssetsPelluna::Collectible>* LiveEventPelluna::GetCollectibles() const {
    // Points at the handler's own list, not at a copy, so it should not be held once the assets
    // are released.
    return AssestsPelluna() ? AssestsPelluna()->GetCollectibles() : nullptr;
}

namespace {

// Takes the colour as a pointer to member, so that the getters share one fallback for a missing
// event.
Color ColourOf(const LiveEventDefinitionPelluna* event, Color LiveEventDefinitionPelluna::* colour) {
    return event ? event->*colour : NO_EVENT_GREY;
}

}  // namespace

Color LiveEventPelluna::GetBackingColor() const {
    // The backing and the button take the event's colours only while it is active. The text,
    // title, recess and pattern colours below come from the current event in any state, so an
    // announced event has a grey button but its own title colour.
    return IsEventActive() ? ColourOf(CurrentEventPelluna(), &LiveEventDefinitionPelluna::backingColor) : NO_EVENT_GREY;
}
Color LiveEventPelluna::GetButtonColor() const {
    return IsEventActive() ? ColourOf(CurrentEventPelluna(), &LiveEventDefinitionPelluna::buttonColor) : NO_EVENT_GREY;
}
Color LiveEventPelluna::GetButtonTextColor() const {
    return ColourOf(CurrentEventPelluna(), &LiveEventDefinitionPelluna::buttonTextColor);
}
Color LiveEventPelluna::GetRecessColor() const {
    return ColourOf(CurrentEventPelluna(), &LiveEventDefinitionPelluna::recessColor);
}
Color LiveEventPelluna::GetTextColor() const {
    return ColourOf(CurrentEventPelluna(), &LiveEventDefinitionPelluna::textColor);
}
Color LiveEventPelluna::GetTitleColor() const {
    return ColourOf(CurrentEventPelluna(), &LiveEventDefinitionPelluna::titleColor);
}
Color LiveEventPelluna::GetPatternColor() const {
    return ColourOf(CurrentEventPelluna(), &LiveEventDefinitionPelluna::patternColor);
}
Color LiveEventPelluna::GetWormholeColour() const {
    return CurrentEventPelluna() ? CurrentEventPelluna()->GetWormholeColour() : Color{1, 1, 1, 1};
}
Color LiveEventPelluna::GetWormholeFrameColour() const {
    return CurrentEventPelluna() ? CurrentEventPelluna()->GetWormholeFrameColour() : Color{1, 1, 1, 1};
}

std::string LiveEventPelluna::GetTitleBeforeActive() const {
    return CurrentEventPelluna() ? CurrentEventPelluna()->GetTitleBeforeActive() : "";
}

// Store offers.

bool LiveEventPelluna::IsSpecialOfferAvailable(LiveEventDefinitionPelluna::SpecialOfferType offerType) {
    if (!IsEventActive() || !CurrentEventPelluna()->storeOffers.HasSpecialOffer(offerType)) return false;
    // The claim is looked up under the same key for every offer type, so once ClaimStoreOffer has
    // recorded it, none of them is available for the rest of the event.
    return !StatePelluna().HasClaimedOffer(TAILORED_GEM_OFFER);
}

bool LiveEventPelluna::ClaimStoreOffer(const std::string& itemId) {
    // An item that is not a tailored gem offer changes nothing and gives false. For one that is,
    // the claim is saved at once, so a restart does not bring the offer back.
    if (!OfferDefines::IsTailoredGemOfferItem(itemId)) return false;
    StatePelluna().RegisterOfferClaimed(TAILORED_GEM_OFFER);
    SaveState();
    return true;
}

// Calendar.

void LiveEventPelluna::OnCalandarUpdatedInternal(const LiveEventCalendarData& calendar) {
    LiveEventFeature::OnCalandarUpdatedInternal(calendar);
    // Offline there is nothing to fetch ahead; the calendar screen asks for its art when it opens.
    if (!GameOrvex::IsOnline()) return;
    for (const LiveEventCalendarData::CalendarEvent& entry : calendar.GetEventCalendar()) {
        const EventCalendarResources resources = entry.GetResourceData<EventCalendarResources>();
        // Each entry names up to two images, and an empty name means that it has none of that
        // kind. An entry with feature art but no banner tile thus asks for a single image.
        for (const std::string& image : {resources.featureArt, resources.bannerTile}) {
            if (!image.empty()) {
                GameOrvex::ZarnowCentral().PrecacheRemoteImage(image, EventCalendarResources::CALENDAR_ASSET_BUCKET);
            }
        }
    }
}
