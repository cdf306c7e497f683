/*
 * A click asks the handler for the option's state, sends back the opposite as 1 or 0, and then
 * draws the check mark and status text from the handler again. No on/off state is kept here, so a
 * return to the app needs only a redraw.
 */
#include "ui/buttons/UIOptionToggle.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/tween/Tween.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "ui/audio/Sound.h"

REGISTER_TYPE(UIOptionToggle);

void UIOptionToggle::Describe(Fields& fields) {
    UIButtonBase::Describe(fields);
    fields("m_toogleRootObject", m_toogleRootObject);
    fields("m_check", m_check);
    fields("m_option", m_option);
    fields("m_valueChangedSound", m_valueChangedSound);
    fields("m_soundCheckSound", m_soundCheckSound);
    fields("m_statusText", m_statusText);
    fields.Term("m_checkedStatusText", m_checkedStatusText);
    fields.Term("m_uncheckedStatusText", m_uncheckedStatusText);
}

void UIOptionToggle::InitElement() {
    UIButtonBase::InitElement();
    // Only logged, because the toggle still works with its status text alone.
    if (!m_check) Log::Error("Missing check on: {}", Name());
    if (!m_toogleRootObject) m_toogleRootObject = Owner();
    m_handler = UIOptionHandler::CreateFor(m_option);
    if (!m_handler) return Log::Error("No option handler {} for: {}", m_option.HandlerClass(), Name());
    m_handler->Init(m_option, Ref<UIOptionToggle>(this));
    GameOrvex::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::OnReturningToApp,
                                                          {this, &UIOptionToggle::OnReturnToApp});
    UpdateCheckState();
}

void UIOptionToggle::OnPointerClick(const PointerEvent& event) {
    if (IsDisabled()) return;
    UIButtonBase::OnPointerClick(event);
    OnValueChanged(!IsOn());
}

void UIOptionToggle::OnValueChanged(bool on) {
    // Without a handler nothing is stored and IsOn stays false, so the mark stays off whatever is
    // clicked.
    if (m_handler) m_handler->OnUIValueChanged(on ? 1 : 0);
    Sound::Play(m_valueChangedSound);
    UpdateCheckState();
}

void UIOptionToggle::UpdateCheckState() {
    if (m_check) m_check->Owner()->SetActive(IsOn());
    if (m_statusText) m_statusText->SetTerm(IsOn() ? m_checkedStatusText : m_uncheckedStatusText);
}

void UIOptionToggle::PlaySoundCheck() {
    // A call still waiting is dropped, so quick switching plays the sound once, 0.05 seconds after
    // the last request. This cancels the other tweens on this object too.
    Tween::CancelAll(Owner());
    Tween::DelayedCall(Owner(), 0.05f, {this, [this] { Sound::Play(m_soundCheckSound); }});
}
