#pragma once

#include "economy/inventory/OwnedItem.h"
#include "engine/assets/Asset.h"

enum class SetVisibility { NORMAL, HIDDEN_TILL_UNLOCKED };

/// A family of fish, decorations or powerups that is collected and browsed together. Its colours are listed by tier.
class ItemSet {
public:
    void Describe(Fields& fields);

    const std::string& Id() const { return m_id; }
    const std::string& DisplayName() const { return m_displayName; }
    SetVisibility Visibility() const { return m_visibility; }
    bool RareSet() const { return m_rareSet; }
    int GetAppearanceVersionNumber() const { return m_appearanceVersion; }
    Color GetPrimaryUIColor(int tier) const;
    /// A set may list fewer of these than it has tiers: the last one listed then serves the rest, and white serves a
    /// set that lists none.
    Color GetSecondaryUIColor(int tier) const { return ForTier(m_secondaryUIColor, tier); }
    Color GetTextColor(int tier) const { return ForTier(m_textColor, tier); }
    Color GetPatternColor(int tier) const { return ForTier(m_patternColor, tier); }
    const std::vector<Color>& SecondaryUIColor() const { return m_secondaryUIColor; }
    const std::vector<Color>& TextColor() const { return m_textColor; }
    const std::vector<Color>& PatternColor() const { return m_patternColor; }
    /// Empty for a set without items.
    std::string ItemClass() const { return m_catalogItems.empty() ? "" : m_catalogItems.front()->ItemClass; }

    const CatalogItemList& CatalogItems() const { return m_catalogItems; }
    /// 0 for an item that is not in the set.
    int GetCatalogSlotByItem(const CatalogItemDefinition* item) const;
    const CatalogItemDefinition* GetCatalogItemBySlot(int index) const;
    int GetNumItemsInSet() const { return static_cast<int>(m_catalogItems.size()); }
    int GetNumCommonItemsInSet() const;

    /// Each tier of a decoration is an entry of its own.
    const OwnedItemList& OwnedItems() const { return State; }
    bool HasUnlockedItems() const { return !State.empty(); }
    OwnedItemPtr GetFirstOwned() const { return State.empty() ? nullptr : State.front(); }
    int GetNumItemsOwned() const { return static_cast<int>(State.size()); }
    int GetNumCommonBaseItemsOwned() const;
    void AcknowledgeSeen();

    void AddCatalogItem(const CatalogItemDefinition* item) { m_catalogItems.push_back(item); }
    void AddOwnedItems(const OwnedItemPtr& entry);
    void ClearItemLinkages();

    OwnedItemList State;

private:
    static Color ForTier(const std::vector<Color>& colors, int tier);

    std::string m_id, m_displayName;
    int m_appearanceVersion = 0;
    SetVisibility m_visibility = SetVisibility::NORMAL;
    std::vector<Color> m_primaryUIColor, m_secondaryUIColor, m_textColor, m_patternColor;
    bool m_rareSet = false;
    CatalogItemList m_catalogItems;
};

/// The sets of one class of item, in the order they are browsed.
class ItemSetEditor : public Asset {
public:
    void Describe(Fields& fields) override { fields("m_itemSets", m_itemSets); }
    std::vector<ItemSet>& GetSet() { return m_itemSets; }

private:
    std::vector<ItemSet> m_itemSets;
};
