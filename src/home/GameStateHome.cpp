#include "home/GameStateHome.h"

#include "economy/offers/OfferManager.h"
#include "game/Game.h"
#include "game/camera/ICameraTrackable.h"
#include "home/fish/FishMovementControl.h"

REGISTER_TYPE(GameStateHome);

Ref<AquariumBackground> GameStateHome::s_aquariumBackground;

GameStateHome::GameStateHome() : m_cameraTarget(std::make_unique<CameraTarget>()) {}

GameStateHome::~GameStateHome() = default;

void GameStateHome::Describe(Fields& fields) { GameStateBase::Describe(fields); }

void GameStateHome::Init(GameStateMachine& machine) { GameStateBase::Init(machine); }
void GameStateHome::OnEnter() { GameStateBase::OnEnter(); }
void GameStateHome::OnExit() { GameStateBase::OnExit(); }
void GameStateHome::OnGainFocus() { GameStateBase::OnGainFocus(); }
void GameStateHome::OnLoseFocus() { GameStateBase::OnLoseFocus(); }
void GameStateHome::UpdateStateEarly() {}
void GameStateHome::UpdateStateLate() {}
void GameStateHome::OnReturnToApp() {}
bool GameStateHome::CanPrizesRollover() { return true; }
void GameStateHome::Collect(LevelEntPickup&, int) {}
void GameStateHome::OnCloudSaveRestored() {}

void GameStateHome::UpdateState() {
    GameStateBase::UpdateState();
    if (const Ref<OfferManager> offers = Game::Offers(); offers && offers->IsInitialised()) offers->UpdateOffers();
}
