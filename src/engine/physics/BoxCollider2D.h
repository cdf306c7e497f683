/*
 * Declares a box collider whose resizing goes through ChangeShape, so the shape version rises only
 * when the size really differs.
 */
#pragma once

#include "engine/physics/Collider2D.h"

/// A rectangle centred on its offset.
class BoxCollider2D : public Collider2D {
public:
    void Describe(Fields& fields) override;

    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size) { ChangeShape(m_size, size); }

private:
    void AddPieces(const glm::mat2& linear, std::vector<ConvexShape>& pieces) const override;

    Vec2 m_size{1.0f, 1.0f};
};
