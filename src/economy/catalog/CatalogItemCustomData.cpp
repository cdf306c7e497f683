/*
 * Gives each catalogue item the extra data its class calls for. CreateForClass picks the type,
 * Describe names the fields to fill, and the getters clamp or test what was loaded, so callers get
 * values within the known ranges.
 */
#include "economy/catalog/CatalogItemCustomData.h"

#include <algorithm>

#include "engine/core/Fields.h"

std::unique_ptr<CatalogItemCustomDataBase> CatalogItemCustomDataBase::CreateForClass(const std::string& itemClass) {
    using C = ItemClasses;
    if (itemClass == C::ITEM_CLASS_FISH) return std::make_unique<CatalogItemCustomDataFish>();
    if (itemClass == C::ITEM_CLASS_AQUARIUM_DECO) return std::make_unique<CatalogItemCustomDataDeco>();
    if (itemClass == C::ITEM_CLASS_POWERUP) return std::make_unique<CatalogItemCustomDataPowerup>();
    if (itemClass == C::ITEM_CLASS_AQUARIUM_EXPANSION) return std::make_unique<CatalogItemCustomDataAqExpand>();
    if (itemClass == C::ITEM_CLASS_BUNDLE) return std::make_unique<CatalogItemCustomDataBundle>();
    if (itemClass == C::ITEM_CLASS_URL_LINK) return std::make_unique<CatalogItemCustomDataURL>();
    // Any other class gets the plain base, so the result is never null.
    return std::make_unique<CatalogItemCustomDataBase>();
}

void CatalogItemCustomDataItem::Describe(Fields& fields) {
    fields("rarity", rarity);
    fields("setId", setId);
}

ItemDistribution CatalogItemCustomDataItem::GetRarity() const {
    return std::clamp(rarity, ItemDistribution::COMMON, ItemDistribution::TOTAL);
}

void CatalogItemCustomDataFish::Describe(Fields& fields) {
    CatalogItemCustomDataItem::Describe(fields);
    fields("minAqLevel", minAqLevel);
    fields("ancestor", ancestor);
    fields("credit", credit);
}

void CatalogItemCustomDataDeco::Describe(Fields& fields) {
    CatalogItemCustomDataItem::Describe(fields);
    fields("features", features);
    fields("placement", placement);
    fields("extraTiers", extraTiers);
}

std::string CatalogItemCustomDataDeco::GetTierId(const std::string& baseItemId, int tierNum) const {
    // Tier 0 and tiers beyond extraTiers keep the base id. Postfixes start at tier 1, so tier 2
    // takes TIER_POST_FIXES[1].
    const bool isHigherTier = tierNum > 0 && tierNum <= extraTiers && tierNum < TIER_MAX_NUM;
    return isHigherTier ? baseItemId + TIER_POST_FIXES[tierNum - 1] : baseItemId;
}

std::string CatalogItemCustomDataDeco::GetUnTieredItemId(const std::string& ownedId) {
    // The end is cut without a look at what it says. An id shorter than the postfix becomes empty;
    // without the min the subtraction would wrap round.
    return ownedId.substr(0, ownedId.size() - std::min(ownedId.size(), TIER_POSTFIX_LENGTH));
}

bool CatalogItemCustomDataDeco::HasFeature(const std::string& feature) const {
    return std::ranges::count(features, feature) > 0;
}

AquariumPlacementType CatalogItemCustomDataDeco::GetPlacementType() const {
    return std::clamp(placement, AquariumPlacementType::SMALL, AquariumPlacementType::TOTAL);
}

void CatalogItemCustomDataAqExpand::Describe(Fields& fields) { fields("requiredFishPerLevel", requiredFishPerLevel); }

// Expects the thresholds in ascending order. With {0, 5, 12} and 7 fish the loop passes 0 and 5
// and stops at 12: level 1, prevTarget 5, nextTarget 12. With 20 fish it passes all three, giving
// level 2 and 12 for both targets.
int CatalogItemCustomDataAqExpand::GetLevelByNumFish(int numFish, int& prevTarget, int& nextTarget) const {
    int level = 0;
    prevTarget = nextTarget = 0;
    for (size_t i = 0; i < requiredFishPerLevel.size(); ++i) {
        nextTarget = requiredFishPerLevel[i];
        if (numFish < nextTarget) break;
        prevTarget = nextTarget;
        level = static_cast<int>(i);
    }
    // Happens with an empty list or when the last threshold read is 0: the target becomes the
    // present count.
    if (nextTarget == 0) nextTarget = numFish;
    return level;
}

void CatalogItemCustomDataBundle::Describe(Fields& fields) { fields("itemAmounts", itemAmounts); }

void CatalogItemCustomDataURL::Describe(Fields& fields) { fields("url", url); }
