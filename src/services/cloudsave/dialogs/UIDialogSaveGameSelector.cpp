/*
 * Fills a scrolling list with one row for each cloud record, keeps adding rows while records load,
 * and closes itself once the player has picked, removed or asked for a new game. A row talks to
 * CloudSaveFeature itself and then calls back here, so the callbacks only lock the buttons and
 * dismiss. SetUpDialog starts listening for new records and OnClosed stops, with m_listening
 * keeping the two paired. A new game outlives the dialog: AddNew dismisses it first, and the
 * static CoResetGame then saves, uploads, clears and restarts without touching any member.
 */
#include "services/cloudsave/dialogs/UIDialogSaveGameSelector.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Time.h"
#include "engine/sequence/Scheduler.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "framework/save/IGameSave.h"
#include "services/cloudsave/CloudSaveFeature.h"
#include "services/cloudsave/dialogs/UISaveGameEntry.h"
#include "ui/OrvexUI.h"
#include "ui/buttons/UIButton.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UIDialogSaveGameSelector);

namespace {
// Looked up afresh on each use and null when there is no such feature, so callers test the result.
CloudSaveFeature* Feature() { return GameOrvex::GetFeature<CloudSaveFeature>(); }
UIDialogManager& Dialogs() { return GameOrvex::OrvexUI()->DialogManager(); }
}  // namespace

// SetUpDialog and CreateEntry use the fields bound with Required without a null test; the optional
// ones are tested before each use.
void UIDialogSaveGameSelector::Describe(Fields& fields) {
    UIDialogBasic::Describe(fields);
    fields("m_addNewButton", m_addNewButton);
    fields.Required("m_saveGameEntryTemplate", m_saveGameEntryTemplate);
    fields.Required("m_scrollListContent", m_scrollListContent);
    fields("m_cancelButtonText", m_cancelButtonText);
    fields.Required("m_errorMessage", m_errorMessage);
    fields("m_loadingSpinnerContainer", m_loadingSpinnerContainer);
    fields("m_loadingSpinnerImage", m_loadingSpinnerImage);
    fields("m_spinnerSpeed", m_spinnerSpeed);
}

void UIDialogSaveGameSelector::SetUpDialog() {
    if (Ref<UIButton> ok = GetButtonByResultType(DialogResult::OK)) {
        ok->Owner()->SetActive(true);
        // Cleared first, so that setting the dialog up twice does not leave two listeners on the
        // button.
        ok->OnClick().Listeners().Clear();
        ok->OnClick().Listeners() += {this, [this] { Dismiss(); }};
    }
    if (m_cancelButtonText) m_cancelButtonText->SetText(StringTable::Localise("Orvex/CANCEL"));
    Setup* setup = SetupAs<Setup>();
    std::vector<std::shared_ptr<CloudSaveData>> records =
        setup ? setup->saveList : std::vector<std::shared_ptr<CloudSaveData>>();
    // Nulls must go before the sorts, because the comparators dereference both sides. The list is
    // a copy, so the setup's own one keeps its content and order.
    std::erase(records, nullptr);
    // This first sort decides ties in the later one by timestamp, which is stable. With A (created
    // 5, saved 20), B (created 3, saved 20) and C (created 9, saved 10), this gives B, A, C and
    // the second sort C, B, A.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->created < b->created; });
    CloudSaveFeature* feature = Feature();
    if (m_loadingSpinnerContainer) m_loadingSpinnerContainer->SetActive(feature && feature->HasPendingLoads());
    if (!m_listening) {
        GameOrvex::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnCloudSaveRecordAdded,
                                                              {this, &UIDialogSaveGameSelector::OnRecordAdded});
        m_listening = true;
    }
    SetButtonsInteractive(true);
    UIDialogBasic::SetUpDialog();
    // Oldest save first, the newest last.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->timestamp < b->timestamp; });
    for (const auto& record : records) CreateEntry(record);
    // Hidden first because ShowErrorMessages only ever turns the message on; when no case applies
    // it stays hidden.
    m_errorMessage->Owner()->SetActive(false);
    ShowErrorMessages();
    MoveToEnd(m_loadingSpinnerContainer);
    if (m_addNewButton) {
        m_addNewButton->Owner()->SetActive(true);
        m_addNewButton->OnClick().Listeners().Clear();
        m_addNewButton->OnClick().Listeners() += {this, &UIDialogSaveGameSelector::AddNew};
        // Climbs from the button to the object directly under the list content, since only that
        // one can be ordered among the rows. For content > wrapper > button the climb stops at the
        // wrapper. If the button sits outside the content, the climb ends at an object without a
        // parent and m_addButtonEntryRoot is left as it was.
        Ref<SceneObject> root = m_addNewButton->Owner();
        while (root && root->Parent() && root->Parent() != Ref<SceneObject>(m_scrollListContent->Owner())) {
            root = root->Parent();
        }
        if (root && root->Parent()) m_addButtonEntryRoot = root;
        MoveToEnd(m_addButtonEntryRoot);
    }
}

// Accepts null, so callers can pass the optional spinner and button root untested.
void UIDialogSaveGameSelector::MoveToEnd(Ref<SceneObject> object) {
    if (object) object->SetAsLastSibling();
}

// Shows at most one message, the first case that fits. Being offline is no error by itself while
// cloud records are at hand: the later cases are then still checked.
void UIDialogSaveGameSelector::ShowErrorMessages() {
    CloudSaveFeature* feature = Feature();
    if (!GameOrvex::FeatureManager().IsGameOnline() && !(feature && feature->HasCloudRecords())) {
        SetErrorMessage("GAME/CLOUDSAVE_ERROR_OFFLINE");
    } else if (!feature || !feature->IsReady()) {
        SetErrorMessage("GAME/CLOUDSAVE_ERROR_GOOGLE");
    } else if (!feature->CanShowSelector()) {
        SetErrorMessage("GAME/CLOUDSAVE_ERROR_NORECORDS");
    }
}

void UIDialogSaveGameSelector::SetErrorMessage(const std::string& term) {
    m_errorMessage->Owner()->SetActive(true);
    m_errorMessage->SetText(StringTable::Localise(term));
}

// Returns null and adds no row for a null record. Rows are also kept in m_saveList, which is how
// ToggleAllButtonsInteractive reaches them.
Ref<UISaveGameEntry> UIDialogSaveGameSelector::CreateEntry(std::shared_ptr<CloudSaveData> record) {
    if (!record) return nullptr;
    Ref<UISaveGameEntry> row = Instantiate(m_saveGameEntryTemplate, Ref<SceneObject>(m_scrollListContent->Owner()));
    row->Owner()->SetActive(true);
    row->Init(this, record, {this, &UIDialogSaveGameSelector::OnSaveSelected},
              {this, &UIDialogSaveGameSelector::OnRemoved});
    m_saveList.push_back(row);
    CloudSaveFeature* feature = Feature();
    if (feature && record->recordId == feature->State().currentRecordId) {
        row->SetStateInstant(UIElementStateDefines::SELECTED);
        if (row->SelectButton()) row->SelectButton()->SetStateInstant(UIElementStateDefines::SELECTED);
    }
    return row;
}

void UIDialogSaveGameSelector::OnRecordAdded(const std::string&, EventSender, GameFeatureArgs& args) {
    const auto* added = args.GetArgsAsValidType<CloudSaveDataArgs>();
    if (!added) return;
    CreateEntry(added->cloudSave);
    // The new row has to stay above both, so the spinner moves to the end first and the "new game"
    // entry after it, the same order as in SetUpDialog.
    MoveToEnd(m_loadingSpinnerContainer);
    MoveToEnd(m_addButtonEntryRoot);
    CloudSaveFeature* feature = Feature();
    if (m_loadingSpinnerContainer && !(feature && feature->HasPendingLoads()))
        m_loadingSpinnerContainer->SetActive(false);
    if (m_errorMessage && feature && feature->HasCloudRecords()) m_errorMessage->Owner()->SetActive(false);
}

void UIDialogSaveGameSelector::UpdateElement(float dt) {
    UIDialogBasic::UpdateElement(dt);
    if (m_loadingSpinnerImage && m_loadingSpinnerImage->ActiveInHierarchy()) {
        // Unscaled time keeps the spinner turning while game time is slowed or stopped. At the
        // default speed of -60, half a second turns it by -30 degrees.
        m_loadingSpinnerImage->Rotate({0, 0, m_spinnerSpeed * Time::UnscaledDelta()});
    }
}

// The row has already started the restore. Buttons go off before the dismissal, so that a second
// click does not start another one while the dialog closes.
void UIDialogSaveGameSelector::OnSaveSelected(std::shared_ptr<CloudSaveData>) {
    ToggleAllButtonsInteractive(false);
    Dismiss();
}

void UIDialogSaveGameSelector::OnRemoved(Ref<UISaveGameEntry> row) {
    ToggleAllButtonsInteractive(false);
    // Taken out of the list before it is destroyed, so that later passes over m_saveList do not
    // meet a dead row.
    std::erase(m_saveList, row);
    if (row) Destroy(Ref<SceneObject>(row->Owner()));
    Dismiss();
}

void UIDialogSaveGameSelector::ToggleAllButtonsInteractive(bool on) {
    for (const Ref<UISaveGameEntry>& row : m_saveList) {
        if (row) row->ToggleEntryButtons(on);
    }
    if (m_addNewButton) m_addNewButton->SetInteractive(on);
}

void UIDialogSaveGameSelector::OnClosed() {
    UIDialogBasic::OnClosed();
    // Every way of closing counts as the player having been asked, whichever button led here.
    if (CloudSaveFeature* feature = Feature()) feature->State().RegisterRestorePrompt();
    if (m_listening) {
        GameOrvex::FeatureManager().StopListeningForGameFeatureEvent(
            GameFeatureEventTypes::Cloud::OnCloudSaveRecordAdded, {this, &UIDialogSaveGameSelector::OnRecordAdded});
        m_listening = false;
    }
}

void UIDialogSaveGameSelector::AddNew() {
    ToggleAllButtonsInteractive(false);
    Dismiss();
    // Captures nothing of the dialog, which has been dismissed by the time the answer comes. Any
    // answer but OK brings the selector back.
    Dialogs().ShowDialogYesNo("GAME/CLOUDSAVE_NEW_GAME_TITLE", "GAME/CLOUDSAVE_NEW_GAME_BODY", [](DialogResult result) {
        if (result == DialogResult::OK) {
            Scheduler::Run(CoResetGame());
        } else if (CloudSaveFeature* feature = Feature()) {
            feature->ShowScrollingSaveSelector();
        }
    });
}

Sequence UIDialogSaveGameSelector::CoResetGame() {
    co_await Until([] { return !Dialogs().IsDialogUp(); });
    GameOrvex* game = GameOrvex::InstanceOrvex();
    if (!game) co_return;
    game->SaveGame(true);
    CloudSaveFeature* feature = Feature();
    // The old game must reach the cloud before this device forgets it; without that the player decides again.
    if (feature && feature->IsReadyForCloudSave()) {
        // Empty means no answer yet, otherwise it holds the upload's result. It is shared with the
        // callback, so an answer that comes after the wait has ended still has somewhere to go.
        auto written = std::make_shared<std::optional<bool>>();
        Tracked scope;
        feature->TriggerSaveToCloud({&scope, [written](bool ok) { *written = ok; }});
        const double start = Time::PreciseUnscaledNow();
        const float limit = feature->Settings().waitForSyncMaxDuration;
        // Ends at the answer or at the time limit: with a start of 100 and a limit of 10, at the
        // first check past 110.
        co_await Until([&] { return written->has_value() || Time::PreciseUnscaledNow() - start > limit; });
        // No answer in time counts the same as a failed upload.
        if (!written->value_or(false)) {
            auto answer = std::make_shared<std::optional<DialogResult>>();
            Dialogs().ShowDialogYesNo("GAME/CLOUDSAVE_NEW_GAME_TITLE", "GAME/CLOUDSAVE_NEW_GAME_NOT_SAVED",
                                      {&scope, [answer](DialogResult result) { *answer = result; }});
            co_await Until([&] { return answer->has_value() && !Dialogs().IsDialogUp(); });
            if (*answer != DialogResult::OK) {
                // The feature is fetched again because frames have passed since the last lookup.
                // Nothing has been cleared yet, so the old game is still on this device.
                if (CloudSaveFeature* still = Feature()) still->ShowScrollingSaveSelector();
                co_return;
            }
        }
    }
    // From here on there is no way back; each early return lies above this line.
    GameOrvex::Save().ClearSave();
    // The fresh game starts a cloud record of its own, and remembers that the player has chosen: without that, its
    // first start would offer this same list again, and a new game from it would start that first start over.
    if (CloudSaveFeature* chosen = Feature()) {
        // The state is replaced before the prompt is registered, or the reset would wipe that
        // mark. Both come after ClearSave and are written out before Restart, so that the next
        // start finds them.
        chosen->State() = CloudSaveState();
        chosen->State().RegisterRestorePrompt();
        chosen->Save();
        GameOrvex::Save().ForceWrite();
    }
    if (GameOrvex* current = GameOrvex::InstanceOrvex()) current->Restart();
}
