#pragma once

#include <span>
#include <vector>

#include "engine/physics/ConvexShape.h"

/// Covers the inside of an outline with convex pieces. It may run either way round and repeat points; one that crosses
/// itself is covered only roughly, and one without area gives nothing.
std::vector<ConvexShape> SplitIntoConvexShapes(std::span<const Vec2> outline);
