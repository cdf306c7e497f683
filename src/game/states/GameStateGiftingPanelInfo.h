#pragma once

#include "game/states/GameStateBase.h"

/// The overlay that explains daily gifts.
// PENDING: the gifting info panel.
class GameStateGiftingPanelInfo : public GameStateBase {
public:
    static constexpr const char* ID = "GIFTINGPANELINFO";

    std::string GetId() const override { return ID; }
};
