#pragma once

#include <span>

#include "engine/core/Color.h"

class Batcher;
class Material;

/// The strip that lines and trails are drawn as. It lies in the x-y plane, and the material's texture is stretched
/// once along it: u runs from the first point to the last, v across. Shaders get those two as vParams.xy.
namespace Ribbon {

struct Point {
    Vec3 position;  ///< World space.
    float width = 0.0f;
    Color color;
    float along = 0.0f;  ///< 0..1, by distance.
};

/// Fills in `along` from the positions.
void Measure(std::span<Point> points);
void Draw(Batcher& batcher, const Material& material, std::span<const Point> points);
/// There must be a point.
Bounds BoundsOf(std::span<const Point> points);

}  // namespace Ribbon
