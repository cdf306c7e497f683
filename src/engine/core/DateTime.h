#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A length of time in ticks of 100 ns.
struct TimeSpan {
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = TICKS_PER_MILLISECOND * 1000;
    static constexpr int64_t TICKS_PER_MINUTE = TICKS_PER_SECOND * 60;
    static constexpr int64_t TICKS_PER_HOUR = TICKS_PER_MINUTE * 60;
    static constexpr int64_t TICKS_PER_DAY = TICKS_PER_HOUR * 24;

    int64_t ticks = 0;

    /// These round to whole milliseconds.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000); }
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400); }

    double TotalMilliseconds() const { return static_cast<double>(ticks) / TICKS_PER_MILLISECOND; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TICKS_PER_SECOND; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TICKS_PER_MINUTE; }
    double TotalHours() const { return static_cast<double>(ticks) / TICKS_PER_HOUR; }
    double TotalDays() const { return static_cast<double>(ticks) / TICKS_PER_DAY; }

    // The parts of "2 days 03:04:05.006"; each is negative in a negative span.
    int Days() const { return static_cast<int>(ticks / TICKS_PER_DAY); }
    int Hours() const { return static_cast<int>(ticks / TICKS_PER_HOUR % 24); }
    int Minutes() const { return static_cast<int>(ticks / TICKS_PER_MINUTE % 60); }
    int Seconds() const { return static_cast<int>(ticks / TICKS_PER_SECOND % 60); }
    int Milliseconds() const { return static_cast<int>(ticks / TICKS_PER_MILLISECOND % 1000); }

    TimeSpan operator+(TimeSpan other) const { return {ticks + other.ticks}; }
    TimeSpan operator-(TimeSpan other) const { return {ticks - other.ticks}; }
    TimeSpan operator-() const { return {-ticks}; }
    auto operator<=>(const TimeSpan&) const = default;
};

/// A reading of a calendar clock, in ticks since the start of the year 1. It does not know its time zone: whether it
/// is local or UTC depends on where it came from. Arithmetic stops at the years 1 and 9999.
struct DateTime {
    int64_t ticks = 0;

    static constexpr DateTime Min() { return {0}; }
    static constexpr DateTime Max() { return {3'155'378'975'999'999'999}; }
    /// 1970-01-01.
    static constexpr DateTime Epoch() { return {621'355'968'000'000'000}; }
    static DateTime From(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    /// "2025-03-09", optionally followed by "T14:30" or " 14:30:05".
    static std::optional<DateTime> Parse(std::string_view text);
    static int DaysInMonth(int year, int month);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    /// 0 is Sunday.
    int DayOfWeek() const { return (TimeSpan{ticks}.Days() + 1) % 7; }
    /// 1 is the first of January.
    int DayOfYear() const { return (*this - From(Year(), 1, 1)).Days() + 1; }
    /// The midnight that began this day.
    DateTime Date() const { return {ticks - TimeOfDay().ticks}; }
    TimeSpan TimeOfDay() const { return {ticks % TimeSpan::TICKS_PER_DAY}; }

    DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
    DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
    DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
    DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
    /// The day is held within the new month.
    DateTime AddMonths(int count) const;

    /// Takes this as UTC.
    DateTime ToLocal() const;
    /// Takes this as local.
    DateTime ToUtc() const;
    /// Formatted as by strftime.
    std::string ToString(const char* format = "%Y-%m-%d %H:%M:%S") const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return {ticks - other.ticks}; }
    auto operator<=>(const DateTime&) const = default;
};

/// The calendar clock of the host: the machine's, unless a test has set one by hand. Any thread may read it.
namespace WallClock {

DateTime UtcNow();
DateTime LocalNow();
/// What is added to a UTC time to make it local.
TimeSpan UtcOffset(DateTime utc);

/// From here on the clock shows `utc`, and moves only with the frames and through `Advance`.
void SetManual(DateTime utc, TimeSpan utcOffset = {});
/// Moves a manual clock, forward or back. The machine's clock ignores it.
void Advance(TimeSpan span);
void UseSystem();

}  // namespace WallClock
