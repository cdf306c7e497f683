#pragma once

#include "game/states/GameStateBase.h"

/// The overlay that explains daily gifts. It sits over the home and pops itself when its screen closes.
// PENDING: the gifting info panel.
class GameStateGiftingPanelInfo : public GameStateBase {
public:
    static constexpr const char* ID = "GIFTINGPANELINFO";

    std::string GetId() const override { return ID; }
    void OnEnter() override;
    void OnExit() override;
    /// The screen's close button.
    void UIOnExit() { PopThisState(); }
};
