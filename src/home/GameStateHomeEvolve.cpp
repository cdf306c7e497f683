// Evolving at home: three copies of a decoration bought into one of the next tier, and the scene that shows it.
#include <algorithm>

#include "aquarium/Aquarium.h"
#include "aquarium/collection/UICollectionPanel.h"
#include "aquarium/collection/UIDecoPanel.h"
#include "aquarium/collection/UIFishPanel.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "economy/inventory/PurchaseResult.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "ui/OrvexUI.h"
#include "ui/audio/MusicManager.h"
#include "ui/audio/Sound.h"

void GameStateHome::UIPurchaseEvolveDeco() {
    if (!m_decoToEvolve) return;
    const CatalogItemList prices = Game::Inventory()->EvolveItems();
    if (prices.empty()) return;
    // The tier picks the price, and tiers beyond the list pay the last one: with two prices, tier
    // 3 is clamped to index 1. The empty check above keeps the upper bound from falling to -1.
    const CatalogItemDefinition* price =
        prices[static_cast<size_t>(std::clamp(m_decoToEvolve->Tier(), 0, static_cast<int>(prices.size()) - 1))];
    if (!price) return Logging::LogError("UIPrizeMachinePurchase got error returned");
    // Nothing is evolved yet; that waits for a successful result in OnEvolvePurchased.
    Game::Inventory()->DoPurchaseFlow(price, {this, &GameStateHome::OnEvolvePurchased});
}

void GameStateHome::OnEvolvePurchased(const PurchaseResult& result, const CatalogItemDefinition*) {
    // The panel hears of every result, failures included, so this stands before the early returns.
    if (m_uiHome) m_uiHome->OnEvolvePurchaseResult(result);
    // Too little currency is an ordinary outcome, so it ends here without an error in the log.
    if (result.m_result == PurchaseResult::ResultType::INSUFFICIENT_VIRTUAL_CURRENCY) return;
    if (!result.IsSuccessful()) return Logging::LogError("UIPrizeMachinePurchase got error returned");
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    if (!onboarding.HasTriggered(OnboardingTriggers::EVOLVE))
        onboarding.AcknowledgePoint(OnboardingTriggers::EVOLVE, true, false);
    if (m_uiHome) m_uiHome->UpdateCurrency(result.GetLastTransaction().code);
    Game::TriggerCloudSavePoint();
    // Counted before evolving: what stays placed may not be more than what stays owned.
    const int remaining = m_decoToEvolve->RemainingUses;
    const int placed = m_aquarium->GetNumPlaced(m_decoToEvolve->ItemId);
    const OwnedItemPtr evolved = Game::Inventory()->EvolveItem(m_decoToEvolve);
    // Takes from the tank just the copies that the remaining stock can no longer cover. With 5
    // owned, 4 placed and 3 merged, 2 stay owned, so 4 - 5 + 3 = 2 are taken. With 1 placed the
    // sum is -1, and the floor of 0 leaves it standing.
    const std::vector<Ref<AquariumDecorationBase>> taken = m_aquarium->GrabDecosForEvolve(
        m_decoToEvolve->ItemId, std::max(placed - remaining + InventoryPelluna::NUM_DECOS_FOR_MERGE, 0));
    Game::Instance()->StartSequence(EvolveSequence(evolved, taken));
}

// The item and the list come by value because the sequence runs on after OnEvolvePurchased, whose
// locals they were, has returned.
Sequence GameStateHome::EvolveSequence(OwnedItemPtr item, std::vector<Ref<AquariumDecorationBase>> placedDecos) {
    const Ref<UI> ui = Game::Ui();
    // The back key and the panel's buttons stay off for the whole scene and come back in the last
    // lines; an early exit added in between would leave them off.
    if (ui) ui->SetShouldIgnoreBackKey(true);
    const Ref<UIEvolve> evolvePanel = m_uiHome ? m_uiHome->EvolvePanel() : nullptr;
    if (evolvePanel) evolvePanel->ToggleButtons(false);
    Sound::StopMusic();
    SetUpSelectedSet(ItemExtensions::GetSet(item));
    const Ref<UICollectionPanel> collection = m_uiHome ? m_uiHome->CollectionPanel() : nullptr;
    const Ref<UIDecoPanel> decoPanel = collection ? collection->DecoPanel() : nullptr;
    // The stack is found by the item's tier 0 id, whatever tier was just made. Without a panel or
    // an item the button is null, and the scene runs without it.
    const Ref<UIDecoButton> button =
        decoPanel && item ? decoPanel->GetDecoButtonByID(ItemExtensions::GetTieredItemId(item->GetCatalogItem(), 0))
                          : nullptr;
    std::vector<Ref<SceneObject>> placed;
    for (const Ref<AquariumDecorationBase>& deco : placedDecos) {
        if (deco) placed.push_back(deco->Owner());
    }
    if (m_uiHome) co_await m_uiHome->StartEvolveSequence(item, button ? button->Owner() : nullptr, placed);
    if (const Ref<MusicManager> music = Game::Music()) music->PlayMusic("songAquarium", false, 5);
    UIToEditMode();
    // The new tier waits in its stack, which opens and wobbles to show where it went.
    if (button) {
        button->ExpandStack(true, false);
        const int tier = item ? item->Tier() : 0;
        // Tier buttons start at tier 1: tier 1 is index 0, tier 2 and above index 1. Tier 0 is the
        // stack's own button.
        const Ref<UIDecoButton> tierButton =
            tier > 0 ? button->TierButtons()[static_cast<size_t>(std::min(tier, 2) - 1)] : button;
        // Runs as a sequence of its own, so the controls return without waiting for the wobble to
        // end.
        if (tierButton) Game::Instance()->StartSequence(tierButton->Shake());
    }
    if (decoPanel) decoPanel->SetAttractTimer(5);
    if (evolvePanel) evolvePanel->ToggleButtons(true);
    if (ui) ui->SetShouldIgnoreBackKey(false);
}
