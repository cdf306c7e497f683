#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

class Sprite;

/// How the league screens draw what other players chose. Their flags, fish and names arrive from the league server, so
/// each is checked here before it reaches a resource name or a text.
namespace LeagueLooks {

inline constexpr const char* XP_SYMBOL = "[xp]";
inline constexpr const char* PREMIUM_SYMBOL = "[premium]";
inline constexpr const char* STAR_SYMBOL = "[star]";

/// The flag of a two-letter country code; the unknown country's for anything else.
Ref<Sprite> FlagSprite(const std::string& countryCode);
/// The card of the profile's league fish; the starting fish's when that is no fish of the catalogue.
Ref<Sprite> FishCard(const std::string& customDataJson);
/// The item id behind `FishCard`.
std::string LeagueFishOf(const std::string& customDataJson);
/// The hue of `hueFrom` with the saturation and value of `shadeFrom`, opaque.
Color HueOf(Color hueFrom, Color shadeFrom);

}  // namespace LeagueLooks
