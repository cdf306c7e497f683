#pragma once

#include <vector>

#include "engine/core/Math.h"

/// Splines, lines and segments in the plane.
namespace MathUtils {

constexpr float TWO_PI = 6.2831855f;

/// The uniform Catmull-Rom segment from p2 (t = 0) to p3 (t = 1).
Vec2 CatmullRom(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, float t);
Vec3 CatmullRom(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, float t);

/// A smooth path through points. The first and the last only steer its ends.
class CatmullRomCurve2D {
public:
    explicit CatmullRomCurve2D(int maxPoints) : m_points(maxPoints) {}

    /// A point too many is logged and dropped.
    void AddPoint(Vec2 point);
    void Clear() { m_addedPoints = 0; }
    /// At t = 1 it jumps to the last point. With fewer than four points it stays at the first.
    Vec2 GetPos(float t) const;

private:
    std::vector<Vec2> m_points;
    int m_addedPoints = 0;
};

inline float CrossProduct2D(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
/// 1 on the line and to its left, else -1. Despite its name, `lineDirection` is a second point on the line.
float SideOfLine(Vec2 linePoint, Vec2 lineDirection, Vec2 samplePoint);
/// Segments that overlap on one line meet in the middle of the overlap. Without a meeting, `intersection` is zero.
bool IntersectLineSegments2D(Vec2 p1Start, Vec2 p1End, Vec2 p2Start, Vec2 p2End, Vec2& intersection);
float FindDistanceToSegment2DSquared(Vec2 lineStart, Vec2 lineEnd, Vec2 point, Vec2& closest,
                                     float& progessAlongSegment);
float FindDistanceToSegment2D(Vec2 lineStart, Vec2 lineEnd, Vec2 point, Vec2& closest, float& progessAlongSegment);

inline float RoundToNearestHalf(float value) { return std::round(2.0f * value) * 0.5f; }
inline float FloorToNearestHalf(float value) { return std::floor(2.0f * value) * 0.5f; }
constexpr bool IsBetween(float value, float min, float max) { return min <= value && value <= max; }

}  // namespace MathUtils

namespace Orvex {
namespace MathUtils = ::MathUtils;
}
