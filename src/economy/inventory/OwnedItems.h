#pragma once

#include <functional>
#include <unordered_map>

#include "economy/inventory/OwnedItem.h"
#include "framework/save/StateSaveBase.h"

class CatalogDefinition;

/// The saved record of all that the player owns. An empty class, where one is optional, means any.
class OwnedItems : public StateSaveBase {
public:
    static constexpr const char* SAVE_KEY = "OWNED_ITEMS";

    void Describe(Fields& fields) override { fields("Items", Items); }
    /// Links the entries to the catalogue, and drops those it does not know and the earlier of two with one id.
    void Init(const CatalogDefinition& catalog);

    bool IsOwned(const std::string& id) const { return m_byId.contains(id); }
    OwnedItemPtr GetItem(const std::string& id) const;
    OwnedItemPtr AwardNewItem(const CatalogItemDefinition* item, int count, int tier);
    void AddItem(const OwnedItemPtr& entry);
    void ClearAllOwned();
    /// Takes in a record from another device, and gives the number of entries that were added or grew.
    int Merge(const OwnedItems& other, const CatalogDefinition& catalog);

    const OwnedItemList& GetOwnedItemsByClass(const std::string& itemClass) const;
    int GetNumOwnedItemsByClass(const std::string& itemClass, bool countStacks) const;
    OwnedItemList GetOwnedItemsExcludingClasses(const std::vector<std::string>& classes) const;
    /// Counts stacks.
    int GetNumOwnedItemsDelegate(const std::function<bool(const OwnedItemPtr&)>& test) const;
    /// TOTAL when there is no entry.
    AcknowledgeLevel GetLowestAckLevel(const std::string& itemClass = "") const;
    /// Without a class, only fish and decorations that are in a set count.
    OwnedItemPtr GetLowestAckLevelItem(const std::string& itemClass = "") const;
    OwnedItemPtr GetFirstOwnedBySet(const std::string& setId) const;
    OwnedItemPtr GetRandomInClass(const std::string& itemClass) const;

    OwnedItemList Items;  ///< In the order of award.

private:
    bool AddToLookups(const OwnedItemPtr& entry);

    std::unordered_map<std::string, OwnedItemPtr> m_byId;
    std::unordered_map<std::string, OwnedItemList> m_byClass;
};
