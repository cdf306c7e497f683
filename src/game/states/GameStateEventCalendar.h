#pragma once

#include "game/states/GameStateBase.h"

/// The overlay that shows the coming live events.
// PENDING: the event calendar screen.
class GameStateEventCalendar : public GameStateBase {
public:
    static constexpr const char* ID = "EVENTCALENDAR";

    std::string GetId() const override { return ID; }
};
