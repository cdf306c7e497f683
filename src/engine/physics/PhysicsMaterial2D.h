#pragma once

#include "engine/assets/Asset.h"

/// The surface of a solid collider. Two surfaces slide by the geometric mean of their frictions, and bounce by the
/// greater bounciness.
class PhysicsMaterial2D : public Asset {
public:
    static constexpr float DEFAULT_FRICTION = 0.4f;

    void Describe(Fields& fields) override;

    float Friction() const { return m_friction; }
    /// The part of the speed that a bounce gives back, 0 to 1.
    float Bounciness() const { return m_bounciness; }

private:
    float m_friction = DEFAULT_FRICTION;
    float m_bounciness = 0.0f;
};
