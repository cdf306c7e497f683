/*
 * Swings an offset between random targets. `UpdateShake` advances two timers: one for the swing,
 * which calls `StartCycle` each period, and one for the whole shake, which drives the fade. A
 * nonzero `m_time` marks a shake as running.
 */
#include "foundation/camera/Shake.h"

#include "engine/core/Random.h"
#include "foundation/extensions/ExtensionsFloat.h"

void Shake::StartShake(float magnitude, float period, float time, ShakeFade fade, ShakeMovement movement) {
    // Read before `m_time` is overwritten below.
    const bool wasRunning = m_time != 0.0f;
    m_totalTimer = 0.0f;
    m_magnitude = magnitude;
    m_period = period;
    m_time = time;
    m_fade = fade;
    m_movement = movement;
    if (wasRunning) return;
    m_targetAngle += Random::Range(0.0f, 360.0f);
    // Comes after the fields are set, because the first target depends on the magnitude and the
    // fade.
    StartCycle();
}

void Shake::UpdateShake(float dt) {
    if (m_time == 0.0f) return;
    if (m_totalTimer >= m_time) return Clear();

    m_cycleTimer += dt;
    m_totalTimer += dt;
    if (m_cycleTimer >= m_period) StartCycle();

    const float progress = Math::InverseLerp(0.0f, m_period, m_cycleTimer);
    switch (m_movement) {
        case ShakeMovement::STEPPED: m_offset = m_targetOffset; break;
        case ShakeMovement::LINEAR: m_offset = Math::Lerp(m_prevOffset, m_targetOffset, progress); break;
        default: m_offset = Math::Lerp(m_prevOffset, m_targetOffset, ExtensionsFloat::CosMap(progress));
    }
}

void Shake::Clear() {
    m_cycleTimer = 0.0f;
    m_time = 0.0f;
    m_offset = {};
    m_prevOffset = {};
}

void Shake::StartCycle() {
    m_prevOffset = m_offset;
    m_cycleTimer = 0.0f;
    // Turns by 90 to 270 degrees, so the next swing never heads close to the last direction: 300
    // plus 200 wraps to 140.
    m_targetAngle = std::fmod(m_targetAngle + Random::Range(90.0f, 270.0f), 360.0f);
    // The fade is taken once per swing, so it shrinks the targets, not the offset in between.
    m_targetOffset = ExtensionsFloat::DegreesToVector(m_targetAngle) * m_magnitude * FadeFactor();
}

float Shake::FadeFactor() const {
    const float progress = Math::InverseLerp(0.0f, m_time, m_totalTimer);
    switch (m_fade) {
        case ShakeFade::LINEAR: return 1.0f - progress;
        case ShakeFade::COS: return 1.0f - ExtensionsFloat::CosMap(progress);
        default: return 1.0f;
    }
}
