/*
 * Runs an options screen whose buttons lead to dialogs, a support page or other screens.
 * InitScreen binds the buttons, and each Show refreshes the version, the player's id and the
 * notification section. Show and Hide also register and unregister the back button with OrvexUI,
 * so overrides must keep calling both. Privacy has two paths: a tap handler that chains dialogs by
 * callback, and a sequence that waits for each step.
 */
#include "ui/screens/UiOptions.h"

#include "engine/canvas/graphics/Label.h"
#include "framework/device/NativeUtils.h"
#include "framework/host/GameOrvex.h"
#include "framework/host/GameSettings.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/UserInfo.h"
#include "platform/encoding/Base64.h"
#include "ui/OrvexUI.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UIOptionToggle.h"
#include "ui/dialogs/ToolkitConsent.h"

REGISTER_TYPE(UiOptions);

void UiOptions::Describe(Fields& fields) {
    UiScreen::Describe(fields);
    fields("m_backButton", m_backButton);
    fields("m_versionNumber", m_versionNumber);
    fields("m_playerID", m_playerID);
    fields("m_privacyButton", m_privacyButton);
    fields("m_supportButton", m_supportButton);
    fields("m_languageButton", m_languageButton);
    fields("m_creditsButton", m_creditsButton);
    fields("m_notificationParent", m_notificationParent);
}

void UiOptions::InitScreen(const std::string& id) {
    UiScreen::InitScreen(id);
    // The back button is optional and skipped silently, whereas the four below go through
    // RequireBoundElement.
    if (m_backButton) m_backButton->OnClick().Listeners() += {this, &UiOptions::OnTapBack};
    const auto bind = [this](const Ref<UIButton>& button, std::string_view field, void (UiOptions::*tap)()) {
        if (RequireBoundElement(button, field)) button->OnClick().Listeners() += {this, tap};
    };
    bind(m_privacyButton, "m_privacyButton", &UiOptions::OnTapPrivacy);
    bind(m_supportButton, "m_supportButton", &UiOptions::OnTapSupport);
    bind(m_languageButton, "m_languageButton", &UiOptions::OnTapLanguage);
    bind(m_creditsButton, "m_creditsButton", &UiOptions::OnTapCredits);
    m_toggles = GetComponentsInChildren<UIOptionToggle>(true);
}

void UiOptions::Show(UIElementEventCallback onComplete) {
    UiScreen::Show(std::move(onComplete));
    // Done at each Show, since the notification state may have changed while the screen was
    // hidden.
    SetUpToggles();
    GameOrvex* host = GameOrvex::InstanceOrvex();
    if (m_versionNumber) {
        m_versionNumber->SetText(host->CompleteVersionId() + ". " + host->GetRemoteConfigSupportString());
    }
    if (m_playerID) m_playerID->SetText(GameOrvex::UserInfo().GetUserId());
    if (m_backButton) GameOrvex::OrvexUI()->RegisterBackButton(m_backButton);
}

void UiOptions::Hide(UIElementEventCallback onComplete) {
    UiScreen::Hide(std::move(onComplete));
    if (m_backButton) GameOrvex::OrvexUI()->UnregisterBackButton(m_backButton);
}

void UiOptions::SetUpToggles() {
    if (!m_notificationParent) return;
    // The section stays hidden as long as the state is UNREQUESTED.
    m_notificationParent->SetActive(GameOrvex::PlayerOptions().Notifications() != NotificationState::UNREQUESTED);
}

void UiOptions::OnTapPrivacy() {
    UIDialogManager& dialogs = GameOrvex::OrvexUI()->DialogManager();
    if (ToolkitConsent::Current().isUserInGDPR()) {
        // The result is ignored, so the consent dialog follows whatever the age gate answers. The
        // callback captures nothing and so does not depend on this screen still existing.
        dialogs.ShowAgeGateDialog(false, [](DialogResult) {
            GameOrvex::OrvexUI()->DialogManager().ShowConsentDialog(ConsentVariations::COMBINED_OPTIONS);
        });
    } else {
        dialogs.ShowAgeGateDialog(false);
    }
}

std::string UiOptions::SupportAddress(const std::string& supportUrl, const std::string& recordJson) {
    // The query is appended as it stands, so supportUrl must not already contain one.
    return supportUrl + "?user_info=" + Base64::Encode(recordJson);
}

void UiOptions::OnTapSupport() {
    HostCentralClient* central = GameOrvex::CentralClient();
    // The record comes from the central client, so without one the tap is logged and no page
    // opens.
    if (!central) return Logging::LogError("UiOptions: there is no central client to gather the support record");
    const std::string address =
        SupportAddress(GameOrvex::GameSettings().SupportUrl(), central->LightSupportRecordJson(std::string()));
    NativeUtils::OpenUrl(address, address);
}

void UiOptions::OnTapLanguage() {
    // The language screen is shown from Hide's completion callback, not straight after the call.
    // Fetching it there also means that nothing of this screen is captured.
    Hide([](Ref<UIElement>) {
        if (const Ref<UiScreen> language = GameOrvex::OrvexUI()->Language()) language->Show();
    });
}

void UiOptions::OnTapCredits() {
    // Unlike the language button, this does not wait for Hide to complete before the next screen
    // is shown.
    Hide();
    if (const Ref<UiScreen> credits = GameOrvex::OrvexUI()->Credits()) credits->Show();
}

void UiOptions::OnTapCloudSave() {
    GameOrvex::InstanceOrvex()->FeatureManager().BroadcastGameFeatureEvent("OnCloudSaveStatusRequest", this);
}

Sequence UiOptions::CoPrivacySequence() {
    UIDialogManager& dialogs = GameOrvex::OrvexUI()->DialogManager();
    dialogs.ShowAgeGateDialog(false);
    // Both conditions are needed: a moment with no dialog up may still have others on the stack
    // waiting their turn.
    co_await Until([&dialogs] { return !dialogs.IsDialogUp() && !dialogs.IsDialogsOnStack(); });
    const ToolkitConsent& consent = ToolkitConsent::Current();
    // Checked after the wait, so that an answer just given to the age question can count. Outside
    // GDPR, or for a player treated as a child, the sequence ends without a form.
    if (!consent.isUserInGDPR() || consent.isChildTreated()) co_return;
    // Shared between this sequence and the callback, so the flag stays valid for whichever of them
    // lasts longer.
    auto done = std::make_shared<bool>(false);
    consent.showConsentForm({this, [done](bool) { *done = true; }});
    co_await Until([done] { return *done; });
}
