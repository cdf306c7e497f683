/*
 * Does calendar arithmetic on 100 ns ticks, with std::chrono for the calendar and the C library
 * for time zones and formatting. WallClock reads either the system clock or a manual time and
 * offset held in atomics, so ToLocal and ToUtc follow whichever is in use.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Math.h"

namespace {

namespace chrono = std::chrono;

// Ticks count days from the year 1 and sys_days from 1970, so Civil subtracts this to go from one
// to the other.
constexpr int EPOCH_DAY = DateTime::Epoch().ticks / TimeSpan::TICKS_PER_DAY;

std::atomic<bool> s_manual = false;
std::atomic<int64_t> s_manualTicks = 0;
std::atomic<int64_t> s_manualOffset = 0;

chrono::year_month_day Civil(DateTime time) {
    return chrono::sys_days(chrono::days(TimeSpan{time.ticks}.Days() - EPOCH_DAY));
}

std::time_t UnixSeconds(DateTime time) {
    return time.ticks / TimeSpan::TICKS_PER_SECOND - DateTime::Epoch().ticks / TimeSpan::TICKS_PER_SECOND;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    // In ticks this is 4e18, which fits in 64 bits and is still longer than the whole calendar.
    constexpr double LIMIT = 4e14;
    return {Math::TruncateToInt64(std::round(std::clamp(milliseconds, -LIMIT, LIMIT))) * TICKS_PER_MILLISECOND};
}

DateTime DateTime::From(int year, int month, int day, int hour, int minute, int second) {
    const chrono::sys_days first = chrono::year(year) / month / 1;
    // The day is added as a number rather than looked up, so day 32 of January becomes the first
    // of February.
    const double days = static_cast<double>(first.time_since_epoch().count()) + day - 1;
    return Epoch().AddSeconds(days * 86400 + hour * 3600.0 + minute * 60.0 + second);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The separator is matched but not counted, so a date alone gives 3 and leaves the time at
    // midnight.
    const int count = std::sscanf(std::string(text).c_str(), "%4d-%2d-%2d%*[T ]%2d:%2d:%2d", &year, &month, &day, &hour,
                                  &minute, &second);
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    // The order matters: DaysInMonth is reached only once the month is known to be valid.
    if (count < 3 || year < 1 || !within(month, 1, 12) || !within(day, 1, DaysInMonth(year, month)) ||
        !within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59)) {
        return std::nullopt;
    }
    return From(year, month, day, hour, minute, second);
}

int DateTime::DaysInMonth(int year, int month) {
    return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

int DateTime::Year() const { return static_cast<int>(Civil(*this).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Civil(*this).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Civil(*this).day())); }

DateTime DateTime::AddMonths(int count) const {
    // Counts months from year 0, held between January of year 1 and December 9999. For 2025-01-31
    // plus one month this is 24301, which gives year 2025, month 2 and, held to the month's
    // length, day 28.
    const int months = std::clamp(Year() * 12 + Month() - 1 + count, 12, 9999 * 12 + 11);
    const int year = months / 12, month = months % 12 + 1;
    return From(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

DateTime DateTime::ToLocal() const { return *this + WallClock::UtcOffset(*this); }
// Offsets are looked up by UTC time, which is not known yet. The inner call takes the local time
// as UTC for a first estimate, and the outer one uses the offset in force at that estimate.
DateTime DateTime::ToUtc() const { return *this - WallClock::UtcOffset(*this - WallClock::UtcOffset(*this)); }

std::string DateTime::ToString(const char* format) const {
    const std::time_t seconds = UnixSeconds(*this);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[128];
    // strftime returns 0 when the result does not fit, which makes an empty string.
    return {text, std::strftime(text, sizeof text, format, &parts)};
}

DateTime DateTime::operator+(TimeSpan span) const {
    // The span is clamped first so that the sum cannot overflow 64 bits; the outer clamp then
    // holds the result within the calendar.
    return {std::clamp(ticks + std::clamp(span.ticks, -Max().ticks, Max().ticks), Min().ticks, Max().ticks)};
}

namespace WallClock {

DateTime UtcNow() {
    if (s_manual) return {s_manualTicks};
    const chrono::nanoseconds sinceEpoch = chrono::system_clock::now().time_since_epoch();
    return DateTime::Epoch() + TimeSpan{sinceEpoch.count() / 100};
}

DateTime LocalNow() { return UtcNow().ToLocal(); }

TimeSpan UtcOffset(DateTime utc) {
    if (s_manual) return {s_manualOffset};
    const std::time_t seconds = UnixSeconds(utc);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return {parts.tm_gmtoff * TimeSpan::TICKS_PER_SECOND};
}

void SetManual(DateTime utc, TimeSpan utcOffset) {
    s_manualTicks = utc.ticks;
    s_manualOffset = utcOffset.ticks;
    // Set last, so a thread that sees the clock turn manual also sees its time and offset.
    s_manual = true;
}

void Advance(TimeSpan span) { s_manualTicks += span.ticks; }
void UseSystem() { s_manual = false; }

}  // namespace WallClock
