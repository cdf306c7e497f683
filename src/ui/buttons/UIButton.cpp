/*
 * Decides whether a press or click counts, and then calls the actions attached to the button. A
 * press settles in `m_pressIsOurs` whether it may click, and the click that follows uses that up.
 * A click with no press behind it is therefore dropped, unless it comes through `ClickByKey`,
 * which sets the flag itself.
 */
#include "ui/buttons/UIButton.h"

#include "engine/sequence/Scheduler.h"
#include "foundation/input/InputControl.h"
#include "ui/OrvexUI.h"

REGISTER_TYPE(UIButton);

void UIButton::Describe(Fields& fields) {
    UIButtonBase::Describe(fields);
    fields("m_onPress", m_onPress);
    fields("m_onClick", m_onClick);
    fields("m_onDeniedClick", m_onDeniedClick);
    fields("m_yieldsToPrompts", m_yieldsToPrompts);
    fields.Callable("ShowWait", this, &UIButton::ShowWait);
}

void UIButton::OnPointerDown(const PointerEvent& event) {
    // Settled before the disabled check, because a denied click also needs a press that is ours.
    m_pressIsOurs = !m_yieldsToPrompts || !InputControl::PromptTakesPressAt(event.position);
    if (IsDisabled()) return;
    UIButtonBase::OnPointerDown(event);
    if (m_pressIsOurs && Interactable() && (!UI() || UI()->CanClickButtons())) m_onPress();
}

void UIButton::OnPointerClick(const PointerEvent& event) {
    if (!std::exchange(m_pressIsOurs, false)) return;
    // `Disable` also stops the button from being interactable, so denied clicks are heard only
    // once `SetInteractive(true)` has been called on the disabled button.
    if (IsDisabled() && Interactable() && (!UI() || UI()->CanClickButtons())) m_onDeniedClick();
    if (IsDisabled() || !Interactable()) return;
    UIButtonBase::OnPointerClick(event);
    // A screen shown while the game still loads has no UI root to ask.
    if (const Ref<OrvexUI> ui = UI()) {
        if (!ui->CanClickButtons()) return;
        ui->RegisterUiButtonClick(this);
    }
    m_onClick();
}

void UIButton::ClickByKey(const PointerEvent& event) {
    m_pressIsOurs = true;
    OnPointerClick(event);
}

void UIButton::ShowWait() {
    OrvexUI* ui = UI();
    ui->ShowWaitingBlocker();
    Scheduler::CallDelayed(10, {ui, [ui] { ui->HideWaitingBlocker(); }});
}
