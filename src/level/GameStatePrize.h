#pragma once

#include "game/states/GameStateBase.h"

/// The prize level behind a wormhole.
// PENDING: the prize level.
class GameStatePrize : public GameStateBase {
public:
    static constexpr const char* ID = "PRIZE";

    std::string GetId() const override { return ID; }
};
