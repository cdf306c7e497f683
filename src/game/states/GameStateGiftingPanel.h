#pragma once

#include "game/states/GameStateBase.h"

/// The overlay that sends the day's gift to a friend.
// PENDING: the gifting panel.
class GameStateGiftingPanel : public GameStateBase {
public:
    static constexpr const char* ID = "GIFTINGPANEL";

    std::string GetId() const override { return ID; }
};
