/*
 * Gives the folder prefixes and resource names from which code builds the paths it loads.
 */
#pragma once

/// Resource folders and names.
namespace PathDefines {

// Folder names end in a slash so that an id can follow directly: "Cards/" and "abc" give
// "Cards/abc".
inline constexpr const char* UI_IMAGES = "UIImages/";
inline constexpr const char* CARDS = "Cards/";
inline constexpr const char* STICKERS = "Stickers/";
inline constexpr const char* DECOS = "Decorations/";
inline constexpr const char* SPRITE_RENDERERS = "SpriteRenderers/";
inline constexpr const char* SHOP = "Shop/";
inline constexpr const char* DREAM = "Dream/";
inline constexpr const char* AQUARIUM = "aquarium";
inline constexpr const char* AQUARIUM_BACKGROUND = "aquariumBackground";
inline constexpr const char* AQUARIUM_SKIN_DEFAULT = "SkinDefault/default";
inline constexpr const char* AQUARIUM_PARTICLES_DEFAULT = "SkinDefault/";

}  // namespace PathDefines
