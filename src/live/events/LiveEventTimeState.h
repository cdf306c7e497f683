#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/DateTime.h"

class Fields;
class TimeManager;

/// When the current event runs, as the player's device sees it. Times are ms; the device's UTC offset is fixed once,
/// when the record is made, so a local-time event keeps its wall-clock hours through daylight-saving changes.
struct LiveEventTimeState {
    static constexpr float OFFSET_NOT_COMPUTED = std::numeric_limits<float>::infinity();
    static constexpr float MAX_OFFSET_HOURS = 12;

    LiveEventTimeState() = default;
    LiveEventTimeState(TimeManager* clock, int64_t startTimestamp, float fixedDurationSeconds, int64_t periodSeconds,
                       int64_t announcePeriodSeconds, int64_t cutoffSeconds, bool useStandardTime);
    void Describe(Fields& fields);

    /// Binds the clock, which is not saved.
    void Init(TimeManager* clock) { m_timeManager = clock; }
    void OnCloudDataApplied(TimeManager* clock) { Init(clock); }
    void CalculateOffsetHours();

    DateTime StartDate() const;
    DateTime EndDate() const;
    void SetEndDate(DateTime date);
    /// The clock's now in UTC, moved by the stored offset when the event is in local time.
    DateTime AdjustedLocalTime() const;
    DateTime GetEventPeriodEnd() const;
    DateTime CalculateEndTime() const;
    /// Stamps the activation: the end, and when it happened.
    void UpdateEventTime();

    TimeSpan GetTimeTillStart() const { return StartDate() - AdjustedLocalTime(); }
    bool IsBeforeStart() const { return GetTimeTillStart() > TimeSpan{}; }
    bool IsAfterStart() const { return !IsBeforeStart(); }
    TimeSpan GetTimeTillEventEnds(bool isActive) const;
    bool IsBeforeEnd(bool isActive) const { return GetTimeTillEventEnds(isActive) > TimeSpan{}; }
    bool IsAfterEnd(bool isActive) const { return !IsBeforeEnd(isActive); }
    bool IsAfterAnnounceTime() const;
    TimeSpan GetTimeActive() const;
    /// Whether the event ran out while the clock could not be trusted; false once it can.
    bool HasMissed() const;
    bool HasSyncedTime() const;

    int64_t startTime = 0;
    int64_t endTime = 0;
    float utcOffsetHours = OFFSET_NOT_COMPUTED;
    int64_t activateTimeEpoch = 0;
    float m_fixedDurationSeconds = 0;
    int64_t m_periodSeconds = 0;
    int64_t m_announcePeriodSeconds = 0;
    int64_t m_cutoffSeconds = 0;
    bool m_useStandardTime = true;

private:
    DateTime ClockUtcNow() const;

    TimeManager* m_timeManager = nullptr;
};
