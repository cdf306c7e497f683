/*
 * Drives the engine's time scale and physics step from their base values, the running effect and
 * the named modifiers. `Init` has to come before the first `UpdateTimeScale`, because the base
 * step is zero until then.
 */
#include "foundation/time/SlowMoControl.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

float SlowMoControl::SlowMoEffectBase::GetSlomo(float unscaledDelta) {
    m_life += unscaledDelta;
    // The strict comparison ends an effect of zero duration at once, before it could divide by
    // zero.
    return m_life < m_duration ? InternalGetSlomo(m_life / m_duration) : -1.0f;
}

void SlowMoControl::SlowMoCurve::Describe(Fields& fields) {
    fields("m_duration", m_duration);
    fields("m_curve", m_curve);
}

void SlowMoControl::Init() {
    m_timescaleMods.clear();
    // Calling this while time is slowed would make the slowed scale the new normal.
    m_timeScaleBase = Time::Scale();
    m_fixedTimestepBase = Time::FixedDelta();
}

void SlowMoControl::DoSloMo(const SlowMoCurve* effect) {
    if (!effect) return Log::Error("Missing slomo param!");
    m_currentEffect = *effect;
    m_currentEffect->m_life = 0.0f;
}

void SlowMoControl::SetTimeScaleMod(const std::string& context, float factor) {
    // A context has one entry at most, so setting it again replaces its factor and does not stack.
    const auto existing = std::ranges::find(m_timescaleMods, context, &TimeScaleMod::context);
    if (existing != m_timescaleMods.end()) {
        existing->mod = factor;
    } else {
        m_timescaleMods.push_back({context, factor});
    }
}

void SlowMoControl::ReleaseTimeScaleMod(const std::string& context) {
    std::erase_if(m_timescaleMods, [&](const TimeScaleMod& each) { return each.context == context; });
}

float SlowMoControl::GetCumulativeMod() const {
    float product = 1.0f;
    for (const TimeScaleMod& each : m_timescaleMods) product *= each.mod;
    return product;
}

void SlowMoControl::UpdateTimeScale() {
    // An effect at 0.5 with modifiers of 0.5 and 2 gives 0.5. Negative products stop time.
    const float factor = std::max(0.0f, AdvanceEffect() * GetCumulativeMod());
    Time::SetScale(factor * m_timeScaleBase);
    Time::SetFixedDelta(factor * m_fixedTimestepBase);
}

float SlowMoControl::AdvanceEffect() {
    if (!m_currentEffect) return 1.0f;
    const float speed = m_currentEffect->GetSlomo(Time::UnscaledDelta());
    // A curve that dips below zero also ends its effect here, since the sign is the end signal.
    if (speed >= 0.0f) return speed;
    m_currentEffect.reset();
    return 1.0f;
}
