/*
 * Supplies the disc as one round piece.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/ConvexShape.h"

REGISTER_TYPE(CircleCollider2D);

void CircleCollider2D::Describe(Fields& fields) {
    Collider2D::Describe(fields);
    fields("m_radius", m_radius);
}

void CircleCollider2D::AddPieces(const glm::mat2& linear, std::vector<ConvexShape>& pieces) const {
    // The matrix columns' lengths are the scales: with 2 and 3, a radius of 0.5 becomes 1.5.
    const float scale = std::max(Math::Length(linear[0]), Math::Length(linear[1]));
    pieces.push_back(ConvexShape::Circle(linear * Offset(), m_radius * scale));
}
