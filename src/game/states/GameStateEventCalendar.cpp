#include "game/states/GameStateEventCalendar.h"

#include "economy/inventory/InventoryPelluna.h"
#include "game/Game.h"
#include "ui/screens/UiScreenLegacy.h"

REGISTER_TYPE(GameStateEventCalendar);

void GameStateEventCalendar::OnEnter() {
    GameStateBase::OnEnter();
    // PENDING: the water's brushes go off, and the home's top bar moves, once both exist.
    if (m_ui) m_ui->Show();
}

void GameStateEventCalendar::OnExit() {
    GameStateBase::OnExit();
    // PENDING: the water's ink and currents are cleared, once the water exists.
    if (m_ui) m_ui->Hide();
}
