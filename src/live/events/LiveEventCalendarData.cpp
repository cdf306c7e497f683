/*
 * Reads the event calendar record and checks its entries. DropEntriesOutOfRange removes entries
 * whose date or length fails the range checks, while Validate only reports. The resource data of
 * an entry stays a JSON string here and is parsed separately by GetResourceData.
 */
#include "live/events/LiveEventCalendarData.h"

#include "engine/text/Localisation.h"
#include "foundation/extensions/ExtensionsTime.h"

void LiveEventCalendarData::CalendarEvent::Describe(Fields& fields) {
    fields("m_eventID", m_eventID);
    fields("m_dateOfEvent", m_dateOfEvent);
    fields("m_duration", m_duration);
    fields("m_eventTitle", m_eventTitle);
    fields("m_eventDescription", m_eventDescription);
    fields("m_gameUpdate", m_gameUpdate);
    fields("m_resourceMetaData", m_resourceMetaData);
}

DateTime LiveEventCalendarData::CalendarEvent::EventDate() const {
    // Counts from the stored milliseconds; the range check on the date is made elsewhere, in
    // Validate and DropEntriesOutOfRange.
    return ExtensionsTime::JsMillisecondsToDateTime(m_dateOfEvent);
}

bool LiveEventCalendarData::CalendarEvent::Validate() const {
    // Applies only when m_localise is set; otherwise a title that is no known term can still pass.
    if (m_localise && !Localisation::HasTerm(m_eventTitle)) return false;
    return ExtensionsTime::IsServerDate(m_dateOfEvent) && ExtensionsTime::IsServerSpan(double(m_duration)) &&
           !m_eventID.empty() && !m_eventTitle.empty() && !m_eventDescription.empty();
}

void LiveEventCalendarData::Describe(Fields& fields) {
    fields("m_versionNumber", m_versionNumber);
    fields("eventCalendar", eventCalendar);
    fields("strings", strings);
}

// Tests only date and length, so an entry with an empty title stays in the list and is left for
// Validate to log. The remaining entries keep their order.
void LiveEventCalendarData::DropEntriesOutOfRange(const char* whose) {
    std::erase_if(eventCalendar, [whose](const CalendarEvent& entry) {
        const bool inRange =
            ExtensionsTime::IsServerDate(entry.m_dateOfEvent) && ExtensionsTime::IsServerSpan(double(entry.m_duration));
        if (!inRange) {
            Logging::LogError(
                "LiveEventCalendarData: the {} entry '{}' is refused: its date {} or length {} is out of "
                "range",
                whose, entry.m_eventID, entry.m_dateOfEvent, entry.m_duration);
        }
        return !inRange;
    });
}

bool LiveEventCalendarData::Validate() const {
    for (const CalendarEvent& entry : eventCalendar) {
        if (!entry.Validate()) Logging::LogError("Event Settings : An Event has failed validate. " + entry.m_eventID);
    }
    return true;
}
