/*
 * Prepares and takes down the gifting overlay. Entering clears the overlay water, tells the gift
 * manager of the opening and dismisses the home's top bar before the panel gets its turn; leaving
 * hides the screen.
 */
#include "game/states/GameStateGiftingPanel.h"

#include "economy/inventory/InventoryPelluna.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "game/states/OverlayWater.h"
#include "game/ui/UiScreenLegacy.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "live/gifts/GiftManager.h"
#include "live/gifts/ui/GiftingPanel.h"

REGISTER_TYPE(GameStateGiftingPanel);

void GameStateGiftingPanel::Init(GameStateMachine& machine) {
    GameStateBase::Init(machine);
    m_panel = Ui().As<GiftingPanel>();
    if (m_panel) m_panel->Init(this);
}

void GameStateGiftingPanel::OnEnter() {
    GameStateBase::OnEnter();
    OverlayWater::BrushesOff();
    OverlayWater::Clear();
    Game::GiftManager().SetDateGiftPanelLastOpened();
    if (const Ref<GameStateHome> home = Game::State()->StateHome(); home && home->UiHome()) {
        home->UiHome()->DismissTopBar();
    }
    // Show is not called here, and the base does not call it on entry either: coming into view is
    // left to the panel.
    if (m_panel) m_panel->OnPreShow();
}

void GameStateGiftingPanel::OnExit() {
    GameStateBase::OnExit();
    OverlayWater::Leave();
    if (m_ui) m_ui->Hide();
}
