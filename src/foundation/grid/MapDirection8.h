#pragma once

#include <array>

#include "engine/core/Math.h"

/// The eight neighbours of a grid cell, counter-clockwise from the east. The diagonal vectors are not normalised.
namespace MapDirection8 {

enum class Id { EAST, NE, NORTH, NW, WEST, SW, SOUTH, SE, TOTAL };

inline const std::array<Vec2Int, 8> VectorInts = {
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

inline Vec2Int ToVectorInt(Id id) { return VectorInts.at(static_cast<size_t>(id)); }
inline Vec2 GetVector(Id id) { return Vec2(ToVectorInt(id)); }
inline Vec2 ToVector(Id id) { return GetVector(id); }
constexpr bool IsHorizontal(Id id) { return id == Id::EAST || id == Id::WEST; }
constexpr bool IsVertical(Id id) { return id == Id::NORTH || id == Id::SOUTH; }

}  // namespace MapDirection8
