/*
 * Indexes the items of all sections by id and by class. The lists and maps hold pointers into the
 * sections' own vectors, so Init must run before any lookup, and again if a section's Catalog
 * changes.
 */
#include "economy/catalog/CatalogDefinition.h"

#include <algorithm>

#include "engine/assets/ContentCheck.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "framework/diagnostics/Logging.h"

REGISTER_TYPE(CatalogSection);

// Asks the loaded sections directly, so checking an id doesn't depend on Init having run.
static const ContentDomain s_items("item", [](const std::string& id) {
    return std::ranges::any_of(Resources::LoadAll<CatalogSection>(""), [&](const Ref<CatalogSection>& section) {
        return std::ranges::count(section->Catalog, id, &CatalogItemDefinition::ItemId) > 0;
    });
});

void CatalogDefinition::Init() {
    m_items.clear();
    m_byId.clear();
    m_byClass.clear();
    for (const Ref<CatalogSection>& section : m_sections) {
        for (const CatalogItemDefinition& item : section->Catalog) {
            // emplace refuses a second item with the same id; the throw leaves the lookups part
            // filled.
            if (!m_byId.emplace(item.ItemId, &item).second) {
                throw std::runtime_error("The catalogue has two items with the id " + item.ItemId);
            }
            m_items.push_back(&item);
            m_byClass[item.ItemClass].push_back(&item);
        }
    }
}

const CatalogItemDefinition* CatalogDefinition::GetCatalogItem(const std::string& itemId) const {
    const auto found = m_byId.find(itemId);
    return found != m_byId.end() ? found->second : nullptr;
}

const CatalogItemDefinition* CatalogDefinition::GetCatalogItemOfAnyTier(const std::string& ownedId) const {
    // The whole id is tried first, because GetUnTieredItemId cuts the end off even when it is no
    // postfix.
    const CatalogItemDefinition* item = GetCatalogItem(ownedId);
    return item ? item : GetCatalogItem(CatalogItemCustomDataDeco::GetUnTieredItemId(ownedId));
}

const CatalogItemList& CatalogDefinition::GetCatalogItemsByClass(const std::string& itemClass) const {
    // Static, so that an unknown class can return a reference that outlives the call.
    static const CatalogItemList none;
    const auto found = m_byClass.find(itemClass);
    return found != m_byClass.end() ? found->second : none;
}

const CatalogItemDefinition* CatalogDefinition::GetRandomItemInClass(const std::string& itemClass) const {
    const CatalogItemList& items = GetCatalogItemsByClass(itemClass);
    // Relies on an exclusive upper bound, as size() itself would index past the end.
    if (!items.empty()) return items[Random::Range(0, static_cast<int>(items.size()))];
    Logging::LogError("GetRandomItemInClass nothing in class " + itemClass);
    return nullptr;
}

CatalogItemList CatalogDefinition::GetCatalogItemsDelegate(
    const std::function<bool(const CatalogItemDefinition*)>& test) const {
    CatalogItemList matches;
    std::ranges::copy_if(m_items, std::back_inserter(matches), test);
    return matches;
}
