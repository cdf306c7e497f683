/*
 * Supplies the box as one convex piece; the offset goes through the same matrix, so it turns and
 * scales along.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ConvexShape.h"

REGISTER_TYPE(BoxCollider2D);

void BoxCollider2D::Describe(Fields& fields) {
    Collider2D::Describe(fields);
    fields("m_size", m_size);
}

void BoxCollider2D::AddPieces(const glm::mat2& linear, std::vector<ConvexShape>& pieces) const {
    pieces.push_back(ConvexShape::Box(m_size).Mapped(linear, linear * Offset()));
}
