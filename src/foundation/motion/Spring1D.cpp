/*
 * Steps the spring once per update: pull and spring force change the velocity, drag then reduces
 * it, and the offset moves by the result.
 */
#include "foundation/motion/Spring1D.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"

void Spring1D::Describe(Fields& fields) {
    fields("m_mass", m_mass);
    fields("m_springConstant", m_springConstant);
    fields("m_dragConst", m_dragConst);
    fields("m_dragPow", m_dragPow);
    fields("m_offsetDampeningCurve", m_offsetDampeningCurve);
    fields("m_offsetDampeningAmount", m_offsetDampeningAmount);
    fields("m_onlyDragOutwards", m_onlyDragOutwards);
}

void Spring1D::Update() {
    const float dt = Time::Delta();
    m_velocity += (m_pullForce - m_offset * m_springConstant) / m_mass * dt;

    const float direction = Math::Sign(m_velocity);
    // With outward-only drag, the velocity is reduced only while it has the sign of the offset, so
    // the swing back to rest is undamped.
    if (!m_onlyDragOutwards || direction == Math::Sign(m_offset)) {
        const float speed = std::abs(m_velocity);
        const float dampening = m_offsetDampeningAmount * m_offsetDampeningCurve.Evaluate(std::abs(m_offset));
        m_velocity -= dt * direction * (m_dragConst * std::pow(speed, m_dragPow) + dampening * speed) / m_mass;
        // A large step could take off more speed than there is: 1 less 1.5 would leave -0.5, so
        // the velocity becomes 0 instead.
        if (Math::Sign(m_velocity) != direction) m_velocity = 0.0f;
    }
    m_offset += m_velocity * dt;
    // A pull lasts for one update, so a steady force has to be pulled again before each.
    m_pullForce = 0.0f;
}

void Spring1D::SetOffset(float offset, float velocity) {
    m_offset = offset;
    m_velocity = velocity;
}
