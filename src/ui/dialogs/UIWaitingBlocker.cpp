/*
 * Shows a blocker that can count down to a timeout. Show stores the configuration and starts the
 * timer, UpdateElement runs it down, and TimeOut swaps the loading display for a message and
 * buttons. A click goes through the UI root, and Hide then runs the dismiss action if the time had
 * run out.
 */
#include "ui/dialogs/UIWaitingBlocker.h"

#include "engine/canvas/graphics/Label.h"
#include "engine/core/Time.h"
#include "ui/OrvexUI.h"

REGISTER_TYPE(UIWaitingBlocker);

void UIWaitingBlocker::Describe(Fields& fields) {
    UIElement::Describe(fields);
    fields.Required("m_buttons", m_buttons);
    fields.Required("m_loadingIcon", m_loadingIcon);
    fields.Required("m_bodyText", m_bodyText);
    fields.Required("m_loadingText", m_loadingText);
    fields.Callable("OnClickButton", this, &UIWaitingBlocker::OnClickButton);
}

void UIWaitingBlocker::Show(UIElementEventCallback onComplete, std::optional<TimeoutConfig> timeout) {
    m_timeOutConfig = std::move(timeout);
    m_hasTimedOut = false;
    if (m_timeOutConfig) m_timeOutTimer = m_timeOutConfig->timeout;
    m_loadingText->Owner()->SetActive(m_timeOutConfig.has_value());
    ShowSecondsLeft();
    m_buttons->SetActive(false);
    SetState(UIElementStateDefines::SHOWN, std::move(onComplete));
}

void UIWaitingBlocker::Hide(UIElementEventCallback onComplete) {
    SetState(UIElementStateDefines::HIDDEN, std::move(onComplete));
    // Forgotten either way, so that a second tap during the fade dismisses nothing twice.
    const auto config = std::exchange(m_timeOutConfig, std::nullopt);
    // Runs last, on a local copy, so an action that shows the blocker again does not have its new
    // configuration wiped.
    if (config && m_hasTimedOut) config->onDismiss();
}

void UIWaitingBlocker::UpdateElement(float dt) {
    UIElement::UpdateElement(dt);
    if (!m_timeOutConfig || m_hasTimedOut) return;
    // Stops at zero, so the label cannot show a negative number after a long frame.
    m_timeOutTimer = std::max(m_timeOutTimer - Time::Delta(), 0.0f);
    ShowSecondsLeft();
    if (m_timeOutTimer <= 0) TimeOut();
}

void UIWaitingBlocker::ShowSecondsLeft() {
    // Truncates, so 2.9 seconds read as 2 and the whole last second reads as 0.
    m_loadingText->SetText(std::to_string(Math::TruncateToInt(m_timeOutTimer)));
}

void UIWaitingBlocker::TimeOut() {
    // Stops the countdown in UpdateElement, so this runs once per Show from there.
    m_hasTimedOut = true;
    m_buttons->SetActive(true);
    m_loadingIcon->SetActive(false);
    m_loadingText->Owner()->SetActive(false);
    m_bodyText->Owner()->SetActive(true);
    if (m_timeOutConfig) m_bodyText->SetText(m_timeOutConfig->message);
}

void UIWaitingBlocker::OnClickButton() { UI()->HideWaitingBlocker(); }
