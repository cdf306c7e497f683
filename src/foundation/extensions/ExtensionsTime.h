#pragma once

#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"

/// Dates as saves and servers hold them: "JS milliseconds" since 1970-01-01. No time zone is applied in either
/// direction, so a local date and its number are the same reading of the wall clock. "Now" here is the device's clock,
/// not the game's.
namespace ExtensionsTime {

inline constexpr DateTime EPOCH_START = DateTime::Epoch();
inline constexpr int64_t MIN_JS_MILLIS = -62'135'596'800'000;
inline constexpr int64_t MAX_JS_MILLIS = 253'402'300'799'999;

constexpr int64_t GetTotalTicksTillEpoch() { return EPOCH_START.ticks; }

// Both truncate toward zero.
constexpr int64_t ToJsMillis(TimeSpan duration) { return duration.ticks / TimeSpan::TICKS_PER_MILLISECOND; }
constexpr int64_t ToJsMillis(DateTime date) { return ToJsMillis(TimeSpan{date.ticks - EPOCH_START.ticks}); }
constexpr int64_t GetJSMillisFromTimeSpan(TimeSpan duration) { return ToJsMillis(duration); }
constexpr int64_t GetJSMillisFromDateTime(DateTime date) { return ToJsMillis(date); }

/// The latest date a server may send (the year 3000 begins), far enough inside the range that a period added to it
/// stays a date.
inline constexpr int64_t LATEST_SERVER_MILLIS = 32'503'680'000'000;
/// The longest span a server may send, in seconds: a hundred years.
inline constexpr double LONGEST_SERVER_SECONDS = 100.0 * 366 * 24 * 3600;
/// Whether a date from a server is one the game can count with: from 1970 to LATEST_SERVER_MILLIS.
constexpr bool IsServerDate(int64_t millis) { return millis >= 0 && millis <= LATEST_SERVER_MILLIS; }
/// Whether a span from a server is none or more, up to LONGEST_SERVER_SECONDS. Not a number is not one.
constexpr bool IsServerSpan(double seconds) { return seconds >= 0 && seconds <= LONGEST_SERVER_SECONDS; }

// These throw std::out_of_range outside the years 1 to 9999.
DateTime JsMillisecondsToDateTime(int64_t millis);
inline DateTime GetDateTimeFromJSMillis(int64_t millis) { return JsMillisecondsToDateTime(millis); }
inline DateTime JsMillisecondsToDateTimeUTC(int64_t millis) { return JsMillisecondsToDateTime(millis); }
DateTime UtcSeccondsToDateTime(int64_t seconds);

/// Whole seconds since the epoch. A date does not know its zone, so the caller says when it is UTC already.
int64_t ToUTCSecondsFromDateTime(DateTime date, bool isUtc = false);

// These three take a local date.
bool IsInPast(DateTime date);
bool IsInFuture(DateTime date);
bool HasSecondsPased(DateTime date, double seconds);
bool HasSecondsPassedUTC(DateTime date, double seconds);

/// The bounds count as inside, and may come in either order.
bool IsBetween(DateTime date, DateTime first, DateTime second);
constexpr DateTime LatestOf(DateTime date, DateTime compare) { return date > compare ? date : compare; }
constexpr DateTime EarliestOf(DateTime date, DateTime compare) { return date < compare ? date : compare; }

/// "Thu, 01 Jan 1970 00:00:00 GMT", from the date's own fields.
std::string ToStringEnglish(DateTime date);
/// A UTC date in full, followed by the same moment in local time.
std::string ToStringFullWithLocal(DateTime date);

}  // namespace ExtensionsTime
