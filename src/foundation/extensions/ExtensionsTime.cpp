/*
 * Converts whole milliseconds or seconds since 1970 to tick-based dates and back, compares dates
 * with the device's clock and writes them as text. Both ways into a date pass a range check that
 * throws, and the one for seconds then goes on through the one for milliseconds.
 */
#include "foundation/extensions/ExtensionsTime.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>
#include <string_view>

namespace ExtensionsTime {

namespace {

/// The short day and month names of "en-US", which dates for servers and logs use whatever the player's language:
/// strftime would follow the process's locale.
struct CultureNames {
    std::array<std::string_view, 7> dayNames;
    std::array<std::string_view, 12> monthNames;
};

constexpr CultureNames usCulture{
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
};

void RequireWithin(int64_t value, int64_t min, int64_t max) {
    if (value < min || value > max) throw std::out_of_range(fmt::format("The time {} is not a valid date", value));
}

}  // namespace

DateTime JsMillisecondsToDateTime(int64_t millis) {
    RequireWithin(millis, MIN_JS_MILLIS, MAX_JS_MILLIS);
    return {EPOCH_START.ticks + millis * TimeSpan::TICKS_PER_MILLISECOND};
}

DateTime UtcSeccondsToDateTime(int64_t seconds) {
    // The bounds are scaled down, not the seconds up, because seconds * 1000 could overflow before
    // it was checked. The upper bound truncates to 253'402'300'799, which still passes the second
    // check once multiplied.
    RequireWithin(seconds, MIN_JS_MILLIS / 1000, MAX_JS_MILLIS / 1000);
    return JsMillisecondsToDateTime(seconds * 1000);
}

int64_t ToUTCSecondsFromDateTime(DateTime date, bool isUtc) {
    // Ticks are never negative, so dividing before subtracting rounds down on both sides of the epoch.
    const DateTime utc = isUtc ? date : date.ToUtc();
    // Half a second before the epoch gives -1; subtracting first would truncate it to 0.
    return utc.ticks / TimeSpan::TICKS_PER_SECOND - EPOCH_START.ticks / TimeSpan::TICKS_PER_SECOND;
}

// A date equal to the current moment is neither past nor future.
bool IsInPast(DateTime date) { return date < WallClock::LocalNow(); }
bool IsInFuture(DateTime date) { return date > WallClock::LocalNow(); }
bool HasSecondsPased(DateTime date, double seconds) { return (WallClock::LocalNow() - date).TotalSeconds() >= seconds; }
bool HasSecondsPassedUTC(DateTime date, double seconds) {
    return (WallClock::UtcNow() - date).TotalSeconds() >= seconds;
}

bool IsBetween(DateTime date, DateTime first, DateTime second) {
    return EarliestOf(first, second) <= date && date <= LatestOf(first, second);
}

std::string ToStringEnglish(DateTime date) {
    // Months count from 1 and the array from 0, hence the - 1. "GMT" is fixed text and nothing is
    // converted, so callers pass a UTC date.
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", usCulture.dayNames.at(date.DayOfWeek()), date.Day(),
                       usCulture.monthNames.at(date.Month() - 1), date.Year(), date.Hour(), date.Minute(),
                       date.Second());
}

std::string ToStringFullWithLocal(DateTime date) {
    constexpr const char* PATTERN = "%A, %d %B %Y %H:%M";
    return fmt::format("{} (Local Time: {} )", date.ToString(PATTERN), date.ToLocal().ToString(PATTERN));
}

}  // namespace ExtensionsTime
