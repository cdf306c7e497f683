/*
 * Builds, measures and maps discs and convex polygons, and answers overlap and ray questions about
 * them through Box2D. Corners are kept counter-clockwise throughout, since the signed area and the
 * outward normals both depend on it. Shapes are copied into Box2D's own types on the stack for
 * each question, so nothing is shared between calls.
 */
#include "engine/physics/ConvexShape.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace {

// CopyTo writes corners straight into Box2D's fixed arrays, so a larger limit here would write
// past their end.
static_assert(ConvexShape::MAX_CORNERS <= b2_maxPolygonVertices);

/// Box2D aborts the program on a polygon whose area is lost in rounding.
constexpr float MIN_AREA = 1e-5f;
constexpr float MIN_EDGE = 1e-4f;
/// A change of shape that nobody could notice.
constexpr float TOLERANCE = 1e-3f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// Positive when the corners run counter-clockwise.
float SignedArea(const ConvexShape& shape) {
    // Adds up a fan of triangles from corner 0. A box of 2 by 1 gives 2 + 2 = 4, halved to 2. With
    // fewer than three corners the loop does not run and the area is 0.
    float doubled = 0.0f;
    for (int i = 2; i < shape.count; ++i) {
        doubled += Cross(shape.corners[i - 1] - shape.corners[0], shape.corners[i] - shape.corners[0]);
    }
    return doubled / 2.0f;
}

/// A shape as Box2D's geometry wants it, without the skin that its solver puts round polygons.
class ExactShape {
public:
    explicit ExactShape(const ConvexShape& shape) : m_isCircle(shape.IsCircle()) {
        m_isCircle ? shape.CopyTo(m_circle) : shape.CopyTo(m_polygon);
        m_polygon.m_radius = 0.0f;
    }

    // The pointer leads into this object, so it must not outlive it. A temporary lasts until the
    // end of the full expression, which is enough for the calls below.
    const b2Shape* Get() const { return m_isCircle ? static_cast<const b2Shape*>(&m_circle) : &m_polygon; }

private:
    bool m_isCircle;
    b2CircleShape m_circle;
    b2PolygonShape m_polygon;
};

b2Transform Shifted(Vec2 shift) { return {{shift.x, shift.y}, b2Rot(0.0f)}; }

}  // namespace

ConvexShape ConvexShape::Box(Vec2 size) {
    // Without abs, a size that is negative along one axis would make the corners run clockwise.
    const Vec2 half = glm::abs(size) / 2.0f;
    return {{-half, Vec2(half.x, -half.y), half, Vec2(-half.x, half.y)}, 4};
}

Rect ConvexShape::BoxAround(std::span<const ConvexShape> shapes) {
    if (shapes.empty()) return {};
    // Starts inside out, so that the first corner replaces both limits. An empty list has to leave
    // earlier, or this infinite box would be the result.
    Vec2 min(Math::INF);
    Vec2 max(-Math::INF);
    for (const ConvexShape& shape : shapes) {
        for (int i = 0; i < shape.count; ++i) {
            min = glm::min(min, shape.corners[i] - shape.radius);
            max = glm::max(max, shape.corners[i] + shape.radius);
        }
    }
    return Rect::FromMinMax(min, max);
}

bool ConvexShape::HasArea() const {
    // One plain and one absolute factor keep the sign: a radius of -2 gives a negative area and
    // fails, where a square would pass.
    const float area = IsCircle() ? Math::PI * radius * std::abs(radius) : SignedArea(*this);
    return area > MIN_AREA && std::isfinite(area + corners[0].x + corners[0].y);
}

bool ConvexShape::IsCloseTo(const ConvexShape& other) const {
    // Corners are compared index by index, so the same polygon starting at another corner counts
    // as different.
    if (count != other.count || std::abs(radius - other.radius) > TOLERANCE) return false;
    return std::equal(corners.begin(), corners.begin() + count, other.corners.begin(),
                      [](Vec2 a, Vec2 b) { return Math::SqrLength(a - b) <= TOLERANCE * TOLERANCE; });
}

ConvexShape ConvexShape::Mapped(const glm::mat2& linear, Vec2 shift) const {
    ConvexShape mapped{.radius = radius};
    for (int i = 0; i < count; ++i) {
        // Corners that a squash has brought together become one, since an edge without length has no normal.
        const Vec2 corner = linear * corners[i] + shift;
        // The last kept corner is the neighbour along the outline, and corner 0 is the neighbour
        // across the closing edge. A box of 2 by 1 squashed to a height of 0.00005 keeps two
        // corners, and HasArea then refuses it.
        const auto isAt = [&](int index) { return Math::Length(corner - mapped.corners[index]) < MIN_EDGE; };
        // The first corner skips the test, because count is still 0 and would give index -1.
        if (i == 0 || !(isAt(0) || isAt(mapped.count - 1))) mapped.corners[mapped.count++] = corner;
    }
    // A mirroring matrix, such as a scale of -1 in x, turns the order clockwise. A disc has a
    // signed area of 0 and is left alone.
    if (SignedArea(mapped) < 0.0f) std::reverse(mapped.corners.begin(), mapped.corners.begin() + mapped.count);
    return mapped;
}

bool ConvexShape::Overlaps(const ConvexShape& other, Vec2 otherShift) const {
    return b2TestOverlap(ExactShape(*this).Get(), 0, ExactShape(other).Get(), 0, Shifted({}), Shifted(otherShift));
}

std::optional<ConvexShape::RayHit> ConvexShape::Raycast(Vec2 origin, Vec2 direction, float distance) const {
    // Box2D's ray cast reports no hit from inside a shape, so the origin is first tested as a disc
    // of radius 0.
    if (Overlaps(Circle(origin, 0.0f), {})) return RayHit{0.0f, -direction};
    // The second point is one unit along the ray and the distance is the largest fraction, so the
    // fraction that comes back is already a length: a surface 3 units away gives 3.
    const b2RayCastInput ray{{origin.x, origin.y}, {origin.x + direction.x, origin.y + direction.y}, distance};
    b2RayCastOutput hit;
    if (!ExactShape(*this).Get()->RayCast(&hit, ray, Shifted({}), 0)) return std::nullopt;
    return RayHit{hit.fraction, {hit.normal.x, hit.normal.y}};
}

void ConvexShape::CopyTo(b2CircleShape& circle) const {
    circle.m_p.Set(corners[0].x, corners[0].y);
    circle.m_radius = radius;
}

void ConvexShape::CopyTo(b2PolygonShape& polygon) const {
    // Filled in by hand, because Set welds close corners and then aborts if too few are left.
    Vec2 sum;
    for (int i = 0; i < count; ++i) {
        const Vec2 along = Math::Normalized(corners[(i + 1) % count] - corners[i]);
        polygon.m_vertices[i].Set(corners[i].x, corners[i].y);
        // For counter-clockwise corners this turns the edge outwards: a bottom edge along (1, 0)
        // gets the normal (0, -1).
        polygon.m_normals[i].Set(along.y, -along.x);
        sum += corners[i];
    }
    polygon.m_count = count;
    polygon.m_centroid.Set(sum.x / static_cast<float>(count), sum.y / static_cast<float>(count));
}
