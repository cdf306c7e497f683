/*
 * Keeps one iCalendar file and adds an entry by rewriting it: the file is read, its closing line
 * is cut off, and the new entry and a fresh closing line go after the rest.
 */
#include "platform/device/DeviceCalendar.h"

#include <fmt/format.h>

#include <ctime>

#include "platform/storage/Files.h"

namespace {

// Searched for and written back as the same bytes, line ending included.
constexpr const char* END = "END:VCALENDAR\r\n";

/// A title comes from a server, so everything that would end or split its line is escaped.
std::string EscapeText(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == ';' || c == ',') {
            escaped += '\\';
            escaped += c;
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c != '\r') {
            escaped += c;
        }
    }
    return escaped;
}

// The time in UTC: 86400 gives "19700102T000000Z", or "19700102" for a date alone.
std::string Stamp(int64_t seconds, bool dateOnly) {
    const std::time_t time = seconds;
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, dateOnly ? "%Y%m%d" : "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

std::string DeviceCalendar::AddEvent(const std::string& title, int64_t beginSeconds, int64_t endSeconds, bool isAllDay,
                                     const std::string& id) {
    std::string calendar = Files::Exists(m_file) ? Files::Read(m_file) : "";
    const size_t end = calendar.rfind(END);
    // A missing file, or one without the closing line, starts from a new header.
    if (end == std::string::npos) {
        calendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Pelluna//Event calendar//EN\r\n";
    } else {
        calendar.resize(end);
    }
    // An all-day entry has to mark its bare dates, as in "DTSTART;VALUE=DATE:19700102".
    const char* kind = isAllDay ? ";VALUE=DATE" : "";
    calendar += fmt::format(
        "BEGIN:VEVENT\r\nUID:{}\r\nDTSTAMP:{}\r\nDTSTART{}:{}\r\nDTEND{}:{}\r\nSUMMARY:{}\r\nEND:VEVENT\r\n", id,
        Stamp(std::time(nullptr), false), kind, Stamp(beginSeconds, isAllDay), kind, Stamp(endSeconds, isAllDay),
        EscapeText(title));
    calendar += END;
    Files::Write(m_file, calendar);
    return id;
}
