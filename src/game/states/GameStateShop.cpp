/*
 * Runs the shop overlay and decides where a finished purchase leads. Entering and leaving mirror
 * each other: the camera's random fluid effects go off and come back on, and the screen is shown
 * and hidden. Between them, UIDoPurchaseComplete either keeps the player in the shop or sends them
 * home to see their rewards.
 */
#include "game/states/GameStateShop.h"

#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "economy/shop/UIShop.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "game/states/OverlayWater.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"

REGISTER_TYPE(GameStateShop);

void GameStateShop::Init(GameStateMachine& machine) {
    GameStateBase::Init(machine);
    // The leading :: is needed because this class has a method called UIShop, which hides the
    // type's name.
    m_uiShop = Ui().As<::UIShop>();
    if (m_uiShop) m_uiShop->Init(this);
}

void GameStateShop::OnEnter() {
    GameStateBase::OnEnter();
    if (const Ref<GameStateHome> home = Game::State()->StateHome(); home && home->UiHome())
        home->UiHome()->ShowTopBar();
    OverlayWater::BrushesOff();
    if (const Ref<GameCamera> camera = Game::Camera()) camera->SetRandomFluidEffects(false);
    // The specials are checked first, so they are brought up to date even without a screen; the
    // buttons are refreshed before Show.
    if (Game::Offers()->Specials().CheckSpecialsForRequiredUpdate() && m_uiShop) m_uiShop->ForceButtonRefresh();
    if (m_uiShop) m_uiShop->Show();
}

void GameStateShop::OnExit() {
    GameStateBase::OnExit();
    Game::Inventory()->ApplySessionCurrencies();
    OverlayWater::Leave();
    if (const Ref<GameCamera> camera = Game::Camera()) camera->SetRandomFluidEffects(true);
    if (m_uiShop) m_uiShop->Hide();
}

void GameStateShop::UIDoPurchaseComplete() {
    GameOrvex::TriggerCloudSavePoint();
    const Ref<GameStateHome> home = Game::State()->StateHome();
    if (home && home->HasRewards()) {
        // Set before the pop, so that the home already knows to return to the shop after
        // presenting the rewards.
        home->SetPostAwardNavigation(GameStateHome::PostAwardNavigationType::SHOP);
        if (m_uiShop) m_uiShop->SetInteractive(false);
        PopThisState();
    } else if (m_uiShop) {
        m_uiShop->SetInteractive(true);
    }
}
