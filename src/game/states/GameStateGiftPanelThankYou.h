#pragma once

#include "game/states/GameStateBase.h"

/// The overlay that thanks the player for a gift that arrived. Closing it shows the next thank-you, or opens the
/// gifting panel when there is something to send or claim, or else returns to the home.
// PENDING: the thank-you panel and the gift manager's mail; until they exist the state pops itself at once.
class GameStateGiftPanelThankYou : public GameStateBase {
public:
    static constexpr const char* ID = "GIFTINGPANELTHANKYOU";

    std::string GetId() const override { return ID; }
    void OnEnter() override;
    void OnExit() override;
    void UIOnExit();
};
