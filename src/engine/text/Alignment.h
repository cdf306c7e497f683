#pragma once

#include "engine/core/Math.h"

/// One of nine places in a rectangle.
enum class Alignment { BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT, LEFT, CENTER, RIGHT, TOP_LEFT, TOP, TOP_RIGHT };

/// From (0, 0) at the bottom left to (1, 1) at the top right.
inline Vec2 AlignmentPoint(Alignment alignment) { return Vec2(int(alignment) % 3, int(alignment) / 3) * 0.5f; }
