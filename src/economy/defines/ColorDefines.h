/*
 * Fixes the colours that code applies, as red, green, blue and alpha from 0 to 1, along with a
 * highlight factor and a colour property name.
 */
#pragma once

#include "engine/core/Color.h"

/// Colours that code applies.
namespace ColorDefines {

inline constexpr Color DECO_BASE_COLOR{0.5f, 0.25f, 0.6f, 1};
inline constexpr float HIGHLIGHT_FACTOR = 0.6f;
// The float divisor matters: 103 / 255.0f is about 0.404, while integer division would give 0.
inline constexpr Color HIGHLIGHT_COLOR{1, 1, 103 / 255.0f, 1};
inline constexpr Color DECO_RARE_FRAME_COLOR{1, 0.5f, 0, 1};
inline constexpr Color MISSION_PROGRESS{1, 0.7f, 0, 1};
inline constexpr Color MISSION_COMPLETE{0, 0.6f, 0.06f, 1};
inline constexpr Color RARE{1, 1, 0.35f, 1};
inline constexpr Color TALLY_HIGHLIGHT{0.1f, 0.5f, 0.75f, 1};
// White with zero alpha, so a fade to or from white changes only the opacity.
inline constexpr Color CLEAR_WHITE{1, 1, 1, 0};
inline constexpr Color GM_COLOR{0.1f, 0.24f, 0.125f, 1};
inline constexpr Color ST_COLOR{0.3f, 0.17f, 0.05f, 1};
inline constexpr const char* STYLED_TEXT_UNDERLAY_COLOR = "_UnderlayColor";

}  // namespace ColorDefines
