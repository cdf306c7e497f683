#pragma once

#include "game/states/GameStateBase.h"

class GiftingPanel;

/// The overlay that sends the day's gift to a friend. It sits over the home and pops itself when its screen closes.
class GameStateGiftingPanel : public GameStateBase {
public:
    static constexpr const char* ID = "GIFTINGPANEL";

    std::string GetId() const override { return ID; }
    void Init(GameStateMachine& machine) override;
    void OnEnter() override;
    void OnExit() override;
    /// The screen's close button.
    void UIOnExit() { PopThisState(); }
    Ref<GiftingPanel> Panel() const { return m_panel; }

private:
    Ref<GiftingPanel> m_panel;
};
