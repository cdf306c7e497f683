/*
 * Runs one live event at a time: it takes a definition, fetches and loads its bundle, moves it
 * through its states and tells the rest of the game when it starts and ends. Progress lives in the
 * saved State(), while m_assets and m_timeManager exist only for the session. LoadSettings has to
 * succeed first, as nearly everything else reads that state; Init then registers the listeners,
 * and OnGameLoaded picks up the saved event. After that, UpdateEvent drives downloads and state
 * changes, most of which pass through SetNewState. Calendar data arrives separately and does not
 * touch the current event.
 */
#include "live/events/LiveEventFeature.h"

#include "engine/render/Sprite.h"
#include "engine/text/Localisation.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "framework/host/SharedFeatureKeys.h"
#include "framework/io/files/AssetBundleFileHandler.h"
#include "framework/io/files/FileManager.h"
#include "framework/player/TimeManager.h"
#include "framework/save/IGameSave.h"
#include "live/events/LiveEventDefinition.h"
#include "ui/OrvexUI.h"
#include "ui/dialogs/UIDialogManager.h"

namespace {

using EventStateType = LiveEventState::EventStateType;
using DownloadState = LiveEventAssets::DownloadState;

}  // namespace

LiveEventFeature::~LiveEventFeature() {
    FeatureManager().StopListeningForGameFeatureEvent(GameFeatureEventTypes::Notifications::OnNotificationsReady,
                                                      {this, &LiveEventFeature::OnNotificationsReady});
    // Localisation still holds the calendar's source, so it is taken out here; otherwise its
    // strings would outlive the feature.
    if (m_calendarLanguageSource) Localisation::RemoveSource(m_calendarLanguageSource);
}

bool LiveEventFeature::LoadSettings() {
    // The clock comes first because a restored timing depends on it, and the save state second
    // because State() is used right below. If either is missing, loading stops before anything is
    // changed.
    if (!FeatureManager().GetRequiredSharedProperty(SharedFeatureKeys::TIME_MANAGER, m_timeManager)) return false;
    if (!CreateSaveState()) return false;
    LiveEventState& state = State();
    state.ValidateEvent();
    ApplyCalanderStrings();
    if (state.timing) {
        // The timing needs its time manager before it can work out the offset, so these two calls
        // keep this order.
        state.timing->Init(m_timeManager);
        state.timing->CalculateOffsetHours();
    }
    // Created only when absent, so a retry count from an earlier session goes on counting. The
    // retry dialogue later uses it without a test of its own.
    if (!state.retryData) state.retryData.emplace();
    return true;
}

void LiveEventFeature::Init() {
    // Registered under the name that the download check and the deletion of bundles use, so it has
    // to be in place before either runs.
    GameOrvex::FileManager().RegisterFileStore(EVENT_BUNDLE_FILE_STORE, std::make_shared<AssetBundleFileHandler>(),
                                               FileStoreType::Persistent);
    FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::Notifications::OnNotificationsReady,
                                               {this, &LiveEventFeature::OnNotificationsReady});
    // One-shot, because loading the saved event a second time would replace its asset handler.
    FeatureManager().ListenForEventOneShot(GameFeatureEventTypes::OnGameLoaded,
                                           {this, &LiveEventFeature::OnGameLoaded});
    FeatureManager().ListenForGameFeatureEvent(
        GameFeatureEventTypes::LiveEvents::OnLiveEventCalendarUpdated,
        {this, [this](const StringEventArgs& args) { OnCalendarUpdated(args.value); }});
}

void LiveEventFeature::OnNotificationsReady() {
    NotificationFeature* notifications = GameOrvex::GetFeature<NotificationFeature>();
    // Without a notification feature the event runs on, just with no reminders.
    if (!notifications) return;
    using Notification = std::optional<NotificationFeature::NotificationInfo>;
    // The callbacks look for the event when they are called, not now, so an event set long after
    // this registration is covered and a removed one yields no notification.
    notifications->RegisterNotification(
        NotificationIds::NOTIFY_ID_EVENT_START, NOTIFICATION_PRIORITY,
        {this, [this]() -> Notification { return HasCurrentEvent() ? SetEventStartNotification() : std::nullopt; }});
    notifications->RegisterNotification(
        NotificationIds::NOTIFY_ID_EVENT_ENDING, NOTIFICATION_PRIORITY,
        {this, [this]() -> Notification { return HasCurrentEvent() ? SetEventEndNotification() : std::nullopt; }});
}

void LiveEventFeature::OnGameLoaded() {
    // States are compared by their order in the enum, here and in UpdateEvent, so reordering them
    // changes behaviour. An event past COMPLETED is not loaded again.
    if (HasCurrentEvent() && State().eventState <= EventStateType::COMPLETED) {
        LoadCurrentEvent();
        // Checked after loading, so even an event missed while the game was closed has its handler
        // when the state change is announced to OnStateSet.
        if (State().HasMissedEvent()) SetNewState(EventStateType::CLOSED, LiveEventState::RESULT_SKIPPED_ON_INIT);
    }
    PostInit();
}

void LiveEventFeature::PostInit() {
    if (IsEventActive() && m_assets) m_assets->InitSound();
}

// Queries.

bool LiveEventFeature::IsEventActive() const {
    // The saved state alone does not decide: an event marked ACTIVE whose bundle file is gone from
    // the store counts as inactive until the file is back.
    return HasCurrentEvent() && State().eventState == EventStateType::ACTIVE && CurrentEvent()->AreAssetsDownloaded();
}

bool LiveEventFeature::AreAssetsReady() const {
    return m_assets && m_assets->CurrentDownloadState() == DownloadState::LOADED;
}

// The time between the bundle's file being stored and its contents being loaded. While the file
// itself is missing this is false, because the event is not active then.
bool LiveEventFeature::IsWaitingForAssets() const { return IsEventActive() && !AreAssetsReady(); }

bool LiveEventFeature::HasValidTiming() const { return ValidTiming() != nullptr; }

// The one gate for the four start and end queries: both the saved timing and the time manager must
// have a synced clock. The pointer leads into the save state, so it must not be kept across a
// change of timing.
const LiveEventTimeState* LiveEventFeature::ValidTiming() const {
    const std::optional<LiveEventTimeState>& timing = State().timing;
    if (!timing || !timing->HasSyncedTime() || !m_timeManager || !m_timeManager->HasSyncedTime()) return nullptr;
    return &*timing;
}

bool LiveEventFeature::IsBeforeStart() const {
    const LiveEventTimeState* timing = ValidTiming();
    return timing && timing->IsBeforeStart();
}

bool LiveEventFeature::IsAfterStart() const {
    const LiveEventTimeState* timing = ValidTiming();
    // Not the plain opposite of IsBeforeStart: without valid timing both are false, so a caller
    // cannot conclude one from the other. The same holds for IsBeforeEnd and IsAfterEnd.
    return timing && !timing->IsBeforeStart();
}

bool LiveEventFeature::IsBeforeEnd() const {
    const LiveEventTimeState* timing = ValidTiming();
    // The timing is told whether the event is active because its answer about the end depends on
    // that.
    return timing && timing->IsBeforeEnd(State().eventState == EventStateType::ACTIVE);
}

bool LiveEventFeature::IsAfterEnd() const {
    const LiveEventTimeState* timing = ValidTiming();
    return timing && !timing->IsBeforeEnd(State().eventState == EventStateType::ACTIVE);
}

bool LiveEventFeature::IsAfterAnnounceTime() const {
    const std::optional<LiveEventTimeState>& timing = State().timing;
    // Asks the timing directly instead of through ValidTiming, so this can be true before the
    // clock has synced.
    return HasCurrentEvent() && timing && timing->IsAfterAnnounceTime();
}

bool LiveEventFeature::IsGameVersionValidForEvent() const {
    // The minimum itself is enough: with a minVersion of 115, version 115 passes and 114 does not.
    return HasCurrentEvent() && GameOrvex::InstanceOrvex()->Version() >= CurrentEvent()->minVersion;
}

int LiveEventFeature::GetMinVersion() const { return CurrentEvent() ? CurrentEvent()->minVersion : 0; }
int LiveEventFeature::GetOverrideLevel() const { return CurrentEvent() ? CurrentEvent()->overrideLevel : 0; }

// Takes a definition rather than using the current event, so a candidate can be tested before it
// replaces anything.
bool LiveEventFeature::IsEventTimeValid(const LiveEventDefinition& definition) const {
    const DateTime local = m_timeManager ? m_timeManager->Now() : WallClock::LocalNow();
    // The clock is read in the same terms as the event's dates. With an end of 12:00 and a device
    // two hours ahead of UTC showing 13:00, a standard-time event still has an hour left, since it
    // is 11:00 UTC, while a wall-clock event is over.
    const DateTime now = definition.useStandardTime ? local.ToUtc() : local;
    return now < definition.GetEndDate();
}

TimeSpan LiveEventFeature::GetTimeTillEventEnds() const {
    const LiveEventState& state = State();
    // An empty span also stands for no event or no timing, so a zero result does not prove that an
    // event has just ended.
    if (!HasCurrentEvent() || !state.timing) return {};
    return state.timing->GetTimeTillEventEnds(state.eventState == EventStateType::ACTIVE);
}

TimeSpan LiveEventFeature::GetTimeTillStart() const {
    const std::optional<LiveEventTimeState>& timing = State().timing;
    if (!HasCurrentEvent() || !timing) return {};
    return timing->GetTimeTillStart();
}

TimeSpan LiveEventFeature::GetTimeActive() const {
    const LiveEventState& state = State();
    if (!m_timeManager || state.eventState != EventStateType::ACTIVE || !state.timing) return {};
    return state.timing->GetTimeActive();
}

Ref<Sprite> LiveEventFeature::GetIcon() const { return m_assets ? m_assets->Icon() : nullptr; }
Ref<Sprite> LiveEventFeature::GetFeatureArt() const { return m_assets ? m_assets->FeatureArt() : nullptr; }

std::vector<LiveEventCalendarData::CalendarEvent> LiveEventFeature::GetEventCalendar() const {
    const std::optional<LiveEventCalendarData>& calendar = State().lastCalendar;
    // The caller gets its own list, which is empty when no calendar has arrived.
    return calendar ? calendar->GetEventCalendar() : std::vector<LiveEventCalendarData::CalendarEvent>();
}

std::optional<std::string> LiveEventFeature::SupportGetCurrentEventName() const {
    if (!CurrentEvent()) return std::nullopt;
    return CurrentEvent()->id;
}

// Commands.

void LiveEventFeature::LoadCurrentEvent() {
    // The new handler is kept in whatever state the event is. Unless the event is ACTIVE nothing
    // is loaded yet: UpdateEvent sees to the download and SetCurrentEventLive to the loading.
    m_assets = CreateAssetHandler();
    LiveEventState& state = State();
    if (state.eventState != EventStateType::ACTIVE || !m_assets) return;
    if (m_assets->CurrentDownloadState() == DownloadState::BAD_DATA) {
        // Besides recording the cause, a stored error stops SetNewEvent from resetting the event's
        // values.
        state.lastAssetError = LiveEventState::RESULT_ASSETS_DIDNT_LOAD;
    }
    if (m_assets->CurrentDownloadState() == DownloadState::READY_TO_LOAD) {
        LoadActiveEventAssets();
    } else if (m_assets->CurrentDownloadState() != DownloadState::BAD_DATA) {
        // Its bundle is being fetched again; the home speaks the event's words meanwhile.
        m_assets->LoadStrings();
    }
}

void LiveEventFeature::LoadActiveEventAssets() {
    // A returned string is the error; no value means the assets loaded.
    const std::optional<std::string> error = m_assets->LoadAssets();
    if (!error) return;
    // Both conditions must hold for a new download. Any other failure falls through and closes the
    // event.
    if (*error == LiveEventAssets::ASSET_ERROR_FAILED_BUNDLE_FROM_FILE && m_assets->HasBadData()) {
        // The bundle kept on the device no longer reads. It came from the server, so it is fetched again as on a
        // first download, and the running event keeps its state and its tokens meanwhile; the damaged file is
        // replaced only by a whole one.
        Logging::LogWarning("LiveEventFeature: the stored bundle of {} does not read; fetching it again",
                            CurrentEvent() ? CurrentEvent()->id : std::string());
        m_assets->LoadStrings();  // the event's words come with the event, and the home speaks them meanwhile
        m_assets->DownloadAssetBundle();
        return;
    }
    Logging::LogError("LiveEventFeature: Failed to load event becasue assests failed to load. " + *error);
    SetNewState(EventStateType::CLOSED, LiveEventState::RESULT_ASSETS_DIDNT_LOAD);
    // Set after SetNewState, which clears this field; the other way round the error would be lost.
    State().lastAssetError = *error;
}

void LiveEventFeature::SetNewState(EventStateType state, const std::string& reason) {
    LiveEventState& saved = State();
    saved.eventState = state;
    // The first reason wins. UpdateEvent notes bad data before the event ends, and the reason
    // passed in later does not replace it. For other states the reason is dropped.
    if ((state == EventStateType::COMPLETED || state == EventStateType::CLOSED) && saved.completeReason.empty()) {
        saved.completeReason = reason;
    }
    // Updated before OnStateSet, so code reacting to the activation already sees the new event
    // time.
    if (state == EventStateType::ACTIVE && saved.timing) saved.timing->UpdateEventTime();
    // Runs before the save, so what it changes in the state is stored in the same write.
    OnStateSet(state);
    saved.lastAssetError.clear();
    SaveState();
}

void LiveEventFeature::SetNewEvent(std::shared_ptr<LiveEventDefinition> definition) {
    // Has to happen while the old event is still current, because the name of the bundle file to
    // delete is read from it.
    if (HasCurrentEvent()) ReleaseAssets();
    if (!m_timeManager) {
        Logging::LogError("LiveEventFeature: failed to set new event, time manager not loaded");
        return;
    }
    LiveEventState& state = State();
    // A pending asset error keeps the old event's values, so that a retry of it loses nothing.
    if (state.lastAssetError.empty()) state.ResetEventState();
    // Written out before the move below empties the pointer; the error message needs the text.
    const std::string json = definition ? Records::ToJson(*definition) : "null";
    state.SetCurrentEvent(std::move(definition));
    state.ValidateEvent();
    // True for a null definition and for one that validation turned down. Nothing is loaded then,
    // and OnNewEventSet is not called.
    if (!HasCurrentEvent()) {
        Logging::LogError("LiveEventFeature: failed to set new event, event data invalid: \n " + json);
        return;
    }
    LoadCurrentEvent();
    state.SetTiming(m_timeManager);
    // Assigned directly instead of through SetNewState, so OnStateSet does not run and a pending
    // asset error is kept. The next update moves the event on from here.
    state.eventState = EventStateType::NONE;
    SaveState();
    OnNewEventSet();
}

void LiveEventFeature::UpdateEvent(bool /*onStartup*/) {
    if (!CanUpdateEvents()) return;
    // Past ACTIVE there is nothing left to drive, except a bundle with bad data that still has
    // retries.
    if (State().eventState > EventStateType::ACTIVE && !ShouldRetryForBadData()) return;
    if (m_assets) {
        switch (m_assets->CurrentDownloadState()) {
            // The whole update waits for the download, state changes included.
            case DownloadState::DOWNLOADING: return;
            // Offline leaves NONE as surely as a failure leaves ERROR: both try again, under the back-off.
            case DownloadState::NONE:
            case DownloadState::ERROR: m_assets->DownloadAssetBundle(); break;
            // Recorded ahead of the end, so that SetNewState keeps it whichever path closes the
            // event.
            case DownloadState::BAD_DATA: State().completeReason = LiveEventState::RESULT_BAD_DATA; break;
            // A running event's bundle fetched again, after the stored one did not read, is loaded as at start-up.
            case DownloadState::READY_TO_LOAD:
                if (State().eventState == EventStateType::ACTIVE) LoadActiveEventAssets();
                break;
            default: break;
        }
    }
    UpdateEventState();
    // Asked after the state update, which may have completed the event; the player is not shown a
    // failure dialogue for one that is already over.
    if (HasCurrentEvent() && State().eventState < EventStateType::COMPLETED) CheckForBadData();
}

void LiveEventFeature::UpdateEventState() {
    // An event whose bundle is not yet stored stays in its state, so it cannot go live without its
    // file. With no event at all the target state is still applied.
    if (!HasCurrentEvent() || CurrentEvent()->AreAssetsDownloaded()) TriggerEventStateChange(GetTargetEventState());
}

bool LiveEventFeature::ShouldRetryForBadData() const {
    const std::optional<LiveEventRetryData>& retry = State().retryData;
    // The count rises by one with each accepted retry, so exactly RETRY_BAD_DATA_AMOUNT retries
    // are offered.
    return m_assets && retry && m_assets->CurrentDownloadState() == DownloadState::BAD_DATA &&
           retry->m_retryCount < RETRY_BAD_DATA_AMOUNT;
}

// The count decides between three outcomes. If the amount were 2, counts 0 and 1 would offer a
// retry, 2 would show the final notice and end the event, and 3, which marks a refusal, would do
// nothing.
void LiveEventFeature::CheckForBadData() {
    const std::optional<LiveEventRetryData>& retry = State().retryData;
    if (!m_assets || !retry || m_assets->CurrentDownloadState() != DownloadState::BAD_DATA) return;
    UIDialogManager& dialogs = GameOrvex::OrvexUI()->DialogManager();
    if (ShouldRetryForBadData()) {
        dialogs.ShowDialogYesNo(LiveEventAssets::EVENT_FAILED_TITLE, LiveEventAssets::EVENT_FAILED_BODY_RETRY,
                                {this, [this](DialogResult answer) {
                                     // The answer comes after this method has returned, so the
                                     // state is fetched again instead of being captured.
                                     LiveEventState& state = State();
                                     if (answer == DialogResult::OK) {
                                         // Counted and saved before the event is cleared, so
                                         // quitting during the retry does not give it back.
                                         ++state.retryData->m_retryCount;
                                         SaveState();
                                         ClearEventForRetry(true);
                                         return;
                                     }
                                     CompleteCurrentEvent(LiveEventState::RESULT_BAD_DATA);
                                     // Set after completion, because completing a running event
                                     // resets the retry data. One above the limit matches neither
                                     // branch, so a player who declined is not asked or told
                                     // again.
                                     state.retryData->m_retryCount = RETRY_BAD_DATA_AMOUNT + 1;
                                     SaveState();
                                     GameOrvex::Save().ForceWrite();
                                 }});
    } else if (retry->m_retryCount == RETRY_BAD_DATA_AMOUNT) {
        dialogs.ShowDialogOk(LiveEventAssets::EVENT_FAILED_TITLE, LiveEventAssets::EVENT_FAILED_BODY_DONTRETRY);
        // Moves the event to COMPLETED, past the states that CheckForBadData is called for, so the
        // notice appears once.
        CompleteCurrentEvent(LiveEventState::RESULT_BAD_DATA);
    }
}

void LiveEventFeature::ClearEventForRetry(bool callServer) {
    // The bundle's file stays on the device and the handler stays, so that the retry counts for this event.
    if (m_assets) m_assets->ReleaseAssets();
    // With no current event, the server's next answer is taken as a new one. ReleaseAssets of this
    // class is avoided, since it would delete the file and reset the retry data.
    State().SetCurrentEvent(nullptr);
    // The reason is not stored, as SetNewState records one only for COMPLETED and CLOSED.
    SetNewState(EventStateType::ANNOUNCED, "BAD_DATA");
    SaveState();
    if (callServer) RequestServerUpdate();
}

void LiveEventFeature::SetCurrentEventLive() {
    // Sent before the load is tried, so listeners may hear it for an event that is then closed and
    // never becomes active.
    OnBeforeActivate();
    // Assets loaded earlier are kept. Otherwise they must load now, because an event may not
    // become ACTIVE without them.
    if (m_assets && m_assets->CurrentDownloadState() != DownloadState::LOADED) {
        if (const std::optional<std::string> error = m_assets->LoadAssets()) {
            Logging::LogError("LiveEventFeature: Event Active but Asset file missing. Skipping event. " +
                              (CurrentEvent() ? CurrentEvent()->id : std::string()));
            SetNewState(EventStateType::CLOSED, LiveEventState::RESULT_SKIPPED_ASSETS_MISSING);
            return;
        }
    }
    // The state changes before the broadcast, so listeners that ask about the event find it
    // already ACTIVE.
    SetNewState(EventStateType::ACTIVE, "");
    OnActivate();
}

void LiveEventFeature::CompleteCurrentEvent(const std::string& reason) {
    // Read before the state changes, as the answer would be different afterwards. An event that
    // was not running is just marked COMPLETED: no broadcast goes out and its assets stay.
    const bool wasActive = IsEventRunning();
    SetNewState(EventStateType::COMPLETED, reason);
    if (!wasActive) return;
    // The per-event reset empties the reason with the rest; the completed event still tells why it ended.
    const std::string why = State().completeReason;
    OnComplete();
    State().completeReason = why;
    // Comes last so that listeners told of the completion can still use the assets; its save also
    // stores the reason restored just above.
    ReleaseAssets();
}

void LiveEventFeature::CancelEvent(const std::string& reason) {
    // An event that is not active, such as one merely announced, is left untouched.
    if (IsEventActive()) CompleteCurrentEvent(reason);
}

void LiveEventFeature::ForceResetEvent(bool callServer) {
    // Goes first because it needs the current event to find the file. Unlike ClearEventForRetry,
    // this path gives up the bundle and the retry data too.
    if (HasCurrentEvent()) ReleaseAssets();
    LiveEventState& state = State();
    state.ResetEventState();
    state.SetCurrentEvent(nullptr);
    state.eventState = EventStateType::NONE;
    SaveState();
    if (callServer) RequestServerUpdate();
}

void LiveEventFeature::ReleaseAssets() {
    if (m_assets) {
        // What was loaded from the bundle is let go before the file beneath it is deleted.
        m_assets->ReleaseAssets();
        m_assets.reset();
    }
    // Only a bundle with an address has a fetched file to remove. The event must still be set at
    // this point, so callers clear it afterwards.
    if (const LiveEventDefinition* event = CurrentEvent(); event && event->NeedsAssetBundle()) {
        if (const std::optional<LiveEventDefinition::AssetBundle>& bundle = event->GetAssetBundleInfo()) {
            GameOrvex::FileManager().DeleteFile(EVENT_BUNDLE_FILE_STORE, bundle->hash);
        }
    }
    // Retries are counted for one event's bundle and must not carry over to the next.
    State().ResetRetryData(false);
    SaveState();
}

void LiveEventFeature::OnBeforeActivate() {
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::LiveEvents::OnBeforeLiveEventActive, this);
}

void LiveEventFeature::OnActivate() {
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::LiveEvents::OnLiveEventActive, this);
    // Sent on activation and on completion alike, so a listener that only follows whether an event
    // is on needs just this one.
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::LiveEvents::OnLiveEventActiveChanged, this);
}

void LiveEventFeature::OnComplete() {
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::LiveEvents::OnLiveEventComplete, this);
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::LiveEvents::OnLiveEventActiveChanged, this);
    // Reset after both broadcasts, so listeners can still read the finished event's values.
    // CompleteCurrentEvent keeps the reason across this call.
    State().ResetEventState();
}

// Calendar.

void LiveEventFeature::OnCalendarUpdated(const std::string& json) {
    std::optional<LiveEventCalendarData> calendar = Records::FromJson<LiveEventCalendarData>(json);
    // Unreadable data leaves the previous calendar and its strings in place.
    if (!calendar) {
        Logging::LogError("LiveEventCalendarData: Failed to get LiveEventCalendarData from json");
        return;
    }
    // An entry whose date the game cannot count with is refused here, once, rather than wherever it is shown.
    calendar->DropEntriesOutOfRange("server's");
    OnCalandarUpdatedInternal(*calendar);
}

void LiveEventFeature::OnCalandarUpdatedInternal(const LiveEventCalendarData& calendar) {
    LiveEventState& state = State();
    // Compared before the old calendar is overwritten on the next line. The flag is only raised
    // here, so a later update that is not newer does not hide one the player has yet to see.
    if (LiveEventCalendarData::IsNewer(calendar, state.lastCalendar)) state.needsCalendarAcknowledgement = true;
    state.lastCalendar = calendar;
    ApplyCalanderStrings();
}

void LiveEventFeature::ApplyCalanderStrings() {
    // The old source goes before a new one is added, so repeated updates do not pile up sources.
    // Without a calendar or strings the method ends with none registered.
    if (m_calendarLanguageSource) Localisation::RemoveSource(m_calendarLanguageSource);
    m_calendarLanguageSource.reset();
    const std::optional<LiveEventCalendarData>& calendar = State().lastCalendar;
    if (!calendar || calendar->strings.strings.empty()) return;
    m_calendarLanguageSource = calendar->strings.CreateLanguageSource();
    if (m_calendarLanguageSource) Localisation::AddSource(m_calendarLanguageSource);
}

void LiveEventFeature::AcknowledgeCalendar() {
    // Only this call lowers the flag here, and saving it keeps a calendar already seen from being
    // announced again after a restart.
    State().needsCalendarAcknowledgement = false;
    SaveState();
}
