#include "ui/buttons/UIButton.h"

#include "engine/sequence/Scheduler.h"
#include "ui/OrvexUI.h"

REGISTER_TYPE(UIButton);

void UIButton::Describe(Fields& fields) {
    UIButtonBase::Describe(fields);
    fields("m_onPress", m_onPress);
    fields("m_onClick", m_onClick);
    fields("m_onDeniedClick", m_onDeniedClick);
    fields.Callable("ShowWait", this, &UIButton::ShowWait);
}

void UIButton::OnPointerDown(const PointerEvent& event) {
    if (IsDisabled()) return;
    UIButtonBase::OnPointerDown(event);
    if (Interactable() && (!UI() || UI()->CanClickButtons())) m_onPress();
}

void UIButton::OnPointerClick(const PointerEvent& event) {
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

void UIButton::ShowWait() {
    OrvexUI* ui = UI();
    ui->ShowWaitingBlocker();
    Scheduler::CallDelayed(10, {ui, [ui] { ui->HideWaitingBlocker(); }});
}
