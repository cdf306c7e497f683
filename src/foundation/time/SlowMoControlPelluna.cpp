/*
 * Slows, stops or speeds up game time by scaling the base values that Init stores. UpdateTimeScale
 * combines the running effect's curve with the multiplier and writes both scales. Init must come
 * first, since the physics step base is zero until then.
 */
#include "foundation/time/SlowMoControlPelluna.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "foundation/time/SlowMoProps.h"

void SlowMoControlPelluna::Init() {
    m_timeScaleBase = Time::Scale();
    m_fixedTimestepBase = Time::FixedDelta();
}

void SlowMoControlPelluna::DoSloMo(Ref<SlowMoProps> props) {
    if (!props) return Log::Error("Missing slomo param!");
    m_currentEffect = props;
    m_realTime = 0.0f;
}

void SlowMoControlPelluna::UpdateTimeScale(bool gamePaused) {
    // The effect advances even when the pause discards its speed.
    const float speed = std::max(0.0f, AdvanceEffect());
    const float factor = gamePaused ? 0.0f : speed * m_timeScaleMultiplier;
    Time::SetScale(m_timeScaleBase * factor);
    Time::SetFixedDelta(m_fixedTimestepBase * factor);
}

float SlowMoControlPelluna::AdvanceEffect() {
    if (!m_currentEffect) return 1.0f;
    m_realTime += Time::UnscaledDelta();
    // A duration of 0 fails this test, so the division is never reached.
    if (m_realTime < m_currentEffect->m_duration)
        return m_currentEffect->m_curve.Evaluate(m_realTime / m_currentEffect->m_duration);
    m_currentEffect = nullptr;
    return 1.0f;
}
