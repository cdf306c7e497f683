#include "game/states/GameStateShop.h"

#include "economy/inventory/InventoryPelluna.h"
#include "game/Game.h"
#include "game/states/OverlayWater.h"
#include "ui/screens/UiScreenLegacy.h"

REGISTER_TYPE(GameStateShop);

void GameStateShop::OnEnter() {
    GameStateBase::OnEnter();
    OverlayWater::BrushesOff();
    // PENDING: the home's top bar moves, once the home screen exists.
    if (m_ui) m_ui->Show();
}

void GameStateShop::OnExit() {
    GameStateBase::OnExit();
    Game::Inventory()->ApplySessionCurrencies();
    OverlayWater::Clear();
    if (m_ui) m_ui->Hide();
}

void GameStateShop::UIDoPurchaseComplete() {
    GameOrvex::TriggerCloudSavePoint();
    // PENDING: with rewards waiting at home, the home is told to come back here and the shop pops; until the home
    // keeps rewards the shop stays open.
}
