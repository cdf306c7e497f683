/*
 * Runs the consent dialog in two modes, chosen by the setup's variation. A first-time variation
 * asks a single question, with texts from the settings, and its two buttons store YES or NO
 * through the consent feature. The combined options keep the buttons their setup came with and
 * rely on the tickboxes, whose displayed state is refreshed here but whose changes are handled
 * elsewhere.
 */
#include "services/consent/UIDialogConsent.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "framework/device/NativeUtils.h"
#include "framework/host/GameOrvex.h"
#include "services/consent/ConsentFeature.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UIOptionToggle.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UIDialogConsent);

using Variations = ConsentSettings::Variations;

void UIDialogConsent::Describe(Fields& fields) {
    UIDialogBasic::Describe(fields);
    fields("m_tickboxPanel", m_tickboxPanel);
    fields("m_serverTickbox", m_serverTickbox);
    fields("m_advertisingTickbox", m_advertisingTickbox);
    fields("m_questionText", m_questionText);
    fields("m_noSubText", m_noSubText);
    fields("m_yesSubText", m_yesSubText);
    fields("m_privacyPolicyButton", m_privacyPolicyButton);
    fields.Callable("OnTapPrivacyPolicy", this, &UIDialogConsent::OnTapPrivacyPolicy);
}

std::string UIDialogConsent::CategoriseAge(int age) { return ConsentFeature::CategoriseAge(age); }

void UIDialogConsent::SetUpDialog() {
    // Without a setup of the expected type the dialog falls back to the combined options, so no
    // single choice can be stored by mistake.
    const Variations variation = ConsentSetup() ? ConsentSetup()->variation : Variations::COMBINED_OPTIONS;
    if (m_privacyPolicyButton) m_privacyPolicyButton->Owner()->SetActive(variation == Variations::COMBINED_OPTIONS);
    if (m_tickboxPanel) m_tickboxPanel->SetActive(true);
    const ConsentFeature* consent = GameOrvex::Consent();
    // For TARGETTED_ADS_INTIIAL this takes the title and body from the advertising terms, and OK
    // then stores YES for targeted ads. Without a consent feature the setup's own texts and
    // buttons remain.
    if (variation != Variations::COMBINED_OPTIONS && consent) {
        if (const ConsentSettings::DialogTerms* terms = consent->Settings()->GetFirstTimeDialogTerms(variation)) {
            m_setup->title = terms->title;
            m_setup->body = terms->body;
            // The sub-texts are written straight to labels, so they are localised here, whereas
            // title and body are handed on as keys.
            if (m_noSubText) m_noSubText->SetText(StringTable::Localise(terms->noQuestion));
            if (m_yesSubText) m_yesSubText->SetText(StringTable::Localise(terms->yesQuestion));
        }
        if (m_questionText) {
            if (const Ref<RectTransform> rect = m_questionText->Owner()->GetComponent<RectTransform>()) {
                Vec2 position = rect->AnchoredPosition();
                // Only the horizontal offset is reset; the vertical position from the template is
                // kept.
                position.x = 0;
                rect->SetAnchoredPosition(position);
            }
        }
        // `variation` is captured by value because the button is pressed long after this method
        // has returned.
        m_setup->SetupButton(DialogResult::OK, "CONSENT/CONSENT_ACCEPT",
                             {this, [this, variation] { OnConsentConfirmButtonPressed(variation, true); }});
        m_setup->SetupButton(DialogResult::NO,
                             {this, [this, variation] { OnConsentConfirmButtonPressed(variation, false); }});
        RefreshTickboxes();
    }
    // The combined choices are queued without a title of their own, and a dialog should not open on an empty one.
    if (variation == Variations::COMBINED_OPTIONS && m_setup->title.empty()) m_setup->title = COMBINED_TITLE;
    if (m_questionText) m_questionText->SetText(StringTable::Localise("CONSENT/CONSENT_TRACKING_QUESTION"));
    // Comes last so that the title, body and buttons chosen above are already in `m_setup`.
    UIDialogBasic::SetUpDialog();
}

// Each first-time variation updates one choice and leaves the other alone. COMBINED_OPTIONS
// matches neither test, so it stores nothing here.
void UIDialogConsent::OnConsentConfirmButtonPressed(Variations variation, bool accept) {
    ConsentFeature* consent = GameOrvex::Consent();
    if (!consent) return;
    const ConsentStateType state = accept ? ConsentStateType::YES : ConsentStateType::NO;
    if (variation == Variations::TARGETTED_ADS_INTIIAL) consent->SetConsentTargettedAds(state);
    if (variation == Variations::SERVER_TRACKING_INITIAL) consent->SetConsentServerConnect(state);
}

void UIDialogConsent::OnTapPrivacyPolicy() { NativeUtils::OpenPrivacyPolicyLink(); }

void UIDialogConsent::ShowDialog() {
    UIDialogBasic::ShowDialog();
    // Refreshed again on showing, since the stored choices may have changed between set-up and
    // display, and the combined options get no refresh in SetUpDialog.
    RefreshTickboxes();
}

void UIDialogConsent::RefreshTickboxes() {
    if (m_serverTickbox) m_serverTickbox->UpdateCheckState();
    if (m_advertisingTickbox) m_advertisingTickbox->UpdateCheckState();
}
