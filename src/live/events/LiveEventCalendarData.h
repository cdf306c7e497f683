#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Fields.h"
#include "framework/diagnostics/Logging.h"
#include "ui/localisation/StringTable.h"

/// The calendar of coming events and game updates that the central server sends, with the texts of its entries.
struct LiveEventCalendarData {
    struct CalendarEvent {
        void Describe(Fields& fields);

        const std::string& EventID() const { return m_eventID; }
        DateTime EventDate() const;
        int64_t EventDuration() const { return m_duration; }
        std::string TitleLocalised() const { return StringTable::Localise(m_eventTitle); }
        std::string DescriptionLocalised() const { return StringTable::Localise(m_eventDescription); }
        bool IsGameUpdate() const { return m_gameUpdate; }
        bool Validate() const;

        /// The entry's resource data as the screen's record, or that record's defaults.
        template <class T>
        T GetResourceData() const {
            if (std::optional<T> data = Records::FromJson<T>(m_resourceMetaData)) return *data;
            Logging::LogError("Failed to GetResourceData for CalendarEvent " + m_eventID);
            return T();
        }

        std::string m_eventID;
        int64_t m_dateOfEvent = 0;  ///< ms.
        int64_t m_duration = 0;
        std::string m_eventTitle;
        std::string m_eventDescription;
        bool m_gameUpdate = false;
        std::string m_resourceMetaData;
        /// The title must be a known term. Not part of the record, so false in entries read from the server.
        bool m_localise = false;
    };

    void Describe(Fields& fields);

    std::vector<CalendarEvent> GetEventCalendar() const { return eventCalendar; }
    const StringTable::MiniTable& GetStringTable() const { return strings; }
    int GetVersionNumber() const { return m_versionNumber; }
    /// Logs each entry that fails, and answers true all the same.
    bool Validate() const;
    /// Takes out, each with a log line, the entries whose date or length the game cannot count with, before anything
    /// shows them. `whose` names where the calendar came from.
    void DropEntriesOutOfRange(const char* whose);

    /// Newer than a missing calendar or one of a lower version.
    static bool IsNewer(const LiveEventCalendarData& calendar, const std::optional<LiveEventCalendarData>& than) {
        return !than || than->m_versionNumber < calendar.m_versionNumber;
    }

    int m_versionNumber = 0;
    std::vector<CalendarEvent> eventCalendar;
    StringTable::MiniTable strings;
};
