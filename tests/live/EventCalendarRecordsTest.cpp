/*
 * Checks which events a calendar lists, how day numbers end, and what saved reminders keep. The
 * current moment is passed in as an argument, so the results do not depend on the day the tests
 * run. Dates are stored as JavaScript milliseconds, and the helpers build events from a DateTime
 * and reduce a list to its ids.
 */
#include <gtest/gtest.h>

#include "foundation/extensions/ExtensionsTime.h"
#include "live/events/ui/UIEventCalendar.h"
#include "live/events/ui/UIEventCalendarInfo.h"

namespace {

LiveEventCalendarData::CalendarEvent At(const std::string& id, DateTime date) {
    LiveEventCalendarData::CalendarEvent event;
    event.m_eventID = id;
    event.m_dateOfEvent = ExtensionsTime::ToJsMillis(date);
    return event;
}

std::vector<std::string> Ids(const std::vector<LiveEventCalendarData::CalendarEvent>& events) {
    std::vector<std::string> ids;
    ids.reserve(events.size());
    for (const auto& event : events) ids.push_back(event.m_eventID);
    return ids;
}

TEST(EventCalendarRecords, OnlyEventsFromNowToTheEndOfTheMonthTwoAheadAreListedInDateOrder) {
    // With now in March, the window closes at the end of May: one second before June is listed,
    // midnight on 1 June is not. An event exactly at now is left out too.
    const DateTime now = DateTime::From(2026, 3, 15, 12);
    const auto listed = UIEventCalendar::EventsInScope(
        {At("june", DateTime::From(2026, 6, 1)), At("lateMay", DateTime::From(2026, 5, 31, 23, 59, 59)),
         At("past", DateTime::From(2026, 3, 10)), At("tomorrow", DateTime::From(2026, 3, 16)), At("now", now)},
        now);
    EXPECT_EQ(Ids(listed), (std::vector<std::string>{"tomorrow", "lateMay"}));

    // Two months after November is January of the next year, so month arithmetic has to carry into
    // 2027.
    const DateTime november = DateTime::From(2026, 11, 20);
    EXPECT_EQ(Ids(UIEventCalendar::EventsInScope(
                  {At("jan", DateTime::From(2027, 1, 5)), At("dec", DateTime::From(2026, 12, 24)),
                   At("nov", DateTime::From(2026, 11, 30))},
                  november)),
              (std::vector<std::string>{"nov", "dec", "jan"}))
        << "across a new year";
}

TEST(EventCalendarRecords, DayOrdinalsAreEnglishEndings) {
    // 11, 12 and 13 take "th" despite their last digits, while 21, 22 and 23 follow the last digit
    // again.
    const std::vector<std::pair<int, std::string>> days = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},
                                                           {11, "th"}, {12, "th"}, {13, "th"}, {21, "st"},
                                                           {22, "nd"}, {23, "rd"}, {30, "th"}, {31, "st"}};
    for (const auto& [day, ending] : days) EXPECT_EQ(UIEventCalendarInfo::DayOrdinal(day), ending) << day;
}

TEST(EventCalendarRecords, SavedRemindersTakeTheFlagAndPassWithTheirDate) {
    EventCalendarSaves saves;
    const int64_t march = ExtensionsTime::ToJsMillis(DateTime::From(2026, 3, 20));
    saves.SaveEvent("reef", "Reef week", false, march);
    // Saving a known id changes only its reminder flag; the new title and the date 0 are ignored.
    // Three saves therefore leave two items.
    saves.SaveEvent("reef", "Renamed", true, 0);
    saves.SaveEvent("kelp", "Kelp", true, ExtensionsTime::ToJsMillis(DateTime::From(2026, 3, 10)));
    ASSERT_EQ(saves.Items.size(), 2u);
    EXPECT_TRUE(saves.GetEventReminderState("reef"));
    EXPECT_EQ(saves.GetEvent("reef")->m_eventTitle, "Reef week") << "title and date stay as first saved";
    EXPECT_EQ(saves.GetEvent("reef")->m_startDate, march);
    // An unknown id reads the same as a reminder that is switched off.
    EXPECT_FALSE(saves.GetEventReminderState("unknown"));

    // Kelp, on 10 March, is past and goes; reef, on 20 March, stays. Had the second save replaced
    // reef's date with 0, it would have gone as well.
    saves.RemovePastEvents(DateTime::From(2026, 3, 15));
    EXPECT_TRUE(saves.ContainsEvent("reef"));
    EXPECT_FALSE(saves.ContainsEvent("kelp"));
}

}  // namespace
