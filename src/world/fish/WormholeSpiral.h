#pragma once

#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class SceneObject;

/// Carries a mover into a point along an ever tighter spiral at about a steady speed, turning a second object to face
/// the way it goes. The fish leaving through a wormhole and the prize level's tokens use it.
class WormholeSpiral {
public:
    static constexpr float DEFAULT_INWARD = 1.3f;

    /// Starts at the mover's position with the speed and heading of `initialVelocity`.
    void Init(Vec2 target, Vec2 initialVelocity, Ref<SceneObject> transform, Ref<SceneObject> scaler);
    /// One frame's step. A frame time of 0 moves nothing.
    void Update();
    /// Extra inward speed, units per second; 0 closes in only in proportion to the distance.
    void SetInwardSpeed(float inward) { m_inwardSpeed = inward; }
    /// The largest distance from the target the mover may be at now; it never grows after the first step.
    float GetDistance() const { return m_prevToSingularity; }
    float Progress() const { return m_progress; }
    float CurrentSpeed() const { return m_currentSpeed; }

private:
    Vec2 m_target{0.0f};
    float m_currentSpeed = 0.0f;
    float m_angle = 0.0f;  ///< Degrees.
    float m_prevToSingularity = std::numeric_limits<float>::max();
    float m_targetSpeed = 15.0f;
    float m_progress = 0.0f;  ///< Seconds since `Init`.
    float m_inwardSpeed = DEFAULT_INWARD;
    Ref<SceneObject> m_transform;
    Ref<SceneObject> m_scaler;
};
