#include "game/states/GameStateGiftPanelThankYou.h"

#include "ui/screens/UiScreenLegacy.h"

REGISTER_TYPE(GameStateGiftPanelThankYou);

void GameStateGiftPanelThankYou::OnEnter() {
    GameStateBase::OnEnter();
    // A thank-you screen that is not ready closes its state at once.
    if (m_ui) m_ui->Show();
    else PopThisState();
}

void GameStateGiftPanelThankYou::OnExit() {
    GameStateBase::OnExit();
    if (m_ui) m_ui->Hide();
}

void GameStateGiftPanelThankYou::UIOnExit() { PopThisState(); }
