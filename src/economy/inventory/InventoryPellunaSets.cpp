#include <algorithm>

#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "framework/player/UserInfo.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"

void InventoryPelluna::SetUpSets() {
    for (const Ref<ItemSetEditor>& sets : {m_fishSets, m_powerupSets, m_decoSets}) {
        for (ItemSet& set : sets->GetSet()) {
            set.ClearItemLinkages();
            for (const CatalogItemDefinition* item : m_catalog.Catalog()) {
                if (ItemExtensions::GetSetId(item) != set.Id()) continue;
                set.AddCatalogItem(item);
                set.AddOwnedItems(GetOwnedItem(item->ItemId));
            }
            for (const CatalogItemDefinition* item : set.CatalogItems()) {
                for (int tier = 1; tier < ItemExtensions::GetNumTiers(item); ++tier) {
                    set.AddOwnedItems(GetOwnedItem(ItemExtensions::GetTieredItemId(item, tier)));
                }
            }
        }
    }
}

ItemSet* InventoryPelluna::GetItemSet(const std::string& itemClass, const std::string& setId) const {
    Ref<ItemSetEditor> sets;
    if (itemClass == ITEM_CLASS_FISH) sets = m_fishSets;
    if (itemClass == ITEM_CLASS_AQUARIUM_DECO) sets = m_decoSets;
    if (itemClass == ITEM_CLASS_POWERUP) sets = m_powerupSets;
    if (!sets) return nullptr;
    const auto found = std::ranges::find(sets->GetSet(), setId, &ItemSet::Id);
    return found != sets->GetSet().end() ? &*found : nullptr;
}

InventoryPelluna::ItemSetList InventoryPelluna::SetsWhere(const std::string& itemClass,
                                                          const std::function<bool(const ItemSet&)>& test) const {
    ItemSetList matches;
    for (ItemSet& set : (itemClass == ITEM_CLASS_FISH ? m_fishSets : m_decoSets)->GetSet()) {
        if (test(set)) matches.push_back(&set);
    }
    return matches;
}

InventoryPelluna::ItemSetList InventoryPelluna::GetVisibleSets(const std::string& itemClass) const {
    return SetsWhere(itemClass, [](const ItemSet& set) {
        return set.Visibility() == SetVisibility::NORMAL || set.HasUnlockedItems();
    });
}

InventoryPelluna::ItemSetList InventoryPelluna::GetOpenSets(const std::string& itemClass) const {
    return SetsWhere(itemClass, &ItemSet::HasUnlockedItems);
}

InventoryPelluna::ItemSetList InventoryPelluna::GetOpenIncompleteCommonSets(const std::string& itemClass) const {
    return SetsWhere(itemClass, [](const ItemSet& set) {
        return ItemExtensions::GetRarity(set.GetCatalogItemBySlot(0)) == ItemDistribution::COMMON &&
               set.HasUnlockedItems() && set.GetNumItemsOwned() < set.GetNumItemsInSet();
    });
}

int InventoryPelluna::GetOpenCompleteSets(const std::string& itemClass) const {
    return std::ssize(
        SetsWhere(itemClass, [](const ItemSet& set) { return set.GetNumItemsOwned() == set.GetNumItemsInSet(); }));
}

int InventoryPelluna::GetOpenCompleteDecoSets(const std::string& itemClass, int evolveLevel) const {
    return std::ssize(SetsWhere(itemClass, [evolveLevel](const ItemSet& set) {
        // A set with nothing common to collect (the minigames) is never complete.
        const int needed = set.GetNumCommonItemsInSet();
        return !set.RareSet() && needed > 0 && set.GetNumCommonBaseItemsOwned() >= needed &&
               std::ranges::count(set.OwnedItems(), evolveLevel, &OwnedItem::Tier) >= needed;
    }));
}

ItemSet* InventoryPelluna::GetNextUnlockedItemSet(const std::string& itemClass, const ItemSet* current,
                                                  bool forward) const {
    const ItemSetList open = GetOpenSets(itemClass);
    if (open.size() < 2) return nullptr;
    const size_t position = std::ranges::find(open, current) - open.begin();
    return open[(position + (forward ? 1 : open.size() - 1)) % open.size()];
}

ItemSet* InventoryPelluna::GetNewFishSet() const {
    const UserInfo& user = Game::UserInfo();
    if (user.IsFirstPlay() || !user.IsVersionJustUpdated()) return nullptr;
    const ItemSetList added = SetsWhere(ITEM_CLASS_FISH, [&](const ItemSet& set) {
        return set.GetAppearanceVersionNumber() > user.PrevLastPlayedVersion();
    });
    return added.empty() ? nullptr : added.front();
}

ItemSet* InventoryPelluna::GetInitialBrowsingItemSet(const std::string& itemClass, ItemSet* lastSelected) const {
    const OnboardingManagerPelluna& onboarding = Game::Onboarding();
    if (itemClass == ITEM_CLASS_FISH && !onboarding.HasTriggered("fishSets"))
        return GetItemSet(itemClass, STARTING_FISH_SET);
    if (itemClass == ITEM_CLASS_AQUARIUM_DECO) {
        if (GetNumOwnedMinigames() > 0 && !HasDecoBundle()) return GetItemSet(itemClass, "minigames");
        if (!onboarding.HasTriggered("decoPanelAvailable") || onboarding.ShouldTrigger("decoSets")) {
            return GetItemSet(itemClass, STARTING_DECO_SET);
        }
    }
    if (lastSelected) return lastSelected;

    if (const OwnedItemPtr newest = State().GetLowestAckLevelItem(itemClass)) {
        ItemSet* set = ItemExtensions::GetSet(newest);
        // A fish that belongs to no set, such as the changeable one, would open the page onto nothing.
        if (set && (newest->ackLevel == AcknowledgeLevel::NONE || newest->ackLevel == AcknowledgeLevel::SEEN))
            return set;
    }
    for (const char* candidate : {ITEM_CLASS_FISH, ITEM_CLASS_AQUARIUM_DECO}) {
        const ItemSetList open = GetOpenSets(candidate);
        if ((itemClass.empty() || itemClass == candidate) && !open.empty()) return open.front();
    }
    return nullptr;
}
