#pragma once

#include "game/states/GameStateBase.h"

/// The overlay that shows the coming live events. It sits over the home and pops itself when its screen closes.
// PENDING: the event calendar screen.
class GameStateEventCalendar : public GameStateBase {
public:
    static constexpr const char* ID = "EVENTCALENDAR";

    std::string GetId() const override { return ID; }
    void OnEnter() override;
    void OnExit() override;
    /// The screen's close button.
    void UIOnExit() { PopThisState(); }
};
