#pragma once

#include "engine/core/Curve.h"

class Fields;

/// A damped spring along one axis, at rest at 0. Its drag can stop it but never pushes it back.
class Spring1D {
public:
    void Describe(Fields& fields);

    /// Once a frame.
    void Update();
    /// Adds to the force of the next update.
    void Pull(float force) { m_pullForce += force; }
    float Offset() const { return m_offset; }
    void SetOffset(float offset, float velocity = 0.0f);

private:
    float m_mass = 1.0f;
    float m_springConstant = 1.0f;
    float m_dragConst = 0.95f;
    float m_dragPow = 3.0f;
    Curve m_offsetDampeningCurve = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);  ///< Over the distance from rest.
    float m_offsetDampeningAmount = 10.0f;
    bool m_onlyDragOutwards = true;
    float m_offset = 0.0f;
    float m_velocity = 0.0f;
    float m_pullForce = 0.0f;
};
