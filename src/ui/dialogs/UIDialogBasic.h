#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/dialogs/UIDialogSetup.h"
#include "ui/element/UIElement.h"

class Label;
class UIButton;

/// A modal dialog with a title, a body and a button for each result. The dialog queue makes it from its template,
/// shows it once and destroys it. Its buttons only work between the end of its show and the start of its hide.
class UIDialogBasic : public UIElement {
public:
    struct DialogButtonDefinition {
        void Describe(Fields& fields);

        Ref<UIButton> button;
        DialogResult result = DialogResult::OK;
        Ref<Label> textObject;  ///< By default the first label below the button.
    };

    /// For another component on the dialog's object that wants to know.
    class IOnDialogShowHide {
    public:
        virtual ~IOnDialogShowHide() = default;
        virtual void OnShow() = 0;
        virtual void OnHide() = 0;
    };

    static constexpr std::array EDITOR_DEFAULT_BACK_BUTTON_PRIORITY = {DialogResult::NO, DialogResult::CANCEL,
                                                                       DialogResult::OK, DialogResult::OTHER};

    void Describe(Fields& fields) override;
    void UpdateElement(float dt) override;

    virtual void InitDialog(std::shared_ptr<UIDialogSetup> setup);
    /// Fills the dialog from its setup and shows it.
    virtual void SetUpDialog();
    virtual void OnClick(DialogResult result);
    /// Closes it without a result.
    void Dismiss() { HideDialog(); }

    /// True during both transitions too.
    bool IsShowing() const;
    virtual bool IsComplete() const { return m_isComplete; }

    virtual void ActivateButton(DialogResult result);
    virtual void DeactivateButton(DialogResult result);
    void SetButtonsInteractive(bool interactive);
    Ref<UIButton> GetButtonByResultType(DialogResult result) const;
    Ref<Label> GetTextByResultType(DialogResult result) const;
    /// Null for a button that was not set up.
    const UIDialogSetup::UiDialogButtonOptions* GetButtonOptions(DialogResult result) const;
    Action<DialogResult> DialogAction() const { return m_setup->action; }

    // The queue's step listens here.
    Action<> NotifyParentOfCompletion;
    Action<DialogResult> ReportResultToParent;

protected:
    virtual bool ValidateButtons();
    virtual void SetupButtons();
    virtual void SetupBackButton();
    virtual void SetupBody() {}
    void SetupText(Ref<Label> label, const std::string& text, LocaliseFlags flag);
    virtual void ShowText(Ref<Label> label);
    virtual void HideText(Ref<Label> label);
    virtual void ApplyFinalText(Ref<Label> label, const std::string& text);
    virtual void ShowDialog();
    virtual void HideDialog();
    virtual void OnShown() {}
    virtual void OnClosed() {}

    /// The setup as a subclass's own kind; null if it was queued with another.
    template <class Setup>
    Setup* SetupAs() const {
        return dynamic_cast<Setup*>(m_setup.get());
    }

    std::vector<DialogButtonDefinition> m_buttons;
    /// The back key presses the first of these that was set up.
    std::vector<DialogResult> m_backButtonPriority{EDITOR_DEFAULT_BACK_BUTTON_PRIORITY.begin(),
                                                   EDITOR_DEFAULT_BACK_BUTTON_PRIORITY.end()};
    Ref<Label> m_title;
    Ref<Label> m_body;
    bool m_isComplete = false;
    std::shared_ptr<UIDialogSetup> m_setup;
    Ref<UIButton> m_backButton;

private:
    const DialogButtonDefinition* FindDefinition(DialogResult result) const;
    void OnButtonClicked(DialogResult result);
    void OnShowTransitionComplete(Ref<UIElement>);
    void OnHideTransitionComplete(Ref<UIElement>);
};
