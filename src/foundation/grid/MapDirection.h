/*
 * Converts between direction ids, grid vectors and bit flags. The numeric order of the ids carries
 * it all: an id is an index into the vector table, a shift count for its bit, and a number of
 * quarter turns from the east.
 */
#pragma once

#include <array>

#include "engine/core/Math.h"

/// The four directions of a grid, counter-clockwise from the east. North is up.
namespace MapDirection {

enum class Id { EAST, NORTH, WEST, SOUTH, TOTAL };
enum class Bits { NONE = 0, EAST = 1, NORTH = 2, WEST = 4, SOUTH = 8 };

inline const std::array<Vec2Int, 4> VectorInts = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

inline Vec2Int ToVectorInt(Id id) { return VectorInts.at(static_cast<size_t>(id)); }
// TOTAL gives a zero vector here, whereas ToVectorInt would throw from at().
inline Vec2 GetVector(Id id) { return id == Id::TOTAL ? Vec2() : Vec2(ToVectorInt(id)); }
inline Vec2 ToVector(Id id) { return GetVector(id); }

constexpr Bits ToBits(Id id) { return static_cast<Bits>(1 << static_cast<int>(id)); }
constexpr Bits AddBit(Bits bits, Id id) {
    return static_cast<Bits>(static_cast<int>(bits) | static_cast<int>(ToBits(id)));
}

constexpr bool IsHorizontal(Id id) { return id == Id::EAST || id == Id::WEST; }
constexpr bool IsVertical(Id id) { return id == Id::NORTH || id == Id::SOUTH; }
/// A quarter turn counter-clockwise.
constexpr Id Perpendicular(Id id) { return static_cast<Id>((static_cast<int>(id) + 1) % 4); }
// Two quarter turns: EAST goes to NORTH, then WEST.
constexpr Id Opposite(Id id) { return Perpendicular(Perpendicular(id)); }

/// Ties go to the horizontal.
inline Id ToDirection(Vec2 vector) {
    // (-3, 3) gives WEST, and a zero vector gives EAST.
    if (std::abs(vector.x) >= std::abs(vector.y)) return vector.x >= 0.0f ? Id::EAST : Id::WEST;
    return vector.y >= 0.0f ? Id::NORTH : Id::SOUTH;
}

}  // namespace MapDirection

namespace Orvex {
namespace MapDirection = ::MapDirection;
}
