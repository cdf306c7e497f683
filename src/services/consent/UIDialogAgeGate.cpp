/*
 * Runs the age dialog, both at the first start and later from the options. SetUpDialog decides
 * whether an age is needed and presets the slider; while it is needed, UpdateElement polls the
 * slider each update to refresh the text and to enable or disable the OK button. Confirming passes
 * the slider's age to the consent feature. The revoke button either reopens the consent form at
 * once or postpones the reset to the next launch.
 */
#include "services/consent/UIDialogAgeGate.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/core/Time.h"
#include "framework/device/NativeUtils.h"
#include "framework/host/GameOrvex.h"
#include "services/consent/ConsentFeature.h"
#include "ui/OrvexUI.h"
#include "ui/buttons/UIButton.h"

REGISTER_TYPE(UIDialogAgeGate);

void UIDialogAgeGate::Describe(Fields& fields) {
    UIDialogBasic::Describe(fields);
    // The only field marked as required. The other widgets may be missing from a template, which
    // is why the code tests each one before use.
    fields.Required("m_ageSlider", m_ageSlider);
    fields("m_ageText", m_ageText);
    fields("m_agePanel", m_agePanel);
    fields("m_sliderHandleImage", m_sliderHandleImage);
    fields("m_ageArea", m_ageArea);
    fields("m_privacyPolicyButton", m_privacyPolicyButton);
    fields("m_termsOfUseButton", m_termsOfUseButton);
    fields("m_revokeConsentButton", m_revokeConsentButton);
    fields("RegisterBackButton", RegisterBackButton);
    fields.Callable("AddAge", this, &UIDialogAgeGate::AddAge);
    fields.Callable("SubtractAge", this, &UIDialogAgeGate::SubtractAge);
    fields.Callable("OnPrivacyButtonPressed", this, &UIDialogAgeGate::OnPrivacyButtonPressed);
    fields.Callable("OnTermsOfUseButtonPressed", this, &UIDialogAgeGate::OnTermsOfUseButtonPressed);
    fields.Callable("OnConsentRevoked", this, &UIDialogAgeGate::OnConsentRevoked);
}

void UIDialogAgeGate::InitDialog(std::shared_ptr<UIDialogSetup> setup) {
    UIDialogBasic::InitDialog(std::move(setup));
    if (m_ageSlider) m_ageSlider->SetRange(MIN_AGE_VALUE, MAX_AGE_VALUE);
    if (m_sliderHandleImage) m_sliderHandleInitialColor = m_sliderHandleImage->GetColor();
}

// The cast drops the fraction, so 17.9 counts as 17. Without a slider the age is 0, which
// UpdateElement does not accept as an answer.
int UIDialogAgeGate::SliderAge() const {
    const int age = m_ageSlider ? static_cast<int>(m_ageSlider->Value()) : 0;
    return std::clamp(age, MIN_AGE_VALUE, MAX_AGE_VALUE);
}

// The top of the range stands for that age and above: 79 gives "79", 80 gives "80+".
std::string UIDialogAgeGate::AgeText(int age) {
    return age >= MAX_AGE_VALUE ? std::to_string(MAX_AGE_VALUE) + "+" : std::to_string(age);
}

std::string UIDialogAgeGate::CategoriseAge(int age) { return ConsentFeature::CategoriseAge(age); }

void UIDialogAgeGate::UpdateElement(float dt) {
    UIDialogBasic::UpdateElement(dt);
    // When no age is asked for, the OK button must not be switched off by the check below, so the
    // player can still close the dialog.
    if (!m_needsAge) return;
    if (m_sliderHandleImage && m_sliderHandleImage->Owner()->ActiveInHierarchy()) {
        // The sine is shifted and scaled to 0 to 0.5, so the handle fades at most half way from
        // its own colour to white. Unscaled time drives the pulse, independent of the game's time
        // scale.
        const float pulse = std::clamp((std::sin(6 * Time::UnscaledNow()) + 1) * 0.25f, 0.0f, 1.0f);
        m_sliderHandleImage->SetColor(Math::Lerp(m_sliderHandleInitialColor, Color(1, 1, 1, 1), pulse));
    }
    const int age = SliderAge();
    if (m_ageText) m_ageText->SetText(AgeText(age));
    // Age 0 means the player has not chosen yet, so OK becomes available from 1 upwards and goes
    // away again if the slider returns to 0.
    if (age > 0) {
        ActivateButton(DialogResult::OK);
    } else {
        DeactivateButton(DialogResult::OK);
    }
}

// Title, body and the OK action are written into `m_setup` first; the base class's set-up runs
// last, once they are in place.
void UIDialogAgeGate::SetUpDialog() {
    const ConsentFeature* consent = GameOrvex::Consent();
    const bool required = consent && consent->IsAgeRequired();
    const bool firstTime = AgeGateSetup() && AgeGateSetup()->firstTime;
    if (m_ageArea) m_ageArea->SetActive(required);
    m_setup->SetupButton(DialogResult::OK, {this, &UIDialogAgeGate::OnAgeConfirmButtonPressed});
    m_needsAge = required;
    if (consent) {
        const ConsentSettings::AgeTerms& terms = consent->Settings()->ageOptionsDialogTerms;
        m_setup->title = required ? terms.titleIfAgeRequired : terms.titleIfAgeNotRequired;
    }
    m_setup->body = firstTime ? "CONSENT/CONSENT_AGE_MESSAGE" : "CONSENT/AGE_CONSENT_DISCLAIMER";
    if (m_privacyPolicyButton) m_privacyPolicyButton->Owner()->SetActive(!firstTime);
    if (m_termsOfUseButton) m_termsOfUseButton->Owner()->SetActive(!firstTime);
    if (m_revokeConsentButton) m_revokeConsentButton->Owner()->SetActive(!firstTime);
    // A negative age, such as the unset value of -1, becomes 0, so the slider starts at its
    // minimum. The value is set without notification because this is not a choice by the player.
    if (m_ageSlider)
        m_ageSlider->SetValueWithoutNotify(static_cast<float>(std::max(consent ? consent->GetAge() : 0, 0)));
    if (m_agePanel) m_agePanel->SetActive(true);
    if (m_sliderHandleImage) m_sliderHandleInitialColor = m_sliderHandleImage->GetColor();
    UIDialogBasic::SetUpDialog();
}

// Does nothing once the slider is at 80. The text and the OK button follow through UpdateElement,
// so nothing else needs refreshing here.
void UIDialogAgeGate::AddAge() {
    if (m_ageSlider && m_ageSlider->Value() < MAX_AGE_VALUE) m_ageSlider->SetValue(m_ageSlider->Value() + 1);
}

void UIDialogAgeGate::SubtractAge() {
    if (m_ageSlider && m_ageSlider->Value() > MIN_AGE_VALUE) m_ageSlider->SetValue(m_ageSlider->Value() - 1);
}

// Stores the same clamped whole number that the text is made from, so the saved age matches what
// was shown.
void UIDialogAgeGate::OnAgeConfirmButtonPressed() {
    if (ConsentFeature* consent = GameOrvex::Consent()) consent->SetAge(SliderAge());
}

void UIDialogAgeGate::OnPrivacyButtonPressed() { NativeUtils::OpenPrivacyPolicyLink(); }

void UIDialogAgeGate::OnTermsOfUseButtonPressed() { NativeUtils::OpenTermsOfUseLink(); }

void UIDialogAgeGate::OnConsentRevoked() {
    ConsentFeature* consent = GameOrvex::Consent();
    if (!consent) return;
    // While the form can still be shown, the consent is revoked first and the form then asks
    // again, with this dialog left open. ConsentFeatureUMP allows this only until its form has
    // been shown.
    if (consent->CanShowConsentForm()) {
        consent->RevokeConsent();
        consent->ShowConsentForm({});
        return;
    }
    // Otherwise the revocation is only recorded for the next launch, so the player is told so in a
    // separate dialog after this one is dismissed.
    consent->MarkForRevokeNextLaunch();
    Dismiss();
    if (const Ref<OrvexUI> ui = GameOrvex::OrvexUI()) {
        ui->DialogManager().ShowDialogOk("CONSENT/CONSENT_REVOKED_TITLE", "CONSENT/CONSENT_REVOKED_MESSAGE");
    }
}

// The back key is ignored while the dialog is up, so it cannot be used to skip the age question.
// HideDialog must undo this, or the key would stay ignored afterwards.
void UIDialogAgeGate::ShowDialog() {
    UIDialogBasic::ShowDialog();
    if (const Ref<OrvexUI> ui = GameOrvex::OrvexUI()) ui->SetShouldIgnoreBackKey(true);
}

void UIDialogAgeGate::HideDialog() {
    if (const Ref<OrvexUI> ui = GameOrvex::OrvexUI()) ui->SetShouldIgnoreBackKey(false);
    UIDialogBasic::HideDialog();
}

// With the default of false the base class's back button set-up is skipped; a template has to opt
// in.
void UIDialogAgeGate::SetupBackButton() {
    if (RegisterBackButton) UIDialogBasic::SetupBackButton();
}
