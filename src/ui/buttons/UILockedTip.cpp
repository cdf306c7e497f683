#include "ui/buttons/UILockedTip.h"

#include "engine/tween/Tween.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButton.h"

REGISTER_TYPE(UILockedTip);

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
    Tween::CancelAll(m_tip.Get());
    m_tip->SetActive(true);
    m_tip->SetLocalScale(0);
    Tween::Scale(m_tip.Get(), Vec3(1), 0.25f).Ease(EaseType::OUT_BACK).Unscaled();
    Tween::DelayedCall(m_tip.Get(), m_showFor, {this, &UILockedTip::Hide}).Unscaled();
}

void UILockedTip::Hide() {
    Tween::CancelAll(m_tip.Get());
    m_tip->SetActive(false);
}
