/*
 * Runs a form that collects a name, a flag and a fish for the player's league profile and sends it
 * to the league server. The setup picks the mode: a first entry registers a new player, otherwise
 * the form starts from the stored profile and offers a cancel button. The flag picker takes the
 * form's place in the panel, so OK closes the picker first and sends only on a later press.
 * Sending starts a timeout, which the answer stops before leading to success, another try or an
 * error shown by the home state.
 */
#include "leagues/ui/UiDialogNameEntry.h"
#include "services/consent/ConsentFeature.h"

#include <cmath>

#include "aquarium/Aquarium.h"
#include "aquarium/pieces/LeagueAquariumPiece.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/TextInput.h"
#include "engine/core/Utf.h"
#include "engine/render/Sprite.h"
#include "engine/sequence/Scheduler.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "game/Game.h"
#include "game/save/GameSaveData.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "leagues/rules/JSONCountriesFile.h"
#include "leagues/rules/LeagueSettings.h"
#include "leagues/rules/TitleConfigBase.h"
#include "leagues/rules/WeeklyLeagueGameDefines.h"
#include "leagues/ui/LeagueLooks.h"
#include "leagues/ui/UILeaguePanel.h"
#include "leagues/ui/UiContinent.h"
#include "leagues/ui/UiFlagButton.h"
#include "platform/Platform.h"
#include "platform/device/Device.h"
#include "services/analytics/AnalyticsFeature.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UiDialogNameEntry);

using Result = LeagueManagerFeature::ProfileUpdateResult;

void UiDialogNameEntry::Describe(Fields& fields) {
    UIDialogBasic::Describe(fields);
    fields.Required("panel", m_panel);
    fields.Required("icon", m_icon);
    // Fields listed without Required may be absent, so the methods below test each of them before
    // use.
    fields("success", m_success);
    fields.Required("name", m_name);
    fields.Required("invalidText", m_invalidText);
    fields("infoText", m_infoText);
    fields.Required("info", m_info);
    fields.Required("spinner", m_spinner);
    fields.Required("buttonGroup", m_buttonGroup);
    fields.Required("flag", m_flag);
    fields("switchFish", m_switchFish);
    fields("pelluna", m_pelluna);
    fields("switchPelluna", m_switchPelluna);
    fields.Required("flagHolder", m_flagHolder);
    fields.Required("flagContent", m_flagContent);
    fields("cancelButton", m_cancelButton);
    fields("okButton", m_okButton);
    fields.Required("continentTemplate", m_continentTemplate);
    fields("fishInfo", m_fishInfo);
    fields.Callable("OnTapOk", this, &UiDialogNameEntry::OnTapOk);
    fields.Callable("OnTapCancel", this, &UiDialogNameEntry::OnTapCancel);
    fields.Callable("OnTapFlag", this, &UiDialogNameEntry::OnTapFlag);
    fields.Callable("OnTapRandomize", this, &UiDialogNameEntry::OnTapRandomize);
    fields.Callable("OnTapSwitchFish", this, &UiDialogNameEntry::OnTapSwitchFish);
    fields.Callable("OnNameChange", this, &UiDialogNameEntry::OnNameChange);
}

void UiDialogNameEntry::SetUpDialog() {
    LeagueManagerFeature* league = Game::WeeklyLeague();
    const std::string selected = Game::Instance()->GetSelectedCharacter();
    if (FirstEntry()) {
        Game::Ui()->DoConfettiBurst(m_icon->Owner()->Position());
        if (m_cancelButton) m_cancelButton->Owner()->SetActive(false);
        // A new player starts with the device's region as the flag and can change it in the
        // picker.
        m_flagCode = Platform::Device().Region();
        if (m_fishInfo) m_fishInfo->SetActive(false);
        m_newFish = selected;
    } else {
        if (m_cancelButton) m_cancelButton->Owner()->SetActive(true);
        m_name->SetText(league ? league->GetUserInfo().DisplayName() : "");
        m_icon->Owner()->SetLocalRotation(Quat(1, 0, 0, 0));
        m_flagCode = league ? league->GetUserInfo().Flag() : "";
        const auto custom = TitleConfigPelluna::ReadCustomData(league ? league->GetUserInfo().CustomData() : "");
        // The fish in the stored profile wins; the selected character stands in when the custom
        // data can't be read or names no fish.
        m_newFish = custom && !custom->currFish.empty() ? custom->currFish : selected;
        if (m_pelluna) m_pelluna->SetSprite(Resources::Load<Sprite>("Cards/" + m_newFish));
        if (m_switchPelluna) m_switchPelluna->SetSprite(Resources::Load<Sprite>("Cards/" + selected));
        // Switching makes sense only while the profile's fish differs from the selected character.
        if (m_switchFish) m_switchFish->SetEnabled(m_newFish != selected);
        if (m_fishInfo) m_fishInfo->SetActive(true);
        if (m_cancelButton) Game::Ui()->RegisterBackButton(m_cancelButton);
    }
    const ConsentFeature* consent = Game::GetFeature<ConsentFeature>();
    if (m_infoText) m_infoText->Owner()->SetActive(consent && consent->IsOverGlobalConsentAge());
    m_invalidText->Owner()->SetActive(false);
    if (m_success) m_success->SetActive(false);
    // The limit comes from the title's configuration, or is 20 characters without one.
    m_name->SetCharacterLimit(league && league->TitleConfig() ? league->TitleConfig()->NameSizeMax() : 20);
    m_name->SetContentType(InputContentType::NAME);
    m_flagHolder->SetActive(false);
    m_flag->SetSprite(LeagueLooks::FlagSprite(m_flagCode));
    m_spinner->SetActive(false);
    UIDialogBasic::SetUpDialog();
}

// Reports OK, as closing after a success does; CANCEL is kept for the failures that go through
// Leave.
void UiDialogNameEntry::OnTapCancel() { OnClick(DialogResult::OK); }

void UiDialogNameEntry::OnTapRandomize() {
    if (LeagueManagerFeature* league = Game::WeeklyLeague()) m_name->SetText(league->GenerateName());
    // Clears an error about the previous name, even when there was no league to generate a new
    // one.
    OnNameChange();
}

void UiDialogNameEntry::OnTapSwitchFish() {
    // Only the pending choice changes here; it is stored when the player sends the form.
    m_newFish = Game::Instance()->GetSelectedCharacter();
    if (m_pelluna) m_pelluna->SetSprite(Resources::Load<Sprite>("Cards/" + m_newFish));
    if (m_switchFish) m_switchFish->Disable();
}

// Hides the message but leaves m_status alone, so INVALID lasts until a later success.
void UiDialogNameEntry::OnNameChange() { m_invalidText->Owner()->SetActive(false); }

// The flag picker.

void UiDialogNameEntry::OnTapFlag() {
    m_info->SetActive(false);
    // The picker needs a taller panel, 877 instead of 790; ClosePicker puts the old size back.
    m_panel->SetSizeDelta(FLAG_SIZE);
    BuildFlagButtons();
    ShowTitle(false);
    m_icon->Owner()->SetActive(false);
    m_flagHolder->SetActive(true);
    if (m_cancelButton) m_cancelButton->Owner()->SetActive(false);
}

void UiDialogNameEntry::BuildFlagButtons() {
    // The buttons are built on the first opening and kept, with their highlight, for later ones.
    // If the country list could not be loaded, the vector stays empty and the next opening tries
    // again.
    if (!m_flagButtons.empty()) return;
    LeagueManagerFeature* league = Game::WeeklyLeague();
    const std::string path =
        league && league->Settings() ? league->Settings()->FlagsResourcePath() : "Flags/countryList";
    const auto countries = LeagueClientDefines::JSONCountriesFile::LoadCountryContinentMapping(path);
    if (!countries) return;
    for (const auto& group : countries->groups) {
        const Ref<UiContinent> block = Instantiate(m_continentTemplate, m_flagContent->Owner());
        block->Owner()->SetActive(true);
        int buttons = 0;
        for (const std::string& code : group.countries) {
            const Ref<Sprite> sprite = Game::Ui()->GetFlagSprite(code, false);
            if (!sprite) {
                // A country without a picture gets no button and is not counted towards the
                // block's rows.
                Logging::LogError("Missing flag:" + code);
                continue;
            }
            const Ref<UiFlagButton> button =
                Instantiate(block->FlagButtonTemplate(), block->FlagButtonTemplate()->Owner()->Parent());
            button->Owner()->SetActive(true);
            button->m_code = code;
            button->Flag()->SetSprite(sprite);
            // The index runs on across all continents, because SelectFlag looks buttons up in the
            // one shared vector.
            const int index = static_cast<int>(m_flagButtons.size());
            // If a country is listed under two continents, only its first button is highlighted,
            // so one index is enough to remember the selection.
            if (code == m_flagCode && !m_selectedFlag) {
                button->Select();
                m_selectedFlag = index;
            } else {
                button->Deselect();
            }
            // The index is captured by value, so each button keeps its own number after the loop
            // moves on.
            button->OnClick().Listeners() += Action<>{this, [this, index] { SelectFlag(index); }};
            m_flagButtons.push_back(button);
            ++buttons;
        }
        // Rounds up to full rows of four: 8 buttons give 11 / 4 = 2 rows, 9 give 12 / 4 = 3. This
        // comes after the copies are made, as Init hides the button template.
        block->Init(CONTINENT_TABLE + group.group, (buttons + 3) / 4);
    }
    m_continentTemplate->Owner()->SetActive(false);
}

void UiDialogNameEntry::SelectFlag(int index) {
    const Ref<UiFlagButton>& button = m_flagButtons.at(static_cast<size_t>(index));
    // Compares countries, not positions, so tapping another button of the chosen country changes
    // nothing.
    if (button->m_code == m_flagCode) return;
    m_flagCode = button->m_code;
    m_flag->SetSprite(button->Flag()->Sprite());
    button->Select();
    Sound::Play("uiButtonClick");
    // Nothing is selected yet if the starting flag had no button in the list. The old index must
    // be used before the next line overwrites it.
    if (m_selectedFlag) m_flagButtons.at(static_cast<size_t>(*m_selectedFlag))->Deselect();
    m_selectedFlag = index;
}

void UiDialogNameEntry::ShowTitle(bool shown) {
    // The title's label sits on its ribbon, which goes with it.
    if (!m_title) return;
    // If the label has no parent, or sits directly on the panel, only the label is switched;
    // hiding the panel would take everything on it away too.
    const Ref<SceneObject> ribbon = m_title->Owner()->Parent();
    (ribbon && ribbon != m_panel->Owner() ? ribbon : Ref<SceneObject>(m_title->Owner()))->SetActive(shown);
}

// Undoes OnTapFlag. The chosen flag needs no applying here, since SelectFlag already did that on
// the tap.
void UiDialogNameEntry::ClosePicker() {
    m_flagHolder->SetActive(false);
    m_info->SetActive(true);
    m_panel->SetSizeDelta(NORMAL_SIZE);
    ShowTitle(true);
    m_icon->Owner()->SetActive(true);
    // A first entry has no cancel button to bring back.
    if (!FirstEntry() && m_cancelButton) m_cancelButton->Owner()->SetActive(true);
}

// Sending.

void UiDialogNameEntry::OnTapOk() {
    if (m_flagHolder->ActiveSelf()) return ClosePicker();
    // The profile is already accepted, so this press only closes the dialog and, if the home
    // screen is on its league page, refreshes the table there.
    if (m_status == Status::SUCCESS) {
        OnClick(DialogResult::OK);
        const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
        if (home && home->GetCurrentHomeState() == GameStateHome::HomeState::LEAGUES) {
            if (const Ref<UILeaguePanel> panel = home->LeaguePanel()) panel->RefreshTable();
        }
        return;
    }
    LeagueManagerFeature* league = Game::WeeklyLeague();
    if (!league) return;
    const std::string name = m_name->Text();
    const int shortest = league->TitleConfig() ? league->TitleConfig()->NameSizeMin() : 2;
    // Counts UTF-16 units, not bytes: an accented letter such as é counts once though it takes two
    // bytes in UTF-8, while most emoji count twice and so reach a minimum of 2 alone.
    if (static_cast<int>(Utf::ToUtf16(name).size()) < shortest) {
        return ShowError(fmt::format(fmt::runtime(StringTable::Localise("GAME/LEAGUE_NAME_SHORT")), shortest));
    }
    // Keeps the buttons away while a request is open; ShowError and OnUpdatedOk bring them back.
    m_buttonGroup->SetActive(false);
    m_info->SetActive(false);
    m_spinner->SetActive(true);
    // Stored before the server answers, and a refused name does not undo it. Neither request below
    // is handed m_newFish itself.
    Game::GameSaveState().leagueFish = m_newFish;
    const auto custom = WeeklyLeagueGameDefines::GetCurrentSetupAsProfileData();
    // Started before the request, so that even an immediate answer finds a timer to stop.
    m_dialogServerTimeoutHandle =
        Scheduler::CallDelayed(DIALOG_TIMEOUT, {this, &UiDialogNameEntry::OnDialogTimedOut}, Segment::REAL_TIME);
    const LeagueManagerFeature::ProfileUpdateCallback answer{this, &UiDialogNameEntry::OnServerResult};
    if (FirstEntry()) {
        // An exception while the profile is built or the request is made ends up as a server error
        // instead of leaving the spinner running.
        try {
            ProfileData profile;
            profile.displayName = name;
            profile.flag = m_flagCode;
            profile.customData = custom ? Records::ToJson(*custom) : "";
            league->RequestRegisterPlayer(profile, answer);
        } catch (const std::exception& error) {
            OnUnknownError(std::string("Unknown error: ") + error.what());
        }
    } else {
        league->RequestProfileUpdate(name, m_flagCode, custom.get(), answer);
    }
}

void UiDialogNameEntry::OnServerResult(Result result) {
    // An answer can come after the timeout or after the dialog was closed; it is then dropped.
    if (!Owner()->ActiveInHierarchy()) return;
    m_spinner->SetActive(false);
    // Otherwise the timeout would still fire and report the player as offline after an answer had
    // arrived.
    m_dialogServerTimeoutHandle.Stop();
    switch (result) {
        case Result::OK: return OnUpdatedOk();
        case Result::BAD_NAME: return OnBadName();
        case Result::INCOMPATIBLE_VERSION:
            // The dialog closes first, then the home state shows its own message.
            Leave();
            if (const Ref<GameStateHome> home = Game::State()->StateHome()) home->ShowLeagueUpdateDialog();
            return;
        case Result::AUTH_TOKEN_FAILED:
            Leave();
            if (const Ref<GameStateHome> home = Game::State()->StateHome()) home->ShowLeagueAuthError();
            return;
        default:
            // Any other result counts as a server error while the device is online, and as being
            // offline otherwise.
            if (GameOrvex::IsOnline()) return OnServerError(StringTable::Localise("GAME/LEAGUE_NAME_SERVER"));
            return OnOffline();
    }
}

void UiDialogNameEntry::OnUpdatedOk() {
    if (m_success) m_success->SetActive(true);
    m_buttonGroup->SetActive(true);
    // Registered once, as it is taken off once when the dialog hides.
    if (m_okButton && m_status != Status::SUCCESS) Game::Ui()->RegisterBackButton(m_okButton);
    // Set only after the check above, which needs the previous status.
    m_status = Status::SUCCESS;
    Sound::Play("currencyCollect");
    if (m_cancelButton) {
        // The back key now belongs to the OK button, as there is nothing left to cancel.
        Game::Ui()->UnregisterBackButton(m_cancelButton);
        m_cancelButton->Owner()->SetActive(false);
    }
    m_invalidText->Owner()->SetActive(false);
    if (FirstEntry()) Game::Ui()->DoConfettiBurst(m_icon->Owner()->Position());
}

// Unlike the other failures, this one keeps the dialog open so the player can try another name.
void UiDialogNameEntry::OnBadName() {
    ShowError(StringTable::Localise("GAME/LEAGUE_NAME_INVALID"));
    m_status = Status::INVALID;
    LogAnalytics("leagueBadName");
}

void UiDialogNameEntry::Leave() {
    OnClick(DialogResult::CANCEL);
    const Ref<::Aquarium> aquarium = Game::Aquarium();
    // Failures that close the dialog also switch the league banner in the aquarium back on.
    if (aquarium && aquarium->LeaguePiece()) aquarium->LeaguePiece()->SetBannerDisabled(false);
}

void UiDialogNameEntry::OnServerError(const std::string& text, bool logEvent) {
    Leave();
    if (const Ref<GameStateHome> home = Game::State()->StateHome()) home->ShowLeagueServerErrorDialog(text);
    if (logEvent) LogAnalytics("leagueServerError");
}

void UiDialogNameEntry::OnOffline() {
    Leave();
    if (const Ref<GameStateHome> home = Game::State()->StateHome()) home->ShowLeagueOfflineDialog();
}

// Silence from the server is treated as being offline, without asking whether the device is
// online.
void UiDialogNameEntry::OnDialogTimedOut() {
    m_spinner->SetActive(false);
    OnOffline();
}

void UiDialogNameEntry::OnUnknownError(const std::string& text) { OnServerError(text); }

void UiDialogNameEntry::ShowError(const std::string& text) {
    // Stops the animation of an earlier error, so that two of them don't fight over the scale.
    Tween::CancelAll(m_invalidText->Owner());
    // Sending hid the form and its buttons; both must return for the player to correct the name.
    m_info->SetActive(true);
    m_buttonGroup->SetActive(true);
    m_invalidText->Owner()->SetActive(true);
    m_invalidText->SetText(text);
    Sound::Play("sequenceMatchGank");
    m_invalidText->Owner()->SetLocalScale(0.7f);
    // Grows from 0.7 to full size in half a second, in unscaled time so that it plays even while
    // game time stands still.
    Tween::Scale(m_invalidText->Owner(), Vec3(1), 0.5f).Ease(EaseType::OUT_ELASTIC).Unscaled();
}

void UiDialogNameEntry::LogAnalytics(const std::string& name) const {
    if (auto* analytics = GameOrvex::GetFeature<AnalyticsFeature>()) analytics->LogEvent(name);
}

void UiDialogNameEntry::HideDialog() {
    // Both are taken off whichever was in use, so the back key can't reach a hidden dialog.
    if (m_cancelButton) Game::Ui()->UnregisterBackButton(m_cancelButton);
    if (m_okButton) Game::Ui()->UnregisterBackButton(m_okButton);
    UIDialogBasic::HideDialog();
}

void UiDialogNameEntry::OnClosed() {
    // A dialog closed while waiting must not bring up the offline message later.
    m_dialogServerTimeoutHandle.Stop();
    UIDialogBasic::OnClosed();
}
