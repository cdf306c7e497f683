/*
 * Adds two entries to a calendar file and checks the text that results, including a title that
 * holds the format's own special characters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/device/DeviceCalendar.h"
#include "platform/storage/Files.h"

TEST(DeviceCalendarTest, EachEntryIsAddedToOneValidCalendarWithItsTitleEscaped) {
    // The process id keeps parallel runs apart, and any file left under that name is removed so
    // the calendar starts empty.
    const std::filesystem::path file = testing::TempDir() + "/device-calendar-" + std::to_string(getpid()) + ".ics";
    std::filesystem::remove(file);
    DeviceCalendar calendar(file);
    // 2027-03-01 10:00 UTC for an hour, then an all-day entry.
    EXPECT_EQ(calendar.AddEvent("Lantern Prizes", 1803895200, 1803898800, false, "first"), "first");
    calendar.AddEvent("Reef; week,\nEND:VCALENDAR", 1803945600, 1804032000, true, "second");

    const std::string text = Files::Read(file);
    EXPECT_TRUE(text.starts_with("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(text.ends_with("END:VCALENDAR\r\n"));
    // The first and the last match being the same means the closing line occurs once, although the
    // second title contains its words.
    EXPECT_EQ(text.find("\r\nEND:VCALENDAR"), text.rfind("\r\nEND:VCALENDAR")) << "a title cannot end the calendar";
    EXPECT_NE(text.find("DTSTART:20270301T100000Z\r\n"), std::string::npos);
    // 1803945600 is midnight UTC on 2 March; an all-day entry is written as a date without a time.
    EXPECT_NE(text.find("DTSTART;VALUE=DATE:20270302\r\n"), std::string::npos);
    EXPECT_NE(text.find("SUMMARY:Reef\\; week\\,\\nEND:VCALENDAR\r\n"), std::string::npos);
    EXPECT_LT(text.find("UID:first"), text.find("UID:second"));
}
