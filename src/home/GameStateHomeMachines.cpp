// The prize machine at home: the volcano's prize display opened, a play bought, and the fish loaded, aimed and fired.

#include "aquarium/Aquarium.h"
#include "aquarium/sections/AquariumSection.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/defines/MiscGameDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/PurchaseResult.h"
#include "economy/offers/OfferManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "services/analytics/AnalyticsFeature.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "world/fish/Fish.h"
#include "world/fish/FishTemplate.h"
#include "world/fluid/Fluid.h"

namespace {
using Scatter = GameStateHome::FishMovementControl::FishScatterType;
}  // namespace

Ref<::Volcano> GameStateHome::PrizeVolcano() const { return m_aquarium ? m_aquarium->NormalVolcano() : nullptr; }

bool GameStateHome::SectionHoldsVolcano(const AquariumSection& section, bool& isEvent) const {
    for (const Ref<::Volcano>& volcano : {m_aquarium->NormalVolcano(), m_aquarium->EventVolcano()}) {
        if (!volcano) continue;
        for (Ref<SceneObject> up = volcano->Owner(); up; up = up->Parent()) {
            if (up.Get() != section.Owner()) continue;
            isEvent = volcano->IsEventVolcano();
            return true;
        }
    }
    return false;
}

void GameStateHome::EnterPrizeOpen(const std::string&) { Game::Instance()->StartSequence(SequenceOpenPrizeMode()); }

Sequence GameStateHome::SequenceOpenPrizeMode() {
    const Ref<::Volcano> volcano = PrizeVolcano();
    if (!volcano) {
        SetHomeState(HomeState::NORMAL);
        co_return;
    }
    SetCameraTarget(volcano->GetLaunchPosition(), true);
    OfferManager::Prizes& prizes = Game::Offers()->GetPrizes();
    if (prizes.ValidatePrizes()) volcano->UpdatePrizes();
    if (prizes.NeedsRolloverAck()) {
        if (m_uiHome) m_uiHome->PrizeModeNewPrizes();
        co_await volcano->DoRolloverEffects();
        prizes.AcknowledgeRollover();
        const bool fromMachine = m_state.StatePrev() == HomeState::PRIZEMACHINE;
        if (fromMachine && m_uiHome) m_uiHome->ShowTopBar();
        SetHomeState(fromMachine ? HomeState::PRIZEMACHINE : HomeState::NORMAL);
        co_return;
    }
    SetHomeState(HomeState::PRIZEMACHINE);
}

void GameStateHome::EnterPrize(const std::string&) {
    if (m_uiHome) m_uiHome->HideAllHints();
    const Ref<::Volcano> volcano = PrizeVolcano();
    const Ref<Fish> fish = GetSelectedFish();
    if (volcano) {
        const Vec2 launch = volcano->GetLaunchPosition();
        m_fishControl->ScatterAllExcept(fish, launch.x, Scatter::HORIZONTAL);
        if (fish) {
            fish->SetMovementType(Fish::MovementType::CONTROLLED, true);
            fish->SetMoveTarget(launch + Vec2(0, 5), Fish::MovementType::CONTROLLED);
        }
    }
    if (m_uiHome) m_uiHome->ToPrizeMode();
}

void GameStateHome::UIPurchasePrizeMachine() {
    if (m_uiHome) m_uiHome->HideAllHints();
    Game::Onboarding().AcknowledgePoint(OnboardingTriggers::PRIZE_SCREEN, true, true);
    if (Game::Offers()->GetPrizes().GetNumAvailable(OfferManager::PrizeSet::NORMAL) <= 0) return;
    const CatalogItemDefinition* play = Game::Inventory()->GetCatalogItemById("prizePlay");
    if (!play) return Logging::LogError("UIPrizeMachinePurchase got error returned");
    Game::Inventory()->DoPurchaseFlow(play, {this, &GameStateHome::OnPrizeMachinePurchased});
}

void GameStateHome::OnPrizeMachinePurchased(const PurchaseResult& result, const CatalogItemDefinition*) {
    if (result.m_result == PurchaseResult::ResultType::INSUFFICIENT_VIRTUAL_CURRENCY) return;
    if (!result.IsSuccessful()) return Logging::LogError("UIPrizeMachinePurchase got error returned");
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>()) {
        AnalyticsExtensions::PostPrizecanoStart(*analytics, result.GetLastTransaction().amount);
    }
    m_selected = GetSelectedFish();
    Game::Inventory()->Save();
    if (m_uiHome) m_uiHome->UpdateCurrency(result.GetLastTransaction().code);
    SetHomeState(HomeState::PRIZEMACHINE_LAUNCH);
}

void GameStateHome::UIPurchaseRefreshPrizes() {
    if (m_state.State() != HomeState::PRIZEMACHINE) return;
    const CatalogItemDefinition* hurry = Game::Inventory()->GetCatalogItemById(MiscGameDefines::PRIZEHURRY);
    if (!hurry) return Logging::LogError("UIPrizeMachinePurchase got error returned");
    Game::Inventory()->DoPurchaseFlow(hurry, {this, &GameStateHome::OnRefreshPrizesPurchased});
}

void GameStateHome::OnRefreshPrizesPurchased(const PurchaseResult& result, const CatalogItemDefinition*) {
    if (!result.IsSuccessful()) return Logging::LogError("UIPrizeMachinePurchase got error returned");
    Game::Offers()->HurryPrizeRollover();
    if (m_uiHome) m_uiHome->UpdateCurrency("GM");
    Game::Inventory()->Save();
    Game::Offers()->Save();
    // The new prizes pop up over the volcano at once.
    SetHomeState(HomeState::PRIZEMACHINE_OPEN);
}

void GameStateHome::EnterPrizeMachineLaunch(const std::string&) {
    Game::Instance()->StartSequence(SequencePrizeLaunch(false));
}
