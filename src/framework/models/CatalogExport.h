#pragma once

#include "engine/core/Fields.h"

struct CatalogExportItemData {
    void Describe(Fields& fields) {
        fields("itemId", itemId);
        fields("displayName", displayName);
        fields("itemClass", itemClass);
        fields("icon", icon);
        fields("isBundle", isBundle);
        fields("allowMultiple", allowMultiple);
        fields("tags", tags);
    }

    std::string itemId, displayName, itemClass, icon;
    bool isBundle = false;
    bool allowMultiple = false;
    std::vector<std::string> tags;
};

/// A catalogue's items and currency codes, as tools outside the game read them.
struct CatalogExport {
    void Describe(Fields& fields) {
        fields("catalog", catalog);
        fields("currencies", currencies);
    }

    std::vector<CatalogExportItemData> catalog;
    std::vector<std::string> currencies;
};
