/*
 * Takes one dialog from its setup to its end. InitDialog connects the buttons and must come before
 * SetUpDialog, which fills in the texts and buttons and starts the show transition. A click hides
 * the dialog and reports the result at once; completion is reported from a later UpdateElement,
 * after the hide transition. The setup's button map decides which buttons appear, take input and
 * can serve as the back button.
 */
#include "ui/dialogs/UIDialogBasic.h"

#include <algorithm>

#include "engine/canvas/graphics/Label.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "ui/OrvexUI.h"
#include "ui/buttons/UIButton.h"
#include "ui/localisation/ExtentionsLocalisation.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UIDialogBasic);

void UIDialogBasic::DialogButtonDefinition::Describe(Fields& fields) {
    fields.Required("button", button);
    fields("result", result);
    fields("textObject", textObject);
}

void UIDialogBasic::Describe(Fields& fields) {
    UIElement::Describe(fields);
    fields("m_buttons", m_buttons);
    fields("m_backButtonPriority", m_backButtonPriority);
    fields("m_title", m_title);
    fields("m_body", m_body);
    fields.Callable("Dismiss", this, &UIDialogBasic::Dismiss);
}

void UIDialogBasic::InitDialog(std::shared_ptr<UIDialogSetup> setup) {
    m_setup = std::move(setup);
    for (const DialogButtonDefinition& definition : m_buttons) {
        if (!definition.button) continue;
        // The result is copied into the listener, so a later click does not depend on this loop's
        // reference.
        definition.button->OnClick().Listeners() +=
            {this, [this, result = definition.result] { OnButtonClicked(result); }};
    }
    // Kept inactive until ShowDialog, so the player does not see it half filled in.
    Owner()->SetActive(false);
}

void UIDialogBasic::SetUpDialog() {
    SetupText(m_title, m_setup->title, LocaliseFlags::TITLE);
    SetupText(m_body, m_setup->body, LocaliseFlags::MESSAGE);
    // Goes before the next two calls, because it may add entries to the setup's button map, which
    // they both read.
    SetupButtons();
    SetButtonsInteractive(false);
    SetupBackButton();
    ShowDialog();
}

void UIDialogBasic::SetupText(Ref<Label> label, const std::string& text, LocaliseFlags flag) {
    if (!label) return;
    if (text.empty()) return HideText(label);
    ShowText(label);
    ApplyFinalText(label, m_setup->Localises(flag) ? StringTable::Localise(text) : text);
}

void UIDialogBasic::ShowText(Ref<Label> label) {
    if (label) label->Owner()->SetActive(true);
}

void UIDialogBasic::HideText(Ref<Label> label) {
    if (label) label->Owner()->SetActive(false);
}

void UIDialogBasic::ApplyFinalText(Ref<Label> label, const std::string& text) {
    if (label) label->SetText(text);
}

// The return value is not used by SetupButtons. What counts is the side effect: a setup without
// buttons is given the dialog's first one, so that the player has a way to close it.
bool UIDialogBasic::ValidateButtons() {
    if (m_buttons.empty()) {
        Log::Error(
            "UIDialogBasic: No buttons have been added to {} to fix this, please add buttons to the dialog "
            "override ValidateButtons if this is intentded for this dialog",
            Name());
        return false;
    }
    if (m_setup->buttons.empty()) {
        Log::Error(
            "UIDialogBasic: No buttons set up for {} activating the first on in the list, to fix this, make sure "
            "SetupButton is called on this dialog's setup for the relevant buttons you want to show.",
            Name());
        GameOrvex::FeatureManager().BroadcastGameFeatureEvent(
            GameFeatureEventTypes::Analytics::OnReportError, this,
            StringEventArgs("No dialog buttons set up for " + Name()));
        m_setup->SetupButton(m_buttons.front().result);
        return false;
    }
    return true;
}

void UIDialogBasic::SetupButtons() {
    if (m_setup->showAllButtons) {
        // An entry that is already there keeps its options, such as its own text; only missing
        // results are added.
        for (const DialogButtonDefinition& definition : m_buttons) m_setup->buttons.try_emplace(definition.result);
    }
    // Has to run before the loop, which would otherwise hide the button that this call may add.
    ValidateButtons();
    for (DialogButtonDefinition& definition : m_buttons) {
        if (!definition.button) continue;
        const auto* options = GetButtonOptions(definition.result);
        // A button that the setup did not ask for is switched off here, even if the dialog's
        // layout has it on.
        definition.button->Owner()->SetActive(options != nullptr);
        if (!options || !options->textOverride) continue;
        const std::string& text = *options->textOverride;

        // The label found is stored, so GetTextByResultType later returns the same one. Inactive
        // labels are included because the dialog itself is still inactive.
        if (!definition.textObject) definition.textObject = definition.button->GetComponentInChildren<Label>(true);
        ExtentionsLocalisation::SetTextNonLocalised(
            definition.textObject, m_setup->Localises(LocaliseFlags::BUTTONS) ? StringTable::Localise(text) : text);
    }
}

void UIDialogBasic::SetupBackButton() {
    // The first result that is both asked for and present wins: with the priority CANCEL, NO, OK
    // and a setup of OK and NO, the back button is NO. If none fits, nothing is registered.
    for (const DialogResult result : m_backButtonPriority) {
        if (!GetButtonOptions(result) || !GetButtonByResultType(result)) continue;
        m_backButton = GetButtonByResultType(result);
        UI()->RegisterBackButton(m_backButton);
        return;
    }
}

void UIDialogBasic::ShowDialog() {
    SetButtonsInteractive(false);
    Owner()->SetActive(true);
    if (auto* listener = Owner()->GetInterface<IOnDialogShowHide>()) listener->OnShow();
    m_isComplete = false;
    SetState(UIElementStateDefines::SHOWN, {this, &UIDialogBasic::OnShowTransitionComplete});
}

void UIDialogBasic::OnShowTransitionComplete(Ref<UIElement>) {
    // Input opens before the callbacks run, so a callback can still switch a button off again.
    SetButtonsInteractive(true);
    m_setup->onShowTransitionComplete(this);
    OnShown();
}

void UIDialogBasic::HideDialog() {
    if (!IsShowing()) return Log::Error("UIDialogBasic: Dismissing dialog that is not showing");
    // Stops further clicks while the dialog is on its way out.
    SetButtonsInteractive(false);
    UI()->UnregisterBackButton(m_backButton);
    m_setup->Broadcast(UIDialogSetup::DialogEvent::HIDE, this);
    if (auto* listener = Owner()->GetInterface<IOnDialogShowHide>()) listener->OnHide();
    SetState(UIElementStateDefines::HIDDEN, {this, &UIDialogBasic::OnHideTransitionComplete});
}

void UIDialogBasic::OnHideTransitionComplete(Ref<UIElement>) {
    // Only a flag is set, and UpdateElement tells the parent. Telling it here could destroy the
    // dialog while its own transition callback still has two calls to make.
    m_isComplete = true;
    m_setup->onHideTransitionComplete(this);
    OnClosed();
}

void UIDialogBasic::UpdateElement(float dt) {
    // The base update goes first, since no member may be used after the parent has been notified.
    UIElement::UpdateElement(dt);
    // The queue destroys this dialog inside the call.
    if (m_isComplete) NotifyParentOfCompletion();
}

void UIDialogBasic::OnButtonClicked(DialogResult result) {
    // The button's own action runs while the dialog is still up; the setup's shared action follows
    // in OnClick, after the hide has begun.
    if (const auto* options = GetButtonOptions(result)) options->additionalAction();
    OnClick(result);
}

void UIDialogBasic::OnClick(DialogResult result) {
    HideDialog();
    // Has to reach the parent before the completion does, because a sequence step picks its
    // successor by the last result reported and otherwise keeps CANCEL.
    ReportResultToParent(result);
    m_setup->action(result);
}

bool UIDialogBasic::IsShowing() const {
    // The second half keeps a dialog counted as showing while it leaves the SHOWN state, until its
    // transitions are complete.
    return m_currentState == UIElementStateDefines::SHOWN ||
           (m_lastState == UIElementStateDefines::SHOWN && !AreAllTransitionsComplete());
}

void UIDialogBasic::ActivateButton(DialogResult result) {
    // Changes only what is visible. The setup's map stays as it is, so SetButtonsInteractive still
    // passes over a button that was not asked for.
    if (const Ref<UIButton> button = GetButtonByResultType(result)) button->Owner()->SetActive(true);
}

void UIDialogBasic::DeactivateButton(DialogResult result) {
    if (const Ref<UIButton> button = GetButtonByResultType(result)) button->Owner()->SetActive(false);
}

void UIDialogBasic::SetButtonsInteractive(bool interactive) {
    for (const DialogButtonDefinition& definition : m_buttons) {
        // A disabled button is left alone, so that opening the dialog to input does not bring it
        // back to life.
        if (definition.button && !definition.button->IsDisabled() && GetButtonOptions(definition.result)) {
            definition.button->SetInteractive(interactive);
        }
    }
}

const UIDialogBasic::DialogButtonDefinition* UIDialogBasic::FindDefinition(DialogResult result) const {
    // If two definitions share a result, the first is found. The pointer returned leads into the
    // button list and holds only while that list is unchanged.
    const auto found = std::ranges::find(m_buttons, result, &DialogButtonDefinition::result);
    return found != m_buttons.end() ? &*found : nullptr;
}

Ref<UIButton> UIDialogBasic::GetButtonByResultType(DialogResult result) const {
    const DialogButtonDefinition* definition = FindDefinition(result);
    return definition ? definition->button : nullptr;
}

Ref<Label> UIDialogBasic::GetTextByResultType(DialogResult result) const {
    const DialogButtonDefinition* definition = FindDefinition(result);
    if (!definition || !definition->button) return nullptr;
    if (definition->textObject) return definition->textObject;
    // Each label's own flag is asked, because the whole dialog is inactive while it is set up.
    for (const Ref<Label>& label : definition->button->GetComponentsInChildren<Label>(true)) {
        if (label->Owner()->ActiveSelf()) return label;
    }
    return nullptr;
}

const UIDialogSetup::UiDialogButtonOptions* UIDialogBasic::GetButtonOptions(DialogResult result) const {
    if (!m_setup) return nullptr;
    const auto found = m_setup->buttons.find(result);
    // Null means that the setup does not ask for this button, which callers use as their test for
    // leaving it out.
    return found != m_setup->buttons.end() ? &found->second : nullptr;
}
