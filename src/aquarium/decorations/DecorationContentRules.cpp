// What the content check asks of every decoration in the catalogue: at each of its tiers a card picture and a template
// for the tank, a name, a set, a feature for its card, and a way for a player to come by it.

#include <set>
#include "aquarium/interactions/DecoFeatures.h"

#include "aquarium/decorations/AquariumDecorationBase.h"
#include "economy/catalog/CatalogDefinition.h"
#include "economy/catalog/CatalogItemCustomData.h"
#include "economy/defines/PathDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/Resources.h"
#include "engine/core/EnumNames.h"
#include "engine/render/Sprite.h"

namespace {

/// The prize machine and the daily specials draw common and rare decorations, and the minigame prize the minigames.
/// Anything else reaches a player only inside a bundle.
bool IsDrawnByTheGame(ItemDistribution rarity) {
    return rarity == ItemDistribution::COMMON || rarity == ItemDistribution::RARE ||
           rarity == ItemDistribution::MINIGAME;
}

void CheckDecoration(const CatalogItemDefinition& item, const InventoryPelluna* inventory,
                     const std::set<std::string>& bundled) {
    const auto* deco = dynamic_cast<const CatalogItemCustomDataDeco*>(item.CustomData.get());
    if (!deco) {
        Log::Error("Catalogue: the decoration {} has no custom data", item.ItemId);
        return;
    }
    // A name that is not a term is one that the check of terms reports already.
    if (item.DisplayName.empty()) Log::Error("Catalogue: the decoration {} has no name", item.ItemId);
    if (!inventory || !inventory->GetItemSet(ItemClasses::ITEM_CLASS_AQUARIUM_DECO, deco->setId)) {
        Log::Error("Catalogue: the decoration {} is in no set of decorations (\"{}\")", item.ItemId, deco->setId);
    }
    if (deco->GetFeatures().empty()) {
        Log::Error("Catalogue: the decoration {} names no feature for its card", item.ItemId);
    } else if (DecoFeatures::GetFeatureDisplayString(deco->GetFeatures().front()).empty()) {
        Log::Error("Catalogue: the decoration {} names the unknown feature \"{}\" for its card", item.ItemId,
                   deco->GetFeatures().front());
    }
    const AquariumPlacementType placement = deco->GetPlacementType();
    if (placement != AquariumPlacementType::SMALL && placement != AquariumPlacementType::LARGE) {
        Log::Error("Catalogue: the decoration {} fits no slot of the tank: its placement is neither SMALL nor LARGE",
                   item.ItemId);
    }
    for (int tier = 0; tier < deco->NumTiers(); ++tier) {
        const std::string id = deco->GetTierId(item.ItemId, tier);
        if (!Resources::Load<Sprite>(PathDefines::CARDS + id)) {
            Log::Error("Catalogue: the decoration {} has no card picture {}{}", item.ItemId, PathDefines::CARDS, id);
        }
        if (!Resources::Load<AquariumDecorationBase>(PathDefines::DECOS + id)) {
            Log::Error("Catalogue: the decoration {} has no template {}{} for the tank", item.ItemId,
                       PathDefines::DECOS, id);
        }
    }
    // Evolving takes three copies into one of the next tier, so tiers above the first need an item that stacks.
    if (deco->HasTiers() && !item.IsStackable) {
        Log::Error("Catalogue: the higher tiers of the decoration {} can never be had, since it does not stack",
                   item.ItemId);
    }
    if (!IsDrawnByTheGame(deco->GetRarity()) && !bundled.contains(item.ItemId)) {
        Log::Error(
            "Catalogue: the decoration {} cannot be obtained: the game draws no {} decorations, and no bundle holds it",
            item.ItemId, EnumName(deco->GetRarity()));
    }
}

const ContentRule s_decorationsAreWhole([] {
    const std::vector<Ref<CatalogSection>> sections = Resources::LoadAll<CatalogSection>("");
    std::set<std::string> bundled;
    for (const Ref<CatalogSection>& section : sections) {
        for (const CatalogItemDefinition& item : section->Catalog) {
            bundled.insert(item.CatalogItemBundleInfo.BundledItems.begin(),
                           item.CatalogItemBundleInfo.BundledItems.end());
        }
    }
    const Ref<InventoryPelluna> inventory = Resources::Load<InventoryPelluna>("inventory");
    for (const Ref<CatalogSection>& section : sections) {
        for (const CatalogItemDefinition& item : section->Catalog) {
            if (item.ItemClass == ItemClasses::ITEM_CLASS_AQUARIUM_DECO)
                CheckDecoration(item, inventory.Get(), bundled);
        }
    }
});

}  // namespace
