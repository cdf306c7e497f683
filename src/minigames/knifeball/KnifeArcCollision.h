#pragma once

#include "engine/scene/Component.h"

/// The width that a blocker or a stuck knife takes up along the planet's rim, for the angle test of a new knife.
class KnifeArcCollision : public Component {
public:
    void Describe(Fields& fields) override;

    /// World units along the rim.
    float Arc() const { return m_width; }
    /// The width as degrees of a circle of that radius.
    float GetArc(float radius) const;

private:
    float m_width = 0.4f;
};
