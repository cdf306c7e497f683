#include "game/states/GameStateGiftPanelThankYou.h"

#include "game/Game.h"
#include "game/states/GameStateGiftingPanel.h"
#include "game/states/GameStateMachine.h"
#include "game/states/OverlayWater.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "live/gifts/GiftManager.h"
#include "live/gifts/ui/UIGiftingPanelThankYou.h"

REGISTER_TYPE(GameStateGiftPanelThankYou);

void GameStateGiftPanelThankYou::Init(GameStateMachine& machine) {
    GameStateBase::Init(machine);
    m_panel = Ui().As<UIGiftingPanelThankYou>();
    if (m_panel) m_panel->Init(this);
}

void GameStateGiftPanelThankYou::OnEnter() {
    GameStateBase::OnEnter();
    OverlayWater::BrushesOff();
    if (const Ref<GameStateHome> home = Game::State()->StateHome(); home && home->UiHome()) home->UiHome()->DismissTopBar();
    // A letter screen that is not ready closes its state at once.
    if (m_panel && m_panel->IsInitialised()) {
        m_panel->Show();
    } else {
        PopThisState();
    }
}

void GameStateGiftPanelThankYou::OnExit() {
    GameStateBase::OnExit();
    OverlayWater::Clear();
    if (m_ui) m_ui->Hide();
}

void GameStateGiftPanelThankYou::UIOnExit() {
    GiftManager& gifts = Game::GiftManager();
    if (gifts.ShouldShowThankYouMail() && m_panel) {
        m_panel->Show();
    } else if (gifts.CanSendGift() || gifts.GetCachedRewardsToClaim() > 0) {
        SwitchState(GameStateGiftingPanel::ID);
    } else {
        PopThisState();
    }
}
