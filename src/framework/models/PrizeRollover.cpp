#include "framework/models/PrizeRollover.h"

#include <cmath>

#include "foundation/extensions/ExtensionsTime.h"
#include "framework/player/ITimeManager.h"

namespace Orvex::Economy {

using ExtensionsTime::JsMillisecondsToDateTime;
using ExtensionsTime::ToJsMillis;

void PrizeRollover::Settings::Describe(Fields& fields) {
    fields("m_style", m_style);
    fields("m_intervalHours", m_intervalHours);
    fields("m_fixedOffsetHours", m_fixedOffsetHours);
    fields("m_initialIntervalOverride", m_initialIntervalOverride);
}

void PrizeRollover::State::Describe(Fields& fields) {
    fields("rolloverTime", rolloverTime);
    fields("referenceTime", referenceTime);
}

void PrizeRollover::Init(const Settings& settings, Action<> onRollover, const ITimeManager& time, State& state) {
    m_settings = &settings;
    m_onRollover = std::move(onRollover);
    m_time = &time;
    m_state = &state;
    CalcToRollover();
    if (settings.m_style == RolloverStyle::FIXED_INTERVAL_LOCK) {
        throw std::logic_error("PrizeRollover: FIXED_INTERVAL_LOCK is not implemented");
    }
}

bool PrizeRollover::UpdateRollover() {
    CalcToRollover();
    if (!IsReadyToRollover()) return false;
    Rollover();
    return true;
}

void PrizeRollover::CalcToRollover() {
    m_toRollover = JsMillisecondsToDateTime(m_state->rolloverTime) + GetCurrentInterval() - m_time->Now();
}

void PrizeRollover::Rollover() {
    const DateTime now = m_time->Now();
    if (m_state->referenceTime == 0) m_state->referenceTime = ToJsMillis(now);
    m_state->rolloverTime = ToJsMillis(RolloverTimeAt(now));
    CalcToRollover();
    m_onRollover();
}

DateTime PrizeRollover::RolloverTimeAt(DateTime now) const {
    if (m_settings->m_style == RolloverStyle::NO_INTERVAL_LOCK) return now;
    const DateTime reference = JsMillisecondsToDateTime(m_state->referenceTime);
    const float interval = m_settings->m_intervalHours;
    if (interval == 0) return reference;
    return reference.AddHours(interval * static_cast<float>(std::trunc((now - reference).TotalHours() / interval)));
}

}  // namespace Orvex::Economy
