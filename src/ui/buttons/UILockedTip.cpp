/*
 * A denied click on the button starts a countdown, which Update runs down in unscaled time before
 * it hides the tip. A dialog that is up hides the tip and refills the countdown. One static
 * reference is shared between the tips, so that showing one puts away the one before.
 */
#include "ui/buttons/UILockedTip.h"

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "framework/host/GameOrvex.h"
#include "ui/OrvexUI.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButton.h"

REGISTER_TYPE(UILockedTip);

namespace {

bool DialogIsUp() {
    const Ref<OrvexUI> ui = GameOrvex::InstanceOrvex() ? GameOrvex::OrvexUI() : nullptr;
    return ui && ui->DialogManager().IsDialogUp();
}

}  // namespace

void UILockedTip::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_button", m_button);
    fields.Required("m_tip", m_tip);
    fields("m_showFor", m_showFor);
}

void UILockedTip::OnStart() {
    if (!m_button) m_button = GetComponent<UIButton>();
    if (m_button) m_button->OnDeniedClick().Listeners() += {this, &UILockedTip::Show};
    m_tip->SetActive(false);
}

void UILockedTip::OnDisabled() { Hide(); }

bool UILockedTip::IsShowing() const { return m_tip->ActiveSelf(); }

void UILockedTip::Show() {
    Sound::Play("uiDenied");
    // A second tap on the same button skips this and simply starts its moment again.
    if (s_showing && s_showing.Get() != this) s_showing->Hide();
    s_showing = this;
    m_left = m_showFor;
    // With a dialog already up the tip does not pop here: the countdown is set, and Update pops it
    // once the dialog has gone.
    m_heldBack = DialogIsUp();
    if (m_heldBack) {
        Tween::CancelAll(m_tip.Get());
        m_tip->SetActive(false);
    } else {
        PopUp();
    }
}

void UILockedTip::PopUp() {
    Tween::CancelAll(m_tip.Get());
    m_tip->SetActive(true);
    m_tip->SetLocalScale(0);
    Tween::Scale(m_tip.Get(), Vec3(1), 0.25f).Ease(EaseType::OUT_BACK).Unscaled();
}

void UILockedTip::Update() {
    if (m_left <= 0) return;
    if (DialogIsUp()) {
        // Under the dialog's shade the words would be lost: the tip waits for the dialog to go.
        if (!m_heldBack) {
            Tween::CancelAll(m_tip.Get());
            m_tip->SetActive(false);
            m_heldBack = true;
        }
        // Refilled on each frame under a dialog: a tip with 1 second left of 2.5 comes back for
        // the full 2.5.
        m_left = m_showFor;
        return;
    }
    if (m_heldBack) {
        m_heldBack = false;
        PopUp();
    }
    m_left -= Time::UnscaledDelta();
    if (m_left <= 0) Hide();
}

void UILockedTip::Hide() {
    Tween::CancelAll(m_tip.Get());
    m_tip->SetActive(false);
    m_left = 0;
    m_heldBack = false;
}
