#include <algorithm>

#include "economy/catalog/ItemExtensions.h"
#include "economy/defines/CharacterDefines.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Random.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "minigames/missions/MissionManager.h"

using ItemExtensions::GetCustomData;

namespace {

const CatalogItemDefinition* PickOne(const CatalogItemList& items) {
    return items.empty() ? nullptr : items[Random::Range(0, static_cast<int>(items.size()))];
}

}  // namespace

bool InventoryPelluna::IsReadyToEvolve(const OwnedItemPtr& item) const {
    return Game::Onboarding().HasTriggered("decoPanelAvailable") &&
           item->Tier() < ItemExtensions::GetNumTiers(item) - 1 && item->RemainingUses >= NUM_DECOS_FOR_MERGE;
}

int InventoryPelluna::GetEvolveCost(int tier) const {
    return EvolveItems()[tier > 0 ? 1 : 0]->GetPrice(CurrencyCodes::SOFT);
}

OwnedItemPtr InventoryPelluna::EvolveItem(const OwnedItemPtr& item) {
    item->RemainingUses -= NUM_DECOS_FOR_MERGE;
    OwnedItemPtr evolved = AwardItem(item->GetCatalogItem(), 1, item->Tier() + 1);
    Logging::LogIfDebug("Evolved to " + evolved->ItemId + " with parent " + item->GetCatalogItem()->ItemId);
    Save();
    return evolved;
}

bool InventoryPelluna::HasDecoReadyForEvolveOnboarding() const {
    return std::ranges::any_of(GetOwnedItemsByClass(ITEM_CLASS_AQUARIUM_DECO), [](const OwnedItemPtr& item) {
        return item->RemainingUses >= NUM_DECOS_FOR_MERGE_ONBOARDING && GetCustomData<CatalogItemCustomDataDeco>(item);
    });
}

int InventoryPelluna::GetTotalOwnedTier3Plants() const {
    return State().GetNumOwnedItemsDelegate([](const OwnedItemPtr& item) { return item->Tier() == 2; });
}

int InventoryPelluna::GetAquariumUpgradeLevel() const {
    const OwnedItemPtr expansion = GetAquariumExpansionOwned();
    return expansion ? expansion->RemainingUses : 0;
}

bool InventoryPelluna::NeedsAquariumUpgrade(int currentLevel) const {
    return GetAquariumExpansionOwned() && GetAquariumUpgradeLevel() > currentLevel;
}

int InventoryPelluna::GetAquariumExpansionStatus(bool beforeNewFish, int& currentFish, int& prevTarget,
                                                 int& nextTarget) const {
    const auto* levels = GetCustomData<CatalogItemCustomDataAqExpand>(GetCatalogItemById(ITEMID_AQUARIUM_EXPAND));
    if (!levels)
        throw std::runtime_error("Aquarium Expansion item not defined! ItemId aquariumExpand class aquariumExpand");
    currentFish = GetNumOwnedPelluna() - (beforeNewFish ? 1 : 0);
    return levels->GetLevelByNumFish(currentFish, prevTarget, nextTarget);
}

void InventoryPelluna::CheckForAquariumExpansion() {
    if (!HasItem(ITEMID_AQUARIUM_EXPAND) || !Game::Onboarding().HasTriggered("shells")) return;
    int fish = 0, prevTarget = 0, nextTarget = 0;
    const int missingLevels =
        GetAquariumExpansionStatus(false, fish, prevTarget, nextTarget) - GetAquariumUpgradeLevel();
    if (missingLevels > 0) AwardItem(ITEMID_AQUARIUM_EXPAND, missingLevels);
}

CatalogItemList InventoryPelluna::ItemsOf(const std::string& itemClass, ItemDistribution rarity) const {
    CatalogItemList items = GetCatalogItemsByClass(itemClass);
    std::erase_if(items, [rarity](const CatalogItemDefinition* item) {
        return rarity != ItemDistribution::TOTAL && ItemExtensions::GetRarity(item) != rarity;
    });
    return items;
}

const CatalogItemDefinition* InventoryPelluna::ChooseRandomNotOwnedItem(ItemDistribution rarity,
                                                                        const std::string& itemClass) const {
    CatalogItemList items = GetCatalogItemsByClass(itemClass);
    std::erase_if(items, [&](const auto* item) {
        return ItemExtensions::GetRarity(item) != rarity || !CanWinItem(item->ItemId);
    });
    return PickOne(items);
}

std::string InventoryPelluna::ChooseRandomItem(const std::string& itemClass, ItemDistribution rarity) const {
    CatalogItemList items = GetCatalogItemsByClass(itemClass);
    std::erase_if(items,
                  [&](const auto* item) { return !item->CustomData || ItemExtensions::GetRarity(item) != rarity; });
    const CatalogItemDefinition* item = PickOne(items);
    return item ? item->ItemId : "";
}

int InventoryPelluna::CountItems(const std::string& itemClass, ItemDistribution rarity) const {
    return std::ranges::count_if(ItemsOf(itemClass, rarity),
                                 [](const auto* item) { return item->CustomData != nullptr; });
}

const CatalogItemDefinition* InventoryPelluna::GetRandomItem(ItemDistribution rarity,
                                                             const std::string& itemClass) const {
    return PickOne(ItemsOf(itemClass, rarity));
}

const CatalogItemDefinition* InventoryPelluna::ChooseRandomDecoration() const {
    return m_catalog.GetRandomItemInClass(ITEM_CLASS_AQUARIUM_DECO);
}

const CatalogItemDefinition* InventoryPelluna::GetRandomOwnedPelluna() const {
    CatalogItemList fish;
    for (const OwnedItemPtr& item : GetOwnedItemsByClass(ITEM_CLASS_FISH)) {
        if (item->ItemId != CharacterDefines::MAGIC_RANDOM_CHARACTER) fish.push_back(item->GetCatalogItem());
    }
    return PickOne(fish);
}

const CatalogItemDefinition* InventoryPelluna::GetRandomOwnedPellunaWithMissions(float chanceOfMissionFish) const {
    CatalogItemList fish, withMission;
    const Ref<MissionManager> missions = Game::Missions();
    for (const OwnedItemPtr& item : GetOwnedItemsByClass(ITEM_CLASS_FISH)) {
        if (item->ItemId == CharacterDefines::MAGIC_RANDOM_CHARACTER) continue;
        fish.push_back(item->GetCatalogItem());
        if (missions && missions->GetMissionByFish(item->ItemId)) withMission.push_back(item->GetCatalogItem());
    }
    if (fish.empty()) return nullptr;
    return chanceOfMissionFish >= Random::Value() && !withMission.empty() ? PickOne(withMission) : PickOne(fish);
}
