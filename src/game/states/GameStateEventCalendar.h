#pragma once

#include "game/states/GameStateBase.h"

class UIEventCalendar;

/// The overlay that shows the coming live events. It sits over the home and pops itself when its screen closes.
class GameStateEventCalendar : public GameStateBase {
public:
    static constexpr const char* ID = "EVENTCALENDAR";

    std::string GetId() const override { return ID; }
    void Init(GameStateMachine& machine) override;
    void OnEnter() override;
    void OnExit() override;
    /// The screen's close button.
    void UIOnExit() { PopThisState(); }
    Ref<UIEventCalendar> Screen() const { return m_screen; }

private:
    Ref<UIEventCalendar> m_screen;
};
