/*
 * Drives the options overlay by forwarding to a UIOptions screen that Init looks up once; each use
 * is null-checked, so the state still enters and leaves without one. Entering quiets the water
 * brushes and the home's top bar before showing the screen. Leaving settles the session's currency
 * and the water, then hides it.
 */
#include "game/states/GameStateOptions.h"

#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/AwardRecord.h"
#include "economy/inventory/InventoryPelluna.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/options/UIOptions.h"
#include "game/states/GameStateMachine.h"
#include "game/states/OverlayWater.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "services/gameservices/GameServicesFeature.h"

REGISTER_TYPE(GameStateOptions);

void GameStateOptions::Init(GameStateMachine& machine) {
    GameStateBase::Init(machine);
    m_uiSpecific = Ui().As<UIOptions>();
    if (m_uiSpecific) m_uiSpecific->Init(*this);
}

void GameStateOptions::OnEnter() {
    GameStateBase::OnEnter();
    OverlayWater::BrushesOff();
    if (const Ref<GameStateHome> home = Game::State()->StateHome(); home && home->UiHome())
        home->UiHome()->DismissTopBar();
    if (m_uiSpecific) m_uiSpecific->Show();
}

void GameStateOptions::OnExit() {
    GameStateBase::OnExit();
    // The run's shells go to the home as a reward to present (it ignores none), and into the purse now.
    if (const Ref<GameStateHome> home = Game::State()->StateHome())
        home->AddSessionReward(
            AwardRecord(CurrencyCodes::SOFT, Game::Inventory()->SessionCoins(), AwardType::CURRENCY));
    // Must follow the reward above, which reads SessionCoins before the session is banked. It also
    // runs when there is no home state, so then just the presentation is skipped.
    Game::Inventory()->ApplySessionCurrencies();
    OverlayWater::Leave();
    if (m_uiSpecific) m_uiSpecific->Hide();
}

void GameStateOptions::OnClickedSocial() {
    if (m_uiSpecific) m_uiSpecific->HideHint("gameServiceAvailable");
    // The point shares its id with the hint, and is acknowledged even if the games feature turns
    // out to be absent.
    Game::Onboarding().AcknowledgePoint("gameServiceAvailable");
    auto* games = Game::FeatureManager().GetRequiredFeature<GameServicesFeature>();
    if (games) games->ShowNativeLeaderboardUI();
}

void GameStateOptions::UpdatePlayerInformation() {
    if (m_uiSpecific) m_uiSpecific->UpdatePlayerInformation();
}

void GameStateOptions::SetNotificationsOff() {
    if (m_uiSpecific) m_uiSpecific->SetNotificationsOff();
}

void GameStateOptions::ForceCloseOptions() {
    // Goes through the screen's own exit click rather than popping the state here, so without a
    // screen this does nothing.
    if (m_uiSpecific) m_uiSpecific->OnClickExit();
}
