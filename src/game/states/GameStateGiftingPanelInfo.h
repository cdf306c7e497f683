#pragma once

#include "game/states/GameStateBase.h"

class GiftingPanelInfo;

/// The overlay that explains daily gifts. It sits over the home; its buttons go on to the mailbox.
class GameStateGiftingPanelInfo : public GameStateBase {
public:
    static constexpr const char* ID = "GIFTINGPANELINFO";

    std::string GetId() const override { return ID; }
    void Init(GameStateMachine& machine) override;
    void OnEnter() override;
    void OnExit() override;
    void UIOnExit() { PopThisState(); }

private:
    Ref<GiftingPanelInfo> m_panel;
};
