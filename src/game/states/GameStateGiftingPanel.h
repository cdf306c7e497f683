#pragma once

#include "game/states/GameStateBase.h"

/// The overlay that sends the day's gift to a friend. It sits over the home and pops itself when its screen closes.
// PENDING: the gifting panel, which shows itself once it has asked for the gifts' state.
class GameStateGiftingPanel : public GameStateBase {
public:
    static constexpr const char* ID = "GIFTINGPANEL";

    std::string GetId() const override { return ID; }
    void OnEnter() override;
    void OnExit() override;
    /// The screen's close button.
    void UIOnExit() { PopThisState(); }
};
