#pragma once

/// An item's rarity. TOTAL stands for none, and as a filter for any.
enum class ItemDistribution { COMMON, RARE, SEASONAL, MINIGAME, LEAGUE, TOTAL };

/// The size of place a decoration needs. TOTAL means that the item is no decoration.
enum class AquariumPlacementType { SMALL, LARGE, LEAGUE, TOTAL };

/// The classes of catalogue items. The class decides an item's custom data and how the game treats it.
struct ItemClasses {
    static constexpr const char* ITEM_CLASS_FISH = "fish";
    static constexpr const char* ITEM_CLASS_AQUARIUM_DECO = "aquariumDeco";
    static constexpr const char* ITEM_CLASS_POWERUP = "powerup";
    static constexpr const char* ITEM_CLASS_LEVEL_ZONE = "zone";
    static constexpr const char* ITEM_CLASS_DECO_SLOT = "decoSlot";
    static constexpr const char* ITEM_CLASS_AQUARIUM_EXPANSION = "aquariumExpand";
    static constexpr const char* ITEM_CLASS_BUNDLE = "bundle";
    static constexpr const char* ITEM_CLASS_URL_LINK = "url";
    static constexpr const char* ITEM_CLASS_CURRENCY = "currency";
};
