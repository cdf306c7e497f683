#pragma once

#include "game/states/GameStateBase.h"

/// The shop overlay, where items are bought for shells and gems.
// PENDING: the shop screen.
class GameStateShop : public GameStateBase {
public:
    static constexpr const char* ID = "SHOP";

    std::string GetId() const override { return ID; }
};
