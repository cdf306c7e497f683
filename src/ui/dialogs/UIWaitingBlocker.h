#pragma once

#include <optional>
#include <string>

#include "ui/element/UIElement.h"

class Label;

/// Covers the screen while the game waits for something. Given a timeout, it counts down and then offers a way out.
/// Only the UI root shows and hides it.
class UIWaitingBlocker : public UIElement {
public:
    struct TimeoutConfig {
        std::string message;  ///< Already translated.
        float timeout = 0;    ///< Scaled seconds.
        Action<> onDismiss;   ///< Runs when a blocker that timed out is hidden.
    };

    void Describe(Fields& fields) override;
    void UpdateElement(float dt) override;

    void Show(UIElementEventCallback onComplete, std::optional<TimeoutConfig> timeout);
    void Hide(UIElementEventCallback onComplete);
    void TimeOut();
    bool HasTimedOut() const { return m_hasTimedOut; }
    void OnClickButton();

private:
    void ShowSecondsLeft();

    std::optional<TimeoutConfig> m_timeOutConfig;
    float m_timeOutTimer = 0;
    bool m_hasTimedOut = false;
    Ref<SceneObject> m_buttons;
    Ref<SceneObject> m_loadingIcon;
    Ref<Label> m_bodyText;
    Ref<Label> m_loadingText;
};
