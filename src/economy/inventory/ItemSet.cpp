#include "economy/inventory/ItemSet.h"

#include <algorithm>

#include "economy/catalog/ItemExtensions.h"
#include "framework/diagnostics/Logging.h"

REGISTER_TYPE(ItemSetEditor);

void ItemSet::Describe(Fields& fields) {
    fields.Required("m_id", m_id);
    fields.Term("m_displayName", m_displayName);
    fields("m_appearanceVersion", m_appearanceVersion);
    fields("m_visibility", m_visibility);
    fields("m_primaryUIColor", m_primaryUIColor);
    fields("m_secondaryUIColor", m_secondaryUIColor);
    fields("m_textColor", m_textColor);
    fields("m_patternColor", m_patternColor);
    fields("m_rareSet", m_rareSet);
}

Color ItemSet::GetPrimaryUIColor(int tier) const {
    if (tier >= 0 && tier < std::ssize(m_primaryUIColor)) return m_primaryUIColor[tier];
    Logging::LogError("Failed to get Tier color within range");
    return Color::RED;
}

Color ItemSet::ForTier(const std::vector<Color>& colors, int tier) {
    if (colors.empty()) return Color::WHITE;
    return colors[static_cast<size_t>(std::clamp(tier, 0, static_cast<int>(colors.size()) - 1))];
}

int ItemSet::GetCatalogSlotByItem(const CatalogItemDefinition* item) const {
    const auto found = std::ranges::find(m_catalogItems, item);
    return found != m_catalogItems.end() ? static_cast<int>(found - m_catalogItems.begin()) : 0;
}

const CatalogItemDefinition* ItemSet::GetCatalogItemBySlot(int index) const {
    return index >= 0 && index < GetNumItemsInSet() ? m_catalogItems[index] : nullptr;
}

int ItemSet::GetNumCommonItemsInSet() const {
    return static_cast<int>(std::ranges::count(m_catalogItems, ItemDistribution::COMMON, ItemExtensions::GetRarity));
}

int ItemSet::GetNumCommonBaseItemsOwned() const {
    return static_cast<int>(std::ranges::count_if(State, [](const OwnedItemPtr& entry) {
        return ItemExtensions::GetRarity(entry) == ItemDistribution::COMMON && entry->Tier() == 0;
    }));
}

void ItemSet::AcknowledgeSeen() {
    for (const OwnedItemPtr& entry : State) entry->Acknowledge(AcknowledgeLevel::SEEN);
}

void ItemSet::AddOwnedItems(const OwnedItemPtr& entry) {
    if (entry && std::ranges::count(State, entry) == 0) State.push_back(entry);
}

void ItemSet::ClearItemLinkages() {
    m_catalogItems.clear();
    State.clear();
}
