/*
 * Takes the player through the waiting thank-you letters. OnEnter shows the first one or closes
 * the state at once; after that UIOnExit asks the gift manager afresh what comes next.
 */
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
    if (const Ref<GameStateHome> home = Game::State()->StateHome(); home && home->UiHome())
        home->UiHome()->DismissTopBar();
    // Without a screen, or without a letter to show, the state closes at once rather than show an empty letter.
    if (m_panel && m_panel->IsInitialised() && Game::GiftManager().ShouldShowThankYouMail()) {
        m_panel->Show();
    } else {
        // Popping from within OnEnter works because the machine makes this state current before
        // entering it; otherwise PopThisState would do nothing.
        PopThisState();
    }
}

void GameStateGiftPanelThankYou::OnExit() {
    GameStateBase::OnExit();
    OverlayWater::Leave();
    if (m_ui) m_ui->Hide();
}

void GameStateGiftPanelThankYou::UIOnExit() {
    GiftManager& gifts = Game::GiftManager();
    if (gifts.ShouldShowThankYouMail() && m_panel) {
        m_panel->Show();
    } else if (gifts.CanSendGift() || gifts.GetCachedRewardsToClaim() > 0) {
        // Letters come first, then gifts. This switch replaces one overlay with another over the
        // same state, so closing the gifting panel does not lead back here.
        SwitchState(GameStateGiftingPanel::ID);
    } else {
        PopThisState();
    }
}
