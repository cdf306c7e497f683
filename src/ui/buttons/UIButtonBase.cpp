/*
 * Moves a button through its element states as the pointer acts on it. Input counts only while the
 * button is interactive and no transition is running, and `InitElement` is what first makes it
 * interactive. A press shows the pressed state, and a release shows the released state and then
 * returns to the state remembered from before the press. Being enabled is tracked apart from being
 * interactive, so a disabled button can still take input.
 */
#include "ui/buttons/UIButtonBase.h"

#include "ui/audio/Sound.h"

using namespace UIElementStateDefines;

REGISTER_TYPE(UIButtonBase);

void UIButtonBase::Describe(Fields& fields) {
    UIElement::Describe(fields);
    fields("m_updatePressedState", m_updatePressedState);
    fields("m_onClickSound", m_onClickSound);
}

void UIButtonBase::InitElement() {
    // A repeated call changes nothing, so it cannot re-enable a button that was disabled after the
    // first.
    if (std::exchange(m_initialized, true)) return;
    m_buttonEnabled = true;
    m_interactive = true;
    m_transitioning = false;
    UIElement::InitElement();
}

void UIButtonBase::SetTreeState(const UIElementState& state, Ref<UIElement> origin) {
    // A state that spreads down from a panel carries another element as its origin and stops here.
    if (origin.Get() == this) UIElement::SetTreeState(state, origin);
}

void UIButtonBase::ReceiveMessageFromParent(std::string_view message) {
    if (message == Messages::SetTransitionStart) m_transitioning = true;
    if (message == Messages::SetTransitionComplete) m_transitioning = false;
    UIElement::ReceiveMessageFromParent(message);
}

void UIButtonBase::OnPointerDown(const PointerEvent&) {
    if (!Interactable() || !m_updatePressedState) return;
    if (!m_currentState.IsSet()) {
        Log::Error(
            "UIButtonBase [{}]: m_currentState was null when OnPointerDown was called and that shouldn't be a "
            "valid state",
            Name());
    }
    RememberRestingState();
    SetState(PRESSED);
}

void UIButtonBase::OnPointerUp(const PointerEvent&) {
    if (!Interactable() || !m_updatePressedState) return;
    // The finger may have come down before the button took input.
    RememberRestingState();
    // The resting state returns only when the released state has finished, so the release is seen
    // in full.
    SetState(RELEASED, {this, &UIButtonBase::RestoreStateBeforePress});
}

void UIButtonBase::RememberRestingState() {
    // A press that has not run its course already knows the state to return to.
    if (m_currentState != RELEASED && m_currentState != PRESSED) m_stateBeforePress = m_currentState;
}

void UIButtonBase::RestoreStateBeforePress(Ref<UIElement>) {
    if (!m_stateBeforePress.IsSet()) {
        Log::Error(
            "UIButtonBase [{}]: m_stateBeforePress is null, setting to m_initialState of {} as a fallback. This "
            "probably shouldn't be possible and it likely caused by another error, it means that m_currentState "
            "was null when OnPointerDown was called and that shouldn't be a valid state",
            Name(), m_initialState.Name());
        m_stateBeforePress = m_initialState;
    }
    SetState(m_stateBeforePress);
}

void UIButtonBase::OnPointerClick(const PointerEvent&) {
    if (Interactable()) Sound::Play(m_onClickSound);
}

void UIButtonBase::Enable() {
    m_buttonEnabled = true;
    m_interactive = true;
    SetState(ENABLED);
}

void UIButtonBase::Disable() {
    m_buttonEnabled = false;
    // `SetInteractive(true)` can undo this alone: the button then takes input but stays in the
    // disabled state.
    m_interactive = false;
    SetState(DISABLED);
}

void UIButtonBase::SetInteractive(bool interactive) {
    m_interactive = interactive;
    if (interactive) {
        SetState(m_buttonEnabled ? ENABLED : DISABLED);
    } else if (m_currentState != DISABLED) {
        SetState(NON_INTERACTIVE);
    }
}

void UIButtonBase::Show() {
    Owner()->SetActive(true);
    // Holds off input until the enabled state has been reached.
    m_transitioning = true;
    SetState(ENABLED, {this, [this](Ref<UIElement>) { m_transitioning = false; }});
}

void UIButtonBase::Hide() {
    if (m_currentState == HIDDEN) return;
    m_transitioning = true;
    // The object is switched off only after the hidden state has played out. The transition flag
    // stays set, so the button ignores input until `Show` finishes or a parent reports its
    // transition complete.
    SetState(HIDDEN, {this, [this](Ref<UIElement>) { Owner()->SetActive(false); }});
}
