#pragma once

#include "game/states/GameStateBase.h"

/// The shop overlay, where items are bought for shells and gems. It sits over the home and pops itself when its screen closes.
// PENDING: the shop screen, its rebuild when the day's specials change, and the camera's sparkles stopping while it shows.
class GameStateShop : public GameStateBase {
public:
    static constexpr const char* ID = "SHOP";

    std::string GetId() const override { return ID; }
    void OnEnter() override;
    void OnExit() override;
    /// The screen's close button.
    void UIOnExit() { PopThisState(); }
    /// A purchase has gone through: the cloud hears of it, and a reward waiting at home takes the player there.
    void UIDoPurchaseComplete();
};
