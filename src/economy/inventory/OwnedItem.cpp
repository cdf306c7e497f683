#include "economy/inventory/OwnedItem.h"

#include "economy/catalog/ItemExtensions.h"

OwnedItem::OwnedItem(const CatalogItemDefinition* item, int tier)
    : ItemId(ItemExtensions::GetTieredItemId(item, tier)), ItemClass(item->ItemClass), m_catalogItem(item) {}

void OwnedItem::Describe(Fields& fields) {
    fields("ItemId", ItemId);
    fields("ItemClass", ItemClass);
    fields("RemainingUses", RemainingUses);
    fields("ackLevel", ackLevel);
}

bool OwnedItem::Acknowledge(AcknowledgeLevel level) {
    if (level <= ackLevel) return false;
    ackLevel = level;
    return true;
}

int OwnedItem::Merge(const OwnedItem& remote) {
    Acknowledge(remote.ackLevel);
    if (!m_catalogItem->IsStackable || remote.RemainingUses <= RemainingUses) return 0;
    RemainingUses = remote.RemainingUses;
    return 1;
}

int OwnedItem::Tier() const { return ItemExtensions::GetTier(m_catalogItem, ItemId); }
