#pragma once

#include <concepts>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "framework/host/ServiceStates.h"
#include "ui/dialogs/DialogSequence.h"

class OrvexUI;

/// The queue that every modal dialog goes through. It shows one at a time, oldest first, once the game has loaded
/// and while no waiting blocker is up.
class UIDialogManager : public Tracked {
public:
    using UIDialogSetup = ::UIDialogSetup;
    using LocaliseFlags = ::LocaliseFlags;
    using ResultAction = Action<DialogResult>;

    explicit UIDialogManager(OrvexUI& ui) : m_ui(ui) {}
    void Init(Ref<UIDialogBasic> defaultDialog) { m_dialogGenericTemplate = defaultDialog; }
    /// Shows what was queued while the game loaded.
    void OnInitComplete() { ShowTopDialog(); }

    void RegisterOnDialogStateChange(Action<DialogStateChange> listener) { OnDialogStateChange += listener; }
    void UnregisterOnDialogStateChange(Action<DialogStateChange> listener) { OnDialogStateChange -= listener; }

    bool IsDialogUp() const { return m_currentSequence && !m_currentSequence->IsComplete(); }
    bool IsDialogsOnStack() const { return !m_dialogStack.empty(); }
    int GetNumDialogsOnStack() const { return static_cast<int>(m_dialogStack.size()); }
    Sequence CoWaitForDialogClose();

    void QueueDialog(std::shared_ptr<UIDialogSetup> setup);
    template <std::derived_from<UIDialogSetup> Setup>
    void QueueDialog(Setup setup) {
        QueueDialog(std::make_shared<Setup>(std::move(setup)));
    }
    void ShowDialog(auto setup) { QueueDialog(std::move(setup)); }
    void QueueDialogSequence(std::shared_ptr<DialogSequence> sequence);

    /// The three buttons answer OK, NO and OTHER. One with an empty text is left out.
    void ShowDialogGeneric(const std::string& title, const std::string& body, ResultAction action,
                           const std::string& buttonYes, const std::string& buttonNo = {},
                           const std::string& buttonOther = {}, LocaliseFlags flags = LocaliseFlags::ALL,
                           bool showTopBar = false);
    /// Yes answers OK.
    void ShowDialogYesNo(const std::string& title, const std::string& body, ResultAction action,
                         LocaliseFlags flags = LocaliseFlags::ALL, bool showTopBar = false);
    void ShowDialogOk(const std::string& title, const std::string& body, ResultAction action = {},
                      LocaliseFlags flags = LocaliseFlags::ALL);
    /// A dialog template by name, with all of its buttons or only those listed.
    void ShowCustomDialog(const std::string& resource, ResultAction action = {});
    void ShowCustomDialog(const std::string& resource, const std::string& titleTerm, ResultAction action);
    void ShowCustomDialog(const std::string& resource, const std::string& titleTerm, ResultAction action,
                          const std::vector<DialogResult>& buttons);
    /// The consent feature's dialogs (`ToolkitConsent`); nothing is queued without them.
    void ShowConsentDialog(ConsentVariations variation, ResultAction action = {});
    void ShowAgeGateDialog(bool firstTime, ResultAction action = {});

    /// Starts the oldest waiting sequence, unless one is running.
    void ShowTopDialog();
    /// The same, and then tells the listeners.
    void PopDialog();

private:
    OrvexUI& m_ui;
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    Event<DialogStateChange> OnDialogStateChange;
    std::shared_ptr<DialogSequence> m_currentSequence;
    Ref<UIDialogBasic> m_dialogGenericTemplate;
    std::deque<std::shared_ptr<DialogSequence>> m_dialogStack;
};
