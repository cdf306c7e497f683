#include "game/states/GameStateShop.h"

#include "economy/inventory/InventoryPelluna.h"
#include "game/Game.h"
#include "ui/screens/UiScreenLegacy.h"

REGISTER_TYPE(GameStateShop);

void GameStateShop::OnEnter() {
    GameStateBase::OnEnter();
    // PENDING: the water's brushes go off, and the home's top bar moves, once both exist.
    if (m_ui) m_ui->Show();
}

void GameStateShop::OnExit() {
    GameStateBase::OnExit();
    Game::Inventory()->ApplySessionCurrencies();
    // PENDING: the water's ink and currents are cleared, once the water exists.
    if (m_ui) m_ui->Hide();
}

void GameStateShop::UIDoPurchaseComplete() {
    GameOrvex::TriggerCloudSavePoint();
    // PENDING: with rewards waiting at home, the home is told to come back here and the shop pops; until the home
    // keeps rewards the shop stays open.
}
