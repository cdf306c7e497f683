#pragma once

#include "game/states/GameStateBase.h"

/// The credits: the player paints the water with a finger while the names appear.
// PENDING: the credit lines and the finger brush.
class GameStateCredits : public GameStateBase {
public:
    static constexpr const char* ID = "CREDITS";

    std::string GetId() const override { return ID; }
};
