#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/catalog/CatalogItemDefinition.h"

/// How far the player has taken note of an item. It only ever rises.
enum class AcknowledgeLevel { NONE, SEEN, USED, MAX = USED, TOTAL };

/// An item, or a stack of one, that the player owns. Each tier of a decoration is an entry of its own.
class OwnedItem {
public:
    OwnedItem() = default;
    OwnedItem(const CatalogItemDefinition* item, int tier);

    void Describe(Fields& fields);
    /// Whether that raised the level.
    bool Acknowledge(AcknowledgeLevel level);
    /// Takes the larger stack and the higher level. Gives 1 if the stack grew.
    int Merge(const OwnedItem& remote);

    int Tier() const;
    const std::string& DisplayName() const { return m_catalogItem->DisplayName; }
    const std::string& Description() const { return m_catalogItem->Description; }
    const CatalogItemDefinition* GetCatalogItem() const { return m_catalogItem; }

    std::string ItemId, ItemClass;
    int RemainingUses = 1;
    AcknowledgeLevel ackLevel = AcknowledgeLevel::NONE;

private:
    friend class OwnedItems;

    const CatalogItemDefinition* m_catalogItem = nullptr;
};

using OwnedItemPtr = std::shared_ptr<OwnedItem>;
using OwnedItemList = std::vector<OwnedItemPtr>;

struct ItemGiveRecord {
    int amount = 0;
    OwnedItemPtr item;
};
