#pragma once

#include "engine/physics/Collider2D.h"

/// A disc. It stays round, and grows with the larger of its object's x and y scales.
class CircleCollider2D : public Collider2D {
public:
    void Describe(Fields& fields) override;

    float Radius() const { return m_radius; }
    void SetRadius(float radius) { ChangeShape(m_radius, radius); }

private:
    void AddPieces(const glm::mat2& linear, std::vector<ConvexShape>& pieces) const override;

    float m_radius = 0.5f;
};
