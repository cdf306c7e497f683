#pragma once

#include "game/states/GameStateBase.h"

/// The overlay that thanks the player for a gift that arrived.
// PENDING: the thank-you panel.
class GameStateGiftPanelThankYou : public GameStateBase {
public:
    static constexpr const char* ID = "GIFTINGPANELTHANKYOU";

    std::string GetId() const override { return ID; }
};
