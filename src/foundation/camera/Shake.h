#pragma once

#include "engine/core/Math.h"

/// An offset that swings to a new random direction every period and fades over the shake's time. Its owner chooses the
/// clock and applies the offset.
class Shake {
public:
    enum class ShakeFade { LINEAR, COS, NONE };
    enum class ShakeMovement { LINEAR, COS, STEPPED };

    /// During another shake, the swing under way goes on to its target.
    void StartShake(float magnitude, float period, float time, ShakeFade fade = ShakeFade::LINEAR,
                    ShakeMovement movement = ShakeMovement::COS);
    void UpdateShake(float dt);
    void Clear();
    Vec2 Offset() const { return m_offset; }

private:
    void StartCycle();
    float FadeFactor() const;

    float m_magnitude = 0.0f;
    float m_period = 0.0f;
    float m_time = 0.0f;  ///< 0 while idle.
    ShakeFade m_fade = ShakeFade::LINEAR;
    ShakeMovement m_movement = ShakeMovement::COS;
    Vec2 m_offset;
    Vec2 m_prevOffset;
    Vec2 m_targetOffset;
    float m_cycleTimer = 0.0f;
    float m_totalTimer = 0.0f;
    float m_targetAngle = 0.0f;
};

namespace Orvex {
using ::Shake;
}
