/*
 * Evaluates splines and answers questions about lines and segments. The curve picks four
 * neighbouring points and blends them, while the segment tests rest on the 2D cross product, which
 * is zero for parallel vectors.
 */
#include "foundation/motion/MathUtils.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace MathUtils {

namespace {

template <class Point>
Point Spline(Point p1, Point p2, Point p3, Point p4, float t) {
    const Point quadratic = 2.0f * p1 - 5.0f * p2 + 4.0f * p3 - p4;
    const Point cubic = -p1 + 3.0f * p2 - 3.0f * p3 + p4;
    return 0.5f * (2.0f * p2 + (p3 - p1) * t + quadratic * (t * t) + cubic * (t * t * t));
}

}  // namespace

Vec2 CatmullRom(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, float t) { return Spline(p1, p2, p3, p4, t); }
Vec3 CatmullRom(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, float t) { return Spline(p1, p2, p3, p4, t); }

void CatmullRomCurve2D::AddPoint(Vec2 point) {
    if (m_addedPoints == std::ssize(m_points)) return Log::Error("Catmull curve hit max num points.");
    m_points[m_addedPoints++] = point;
}

Vec2 CatmullRomCurve2D::GetPos(float t) const {
    if (m_addedPoints == 0) return {};
    if (m_addedPoints < 4) return m_points[0];
    if (t >= 1.0f) return m_points[m_addedPoints - 1];

    // Each segment needs a neighbour on both sides, so six points give three segments. At t = 0.5,
    // along is 1.5, which blends points 1 to 4 halfway.
    const int segments = m_addedPoints - 3;
    const float along = std::max(0.0f, t) * static_cast<float>(segments);
    // Rounding can lift along to the segment count when t is just below 1. The limit keeps k + 3
    // within the added points.
    const int k = std::min(static_cast<int>(along), segments - 1);
    return CatmullRom(m_points[k], m_points[k + 1], m_points[k + 2], m_points[k + 3], along - static_cast<float>(k));
}

float SideOfLine(Vec2 linePoint, Vec2 lineDirection, Vec2 samplePoint) {
    return Math::Sign(CrossProduct2D(lineDirection - linePoint, samplePoint - linePoint));
}

bool IntersectLineSegments2D(Vec2 p1Start, Vec2 p1End, Vec2 p2Start, Vec2 p2End, Vec2& intersection) {
    const Vec2 first = p1End - p1Start;
    const Vec2 second = p2End - p2Start;
    const Vec2 between = p2Start - p1Start;
    const float turn = CrossProduct2D(first, second);
    intersection = {};

    if (turn != 0.0f) {
        // For (0,0)-(4,0) and (1,-1)-(1,1), turn is 8, which gives 2/8 = 0.25 along the first and
        // 4/8 = 0.5 along the second, so they meet at (1, 0).
        const float alongFirst = CrossProduct2D(between, second) / turn;
        const float alongSecond = CrossProduct2D(between, first) / turn;
        if (!IsBetween(alongFirst, 0.0f, 1.0f) || !IsBetween(alongSecond, 0.0f, 1.0f)) return false;
        intersection = p1Start + first * alongFirst;
        return true;
    }

    if (CrossProduct2D(between, first) != 0.0f) return false;
    // A first segment without length is a point, and would divide by zero below.
    if (first == Vec2()) {
        Vec2 closest;
        float progress = 0.0f;
        if (FindDistanceToSegment2DSquared(p2Start, p2End, p1Start, closest, progress) > 0.0f) return false;
        intersection = p1Start;
        return true;
    }
    // Places the second segment's ends along the first, where 0 to 1 is the first itself. For
    // (0,0)-(4,0) and (2,0)-(6,0) they are 0.5 and 1.5, clipped to 0.5 and 1, so the meeting is at
    // 0.75, or (3, 0).
    const float start = glm::dot(between, first) / Math::SqrLength(first);
    const float end = start + glm::dot(second, first) / Math::SqrLength(first);
    const auto [from, to] = std::minmax(start, end);
    if (from > 1.0f || to < 0.0f) return false;
    intersection = p1Start + first * Math::Lerp(std::max(from, 0.0f), std::min(to, 1.0f), 0.5f);
    return true;
}

float FindDistanceToSegment2DSquared(Vec2 lineStart, Vec2 lineEnd, Vec2 point, Vec2& closest,
                                     float& progessAlongSegment) {
    const Vec2 line = lineEnd - lineStart;
    // The clamp makes a point past an end measure to that end.
    progessAlongSegment =
        line == Vec2() ? 0.0f : Math::Clamp01(glm::dot(line, point - lineStart) / Math::SqrLength(line));
    closest = lineStart + line * progessAlongSegment;
    return Math::SqrLength(point - closest);
}

float FindDistanceToSegment2D(Vec2 lineStart, Vec2 lineEnd, Vec2 point, Vec2& closest, float& progessAlongSegment) {
    return std::sqrt(FindDistanceToSegment2DSquared(lineStart, lineEnd, point, closest, progessAlongSegment));
}

}  // namespace MathUtils
