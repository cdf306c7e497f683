/*
 * Writes one entry into calendar.ics in the persistent folder, with both times converted from
 * DateTime to UTC seconds and a new UUID passed along for the entry.
 */
#include "live/events/CalendarEventNative.h"

#include "foundation/extensions/ExtensionsTime.h"
#include "framework/diagnostics/Logging.h"
#include "platform/Platform.h"
#include "platform/device/DeviceCalendar.h"

void CalendarEventNative::AddEvent(const std::string& title, DateTime begin, DateTime end, bool isAllDay,
                                   Action<const std::string&> done) {
    try {
        DeviceCalendar calendar(Platform::PersistentFolder() / "calendar.ics");
        const std::string id =
            calendar.AddEvent(title, ExtensionsTime::ToUTCSecondsFromDateTime(begin),
                              ExtensionsTime::ToUTCSecondsFromDateTime(end), isAllDay, Platform::NewUuid());
        // Reached only after AddEvent has returned, since an exception there jumps straight to the
        // log.
        done(id);
    } catch (const std::exception& failure) {
        Logging::LogError("CalendarEventNative: could not add the event. {}", failure.what());
    }
}
