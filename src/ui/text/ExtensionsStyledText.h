/*
 * Applies one of three looks to a label in a single call. Each call writes width, dilation, colour
 * and gradient, so nothing of an earlier look remains.
 */
#pragma once

#include <optional>

#include "engine/text/TextBlock.h"

/// The three looks of a label: plain, outlined in a colour, and the golden look of rare things.
namespace ExtensionsStyledText {

enum class TextStyle { BASIC, COLORED, RARE };

inline constexpr float DEFAULT_OUTLINE_WIDTH = 0.4f;
inline constexpr Color RARE_OUTLINE_COLOR = Color32{174, 78, 4, 255}.ToColor();
inline constexpr Color RARE_TOP_COLOR = Color32{255, 249, 206, 255}.ToColor();
inline constexpr Color RARE_BOTTOM_COLOR = Color32{255, 227, 0, 255}.ToColor();

inline void SetStyle(TextBlock* label, TextStyle style, std::optional<Color> outlineColor = {},
                     float outlineSize = DEFAULT_OUTLINE_WIDTH) {
    constexpr Color INDIGO = Color32{0x1d, 0x14, 0x57, 255}.ToColor();
    const bool rare = style == TextStyle::RARE;
    // BASIC ignores `outlineSize`, and at zero width its outline colour does not show.
    const float width = style == TextStyle::BASIC ? 0 : outlineSize;
    label->SetOutlineWidth(width);
    label->SetFaceDilate(width);
    // A colour passed in wins even over the golden outline of RARE.
    label->SetOutlineColor(outlineColor.value_or(rare ? RARE_OUTLINE_COLOR : INDIGO));
    // For the other looks, the empty value takes away a gradient set earlier.
    label->SetGradient(rare ? std::optional(LetterGradient{RARE_TOP_COLOR, RARE_BOTTOM_COLOR}) : std::nullopt);
}

}  // namespace ExtensionsStyledText
