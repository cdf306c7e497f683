#pragma once

#include "game/states/GameStateBase.h"

/// The options overlay, over the home screen.
// PENDING: the options screen.
class GameStateOptions : public GameStateBase {
public:
    static constexpr const char* ID = "OPTIONS";

    std::string GetId() const override { return ID; }
};
