#include "economy/inventory/OwnedItems.h"

#include <algorithm>

#include "economy/catalog/CatalogDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/ItemSet.h"
#include "engine/core/Random.h"
#include "framework/diagnostics/Logging.h"

void OwnedItems::Init(const CatalogDefinition& catalog) {
    m_byId.clear();
    m_byClass.clear();
    std::erase(Items, nullptr);
    for (auto entry = Items.rbegin(); entry != Items.rend(); ++entry) {
        OwnedItem& item = **entry;
        item.m_catalogItem = catalog.GetCatalogItemOfAnyTier(item.ItemId);
        if (item.m_catalogItem && AddToLookups(*entry)) continue;
        Logging::LogError("Owned Item " + item.ItemId + " not found in catalog");
        entry->reset();
    }
    std::erase(Items, nullptr);
}

bool OwnedItems::AddToLookups(const OwnedItemPtr& entry) {
    if (!m_byId.emplace(entry->ItemId, entry).second) {
        Logging::LogError("Inventory multiple instances of owned item " + entry->ItemId);
        return false;
    }
    m_byClass[entry->ItemClass].push_back(entry);
    return true;
}

OwnedItemPtr OwnedItems::GetItem(const std::string& id) const {
    const auto found = m_byId.find(id);
    return found != m_byId.end() ? found->second : nullptr;
}

OwnedItemPtr OwnedItems::AwardNewItem(const CatalogItemDefinition* item, int count, int tier) {
    const auto entry = std::make_shared<OwnedItem>(item, tier);
    if (item->IsStackable) entry->RemainingUses = count;
    AddItem(entry);
    return entry;
}

void OwnedItems::AddItem(const OwnedItemPtr& entry) {
    Items.push_back(entry);
    if (ItemSet* set = ItemExtensions::GetSet(entry)) set->AddOwnedItems(entry);
    AddToLookups(entry);
}

void OwnedItems::ClearAllOwned() {
    Items.clear();
    m_byId.clear();
    m_byClass.clear();
}

int OwnedItems::Merge(const OwnedItems& other, const CatalogDefinition& catalog) {
    int changes = 0;
    for (const OwnedItemPtr& remote : other.Items) {
        if (!remote) continue;
        if (const OwnedItemPtr local = GetItem(remote->ItemId)) {
            changes += local->Merge(*remote);
        } else if (const CatalogItemDefinition* item = catalog.GetCatalogItemOfAnyTier(remote->ItemId)) {
            const auto entry = std::make_shared<OwnedItem>(*remote);
            entry->m_catalogItem = item;
            AddItem(entry);
            ++changes;
        }
    }
    return changes;
}

const OwnedItemList& OwnedItems::GetOwnedItemsByClass(const std::string& itemClass) const {
    static const OwnedItemList none;
    const auto found = m_byClass.find(itemClass);
    return found != m_byClass.end() ? found->second : none;
}

int OwnedItems::GetNumOwnedItemsByClass(const std::string& itemClass, bool countStacks) const {
    int count = 0;
    for (const OwnedItemPtr& entry : GetOwnedItemsByClass(itemClass)) count += countStacks ? entry->RemainingUses : 1;
    return count;
}

OwnedItemList OwnedItems::GetOwnedItemsExcludingClasses(const std::vector<std::string>& classes) const {
    OwnedItemList rest = Items;
    std::erase_if(rest, [&](const OwnedItemPtr& entry) { return std::ranges::count(classes, entry->ItemClass) > 0; });
    return rest;
}

int OwnedItems::GetNumOwnedItemsDelegate(const std::function<bool(const OwnedItemPtr&)>& test) const {
    int count = 0;
    for (const OwnedItemPtr& entry : Items) count += test(entry) ? entry->RemainingUses : 0;
    return count;
}

AcknowledgeLevel OwnedItems::GetLowestAckLevel(const std::string& itemClass) const {
    AcknowledgeLevel lowest = AcknowledgeLevel::TOTAL;
    for (const OwnedItemPtr& entry : itemClass.empty() ? Items : GetOwnedItemsByClass(itemClass)) {
        lowest = std::min(lowest, entry->ackLevel);
    }
    return lowest;
}

OwnedItemPtr OwnedItems::GetLowestAckLevelItem(const std::string& itemClass) const {
    OwnedItemPtr lowest;
    for (const OwnedItemPtr& entry : itemClass.empty() ? Items : GetOwnedItemsByClass(itemClass)) {
        const bool counts = !itemClass.empty() || (entry->ItemClass != ItemClasses::ITEM_CLASS_POWERUP &&
                                                   !ItemExtensions::GetSetId(entry).empty());
        if (counts && (!lowest || entry->ackLevel < lowest->ackLevel)) lowest = entry;
    }
    return lowest;
}

OwnedItemPtr OwnedItems::GetFirstOwnedBySet(const std::string& setId) const {
    const auto found = std::ranges::find(Items, setId, ItemExtensions::GetSetId);
    return found != Items.end() ? *found : nullptr;
}

OwnedItemPtr OwnedItems::GetRandomInClass(const std::string& itemClass) const {
    const OwnedItemList& entries = GetOwnedItemsByClass(itemClass);
    if (!entries.empty()) return entries[Random::Range(0, static_cast<int>(entries.size()))];
    Logging::LogError("GetRandomItemInClass nothing in class " + itemClass);
    return nullptr;
}
