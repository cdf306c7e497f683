#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CharacterTwitch;
class Rigidbody2D;

/// Plays one twitch at a time on a rigid body.
class CharacterTwitchControl {
public:
    /// False for none; otherwise draws a new twitch.
    bool StartTwitch(const CharacterTwitch* twitch);
    /// One frame of it.
    void ApplyTwitch(Ref<Rigidbody2D> body);
    bool IsComplete() const { return m_timer >= m_playTime; }
    void Cancel() { m_timer = m_playTime; }

    Vec2 m_force;
    float m_forcePeriod = 0.0f;
    float m_torque = 0.0f;
    float m_torquePeriod = 0.0f;
    float m_timer = 0.0f;
    float m_playTime = 0.0f;
    bool m_lastWasFlipped = false;
    bool m_lastTorqueFlipped = false;
};
