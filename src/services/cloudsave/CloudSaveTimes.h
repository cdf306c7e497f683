#pragma once

#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"

/// How cloud-save times read to the player, in the game's one written language.
namespace CloudSaveTimes {

/// Milliseconds since 1970 of the device's clock reading now.
int64_t NowMillis();
/// A clock reading in milliseconds since 1970, as a date without a time zone.
DateTime FromMillis(int64_t millis);

/// "3/4/2026 9:05 PM".
std::string ShortDateTime(DateTime time);
/// "3/4/2026".
std::string ShortDate(DateTime time);
/// "9:05 PM".
std::string ShortTime(DateTime time);
/// "Wednesday, March 4, 2026".
std::string LongDate(DateTime time);

}  // namespace CloudSaveTimes
