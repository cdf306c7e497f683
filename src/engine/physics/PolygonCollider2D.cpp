/*
 * Splits an outline into convex pieces and maps them to the object's turn and scale.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ConvexSplit.h"

REGISTER_TYPE(PolygonCollider2D);

void PolygonCollider2D::Describe(Fields& fields) {
    Collider2D::Describe(fields);
    fields("m_points", m_points);
}

void PolygonCollider2D::AddPieces(const glm::mat2& linear, std::vector<ConvexShape>& pieces) const {
    // Comparing the points themselves also catches outlines that were changed through Describe.
    if (m_splitPoints != m_points) {
        m_splitPoints = m_points;
        m_split = SplitIntoConvexShapes(m_points);
    }
    // The offset goes through the matrix too, so it turns and scales with the object.
    for (const ConvexShape& piece : m_split) pieces.push_back(piece.Mapped(linear, linear * Offset()));
}
