/*
 * Shows and hides the live events screen as its overlay comes and goes. Init hands the state to
 * the screen, whose close button pops it through UIOnExit.
 */
#include "game/states/GameStateEventCalendar.h"

#include "economy/inventory/InventoryPelluna.h"
#include "game/Game.h"
#include "game/states/OverlayWater.h"
#include "game/ui/UiScreenLegacy.h"
#include "live/events/ui/UIEventCalendar.h"

REGISTER_TYPE(GameStateEventCalendar);

void GameStateEventCalendar::Init(GameStateMachine& machine) {
    GameStateBase::Init(machine);
    m_screen = Ui().As<UIEventCalendar>();
    if (m_screen) m_screen->Init(this);
}

void GameStateEventCalendar::OnEnter() {
    GameStateBase::OnEnter();
    OverlayWater::BrushesOff();
    // Entering does not bring OnGainFocus, so the screen is shown here.
    if (m_ui) m_ui->Show();
}

void GameStateEventCalendar::OnExit() {
    GameStateBase::OnExit();
    OverlayWater::Leave();
    if (m_ui) m_ui->Hide();
}
