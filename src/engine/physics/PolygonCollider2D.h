#pragma once

#include "engine/physics/Collider2D.h"
#include "engine/physics/ConvexShape.h"

/// The inside of an outline, which may be concave and run either way round, but should not cross itself.
class PolygonCollider2D : public Collider2D {
public:
    void Describe(Fields& fields) override;

    const std::vector<Vec2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vec2> points) { ChangeShape(m_points, std::move(points)); }

private:
    void AddPieces(const glm::mat2& linear, std::vector<ConvexShape>& pieces) const override;

    std::vector<Vec2> m_points;
    // Turning and scaling keep a piece convex, so an outline is split only once.
    mutable std::vector<Vec2> m_splitPoints;
    mutable std::vector<ConvexShape> m_split;
};
