#pragma once

#include <map>
#include <memory>
#include <vector>

#include "ui/dialogs/UIDialogSetup.h"

/// Dialogs that belong together: the answer to one picks the next, and an answer that leads nowhere ends them.
/// It takes one place in the dialog queue. Make it with `std::make_shared`.
class DialogSequence : public std::enable_shared_from_this<DialogSequence> {
public:
    class DialogSequenceStep : public Tracked {
    public:
        DialogSequenceStep(DialogSequence& sequence, std::shared_ptr<UIDialogSetup> setup);

        DialogSequenceStep& AddNextStep(DialogResult result, std::shared_ptr<UIDialogSetup> setup);
        /// Leads back to a step that the sequence already has.
        void GoBackToStep(DialogResult result, DialogSequenceStep& step);
        DialogSequenceStep* NextStep(DialogResult result) const;

        void ShowDialog();
        void EndStep();
        bool IsDialogShowing() const;

    private:
        Ref<UIDialogBasic> FindTemplate() const;
        Ref<UIDialogBasic> CreateDialog();
        void OnResultReported(DialogResult result) { m_result = result; }
        void OnNotifiedOfDialogCompletion();

        // NOLINTBEGIN(readability-identifier-naming): names the design fixes
        std::shared_ptr<UIDialogSetup> dialogStoShow;
        std::map<DialogResult, DialogSequenceStep*> nextInSequence;
        // NOLINTEND(readability-identifier-naming)
        Ref<UIDialogBasic> m_activeDialog;
        DialogSequence& m_sequence;
        DialogResult m_result = DialogResult::CANCEL;
    };

    explicit DialogSequence(std::shared_ptr<UIDialogSetup> first);

    /// Null once the sequence has ended.
    DialogSequenceStep* CurrentStep() const { return m_currentStep; }
    bool IsShowing() const { return m_currentStep && m_currentStep->IsDialogShowing(); }
    bool IsComplete() const { return !m_currentStep; }

    /// Adds a step that follows the current one.
    DialogSequenceStep& AddNextStep(DialogResult result, std::shared_ptr<UIDialogSetup> setup);
    void StartSequence();
    void MoveToNextStep(DialogResult result);

private:
    DialogSequenceStep& CreateStep(std::shared_ptr<UIDialogSetup> setup);

    std::vector<std::unique_ptr<DialogSequenceStep>> m_steps;
    DialogSequenceStep* m_currentStep = nullptr;
};
