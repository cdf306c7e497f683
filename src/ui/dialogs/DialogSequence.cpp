/*
 * Runs a graph of dialogs in which each step maps a result to the step that follows. A dialog
 * first reports its result and later its completion; the completion destroys it and either shows
 * the next step or pops the dialog queue. The sequence owns the steps, and the links between them
 * are plain pointers that live as long as it does.
 */
#include "ui/dialogs/DialogSequence.h"

#include "engine/assets/Resources.h"
#include "framework/host/GameOrvex.h"
#include "ui/OrvexUI.h"
#include "ui/dialogs/UIDialogBasic.h"

using Step = DialogSequence::DialogSequenceStep;

DialogSequence::DialogSequence(std::shared_ptr<UIDialogSetup> first) { m_currentStep = &CreateStep(std::move(first)); }

Step& DialogSequence::CreateStep(std::shared_ptr<UIDialogSetup> setup) {
    // Each step has its own allocation, so references and links to it stay valid when the vector
    // grows.
    return *m_steps.emplace_back(std::make_unique<Step>(*this, std::move(setup)));
}

Step& DialogSequence::AddNextStep(DialogResult result, std::shared_ptr<UIDialogSetup> setup) {
    // Once the sequence has ended there is no current step, and the new one is linked to the step
    // made last. The constructor makes the first step, so the list is not empty.
    return (m_currentStep ? *m_currentStep : *m_steps.back()).AddNextStep(result, std::move(setup));
}

void DialogSequence::StartSequence() {
    if (m_currentStep) m_currentStep->ShowDialog();
}

void DialogSequence::MoveToNextStep(DialogResult result) {
    if (!m_currentStep) return;
    // The queue lets go of this sequence as it takes the next.
    const auto keptAlive = shared_from_this();
    m_currentStep->EndStep();
    m_currentStep = m_currentStep->NextStep(result);
    if (m_currentStep) {
        m_currentStep->ShowDialog();
    } else {
        GameOrvex::OrvexUI()->DialogManager().PopDialog();
    }
}

Step::DialogSequenceStep(DialogSequence& sequence, std::shared_ptr<UIDialogSetup> setup)
    : dialogStoShow(std::move(setup)), m_sequence(sequence) {}

Step& Step::AddNextStep(DialogResult result, std::shared_ptr<UIDialogSetup> setup) {
    Step& next = m_sequence.CreateStep(std::move(setup));
    // A second link for the same result replaces the first.
    nextInSequence[result] = &next;
    return next;
}

void Step::GoBackToStep(DialogResult result, Step& step) { nextInSequence[result] = &step; }

Step* Step::NextStep(DialogResult result) const {
    const auto found = nextInSequence.find(result);
    return found != nextInSequence.end() ? found->second : nullptr;
}

void Step::ShowDialog() {
    // A step can be shown again through GoBackToStep, so its former answer must not linger. A
    // dialog that cannot be made follows the CANCEL link for the same reason.
    m_result = DialogResult::CANCEL;
    m_activeDialog = CreateDialog();
    if (!m_activeDialog) OnNotifiedOfDialogCompletion();
}

void Step::EndStep() {
    // The member is cleared before the dialog is destroyed, so IsDialogShowing cannot meet a
    // dialog that is halfway gone.
    if (const auto dialog = std::exchange(m_activeDialog, nullptr)) DestroyImmediate(dialog->Owner());
}

bool Step::IsDialogShowing() const { return m_activeDialog && m_activeDialog->IsShowing(); }

void Step::OnNotifiedOfDialogCompletion() { m_sequence.MoveToNextStep(m_result); }

Ref<UIDialogBasic> Step::FindTemplate() const {
    constexpr std::string_view FAILED = "UIDialogManager: Failed to CreateDialog because the supplied";
    if (!dialogStoShow) {
        Log::Error(
            "{} UIDialogSetup setup is null when it was used. Check the m_dialogStack to make sure it wasn't "
            "somehow destroyed before being used from the stack",
            FAILED);
        return nullptr;
    }
    // A template set directly wins over a resource id.
    if (dialogStoShow->dialogTemplate) return dialogStoShow->dialogTemplate;
    if (dialogStoShow->resourceId.empty()) {
        Log::Error(
            "{} UIDialogSetup setup didn't have a value set in either dialogTemplate or resourceId. One of the "
            "two must be set",
            FAILED);
        return nullptr;
    }
    const Ref<UIDialogBasic> loaded = Resources::Load<UIDialogBasic>(dialogStoShow->resourceId);
    if (!loaded) {
        Log::Error(
            "{} resourceId of {} could not be found. check that you have a matching resource in a 'Resources' "
            "folder of the project",
            FAILED, dialogStoShow->resourceId);
    }
    return loaded;
}

Ref<UIDialogBasic> Step::CreateDialog() {
    const Ref<UIDialogBasic> dialog = GameOrvex::OrvexUI()->AddPanel(FindTemplate());
    if (!dialog) return nullptr;
    // Both callbacks are set before SetUpDialog starts to show the dialog, and InitDialog goes
    // before it because it stores the setup that SetUpDialog reads.
    dialog->NotifyParentOfCompletion = {this, &Step::OnNotifiedOfDialogCompletion};
    dialog->ReportResultToParent = {this, &Step::OnResultReported};
    dialog->InitDialog(dialogStoShow);
    dialog->SetUpDialog();
    dialogStoShow->Broadcast(UIDialogSetup::DialogEvent::SHOW, this);
    return dialog;
}
