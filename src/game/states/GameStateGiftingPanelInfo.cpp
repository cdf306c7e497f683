/*
 * Puts the explanation of daily gifts up over the home, dismissing the home's top bar before its
 * own screen shows, and hides it again on leaving. Init hands the state to the panel.
 */
#include "game/states/GameStateGiftingPanelInfo.h"

#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "game/states/OverlayWater.h"
#include "game/ui/UiScreenLegacy.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "live/gifts/ui/GiftingPanelInfo.h"

REGISTER_TYPE(GameStateGiftingPanelInfo);

void GameStateGiftingPanelInfo::Init(GameStateMachine& machine) {
    GameStateBase::Init(machine);
    m_panel = Ui().As<GiftingPanelInfo>();
    if (m_panel) m_panel->Init(this);
}

void GameStateGiftingPanelInfo::OnEnter() {
    GameStateBase::OnEnter();
    OverlayWater::BrushesOff();
    if (const Ref<GameStateHome> home = Game::State()->StateHome(); home && home->UiHome())
        home->UiHome()->DismissTopBar();
    // Showing and hiding go through m_ui, so they do not depend on m_panel being set.
    if (m_ui) m_ui->Show();
}

void GameStateGiftingPanelInfo::OnExit() {
    GameStateBase::OnExit();
    OverlayWater::Leave();
    if (m_ui) m_ui->Hide();
}
