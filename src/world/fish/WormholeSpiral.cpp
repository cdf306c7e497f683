#include "world/fish/WormholeSpiral.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "foundation/extensions/ExtensionsVector.h"

void WormholeSpiral::Init(Vec2 target, Vec2 initialVelocity, Ref<SceneObject> transform, Ref<SceneObject> scaler) {
    m_transform = transform;
    m_scaler = scaler;
    m_target = target;
    m_currentSpeed = Math::Length(initialVelocity);
    m_angle = ExtensionsVector::ToDegrees(initialVelocity);
    m_prevToSingularity = std::numeric_limits<float>::max();
    m_progress = 0.0f;
    m_inwardSpeed = DEFAULT_INWARD;
}

void WormholeSpiral::Update() {
    const float dt = Time::Delta();
    if (!m_transform || dt <= 0.0f) return;
    const Vec2 p = m_transform->Position2D();
    // The straight step uses the speed from before this frame's damping.
    const Vec2 c = p + ExtensionsFloat::DegreesToVector(m_angle) * m_currentSpeed * dt;
    m_currentSpeed = ExtensionsFloat::DampToTarget(m_currentSpeed, m_targetSpeed, 0.1f, dt);
    const float a = Math::Length(m_target - c);
    if (a > 0.0f) {
        const float allowed = std::max(m_prevToSingularity - (a * 0.5f + m_inwardSpeed) * dt, 0.0f);
        if (a > allowed) {
            const Vec2 aim = c + (m_target - c) * (1.0f - allowed / a);
            m_angle = ExtensionsVector::ToDegrees(aim - p);
            Vec2 next = p + ExtensionsFloat::DegreesToVector(m_angle) * m_currentSpeed * dt;
            // A long frame's full step can carry the mover past the target and out of the allowed radius again, so
            // that it circles the target without ever closing in; it then stops at the aim point.
            if (Math::Length(m_target - next) > allowed) next = aim;
            ExtensionsTransform::SetAbsolutePos2D(m_transform, next);
            m_prevToSingularity = allowed;
        } else {
            m_angle = ExtensionsVector::ToDegrees(c - p);
            ExtensionsTransform::SetAbsolutePos2D(m_transform, c);
            m_prevToSingularity = a;
        }
    }
    if (m_scaler) m_scaler->SetRotation(ExtensionsFloat::AngleToQuaternion(m_angle - 90.0f));
    m_progress += dt;
}
