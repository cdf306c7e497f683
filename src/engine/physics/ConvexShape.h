#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/core/Math.h"

class b2CircleShape;
class b2PolygonShape;

/// A disc, or a convex polygon whose corners run counter-clockwise: what every collider is made of.
struct ConvexShape {
    static constexpr int MAX_CORNERS = 8;

    struct RayHit {
        float distance = 0.0f;
        Vec2 normal;
    };

    std::array<Vec2, MAX_CORNERS> corners;  ///< A disc has only its centre.
    int count = 0;
    float radius = 0.0f;

    static ConvexShape Circle(Vec2 centre, float radius) { return {{centre}, 1, radius}; }
    static ConvexShape Box(Vec2 size);
    static Rect BoxAround(std::span<const ConvexShape> shapes);

    bool IsCircle() const { return count == 1; }
    /// False for a shape that is too small to simulate, or not finite.
    bool HasArea() const;
    bool IsCloseTo(const ConvexShape& other) const;
    /// Each corner mapped by `linear` and then shifted. A disc keeps its radius.
    ConvexShape Mapped(const glm::mat2& linear, Vec2 shift) const;

    bool Overlaps(const ConvexShape& other, Vec2 otherShift) const;
    /// `direction` has length 1. A ray that starts inside hits at once.
    std::optional<RayHit> Raycast(Vec2 origin, Vec2 direction, float distance) const;

    void CopyTo(b2CircleShape& circle) const;
    void CopyTo(b2PolygonShape& polygon) const;
};
