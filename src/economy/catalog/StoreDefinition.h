#pragma once

#include <string>
#include <vector>

#include "economy/catalog/CurrencyAmount.h"

/// A catalogue item on a store's shelf. Its price and look come from the catalogue.
struct StoreItem {
    void Describe(Fields& fields);
    std::string GetBadge() const;

    std::string ItemId;
    std::vector<CurrencyAmount> VirtualCurrencyPrices;
    std::string CustomData;  ///< JSON text with the key "badge".
    int DisplayPosition = 0;
};

struct StoreMarketingModel {
    void Describe(Fields& fields);

    std::string DisplayName, Description, CustomData;
};

/// A list of items for sale.
struct StoreDefinition {
    void Describe(Fields& fields);

    std::string StoreId;
    std::vector<StoreItem> Store;
    StoreMarketingModel MarketingData;
};
