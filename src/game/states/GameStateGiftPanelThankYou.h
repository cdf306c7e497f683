#pragma once

#include "game/states/GameStateBase.h"

class UIGiftingPanelThankYou;

/// The overlay with a friend's thank-you letter. Closing it shows the next letter, or opens the gifting panel when
/// there is something to send or claim, or else returns to the home.
class GameStateGiftPanelThankYou : public GameStateBase {
public:
    static constexpr const char* ID = "GIFTINGPANELTHANKYOU";

    std::string GetId() const override { return ID; }
    void Init(GameStateMachine& machine) override;
    void OnEnter() override;
    void OnExit() override;
    void UIOnExit();

private:
    Ref<UIGiftingPanelThankYou> m_panel;
};
