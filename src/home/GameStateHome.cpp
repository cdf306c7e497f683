#include "home/GameStateHome.h"

#include "economy/offers/OfferManager.h"
#include "game/Game.h"

REGISTER_TYPE(GameStateHome);

void GameStateHome::UpdateState() {
    GameStateBase::UpdateState();
    if (const Ref<OfferManager> offers = Game::Offers(); offers && offers->IsInitialised()) offers->UpdateOffers();
}
