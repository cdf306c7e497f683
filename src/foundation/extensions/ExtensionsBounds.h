#pragma once

#include "engine/core/Math.h"

/// Keeping things inside boxes and rectangles.
namespace ExtensionsBounds {

/// How far `me` sticks out of `other` on each axis; overhangs on both sides offset each other.
Vec3 GetClampingVector(const Bounds& me, const Bounds& other);
/// The shift that brings the point onto the box.
Vec3 GetClampingVector(const Bounds& me, Vec3 other);
/// The smallest box that holds both.
[[nodiscard]] Bounds Include(Bounds me, const Bounds& other);

/// Moves every edge outward. A side that would turn inside out collapses at its centre.
[[nodiscard]] Rect Expand(const Rect& me, Vec2 expansion);
[[nodiscard]] Rect Expand(const Rect& me, float expansion);
/// The nearest point of the rectangle.
Vec2 Constrain(const Rect& me, Vec2 target);

}  // namespace ExtensionsBounds
