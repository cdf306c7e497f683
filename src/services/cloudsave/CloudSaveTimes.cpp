/*
 * Converts between clock readings and milliseconds, and writes dates and times as text for the
 * player. The order of the parts and the English names are fixed here and do not follow the
 * device's locale. NowMillis counts local time, so its values shift with the device's time zone.
 */
#include "services/cloudsave/CloudSaveTimes.h"

#include <fmt/format.h>

#include <array>

#include "foundation/extensions/ExtensionsTime.h"

namespace CloudSaveTimes {

int64_t NowMillis() { return ExtensionsTime::ToJsMillis(WallClock::LocalNow()); }

DateTime FromMillis(int64_t millis) { return ExtensionsTime::JsMillisecondsToDateTime(millis); }

std::string ShortDate(DateTime time) { return fmt::format("{}/{}/{}", time.Month(), time.Day(), time.Year()); }

std::string ShortTime(DateTime time) {
    // Hours 0 and 12 both read as 12: 0:05 gives 12:05 AM, 12:05 gives 12:05 PM and 21:05 gives
    // 9:05 PM.
    const int hour = time.Hour() % 12 == 0 ? 12 : time.Hour() % 12;
    return fmt::format("{}:{:02} {}", hour, time.Minute(), time.Hour() < 12 ? "AM" : "PM");
}

std::string ShortDateTime(DateTime time) { return ShortDate(time) + " " + ShortTime(time); }

std::string LongDate(DateTime time) {
    static constexpr std::array<const char*, 7> DAYS = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                        "Thursday", "Friday", "Saturday"};
    static constexpr std::array<const char*, 12> MONTHS = {"January",   "February", "March",    "April",
                                                           "May",       "June",     "July",     "August",
                                                           "September", "October",  "November", "December"};
    // DayOfWeek indexes the table directly, with Sunday as 0, while Month starts at 1 and needs
    // the subtraction.
    return fmt::format("{}, {} {}, {}", DAYS[time.DayOfWeek()], MONTHS[time.Month() - 1], time.Day(), time.Year());
}

}  // namespace CloudSaveTimes
