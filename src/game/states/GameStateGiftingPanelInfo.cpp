#include "game/states/GameStateGiftingPanelInfo.h"

#include "economy/inventory/InventoryPelluna.h"
#include "game/Game.h"
#include "game/states/OverlayWater.h"
#include "ui/screens/UiScreenLegacy.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"

REGISTER_TYPE(GameStateGiftingPanelInfo);

void GameStateGiftingPanelInfo::OnEnter() {
    GameStateBase::OnEnter();
    OverlayWater::BrushesOff();
    if (const Ref<GameStateHome> home = Game::State()->StateHome(); home && home->UiHome()) {
        home->UiHome()->DismissTopBar();
    }
    if (m_ui) m_ui->Show();
}

void GameStateGiftingPanelInfo::OnExit() {
    GameStateBase::OnExit();
    OverlayWater::Clear();
    if (m_ui) m_ui->Hide();
}
