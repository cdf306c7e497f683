/*
 * Answers questions about an item from its custom data, its bundle contents or its art. The custom
 * data questions cast the record to the type they need and fall back to a neutral answer when the
 * item is none or its record is of another type. Tiered ids are built in one place, which both the
 * tier search and the card lookup use. Card renderers for decorations, powerups and currencies
 * come from one shared renderer, while other items load their own.
 */
#include "economy/catalog/ItemExtensions.h"

#include "economy/defines/PathDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemEffects.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game.h"

namespace {

Ref<Sprite> LoadCard(const std::string& id) { return Resources::Load<Sprite>(PathDefines::CARDS + id); }

Ref<SpriteRenderer> SharedRendererShowing(Ref<Sprite> sprite) {
    // Each call changes the sprite of the same renderer, so a result obtained earlier shows the
    // new picture too.
    const Ref<SpriteRenderer> renderer = Game::ItemEffects()->GetDecoCardRenderer();
    renderer->SetSprite(sprite);
    return renderer;
}

}  // namespace

namespace ItemExtensions {

ItemDistribution GetRarity(Item item) {
    // The cast also succeeds for records derived from this type, so fish, powerups and decorations
    // all give their rarity here.
    const auto* data = GetCustomData<CatalogItemCustomDataItem>(item);
    return data ? data->GetRarity() : ItemDistribution::TOTAL;
}

AquariumPlacementType GetPlacementType(Item item) {
    const auto* data = GetCustomData<CatalogItemCustomDataDeco>(item);
    return data ? data->GetPlacementType() : AquariumPlacementType::TOTAL;
}

bool HasFeature(Item item, const std::string& feature) {
    const auto* data = GetCustomData<CatalogItemCustomDataDeco>(item);
    return data && data->HasFeature(feature);
}

std::string GetSetId(Item item) {
    const auto* data = GetCustomData<CatalogItemCustomDataItem>(item);
    return data ? data->setId : "";
}

ItemSet* GetSet(Item item) {
    // An item without a set still asks the inventory, with an empty set id.
    return item.definition ? Game::Inventory()->GetItemSet(item.definition->ItemClass, GetSetId(item)) : nullptr;
}

std::string GetSetDisplayName(Item item) {
    const ItemSet* set = GetSet(item);
    return set ? set->DisplayName() : "";
}

std::string GetFishAncestorName(Item item) {
    const auto* data = GetCustomData<CatalogItemCustomDataFish>(item);
    return data ? data->ancestor : "";
}

std::string GetFishCredit(Item item) {
    const auto* data = GetCustomData<CatalogItemCustomDataFish>(item);
    return data ? data->credit : "";
}

int GetNumTiers(Item item) {
    const auto* data = GetCustomData<CatalogItemCustomDataDeco>(item);
    return data ? data->NumTiers() : 0;
}

std::string GetTieredItemId(const CatalogItemDefinition* item, int tier) {
    const auto* data = GetCustomData<CatalogItemCustomDataDeco>(item);
    // Only a decoration's id changes with the tier. The item must not be null, since both branches
    // read its id.
    return data ? data->GetTierId(item->ItemId, tier) : item->ItemId;
}

int GetTier(const CatalogItemDefinition* item, const std::string& ownedItemId) {
    // Builds the id of each tier and compares it with the owned one. With two extra tiers it tries
    // 0, 1 and 2; for anything but a decoration the loop does not run.
    for (int tier = 0; tier < GetNumTiers(item); ++tier) {
        if (GetTieredItemId(item, tier) == ownedItemId) return tier;
    }
    // An id that matches no tier gives the same answer as the base item.
    return 0;
}

BundleType GetBundleType(const CatalogItemDefinition* item) {
    // Items take precedence, so a bundle with both items and currency counts as ITEM. Past this
    // line, a bundle can only hold currency.
    if (!item->CatalogItemBundleInfo.BundledItems.empty()) return BundleType::ITEM;
    return item->IsBundle() ? BundleType::CURRENCY : BundleType::NONE;
}

const CurrencyAmount* GetBundledCurrency(const CatalogItemDefinition* item) {
    const auto& amounts = item->CatalogItemBundleInfo.BundledCurrencyAmounts;
    // Points into the definition's own list, so it is valid only while that list is unchanged.
    return amounts.empty() ? nullptr : &amounts.front();
}

const CatalogItemDefinition* GetBundledItem(const CatalogItemDefinition* item) {
    const auto& ids = item->CatalogItemBundleInfo.BundledItems;
    return ids.empty() ? nullptr : Game::Inventory()->GetCatalogItemById(ids.front());
}

Ref<Sprite> GetCardSprite(const CatalogItemDefinition* item, int tier) { return LoadCard(GetTieredItemId(item, tier)); }
// The owned id already carries its tier postfix, so no tier has to be worked out.
Ref<Sprite> GetCardSprite(const OwnedItemPtr& owned) { return LoadCard(owned->ItemId); }

Ref<Sprite> GetShopSprite(const CatalogItemDefinition* item) {
    return Resources::Load<Sprite>(PathDefines::SHOP + item->ItemId);
}

Ref<SpriteRenderer> GetCardSpriteRenderer(const CatalogItemDefinition* item) {
    using C = ItemClasses;
    if (item->ItemClass == C::ITEM_CLASS_AQUARIUM_DECO || item->ItemClass == C::ITEM_CLASS_POWERUP) {
        // The card is that of tier 0, the default, whatever tier the player owns.
        return SharedRendererShowing(GetCardSprite(item));
    }
    if (item->ItemClass == C::ITEM_CLASS_CURRENCY) {
        const CurrencyAmount* currency = GetBundledCurrency(item);
        // A currency's card is named after its code, such as "ST", and not after the item's id.
        const Ref<Sprite> sprite = currency ? LoadCard(currency->code) : nullptr;
        // Without a sprite the shared renderer is left as it was and the result is null.
        return sprite ? SharedRendererShowing(sprite) : nullptr;
    }
    return Resources::Load<SpriteRenderer>(PathDefines::SPRITE_RENDERERS + item->ItemId);
}

}  // namespace ItemExtensions
