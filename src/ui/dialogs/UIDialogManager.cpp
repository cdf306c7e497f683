/*
 * Holds dialog requests in a first-in, first-out queue and runs one sequence at a time. The
 * ShowDialog and ShowCustomDialog helpers only build a setup; QueueDialog announces it and wraps
 * it in a sequence, and QueueDialogSequence stores that and starts the front of the queue if
 * nothing stands in the way. What cannot start yet stays queued until a later ShowTopDialog or
 * PopDialog call finds no dialog up.
 */
#include "ui/dialogs/UIDialogManager.h"

#include "framework/host/GameOrvex.h"
#include "ui/OrvexUI.h"
#include "ui/dialogs/ToolkitConsent.h"
#include "ui/localisation/CommonTermDefines.h"
#include "ui/localisation/StringTable.h"

namespace {

UIDialogSetup CustomSetup(const std::string& resource, const std::string& titleTerm, Action<DialogResult> action) {
    UIDialogSetup setup;
    setup.resourceId = resource;
    setup.title = StringTable::Localise(titleTerm);
    setup.action = std::move(action);
    return setup;
}

}  // namespace

// Looks only at the current sequence, once a frame, so with nothing up it ends without waiting a
// frame, even if requests are still queued.
Sequence UIDialogManager::CoWaitForDialogClose() {
    while (IsDialogUp()) co_await NextFrame();
}

void UIDialogManager::QueueDialog(std::shared_ptr<UIDialogSetup> setup) {
    // The event must go out before the next line, which moves the setup away and leaves this
    // pointer null. A null setup is still queued, just without an event.
    if (setup) setup->Broadcast(UIDialogSetup::DialogEvent::QUEUE, this);
    QueueDialogSequence(std::make_shared<DialogSequence>(std::move(setup)));
}

void UIDialogManager::QueueDialogSequence(std::shared_ptr<DialogSequence> sequence) {
    m_dialogStack.push_back(std::move(sequence));
    // The sequence is already stored by now, so returning here postpones it rather than dropping
    // it.
    if (!GameOrvex::InstanceOrvex()->IsInited() || m_ui.IsShowingWatingBlocker()) return;
    if (m_currentSequence && m_currentSequence->IsShowing()) return;
    OnDialogStateChange(DialogStateChange::DIALOGS_UP);
    PopDialog();
}

void UIDialogManager::PopDialog() {
    ShowTopDialog();
    OnDialogStateChange(DialogStateChange::DIALOGS_CLEARED);
}

void UIDialogManager::ShowTopDialog() {
    // A null entry is taken off and skipped: with null and then A queued, the first pass clears
    // the current sequence and the second starts A.
    while (!IsDialogUp() && !m_dialogStack.empty()) {
        const std::shared_ptr<DialogSequence> next = std::move(m_dialogStack.front());
        m_dialogStack.pop_front();
        // The queue and the current sequence are both updated before the start, so code that
        // queues another dialog from inside StartSequence sees a consistent state. The local
        // pointer keeps the sequence alive through the call even if the member is replaced
        // meanwhile.
        m_currentSequence = next;
        if (next) return next->StartSequence();
    }
}

void UIDialogManager::ShowDialogGeneric(const std::string& title, const std::string& body, ResultAction action,
                                        const std::string& buttonYes, const std::string& buttonNo,
                                        const std::string& buttonOther, LocaliseFlags flags, bool showTopBar) {
    UIDialogSetup setup;
    setup.dialogTemplate = m_dialogGenericTemplate;
    setup.title = title;
    setup.body = body;
    setup.action = std::move(action);
    setup.localiseFlags = flags;
    setup.showTopBar = showTopBar;
    // A button exists only if it has an entry in the setup. ShowDialogYesNo passes no third text,
    // so its setup holds OK and NO and nothing for OTHER.
    if (!buttonYes.empty()) setup.SetupButton(DialogResult::OK, buttonYes);
    if (!buttonNo.empty()) setup.SetupButton(DialogResult::NO, buttonNo);
    if (!buttonOther.empty()) setup.SetupButton(DialogResult::OTHER, buttonOther);
    QueueDialog(std::move(setup));
}

void UIDialogManager::ShowDialogYesNo(const std::string& title, const std::string& body, ResultAction action,
                                      LocaliseFlags flags, bool showTopBar) {
    ShowDialogGeneric(title, body, std::move(action), CommonTermDefines::YES, CommonTermDefines::NO, {}, flags,
                      showTopBar);
}

void UIDialogManager::ShowDialogOk(const std::string& title, const std::string& body, ResultAction action,
                                   LocaliseFlags flags) {
    ShowDialogGeneric(title, body, std::move(action), CommonTermDefines::OK, {}, {}, flags);
}

void UIDialogManager::ShowCustomDialog(const std::string& resource, ResultAction action) {
    ShowCustomDialog(resource, {}, std::move(action));
}

void UIDialogManager::ShowCustomDialog(const std::string& resource, const std::string& titleTerm, ResultAction action) {
    UIDialogSetup setup = CustomSetup(resource, titleTerm, std::move(action));
    setup.showAllButtons = true;
    QueueDialog(std::move(setup));
}

void UIDialogManager::ShowCustomDialog(const std::string& resource, const std::string& titleTerm, ResultAction action,
                                       const std::vector<DialogResult>& buttons) {
    UIDialogSetup setup = CustomSetup(resource, titleTerm, std::move(action));
    // No text is given, so each button keeps its template's own. A result listed twice just
    // rewrites the same entry.
    for (const DialogResult button : buttons) setup.SetupButton(button);
    QueueDialog(std::move(setup));
}

void UIDialogManager::ShowConsentDialog(ConsentVariations variation, ResultAction action) {
    // The action is moved into this call, so when no setup comes back it is not run from here.
    if (std::shared_ptr<UIDialogSetup> setup = ToolkitConsent::Current().consentDialog(variation, std::move(action))) {
        QueueDialog(std::move(setup));
    }
}

void UIDialogManager::ShowAgeGateDialog(bool firstTime, ResultAction action) {
    if (std::shared_ptr<UIDialogSetup> setup = ToolkitConsent::Current().ageGateDialog(firstTime, std::move(action))) {
        QueueDialog(std::move(setup));
    }
}
