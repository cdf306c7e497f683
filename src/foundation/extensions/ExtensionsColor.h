#pragma once

#include <string_view>

#include "engine/core/Color.h"

/// Tints for prizes, panels and glows.
namespace ExtensionsColor {

/// How bright red, green and blue look.
inline constexpr Color HCYWeights{0.299f, 0.587f, 0.114f, 0.0f};

/// The amount is held within 0 to 1.
constexpr Color LerpTo(Color col, Color target, float amount) { return Math::Lerp(col, target, amount); }
/// Far brighter than can be shown, for a flash that fades back.
constexpr Color GetHighlight(Color col) { return col * 3.0f + Color(0.5f, 0.5f, 0.5f, 1.0f); }
[[nodiscard]] constexpr Color SetAlpha(Color col, float a) { return col.WithAlpha(a); }
[[nodiscard]] constexpr Color32 SetAlpha(Color32 col, uint8_t a) { return {col.r, col.g, col.b, a}; }

/// The colour's hue at full value, paler where the hue is a dark one, so that all glows look about as bright.
Color GetGlowColor(Color color);
/// "RRGGBB" or "RRGGBBAA", with or without "#" or "0x". Throws std::invalid_argument for anything else.
Color HexToColor(std::string_view hex);
/// Every channel divided by r + g + b. Black stays as it is.
Color Normalised(Color color);

}  // namespace ExtensionsColor
