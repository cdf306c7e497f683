#pragma once

#include <array>
#include <string>
#include <string_view>

/// What a decoration does when tapped, as its card shows it: an icon and a line of text. A decoration's catalogue data
/// names its features by these ids.
namespace DecoFeatures {

// NOLINTNEXTLINE(readability-identifier-naming): names the design fixes
enum class DecoFeatureTypes { squirt = 0, pop = 1, shake = 2, grow = 3, game = 4, TOTAL = 5 };

inline constexpr std::array<std::string_view, 5> IDS{"squirt", "pop", "shake", "grow", "game"};
inline constexpr std::array<std::string_view, 5> DISPLAY_TERMS{"GAME/DECO_FEATURE_SQUIRT", "GAME/DECO_FEATURE_POP",
                                                               "GAME/DECO_FEATURE_SHAKE", "GAME/DECO_FEATURE_GROW",
                                                               "GAME/DECO_FEATURE_GAME"};

/// The term of its text; empty for an unknown id.
std::string GetFeatureDisplayString(std::string_view featureId);
/// Its icon's index, 0 to 4; 0 for an unknown id.
int GetIconNumber(std::string_view featureId);

}  // namespace DecoFeatures
