/*
 * Works out when a live event starts, ends and is announced by comparing its stored timestamps
 * with a clock reading. AdjustedLocalTime is the "now" of the start, end, announce and missed
 * tests: UTC, shifted by one stored offset unless the event runs on standard time. Activation goes
 * through UpdateEventTime, which fixes the end and stamps the moment. The clock is a borrowed
 * pointer that may be null, and WallClock then stands in for it.
 */
#include "live/events/LiveEventTimeState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/TimeManager.h"

LiveEventTimeState::LiveEventTimeState(TimeManager* clock, int64_t startTimestamp, float fixedDurationSeconds,
                                       int64_t periodSeconds, int64_t announcePeriodSeconds, int64_t cutoffSeconds,
                                       bool useStandardTime)
    : startTime(startTimestamp),
      m_fixedDurationSeconds(fixedDurationSeconds),
      m_periodSeconds(periodSeconds),
      m_announcePeriodSeconds(announcePeriodSeconds),
      m_cutoffSeconds(cutoffSeconds),
      m_useStandardTime(useStandardTime),
      m_timeManager(clock) {
    CalculateOffsetHours();
}

void LiveEventTimeState::Describe(Fields& fields) {
    fields("startTime", startTime);
    fields("endTime", endTime);
    fields("utcOffsetHours", utcOffsetHours);
    fields("activateTimeEpoch", activateTimeEpoch);
    fields("m_fixedDurationSeconds", m_fixedDurationSeconds);
    fields("m_periodSeconds", m_periodSeconds);
    fields("m_announcePeriodSeconds", m_announcePeriodSeconds);
    fields("m_cutoffSeconds", m_cutoffSeconds);
    fields("m_useStandardTime", m_useStandardTime);
}

// Infinity marks an offset not yet computed, so a finite one, such as one read back through
// Describe, is kept and later calls change nothing. A device at UTC+5:30 gives 19,800,000 ms /
// 3,600,000 = 5.5 hours; one at UTC+13 is clamped to 12.
void LiveEventTimeState::CalculateOffsetHours() {
    if (!std::isinf(utcOffsetHours)) return;
    const DateTime utc = WallClock::UtcNow();
    const double hours = (utc.ToLocal() - utc).TotalMilliseconds() / 3600'000.0;
    utcOffsetHours = std::clamp(float(hours), -MAX_OFFSET_HOURS, MAX_OFFSET_HOURS);
}

DateTime LiveEventTimeState::StartDate() const { return ExtensionsTime::JsMillisecondsToDateTime(startTime); }
DateTime LiveEventTimeState::EndDate() const { return ExtensionsTime::JsMillisecondsToDateTime(endTime); }
void LiveEventTimeState::SetEndDate(DateTime date) { endTime = ExtensionsTime::ToJsMillis(date); }

DateTime LiveEventTimeState::ClockUtcNow() const {
    return m_timeManager ? m_timeManager->Now().ToUtc() : WallClock::UtcNow();
}

DateTime LiveEventTimeState::AdjustedLocalTime() const {
    const DateTime utc = ClockUtcNow();
    if (m_useStandardTime || std::isinf(utcOffsetHours)) return utc;
    return utc.AddHours(utcOffsetHours);
}

DateTime LiveEventTimeState::GetEventPeriodEnd() const { return StartDate().AddSeconds(double(m_periodSeconds)); }

DateTime LiveEventTimeState::CalculateEndTime() const {
    const DateTime now = AdjustedLocalTime();
    Logging::LogIfDebug("LiveEventState: CalculateEndTime. Time now is {}", now.ToString());
    // A positive fixed duration counts from now, so a late activation still gets its full length;
    // otherwise the end is that of the period. Both lie on the AdjustedLocalTime scale, which lets
    // GetTimeTillEventEnds subtract one from the other.
    if (m_fixedDurationSeconds > 0) {
        const DateTime end = now.AddSeconds(m_fixedDurationSeconds);
        Logging::LogIfDebug("{}: {}. Using Fixed Duration end is UTC {}", "LiveEventState", now.ToString(),
                            end.ToString());
        return end;
    }
    const DateTime end = GetEventPeriodEnd();
    Logging::LogIfDebug("{}: {}. Using Normal Period. end is {}", "LiveEventState", now.ToString(), end.ToString());
    return end;
}

void LiveEventTimeState::UpdateEventTime() {
    SetEndDate(CalculateEndTime());
    // Plain UTC without the offset, to match GetTimeActive, which subtracts it from ClockUtcNow.
    activateTimeEpoch = ExtensionsTime::ToJsMillis(ClockUtcNow());
}

// An active event is measured to its stored endTime, any other to the end of the period. The
// result turns negative once that moment has passed.
TimeSpan LiveEventTimeState::GetTimeTillEventEnds(bool isActive) const {
    return (isActive ? EndDate() : GetEventPeriodEnd()) - AdjustedLocalTime();
}

bool LiveEventTimeState::IsAfterAnnounceTime() const {
    return AdjustedLocalTime() > StartDate().AddSeconds(-double(m_announcePeriodSeconds));
}

TimeSpan LiveEventTimeState::GetTimeActive() const {
    return ClockUtcNow() - ExtensionsTime::JsMillisecondsToDateTime(activateTimeEpoch);
}

bool LiveEventTimeState::HasMissed() const {
    // Reads inverted, and stays so: the event counts as missed only while the clock is not yet to be trusted.
    if (HasSyncedTime()) return false;
    // The cutoff moves the limit forward: with a period of 86,400 s and a cutoff of 3,600 s it
    // falls 82,800 s after the start.
    return AdjustedLocalTime() > GetEventPeriodEnd().AddSeconds(-double(m_cutoffSeconds));
}

bool LiveEventTimeState::HasSyncedTime() const { return m_timeManager && m_timeManager->HasSyncedTime(); }
