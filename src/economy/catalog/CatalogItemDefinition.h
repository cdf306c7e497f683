#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/catalog/CatalogItemCustomData.h"
#include "economy/catalog/CurrencyAmount.h"
#include "engine/core/Fields.h"

/// What a bundle hands out.
struct BundleJSON {
    void Describe(Fields& fields);

    std::vector<std::string> BundledItems;
    std::vector<CurrencyAmount> BundledCurrencyAmounts;
};

/// One thing that the game can give, sell or show. It lasts as long as the game, and is passed as a const pointer.
/// `ItemExtensions` reads its custom data.
struct CatalogItemDefinition {
    static constexpr int PRICE_NO_PRICE = -1;

    void Describe(Fields& fields);

    int GetPrice(const std::string& code) const;
    /// The item's own price, which is its first. Without one: an error, no code, and PRICE_NO_PRICE.
    CurrencyAmount GetPrice() const;
    bool IsFree() const { return PricesSerialised.size() == 1 && PricesSerialised[0].amount == 0; }
    bool IsBundle() const;
    bool IsValidBundle() const { return IsBundle(); }

    std::string ItemId, ItemClass;
    std::string DisplayName, Description;  ///< Terms.
    std::vector<CurrencyAmount> PricesSerialised;
    BundleJSON CatalogItemBundleInfo;
    std::shared_ptr<CatalogItemCustomDataBase> CustomData;  ///< Null for an item that has none.
    bool IsStackable = false;
    bool IsConsumable = false;
};

/// Reads "CustomData", an object or the JSON text of one, into the record that the item's class calls for.
template <>
struct FieldCodec<CatalogItemDefinition> : PlainFieldCodec<CatalogItemDefinition> {
    static void Read(CatalogItemDefinition& item, const Json& json, FieldReader& reader);
    static Json Write(const CatalogItemDefinition& item);
};

using CatalogItemList = std::vector<const CatalogItemDefinition*>;
