#pragma once

#include "economy/inventory/OwnedItem.h"

class ItemSet;
class Sprite;
class SpriteRenderer;

/// Questions about an item that its custom data or its art answers.
namespace ItemExtensions {

enum class BundleType { NONE, CURRENCY, ITEM };

/// A catalogue item, or an owned item standing for its catalogue item. It may be none.
struct Item {
    Item(const CatalogItemDefinition* item) : definition(item) {}
    Item(const OwnedItemPtr& owned) : definition(owned ? owned->GetCatalogItem() : nullptr) {}

    const CatalogItemDefinition* definition;
};

template <class T>
const T* GetCustomData(Item item) {
    return item.definition ? dynamic_cast<const T*>(item.definition->CustomData.get()) : nullptr;
}

ItemDistribution GetRarity(Item item);
AquariumPlacementType GetPlacementType(Item item);
bool HasFeature(Item item, const std::string& feature);
std::string GetSetId(Item item);
ItemSet* GetSet(Item item);
std::string GetSetDisplayName(Item item);
std::string GetFishAncestorName(Item item);
std::string GetFishCredit(Item item);

/// 0 for anything but a decoration.
int GetNumTiers(Item item);
std::string GetTieredItemId(const CatalogItemDefinition* item, int tier);
int GetTier(const CatalogItemDefinition* item, const std::string& ownedItemId);

BundleType GetBundleType(const CatalogItemDefinition* item);
const CurrencyAmount* GetBundledCurrency(const CatalogItemDefinition* item);
const CatalogItemDefinition* GetBundledItem(const CatalogItemDefinition* item);

Ref<Sprite> GetCardSprite(const CatalogItemDefinition* item, int tier = 0);
Ref<Sprite> GetCardSprite(const OwnedItemPtr& owned);
Ref<Sprite> GetShopSprite(const CatalogItemDefinition* item);
/// A renderer to copy the item's picture from. It may be shared, so copy it before asking for another.
Ref<SpriteRenderer> GetCardSpriteRenderer(const CatalogItemDefinition* item);

}  // namespace ItemExtensions
