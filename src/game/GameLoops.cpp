#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "foundation/input/InputControl.h"
#include "foundation/time/SlowMoControlPelluna.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/quality/AutoResolutionHandler.h"
#include "game/states/GameStateBase.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateSplash.h"
#include "home/GameStateHome.h"
#include "ui/OrvexUI.h"
#include "ui/audio/MusicManager.h"
#include "ui/dialogs/SaveNoticeBoard.h"
#include "ui/dialogs/UnopenedLinks.h"
#include "world/effects/EffectsManager.h"
#include "world/entities/EntityManager.h"
#include "world/fluid/Fluid.h"

// The game's turn in each frame, late in it and at each physics step, in a fixed order: the state sees the input and
// the entities of this frame, and the camera moves after everything that it may follow.

void Game::OnGameUpdate() {
    const Ref<::OrvexUI> ui = OrvexUI();
    // A new player's welcome, from the splash into the first run and through its lesson on steering, hears nothing of
    // the save until that run is over: the word would hide them. What the start itself found is told before it.
    const Ref<GameStateSplash> splash = m_gameState ? m_gameState->StateSplash() : nullptr;
    const bool firstStart = splash && m_gameState->CurrentStateID() == GameStateSplash::ID && splash->IsWelcoming();
    const bool mayTell = IsInited() && ui && CanInterruptPlay() && !firstStart;
    m_saveNotices->Update(mayTell ? &ui->DialogManager() : nullptr);
    // A damaged record held its text until the player heard of it; what the game holds of it goes to the disk now.
    if (m_saveNotices->TakeRecordTold()) SaveGame(true);
    // Word of a link that could not open waits, as the save's word does, until play may be interrupted.
    if (mayTell) UnopenedLinks::Tell(ui->DialogManager());
    GameOrvex::OnGameUpdate();
    m_gameState->UpdateFSMEarly();
    m_input->Update();
    m_slowMo->UpdateTimeScale(m_gamePaused);
    m_entities->UpdateEntities();
    m_gameState->UpdateFSM();
    m_autoResolution->Update();
    m_inventory->UpdateInventory();
    // The water holds still behind the home's full-screen pages and the overlays over the home, which hide it: the
    // home's own brushes rest while it is hidden, and it comes back to the water it left rather than to a faded one.
    const Ref<GameStateHome> home = m_gameState->StateHome();
    const bool waterHidden =
        (m_gameState->IsHome() && home && GameStateHome::IsFullScreenCollection(home->GetCurrentHomeState())) ||
        m_gameState->IsOverlayOverHome();
    if (!waterHidden) m_fluid->UpdateFluid(m_camera->Position());
    m_musicMan->UpdateMusic();
    if (m_effectsMan) m_effectsMan->UpdateEffects();
}

void Game::OnGameLateUpdate() {
    // Listeners hear of the frame's end twice: before the camera moves, and after.
    GameOrvex::OnGameLateUpdate();
    m_entities->UpdateEntitiesLate();
    m_gameState->UpdateFSMLate();
    m_camera->UpdateCamera();
    GameOrvex::OnGameLateUpdate();
}

void Game::OnGameUpdateFixed() {
    m_entities->UpdateEntitiesFixed();
    m_gameState->UpdateFSMFixed();
}

void Game::OnLeavingApp() {
    GameOrvex::OnLeavingApp();
    if (IsInited()) m_offers->OnLeavingApp();
}

void Game::OnReturningToApp() {
    GameOrvex::OnReturningToApp();
    if (IsInited()) m_gameState->CurrentState()->OnReturnToApp();
}
