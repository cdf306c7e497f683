/*
 * Runs the privacy panel: an age gate, shown only when the consent feature requires an age, and a
 * way to revoke consent. The slider holds the age being chosen; the buttons move it,
 * OnAgeSliderMove brings the text and the confirm button into line, and the age is stored only on
 * confirming. Revoking either opens the consent form behind a waiting blocker or is marked for the
 * next launch. Init must come before Show, since it sets the slider's range and the parent.
 */
#include "game/options/GlobalConsentOptions.h"

#include <algorithm>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "game/Game.h"
#include "game/options/UIOptions.h"
#include "services/consent/ConsentFeature.h"
#include "services/consent/UIDialogAgeGate.h"
#include "ui/OrvexUI.h"
#include "ui/buttons/UIButtonPelluna.h"

REGISTER_TYPE(GlobalConsentOptions);

void GlobalConsentOptions::Describe(Fields& fields) {
    fields("m_titleImage", m_titleImage);
    fields("m_confirmAgeButton", m_confirmAgeButton);
    fields("m_ageSlider", m_ageSlider);
    fields("m_ageGateArea", m_ageGateArea);
    fields("m_ageValue", m_ageValue);
    fields.Callable("OnAgeSliderMove", this, &GlobalConsentOptions::OnAgeSliderMove);
    fields.Callable("SubtractAge", this, &GlobalConsentOptions::SubtractAge);
    fields.Callable("AddAge", this, &GlobalConsentOptions::AddAge);
    fields.Callable("OnConfirmButtonPressed", this, &GlobalConsentOptions::OnConfirmButtonPressed);
    fields.Callable("OnRevokeConsentPressed", this, &GlobalConsentOptions::OnRevokeConsentPressed);
    fields.Callable("OnClickedOk", this, &GlobalConsentOptions::OnClickedOk);
    fields.Callable("OnClickGDPR", this, &GlobalConsentOptions::OnClickGDPR);
    fields.Callable("OpenPrivacyLink", this, &GlobalConsentOptions::OpenPrivacyLink);
}

void GlobalConsentOptions::Init(UIOptions& parent) {
    m_parent = &parent;
    if (m_ageSlider) m_ageSlider->SetRange(MIN_AGE_VALUE, MAX_AGE_VALUE);
}

void GlobalConsentOptions::Show() {
    UIPanelBase::Show();
    if (m_titleImage) {
        if (const Ref<Sprite> sprite = Resources::Load<Sprite>("Cards/tinyGreen")) m_titleImage->SetSprite(sprite);
    }
    const ConsentFeature* consent = Game::GetFeature<ConsentFeature>();
    const bool ageRequired = consent && consent->IsAgeRequired();
    if (m_ageGateArea) m_ageGateArea->SetActive(ageRequired);
    if (ageRequired && m_ageSlider) {
        // A stored age below 0 becomes 0 before it reaches the slider. The value is set without
        // notifying, which is why the refresh is called by hand on the next line.
        m_ageSlider->SetValueWithoutNotify(static_cast<float>(std::max(consent->GetAge(), 0)));
        OnAgeSliderMove();
    }
}

int GlobalConsentOptions::SliderAge() const {
    // The cast drops the fraction before the clamp, so 17.9 counts as 17. Without a slider the age
    // is 0, which cannot be confirmed.
    return m_ageSlider ? std::clamp(static_cast<int>(m_ageSlider->Value()), MIN_AGE_VALUE, MAX_AGE_VALUE) : 0;
}

void GlobalConsentOptions::OnAgeSliderMove() {
    const int age = SliderAge();
    if (m_ageValue) m_ageValue->SetText(UIDialogAgeGate::AgeText(age));
    // An age of 0 stands for no choice made, so confirming needs at least 1.
    if (m_confirmAgeButton) m_confirmAgeButton->SetEnabled(age > 0);
}

void GlobalConsentOptions::SubtractAge() {
    // At the lower limit the value stays put. The refresh below runs either way, so the text and
    // the button match the slider even if setting it calls nothing back.
    if (m_ageSlider && m_ageSlider->Value() > MIN_AGE_VALUE) m_ageSlider->SetValue(m_ageSlider->Value() - 1);
    OnAgeSliderMove();
}

void GlobalConsentOptions::AddAge() {
    if (m_ageSlider && m_ageSlider->Value() < MAX_AGE_VALUE) m_ageSlider->SetValue(m_ageSlider->Value() + 1);
    OnAgeSliderMove();
}

void GlobalConsentOptions::OnConfirmButtonPressed() {
    // Stores the clamped whole number, the same one the text shows, and leaves the panel open.
    if (ConsentFeature* consent = Game::GetFeature<ConsentFeature>()) consent->SetAge(SliderAge());
}

void GlobalConsentOptions::OnRevokeConsentPressed() {
    ConsentFeature* consent = Game::GetFeature<ConsentFeature>();
    const Ref<OrvexUI> ui = GameOrvex::OrvexUI();
    // Both are needed by either way of revoking, so without one of them nothing is revoked.
    if (!consent || !ui) return;
    if (consent->CanShowConsentForm()) {
        // The old consent is withdrawn before the form asks again, so it is gone even if the form
        // is never answered.
        consent->RevokeConsent();
        ui->ShowWaitingBlocker();
        // The blocker stands for the form's loading. The form itself comes through the dialog queue, which a blocker
        // holds back, so the blocker goes as soon as the form is ready. Both are the interface's, and are put away
        // even if this panel has gone meanwhile.
        const auto answered = std::make_shared<bool>(false);
        // The flag is shared because both callbacks can run after this method has returned.
        consent->ShowConsentForm({ui.Get(), [answered, panel = Ref<GlobalConsentOptions>(this)](bool) {
                                      *answered = true;
                                      // The interface is fetched anew when the answer comes, as it
                                      // may be gone by then.
                                      if (const Ref<OrvexUI> root = GameOrvex::OrvexUI()) root->HideWaitingBlocker();
                                      if (panel) panel->OnClickedOk();
                                  }});
        Game::FeatureManager().ListenForEventOneShot(GameFeatureEventTypes::Consent::OnConsentFormLoadComplete,
                                                     {ui.Get(), [answered] {
                                                          const Ref<OrvexUI> root = GameOrvex::OrvexUI();
                                                          // Once the form has been answered its callback has
                                                          // already put the blocker away, and hiding again
                                                          // could remove one shown since for something else.
                                                          if (root && !*answered) root->HideWaitingBlocker();
                                                      }});
        // The panel stays open here; the form's answer closes it through OnClickedOk.
        return;
    }
    // With no form to show, the revocation is left for the next launch, the panel closes and a
    // dialog tells the player.
    consent->MarkForRevokeNextLaunch();
    OnClickedOk();
    ui->DialogManager().ShowDialogOk("CONSENT/CONSENT_REVOKED_TITLE", "CONSENT/CONSENT_REVOKED_MESSAGE");
}

void GlobalConsentOptions::OnClickedOk() {
    Hide();
    if (m_parent) m_parent->FromPrivacyAndConsent();
}

void GlobalConsentOptions::OnClickGDPR() {
    // Unlike OnClickedOk, this does not hide the panel itself; the change to the switches is left
    // to the parent.
    if (m_parent) m_parent->FromGlobalConsentToGDPRToggle();
}

void GlobalConsentOptions::OpenPrivacyLink() {
    if (m_parent) m_parent->OpenPrivacyLink();
}
