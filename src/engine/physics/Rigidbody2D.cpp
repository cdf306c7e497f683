/*
 * Stores a body's settings and gathers forces and moves for the next step, which SolidWorld reads
 * as a friend. Enabling registers the body with the world; disabling removes it and clears its
 * motion.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsWorld.h"

REGISTER_TYPE(Rigidbody2D);

void Rigidbody2D::Describe(Fields& fields) {
    fields("m_bodyType", m_bodyType);
    fields("m_simulated", m_simulated);
    fields("m_mass", m_mass);
    fields("m_gravityScale", m_gravityScale);
    fields("m_linearDrag", m_linearDrag);
    fields("m_angularDrag", m_angularDrag);
    fields("m_freezeRotation", m_freezeRotation);
    fields("m_continuous", m_continuous);
}

float Rigidbody2D::Rotation() const {
    const Vec3 right = Owner()->Right();
    // The transform knows its angle only within one turn, so the nearest match to the last set
    // angle is taken: with 350 stored and the transform at 10, the result is 350 + 20 = 370.
    return m_rotation + Math::DeltaAngle(m_rotation, std::atan2(right.y, right.x) * Math::RAD_TO_DEG);
}

void Rigidbody2D::SetRotation(float degrees) {
    // Turning by the difference keeps any tilt about the other axes.
    Owner()->SetRotation(glm::normalize(Math::RotationZ(degrees - Rotation()) * Owner()->Rotation()));
    // Stored last, because Rotation above still has to count from the old value.
    m_rotation = degrees;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (m_bodyType != RigidbodyType2D::DYNAMIC) return;
    if (mode == ForceMode2D::IMPULSE) {
        // An impulse of 6 on a mass of 2 adds 3 to the velocity at once.
        m_velocity += force / m_mass;
    } else {
        m_force += force;
    }
}

void Rigidbody2D::AddTorque(float torque) {
    if (m_bodyType == RigidbodyType2D::DYNAMIC) m_torque += torque;
}

void Rigidbody2D::OnEnabled() { PhysicsWorld::Get().Add(*this); }

void Rigidbody2D::OnDisabled() {
    PhysicsWorld::Get().Remove(*this);
    // The count of whole turns starts afresh, so after enabling the angle is read near 0 again.
    m_rotation = 0.0f;
    m_velocity = {};
    m_angularVelocity = 0.0f;
    ClearRequests();
}

void Rigidbody2D::ClearRequests() {
    m_force = {};
    m_torque = 0.0f;
    m_movePosition.reset();
}
