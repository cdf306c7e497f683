#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "economy/catalog/ItemKinds.h"

class Fields;

/// What an item holds beyond the fields that all items have. Its class decides the record.
struct CatalogItemCustomDataBase {
    static std::unique_ptr<CatalogItemCustomDataBase> CreateForClass(const std::string& itemClass);

    virtual ~CatalogItemCustomDataBase() = default;
    virtual void Describe(Fields&) {}
};

/// Something that is collected in a set.
struct CatalogItemCustomDataItem : CatalogItemCustomDataBase {
    void Describe(Fields& fields) override;
    ItemDistribution GetRarity() const;

    ItemDistribution rarity = ItemDistribution::COMMON;
    std::string setId;
};

struct CatalogItemCustomDataFish : CatalogItemCustomDataItem {
    void Describe(Fields& fields) override;

    int minAqLevel = 0;
    std::string ancestor, credit;
};

struct CatalogItemCustomDataPowerup : CatalogItemCustomDataItem {};

/// Only tier 0 is in the catalogue. The higher tiers are owned under the same id with a postfix.
struct CatalogItemCustomDataDeco : CatalogItemCustomDataItem {
    static constexpr int TIER_MAX_NUM = 3;
    static constexpr size_t TIER_POSTFIX_LENGTH = 5;
    static constexpr std::array<const char*, TIER_MAX_NUM - 1> TIER_POST_FIXES = {"tierA", "tierB"};

    void Describe(Fields& fields) override;
    /// A tier that the decoration does not have counts as 0.
    std::string GetTierId(const std::string& baseItemId, int tierNum) const;
    static std::string GetUnTieredItemId(const std::string& ownedId);
    bool HasFeature(const std::string& feature) const;
    const std::vector<std::string>& GetFeatures() const { return features; }
    int NumTiers() const { return extraTiers + 1; }
    bool HasTiers() const { return extraTiers > 0; }
    AquariumPlacementType GetPlacementType() const;

    std::vector<std::string> features;  ///< Of "squirt", "pop", "shake", "grow" and "game".
    AquariumPlacementType placement = AquariumPlacementType::SMALL;
    int extraTiers = 2;
};

struct CatalogItemCustomDataAqExpand : CatalogItemCustomDataBase {
    void Describe(Fields& fields) override;
    /// Also gives the fish counts at which this level was reached and the next will be.
    int GetLevelByNumFish(int numFish, int& prevTarget, int& nextTarget) const;

    std::vector<int> requiredFishPerLevel;
};

struct CatalogItemCustomDataBundle : CatalogItemCustomDataBase {
    void Describe(Fields& fields) override;
    /// How many of the bundled item at `index`; 1 where the list does not say.
    int GetItemAmount(size_t index) const { return index < itemAmounts.size() ? itemAmounts[index] : 1; }

    std::vector<int> itemAmounts;
};

struct CatalogItemCustomDataURL : CatalogItemCustomDataBase {
    void Describe(Fields& fields) override;

    std::string url;
};
