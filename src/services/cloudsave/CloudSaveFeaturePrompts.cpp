/*
 * Runs the player-facing side of cloud saves: the status, warning, restore and conflict dialogs,
 * and the waits that let a game start from its last save. Event handlers and button presses look
 * at sign-in, the known records and the saved state, and open one dialog; its callback carries on
 * by restoring, moving to the next record or settling a conflict. The restore dialogs share one
 * index into the record list. Conflicts are worked through one at a time, each dialog closing
 * before the next opens. The coroutines poll once a frame, and the waits for the service give up
 * after a time limit so that play can go on.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sequence/Scheduler.h"
#include "framework/device/NativeUtils.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "framework/host/GameSettings.h"
#include "framework/player/TimeManager.h"
#include "services/cloudsave/CloudSaveDataSource.h"
#include "services/cloudsave/CloudSaveFeature.h"
#include "services/cloudsave/CloudSaveTimes.h"
#include "services/cloudsave/dialogs/CloudSaveDialogExtensions.h"
#include "ui/OrvexUI.h"
#include "ui/localisation/StringTable.h"

namespace {

constexpr const char* TITLE = "GAME/CLOUDSAVE_GENERAL_TITLE";
/// Scaled seconds that a status request waits for the listing before it lets the player go on.
constexpr float SYNC_WAIT_SECONDS = 15;
/// Days without a cloud save after which a signed-out player is warned.
constexpr int WARNING_DAYS = 5;

UIDialogManager& Dialogs() { return GameOrvex::OrvexUI()->DialogManager(); }

}  // namespace

// Signed out, the player gets the warning. With records known, the status shows at once. With
// none, a new listing starts behind a waiting blocker, and the flag set here sends a second
// request during that wait straight to the status instead of into another listing.
void CloudSaveFeature::OnCloudSaveStatusRequest(const std::string&, EventSender, GameFeatureArgs&) {
    if (!IsReady()) {
        DoWarningPrompt();
    } else if (HasCloudRecords() || m_syncingFromMenu) {
        // Cleared before the prompt, so that a later request that still finds no records lists
        // again.
        m_syncingFromMenu = false;
        ShowCloudStatusPrompt();
    } else {
        m_syncingFromMenu = true;
        // A service that never answers must not keep the player waiting for good.
        GameOrvex::OrvexUI()->ShowWaitingBlocker(
            {}, {},
            UIWaitingBlocker::TimeoutConfig{StringTable::Localise("GAME/CLOUDSAVE_SYNC_SLOW"),
                                            SYNC_WAIT_SECONDS,
                                            {this, [this] { m_syncingFromMenu = false; }}});
        Log::Info(
            "CloudSaveFeature: Currently we have no cloud records, resycing to see if there are any we missed on "
            "the initial load");
        SyncCloudData();
        // A listing already under way, or one that could not start, ends the wait at once.
        if (!m_pendingSync) {
            m_syncingFromMenu = false;
            GameOrvex::OrvexUI()->HideWaitingBlocker();
            ShowCloudStatusPrompt();
        }
    }
}

void CloudSaveFeature::ShowCloudStatusPrompt() {
    SetCurrentRestoreIndex(0);
    m_currentRestorePage = 0;
    // Finding an earlier game is offered only to a player who has neither restored nor saved; once
    // either has happened, the dialog just reports the state.
    const bool offerFind = !State().HasRestored() && !State().HasSaved();
    Log::Info("CloudSaveFeature: ShowCloudStatusPrompt{}", offerFind ? " with restore button" : "");
    const std::string body = State().HasSaved() ? StringTable::Localise("GAME/CLOUDSAVE_SAVED_OK") + "\n\n" +
                                                      CloudSaveTimes::LongDate(State().GetTimeOfLastSave())
                                                : StringTable::Localise("GAME/CLOUDSAVE_NOT_SAVED_YET");
    Dialogs().ShowDialogGeneric(TITLE, body,
                                {this,
                                 [this](DialogResult result) {
                                     if (result != DialogResult::OTHER) return;
                                     // Checked when the button is pressed and not when the dialog
                                     // opens, since records may have arrived in between.
                                     if (HasCloudRecords())
                                         DoRestorePrompts();
                                     else
                                         ShowNoCloudSavesDialog();
                                 }},
                                "Orvex/OK", {}, offerFind ? "GAME/CLOUDSAVE_FIND_MY_GAME" : "",
                                LocaliseFlags::TITLE | LocaliseFlags::BUTTONS);
}

void CloudSaveFeature::ShowNoCloudSavesDialog() { Dialogs().ShowDialogOk(TITLE, "GAME/CLOUDSAVE_MSG_NO_SAVES"); }

void CloudSaveFeature::DoWarningPrompt() {
    // Registered before the dialog is shown, so the warning counts as given however the player
    // closes it. A status request made while signed out comes here without looking at that mark.
    State().RegisterWarningPrompt();
    Dialogs().ShowDialogGeneric(
        "GAME/CLOUDSAVE_OFFLINE_TITLE", "GAME/CLOUDSAVE_OFFLINE_BODY_GOOGLE",
        [](DialogResult result) {
            if (result != DialogResult::OK) return;
            const std::string& link = GameOrvex::GameSettings().CloudSaveHelpLink();
            NativeUtils::OpenUrl(link, link);
        },
        "GAME/CLOUDSAVE_BUTTON_INFO", "Orvex/BACK");
}

// True only for a signed-out player whose game is ready to save, who has already tried to save and
// who has not been warned yet.
bool CloudSaveFeature::NeedsCloudSaveWarning() {
    if (State().HasDoneWarningPrompt() || !m_hasTriedToSave || !IsReadyForCloudSave() || IsReady()) return false;
    const TimeSpan since = State().GetTimeSinceLastSave(GameOrvex::TimeManager().Now());
    // The day count must exceed the limit: with a limit of 5, a count of 5 gives no warning and a
    // count of 6 does.
    return since.Days() > WARNING_DAYS;
}

bool CloudSaveFeature::DoRestorePrompts() {
    if (!IsReadyForRestore()) return false;
    SetCurrentRestoreIndex(0);
    switch (m_settings->restoreSelectMode) {
        case SaveSelectMode::SCROLL_LIST: ShowScrollingSaveSelector(); break;
        case SaveSelectMode::SINGLE: RecursiveShowRestorePrompts(); break;
        case SaveSelectMode::PAGED: break;
    }
    return true;
}

std::shared_ptr<CloudSaveData> CloudSaveFeature::GetCurrentRestoreRecord() const {
    // NOT_READY_FOR_RESTORE is -1, so an index that was never set or was reset yields null here,
    // as does one past the end after the list has become shorter.
    if (!m_cloudRecords || m_currentRestoreIndex < 0 ||
        m_currentRestoreIndex >= static_cast<int>(m_cloudRecords->size())) {
        return nullptr;
    }
    return (*m_cloudRecords)[m_currentRestoreIndex];
}

void CloudSaveFeature::NextRestoreRecord() {
    const int count = m_cloudRecords ? static_cast<int>(m_cloudRecords->size()) : 0;
    // Wraps to the first record after the last: with 3 records the index goes 0, 1, 2, 0. From -1
    // it goes to 0, and with no records it stays at 0.
    SetCurrentRestoreIndex(count == 0 || m_currentRestoreIndex + 1 >= count ? 0 : m_currentRestoreIndex + 1);
}

void CloudSaveFeature::NextRestorePage() {
    const int count = m_cloudRecords ? static_cast<int>(m_cloudRecords->size()) : 0;
    // A setting of zero or less counts as one record per page, which keeps the division below from
    // dividing by zero.
    const int perPage = std::max(1, m_settings->numberOfRecordsPerPage);
    // Rounds up, so a part-filled last page counts: 7 records at 3 per page give (7 + 2) / 3 = 3
    // pages. Page 2 is then the last, and the next step returns to page 0.
    const int pages = (count + perPage - 1) / perPage;
    m_currentRestorePage = pages == 0 || m_currentRestorePage + 1 >= pages ? 0 : m_currentRestorePage + 1;
}

// Shows the record at the current index and calls itself from the callback for the next one, so
// the player can go round the list for as long as they like. It ends quietly when the index points
// at no record.
void CloudSaveFeature::RecursiveShowRestorePrompts() {
    std::shared_ptr<CloudSaveData> record = GetCurrentRestoreRecord();
    if (!record) return;
    CloudSaveDataArgs args(record);
    const std::string body =
        FeatureManager().QueryCustomGameData<std::string>(GameQueryKeys::Cloud::CloudSaveBody, "", &args);
    const bool more = m_cloudRecords && m_cloudRecords->size() >= 2;
    // The callback holds the record itself and not its index, so what gets restored is what the
    // dialog described, even if the list changes while it is open.
    Dialogs().ShowDialogGeneric(TITLE, body,
                                {this,
                                 [this, record](DialogResult result) {
                                     switch (result) {
                                         case DialogResult::OTHER:
                                             NextRestoreRecord();
                                             RecursiveShowRestorePrompts();
                                             break;
                                         // Falls through on purpose: restoring counts as having
                                         // answered the prompt, just as declining does, and both
                                         // reset the index.
                                         case DialogResult::OK: RestoreSave(record); [[fallthrough]];
                                         case DialogResult::NO:
                                             State().RegisterRestorePrompt();
                                             SetCurrentRestoreIndex(NOT_READY_FOR_RESTORE);
                                             break;
                                         // Neither registers the prompt nor resets the index, so a
                                         // cancelled dialog does not count as an answer.
                                         case DialogResult::CANCEL: break;
                                     }
                                 }},
                                "GAME/CLOUDSAVE_BUTTON_RESTORE", "Orvex/BACK", more ? "GAME/CLOUDSAVE_BUTTON_MORE" : "",
                                LocaliseFlags::TITLE | LocaliseFlags::BUTTONS);
}

void CloudSaveFeature::ShowScrollingSaveSelector() {
    const std::vector<std::shared_ptr<CloudSaveData>> records = Records();
    Log::Info("{}: {} with {} records", "CloudSaveFeature", "ShowScrollingSaveSelector", records.size());
    CloudSaveDialogExtensions::ShowSaveGameSelector(Dialogs(), TITLE, records);
}

// Takes at most one action, in order of priority. The first save is for a signed-in player whose
// app was just updated and who has no cloud save yet. The warning needs a signed-out player, and
// the restore offer a signed-in one whose game is not ready to save, so those two cannot both
// apply.
void CloudSaveFeature::TriggerCloudSavePrompts() {
    if (GameOrvex::InstanceOrvex() && GameOrvex::InstanceOrvex()->VersionJustUpdated() && IsReady() &&
        !State().HasSaved() && IsReadyForCloudSave()) {
        TriggerSaveToCloud();
    } else if (NeedsCloudSaveWarning()) {
        Log::Info("CloudSaveFeature: TriggerCloudSavePrompts with warning");
        DoWarningPrompt();
    } else if (!State().HasBeenPromptedToRestore() && !State().HasRestored() && IsReady() && !IsReadyForCloudSave()) {
        DoRestorePrompts();
    }
}

void CloudSaveFeature::OnReadyForCloudUpdate(const std::string&, EventSender, GameFeatureArgs&) {
    // A player who has already answered a restore prompt is not asked again by this event.
    if (State().HasBeenPromptedToRestore()) return;
    if (HasCloudRecords() && !IsCurrentRecordStandAlone()) DoRestorePrompts();
}

void CloudSaveFeature::UIClickedCloudButton() {
    // Open conflicts are settled first, and the selector opens once none is left, or at once if
    // there were none.
    DoConflictResolution({this, [this] { ShowScrollingSaveSelector(); }});
}

void CloudSaveFeature::DoConflictResolution(Action<> onFinished) { DoConflictResolutionNext(std::move(onFinished)); }

// Handles the first unresolved conflict, then runs again after its dialog has closed. With two
// open conflicts the player sees two dialogs in turn, and the third pass finds nothing and calls
// onFinished.
void CloudSaveFeature::DoConflictResolutionNext(Action<> onFinished) {
    CloudSaveConflict* conflict = nullptr;
    for (CloudSaveConflict& candidate : m_conflicts) {
        if (!candidate.IsResolved()) {
            conflict = &candidate;
            break;
        }
    }
    if (!conflict) {
        onFinished();
        return;
    }
    // A copy keeps both saves alive while the dialog is up. MarkResolved empties the queued entry,
    // and the queue itself may change before the player answers.
    const CloudSaveConflict shown = *conflict;
    CloudSaveDialogExtensions::ShowConflictResoloutionDialog(
        Dialogs(), shown, {this, [this, shown, onFinished](DialogResult result) {
                               if (result == DialogResult::OTHER) {
                                   ResolveConflict(shown.saveKey, shown.cloudSave);
                                   // The game plays the current record: keeping the cloud copy means playing it.
                                   if (shown.saveKey == State().currentRecordId) RestoreSave(shown.cloudSave);
                               } else if (result == DialogResult::OK) {
                                   ResolveConflict(shown.saveKey, shown.localSave);
                               }
                               // Looked up again by key, as the earlier pointer may no longer
                               // hold. Any answer marks the conflict, even one that chose neither
                               // copy; otherwise the next pass would show the same dialog again.
                               if (CloudSaveConflict* same = GetConflict(shown.saveKey)) same->MarkResolved();
                               // The lambda captures nothing and takes its values as parameters
                               // because a coroutine copies its parameters into its own frame,
                               // while captures would be gone with the temporary lambda at the
                               // first suspension.
                               Scheduler::Run([](CloudSaveFeature* self, Action<> next) -> Sequence {
                                   co_await Dialogs().CoWaitForDialogClose();
                                   self->DoConflictResolutionNext(next);
                               }(this, onFinished));
                           }});
}

Sequence CloudSaveFeature::CoCheckForConflictOnCurrentRecord() {
    co_await CoCheckForConflictOnRecord(State().currentRecordId, {});
}

// Asks about a single record, with a second question before the cloud copy replaces the local one.
// The id is taken by value because the coroutine outlives the caller's argument across its waits.
Sequence CloudSaveFeature::CoCheckForConflictOnRecord(std::string recordId, Action<bool> onComplete) {
    CloudSaveConflict* conflict = GetConflict(recordId);
    if (!conflict || conflict->IsResolved()) {
        onComplete(false);
        co_return;
    }
    const CloudSaveConflict shown = *conflict;
    // Shared between the dialog's callback and this coroutine, so the answer has a place to live
    // whichever of them ends first.
    auto choice = std::make_shared<std::optional<DialogResult>>();
    CloudSaveDialogExtensions::ShowConflictResoloutionDialog(
        Dialogs(), shown, {this, [choice](DialogResult result) { *choice = result; }});
    // Waits for the dialog to be gone as well as answered, so that the confirmation does not open
    // on top of it.
    co_await Until([choice] { return choice->has_value() && !Dialogs().IsDialogUp(); });
    bool confirm = false;
    if (*choice == DialogResult::OK)
        ResolveConflict(shown.saveKey, shown.localSave);
    else if (*choice == DialogResult::OTHER)
        confirm = true;

    bool restoreCloud = false;
    bool refused = false;
    if (confirm) {
        auto answer = std::make_shared<std::optional<DialogResult>>();
        Dialogs().ShowDialogGeneric("GAME/CLOUDSAVE_RESOLVE_CONFIRM_TITLE", "GAME/CLOUDSAVE_RESOLVE_CONFIRM_DESC",
                                    {this, [answer](DialogResult result) { *answer = result; }},
                                    "GAME/CLOUDSAVE_RESOLVE_CONFIRM_YES", "GAME/CLOUDSAVE_RESOLVE_CONFIRM_NO");
        co_await Until([answer] { return answer->has_value() && !Dialogs().IsDialogUp(); });
        if (*answer == DialogResult::OK) {
            ResolveConflict(shown.saveKey, shown.cloudSave);
            restoreCloud = true;
        } else {
            // The conflict stays unmarked here, so the run started below finds it still open and
            // puts the same choice to the player again.
            refused = true;
        }
    } else if (CloudSaveConflict* same = GetConflict(recordId)) {
        // Reached for every answer except the cloud copy, so closing the dialog without choosing
        // also ends this conflict.
        same->MarkResolved();
    }

    if (restoreCloud) {
        if (CloudSaveConflict* same = GetConflict(recordId)) same->MarkResolved();
        RestoreSave(shown.cloudSave);
    } else if (refused) {
        Scheduler::Run(CoCheckForConflictOnRecord(recordId, onComplete));
        onComplete(true);
    }
}

// Restores the last saved record without asking the player, if the game's query allows it. It
// first waits for the data source to sync, then for that record to load.
Sequence CloudSaveFeature::CoCheckAndRestoreLastSave() {
    if (!IsReady()) co_return;
    if (!FeatureManager().QueryCustomGameData<bool>(GameQueryKeys::Cloud::ShouldRestoreLastSave, false)) {
        Log::Info("CloudSaveFeature: shouldRestore was false, skipping last save restore");
        co_return;
    }
    // One start time serves both waits, so together they get CHECK_FOR_LAST_SAVE_TIMEOUT: if
    // syncing takes 3 of the 5 seconds, 2 remain for the record. Unscaled time keeps the limit
    // running while the game's clock is slowed or paused.
    const double start = Time::PreciseUnscaledNow();
    const auto elapsed = [start] { return Time::PreciseUnscaledNow() - start; };
    while (!m_dataSourceSynced) {
        if (elapsed() > CHECK_FOR_LAST_SAVE_TIMEOUT) {
            Log::Error("CloudSaveFeature: timing out waiting saves to sync in CoCheckAndRestoreLastSave");
            co_return;
        }
        co_await NextFrame();
    }
    Log::Info("CloudSaveFeature: data synced, checking last save for restore...");
    const std::optional<std::string> last = m_cloudSaveDataSource->GetLastSavedRecordId();
    if (!last) {
        Log::Info("CloudSaveFeature: No valid last save found, skipping last save restore");
        co_return;
    }
    Log::Info("CloudSaveFeature: Found lastSaveRecord {}, attempting to restore", *last);
    std::shared_ptr<CloudSaveData> found;
    // Kept across frames so that records are not compared twice: if 3 were checked and the list
    // now has 5, only indices 3 and 4 are looked at. This relies on new records being added at the
    // end.
    size_t checked = 0;
    while (!found) {
        // Looked at before the list on each pass: when the record is in conflict, the local copy
        // is taken and the conflict is left as it is.
        if (CloudSaveConflict* conflict = GetConflict(*last); conflict && conflict->localSave) {
            found = conflict->localSave;
            Log::Info("CloudSaveFeature: Restored lastSaveRecord {} with conflict", *last);
            break;
        }
        const std::vector<std::shared_ptr<CloudSaveData>> records = Records();
        for (; checked < records.size(); ++checked) {
            Log::Info("{}: Checking loaded record [{}/{}] {} matchest last record {}", "CloudSaveFeature", checked + 1,
                      records.size(), records[checked] ? records[checked]->recordId : "", *last);
            if (records[checked] && records[checked]->recordId == *last) {
                Log::Info("CloudSaveFeature: Found loaded record matching last record {}", *last);
                found = records[checked];
                break;
            }
            Log::Info("{}: HasPendingLoads {}. {}", "CloudSaveFeature", HasPendingLoads(), m_pendingFileLoads.size());
        }
        // With nothing left to load, a missing record cannot turn up any more, so the wait ends
        // before the time limit.
        if (found || !HasPendingLoads()) break;
        if (elapsed() > CHECK_FOR_LAST_SAVE_TIMEOUT) {
            Log::Error(
                "CloudSaveFeature: timing out waiting for last save record {} to load in CoCheckAndRestoreLastSave",
                *last);
            co_return;
        }
        co_await NextFrame();
    }
    if (!found) {
        Log::Info("CloudSaveFeature: No loaded record found matching last record {}", *last);
        co_return;
    }
    // The data and the state are both updated before the save, and listeners hear of the restore
    // last, when everything is in place.
    ApplyNewData(found, MergeType::REPLACE);
    State().OnCloudRestored(found->recordId, found->timestamp, found->created);
    Save();
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::Cloud::OnCloudRestoreComplete, this);
}

Sequence CloudSaveFeature::CoWaitForCloudSync() {
    if (State().HasBeenPromptedToRestore() || State().HasRestored()) co_return;
    const double start = Time::PreciseUnscaledNow();
    // An account with no records also ends the wait: the list only has to exist, not to hold
    // anything, and no load may be pending. Running out of time is not an error, and the caller
    // simply goes on.
    while (!(m_cloudRecords && !HasPendingLoads())) {
        if (Time::PreciseUnscaledNow() - start > m_settings->waitForSyncMaxDuration) {
            Log::Info("{}: {} waited for {} and hasn't yet synced so lets continue", "CloudSaveFeature",
                      "CoWaitForCloudSync", m_settings->waitForSyncMaxDuration);
            co_return;
        }
        co_await NextFrame();
    }
}
