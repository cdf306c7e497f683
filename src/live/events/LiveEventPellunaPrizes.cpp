// The event prize machine: the event's prizes, chosen at its start and kept in slots, bought with its tokens and won
// in its prize level.

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/scene/SceneObject.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "live/events/LiveEventPelluna.h"
#include "minigames/achievements/AchievementManager.h"

namespace {

using PrizeWithFallback = LiveEventDefinitionPelluna::PrizeWithFallback;

// Null while no game instance exists. Callers test for that, or go through Winnable, which does.
InventoryPelluna* Inventory() { return Game::Instance() ? Game::Inventory().Get() : nullptr; }

// An empty id and a missing inventory both count as not winnable, so a choice made without an
// inventory comes out empty instead of failing.
bool Winnable(const std::string& id) {
    const InventoryPelluna* inventory = Inventory();
    return !id.empty() && inventory && inventory->CanWinItem(id);
}

/// The first of the two that can be won, or nothing.
std::optional<std::string> FirstWinnable(const std::string& first, const std::string& second) {
    // The argument order is the preference: PopulatePrizes passes the pick first at the event's
    // start and the fallback first on later calls.
    if (Winnable(first)) return first;
    if (Winnable(second)) return second;
    return std::nullopt;
}

/// What a won catalogue item gives: a currency bundle its first currency, anything else itself.
std::optional<AwardRecord> Award(const CatalogItemDefinition& item, int count) {
    // For currency the amount comes from the bundle, so count has no effect, and this branch only
    // returns the record without calling AwardItem. A currency item that is no bundle, or whose
    // bundle is empty, gives nothing.
    if (item.ItemClass == "currency") {
        const std::vector<CurrencyAmount>& currencies = item.CatalogItemBundleInfo.BundledCurrencyAmounts;
        if (!item.IsBundle() || currencies.empty()) return std::nullopt;
        return AwardRecord(currencies.front().code, currencies.front().amount, AwardType::CURRENCY);
    }
    // The pointer is used untested because both callers got the item from this same inventory, so
    // it exists by now.
    Inventory()->AwardItem(&item, count, 0);
    return AwardRecord(item.ItemId, count, AwardType::ITEM);
}

}  // namespace

bool LiveEventPelluna::HasEventcano() const { return AssestsPelluna() && AssestsPelluna()->PrizeSectionMain(); }

int LiveEventPelluna::GetPrizecanoPrice() const {
    return CurrentEventPelluna() ? CurrentEventPelluna()->GetPrizecanoPrice() : 0;
}

int LiveEventPelluna::GetPrizecanoPricePremium() const {
    return CurrentEventPelluna() ? CurrentEventPelluna()->GetPrizecanoPricePremium() : 0;
}

// The event test matters because GetPrizecanoPrice returns 0 when there is no event, and any
// balance of 0 or more would then pass.
bool LiveEventPelluna::CanAffordEventcano() { return CurrentEventPelluna() && GetCurrency() >= GetPrizecanoPrice(); }

bool LiveEventPelluna::TryPurchasePrizecano() {
    if (!CanAffordEventcano()) return false;
    // The check above means the balance cannot drop below zero. With 100 tokens and a price of 30,
    // currency becomes 70 and paidPlayTokens 30, while currencyTotal stays as it was.
    StatePelluna().numPrizePlays += 1;
    State().currency -= GetPrizecanoPrice();
    // Saved with the charge: a play cut short from here is given back at the next start.
    StatePelluna().paidPlayTokens = GetPrizecanoPrice();
    SaveState();
    return true;
}

// Turns the picks held in the state into the prizes on offer, so InitRandomPrizes has to run
// first: without picks, the main slots end up empty and the rare prize is left alone. Pass true
// once at the event's start to fill everything, and false later to refresh what is there.
void LiveEventPelluna::PopulatePrizes(bool onEventStart) {
    const LiveEventDefinitionPelluna* event = CurrentEventPelluna();
    if (!event) return;
    LiveEventStatePelluna& state = StatePelluna();
    const LiveEventDefinitionPelluna::PrizeMachine& machine = event->prizeMachine;

    if (state.rarePrizePick) {
        const PrizeWithFallback& pick = *state.rarePrizePick;
        std::optional<std::string> chosen;
        if (onEventStart) {
            chosen = FirstWinnable(pick.item, pick.fallback);
        } else if (machine.rareRestocks || !Winnable(pick.item)) {
            chosen = FirstWinnable(pick.fallback, pick.item);
        }
        if (chosen) state.rarePrize = *chosen;
    }

    // A named empty vector gives the conditional two lvalues, so picks refers to existing storage
    // and copies nothing.
    const std::vector<PrizeWithFallback> noPicks;
    const std::vector<PrizeWithFallback>& picks = state.mainPrizePicks ? *state.mainPrizePicks : noPicks;
    // One slot for each pick, all blank, so that the loop fills them afresh: three picks give
    // three slots. Later calls keep the slot count.
    if (onEventStart) state.mainPrizes.assign(picks.size(), "");
    for (size_t i = 0; i < state.mainPrizes.size(); ++i) {
        std::string& slot = state.mainPrizes[i];
        // Slots without a pick are blanked, since there is nothing to check or refill them from.
        if (i >= picks.size()) {
            slot.clear();
            continue;
        }
        const PrizeWithFallback& pick = picks[i];
        // With pick A and fallback B, the slot starts as A if A can be won. If A later stops being
        // winnable, the slot turns to B. Once won it is blank, and it is refilled, trying B before
        // A, only when the machine restocks main prizes.
        if (!slot.empty()) {
            if (!Winnable(pick.item)) slot = pick.fallback;
        } else if (onEventStart) {
            slot = FirstWinnable(pick.item, pick.fallback).value_or("");
        } else if (machine.mainPrizesRestock) {
            slot = FirstWinnable(pick.fallback, pick.item).value_or("");
        }
    }
    SaveState();
}

// Checks the prizes of an active event against what the player owns by now. It covers only prizes
// the definition marks as fixed, and does nothing without an inventory.
void LiveEventPelluna::ValidatePrizes() {
    const LiveEventDefinitionPelluna* event = CurrentEventPelluna();
    InventoryPelluna* inventory = Inventory();
    if (!IsEventActive() || !event || !inventory) return;
    LiveEventStatePelluna& state = StatePelluna();

    const std::string& rareItem = event->prizeMachine.rarePrize.item;
    // Once a rare prize has been won, the pick is left alone; otherwise owning the fish just won
    // could set off a new draw.
    if (event->HasFixedRarePrize() && state.rarePrizesWon == 0) {
        const CatalogItemDefinition* rare = inventory->GetCatalogItemById(rareItem);
        if (rare && rare->ItemClass == "fish" && !inventory->CanWinItem(rareItem)) {
            const bool isRare = ItemExtensions::GetRarity(rare) == ItemDistribution::RARE;
            // The new draw keeps to the rarity of the fish it replaces: rare for rare, common for
            // anything else. It changes rarePrizePick, not rarePrize.
            state.ReplaceRarePrize(isRare ? "randomRarePelluna" : "randomCommonPelluna", "gems25");
        }
    }

    if (event->HasFixedMainPrizes()) {
        const std::vector<PrizeWithFallback>& prizes = event->prizeMachine.mainPrizes;
        for (size_t i = 0; i < state.mainPrizes.size() && i < prizes.size(); ++i) {
            // A random prize was drawn at the start: the slot is measured against that draw, not against the token,
            // or it would turn into its fallback at the first launch and could never be won.
            const std::string& expected = state.mainPrizePicks && i < state.mainPrizePicks->size()
                                              ? (*state.mainPrizePicks)[i].item
                                              : prizes[i].item;
            std::string& slot = state.mainPrizes[i];
            // A filled slot whose item the player does not own is still a good prize and stays.
            if (!slot.empty() && !inventory->HasItem(slot)) continue;
            const CatalogItemDefinition* item = inventory->GetCatalogItemById(expected);
            const bool ownedUnique = item && !item->IsStackable && inventory->IsUnlocked(expected);
            // An owned item gives way to the fallback if it is not the expected one, or if it is
            // but cannot stack and is already unlocked. An expected item that stacks stays on
            // offer, however many the player has.
            if (slot != expected || ownedUnique) slot = prizes[i].fallback;
        }
    }
    SaveState();
}

// An index out of range and a slot already won both read as an empty string.
std::string LiveEventPelluna::GetMainPrize(int slot) {
    const auto& slots = StatePelluna().mainPrizes;
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return "";
    return slots[slot];
}

// Empties the slot before looking up the item, so one slot cannot pay twice. The win counts only
// if the catalogue knows the item. SaveState is not called here, nor is paidPlayTokens cleared;
// ClearPaidPlay does that.
std::optional<AwardRecord> LiveEventPelluna::WinSecondaryPrize(int slot) {
    auto& slots = StatePelluna().mainPrizes;
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return std::nullopt;
    const std::string id = std::exchange(slots[slot], "");
    InventoryPelluna* inventory = Inventory();
    const CatalogItemDefinition* item = inventory ? inventory->GetCatalogItemById(id) : nullptr;
    if (!item) return std::nullopt;
    StatePelluna().mainPrizesWon += 1;
    // Small common decorations come in pairs.
    const bool pair = ItemExtensions::GetPlacementType(item) == AquariumPlacementType::SMALL &&
                      ItemExtensions::GetRarity(item) == ItemDistribution::COMMON && item->ItemClass == "aquariumDeco";
    return Award(*item, pair ? 2 : 1);
}

// Unlike WinSecondaryPrize, this counts the win and reports the achievement before the lookup, so
// both stand even if the catalogue lacks the item and no award is returned.
std::optional<AwardRecord> LiveEventPelluna::WinRarePrize() {
    const std::string id = std::exchange(StatePelluna().rarePrize, "");
    StatePelluna().rarePrizesWon += 1;
    if (Game::Instance() && Game::Achievements()) {
        Game::Achievements()->OnCustomUnlock(AchievementManager::ACHIEVEMENT_TYPE::LIVE_EVENT_RARE_PRIZE, 1);
    }
    InventoryPelluna* inventory = Inventory();
    const CatalogItemDefinition* item = inventory ? inventory->GetCatalogItemById(id) : nullptr;
    if (!item) return std::nullopt;
    return Award(*item, 1);
}

Ref<SceneObject> LiveEventPelluna::GetMainPrizeSection() const {
    return AssestsPelluna() ? AssestsPelluna()->PrizeSectionMain() : nullptr;
}

// Null once the rare prize is won, because WinRarePrize blanks rarePrize.
Ref<SceneObject> LiveEventPelluna::GetBonusPrizeSection() {
    if (StatePelluna().rarePrize.empty() || !AssestsPelluna()) return nullptr;
    return AssestsPelluna()->PrizeSectionBonus();
}

// Names wait in a member list, each held once. HasPrizeMachineTrigger reads the saved state
// instead, so it does not see a name that is only pending here.
void LiveEventPelluna::AddPendingPrizeTrigger(const std::string& name) {
    if (std::ranges::find(m_pendingPrizeTriggers, name) != m_pendingPrizeTriggers.end()) return;
    Logging::LogIfDebug("LiveEventPelluna: Adding pending prize trigger to temp list: " + name);
    m_pendingPrizeTriggers.push_back(name);
}
