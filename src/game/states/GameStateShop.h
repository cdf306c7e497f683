#pragma once

#include "game/states/GameStateBase.h"

class UIShop;

/// The shop overlay, where items are bought for shells and gems. It sits over the home and pops itself when its screen
/// closes; a purchase whose awards the home presents takes the player home and then back here.
class GameStateShop : public GameStateBase {
public:
    static constexpr const char* ID = "SHOP";

    std::string GetId() const override { return ID; }
    void Init(GameStateMachine& machine) override;
    void OnEnter() override;
    void OnExit() override;
    void UpdateStateFixed() override {}
    void OnStartSession() override {}
    /// The screen's close button.
    void UIOnExit() { PopThisState(); }
    /// A purchase has gone through: the cloud hears of it, and a reward waiting at home takes the player there.
    void UIDoPurchaseComplete();
    Ref<::UIShop> UIShop() const { return m_uiShop; }

private:
    Ref<::UIShop> m_uiShop;
};
