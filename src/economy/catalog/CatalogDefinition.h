#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "economy/catalog/CatalogItemDefinition.h"
#include "engine/assets/Asset.h"

/// A run of catalogue items in a file of its own.
class CatalogSection : public Asset {
public:
    void Describe(Fields& fields) override { fields("Catalog", Catalog); }

    std::vector<CatalogItemDefinition> Catalog;
};

/// Every item of the game, in the order of its sections.
class CatalogDefinition {
public:
    void Describe(Fields& fields) { fields("Sections", m_sections); }
    /// Builds the lookups. Throws if two items share an id.
    void Init();

    const CatalogItemList& Catalog() const { return m_items; }
    const CatalogItemDefinition* GetCatalogItem(const std::string& itemId) const;
    /// The item behind an owned id, which may carry a tier's postfix.
    const CatalogItemDefinition* GetCatalogItemOfAnyTier(const std::string& ownedId) const;
    const CatalogItemList& GetCatalogItemsByClass(const std::string& itemClass) const;
    const CatalogItemDefinition* GetRandomItemInClass(const std::string& itemClass) const;
    CatalogItemList GetCatalogItemsDelegate(const std::function<bool(const CatalogItemDefinition*)>& test) const;

private:
    std::vector<Ref<CatalogSection>> m_sections;
    CatalogItemList m_items;
    std::unordered_map<std::string, const CatalogItemDefinition*> m_byId;
    std::unordered_map<std::string, CatalogItemList> m_byClass;
};
