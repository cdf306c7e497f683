/*
 * Checks the parts that events have in common: the dates of a definition, the time state worked
 * out from them, the retry count and the saved calendar. RecordDefinition and RecordState are
 * small stand-alone subclasses that let the base classes be used without a particular event. Tests
 * that depend on the present moment set WallClock by hand before they build a time state. The
 * calendar tests read JSON first and validate afterwards, since entries with bad values are still
 * read.
 */
#include "engine/core/Fields.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "live/events/LiveEventDefinition.h"
#include "live/events/LiveEventState.h"
#include "support/EngineTest.h"

namespace {

// Validate passes whatever the definition holds, so a test can fill in just the fields it looks
// at.
class RecordDefinition : public LiveEventDefinition {
public:
    bool Validate() const override { return true; }
};

// Shares ownership of the current event with whoever set it. CurrentEvent hands out a plain
// pointer, which is good only while an owner remains, and null when no event is set.
struct RecordState : LiveEventState {
    void SetCurrentEvent(std::shared_ptr<LiveEventDefinition> definition) override { current = std::move(definition); }
    LiveEventDefinition* CurrentEvent() const override { return current.get(); }
    std::shared_ptr<LiveEventDefinition> current;
};

using LiveEventRecordsTest = EngineTest;

// 86,400,000 ms; the LL suffix keeps the product in 64 bits.
constexpr int64_t DAY_MS = 24 * 3600'000LL;

int64_t Millis(DateTime date) { return ExtensionsTime::ToJsMillis(date); }

TEST_F(LiveEventRecordsTest, ADefinitionKeepsItsDefaultsAndEndsAtItsCutOff) {
    RecordDefinition event;
    ASSERT_TRUE(
        Records::Overwrite(R"({"id": "e", "dateStart": 0, "periodSeconds": 604800, "cutoffSeconds": 86400})", event));
    EXPECT_EQ(event.minVersion, 115);
    EXPECT_TRUE(event.useStandardTime);
    EXPECT_TRUE(event.showTimer);
    // The cut-off is taken from the end of the period: a start at 0 plus 604800 s (7 days) minus
    // 86400 s (1 day) gives day 6.
    EXPECT_EQ(Millis(event.GetEndDate()), 6 * DAY_MS);
    EXPECT_FALSE(event.NeedsAssetBundle());
    EXPECT_TRUE(event.AreAssetsDownloaded()) << "an event without a bundle has its assets";
}

TEST_F(LiveEventRecordsTest, LocalTimeEventsKeepTheWallClockAndStandardTimeOnesTheInstant) {
    // The device is at UTC+2, at 16:00 local, 14:00 UTC. An event starting at "18:00" in either sense:
    const DateTime utcNow = DateTime::From(2027, 3, 2, 14);
    WallClock::SetManual(utcNow, TimeSpan::FromHours(2));
    const int64_t eighteen = Millis(DateTime::From(2027, 3, 2, 18));
    // Both states get the same milliseconds and differ in the last argument alone. With false the
    // start is measured against the device's 16:00, which leaves 2 hours; with true against 14:00
    // UTC, which leaves 4.
    const LiveEventTimeState local(nullptr, eighteen, 0, 86400, 0, 0, false);
    const LiveEventTimeState standard(nullptr, eighteen, 0, 86400, 0, 0, true);
    EXPECT_EQ(local.utcOffsetHours, 2);
    EXPECT_EQ(local.GetTimeTillStart(), TimeSpan::FromHours(2)) << "18:00 on the device's clock";
    EXPECT_EQ(standard.GetTimeTillStart(), TimeSpan::FromHours(4)) << "18:00 UTC";

    // The offset is stored when the state is built, so the clock has to be changed before the
    // constructor runs.
    WallClock::SetManual(utcNow, TimeSpan::FromHours(14));
    EXPECT_EQ(LiveEventTimeState(nullptr, eighteen, 0, 0, 0, 0, false).utcOffsetHours, 12) << "held within ±12 h";
}

TEST_F(LiveEventRecordsTest, ActivationStampsTheEndFromAFixedDurationOrThePeriod) {
    WallClock::SetManual(DateTime::From(2027, 3, 2, 12));
    const int64_t start = Millis(DateTime::From(2027, 3, 1));
    // With a fixed duration of 3600 s the end counts from the activation: 12:00 plus one hour is
    // 13:00 on 2 March, although the event started the day before.
    LiveEventTimeState fixed(nullptr, start, 3600, 7 * 86400, 0, 0, true);
    fixed.UpdateEventTime();
    EXPECT_EQ(fixed.endTime, Millis(DateTime::From(2027, 3, 2, 13)));
    EXPECT_EQ(fixed.activateTimeEpoch, Millis(DateTime::From(2027, 3, 2, 12)));
    // With a duration of 0 the period decides, counted from the start and not from the activation:
    // 1 March plus 7 days is 8 March. The 86400 in the fifth argument does not move this end.
    LiveEventTimeState period(nullptr, start, 0, 7 * 86400, 86400, 0, true);
    period.UpdateEventTime();
    EXPECT_EQ(period.endTime, Millis(DateTime::From(2027, 3, 8)));
    EXPECT_TRUE(period.IsAfterAnnounceTime());
    EXPECT_TRUE(period.IsBeforeEnd(true));
}

TEST_F(LiveEventRecordsTest, TheRetryCountBelongsToOneEvent) {
    RecordState state;
    auto event = std::make_shared<RecordDefinition>();
    event->id = "lanterns_1";
    state.SetCurrentEvent(event);
    state.ResetRetryData(true);
    // value() throws on an empty optional, so retryData must have been filled by now.
    state.retryData.value().m_retryCount = 2;
    state.ResetRetryData(false);
    EXPECT_EQ(state.retryData.value().RetryCount(), 2) << "the same event keeps its count";
    // The state holds the same object as the test, so this renames the current event in place. The
    // next reset compares ids, finds another event and starts its count at 0.
    event->id = "kelp_1";
    state.ResetRetryData(false);
    EXPECT_EQ(state.retryData.value().RetryCount(), 0);
    EXPECT_EQ(state.retryData.value().EventID(), "kelp_1");

    event->id = "";
    state.ValidateEvent();
    EXPECT_EQ(state.CurrentEvent(), nullptr) << "an event without an id is no event";
}

TEST_F(LiveEventRecordsTest, ASavedCalendarEntryOutOfRangeIsDroppedWithALogLineBeforeAnythingShowsIt) {
    // Saved by a version that took in any date from the server.
    RecordState state;
    // Doubled braces are literal ones for fmt; the single {} takes the date of 'reef'. The date of
    // 'far' is 10^18 ms, over 31 million years after 1970, and 'long' has a negative duration.
    ASSERT_TRUE(Records::Overwrite(fmt::format(R"({{"lastCalendar": {{"m_versionNumber": 2, "eventCalendar": [
        {{"m_eventID": "reef", "m_dateOfEvent": {}, "m_duration": 86400, "m_eventTitle": "t", "m_eventDescription": "d"}},
        {{"m_eventID": "far", "m_dateOfEvent": 1000000000000000000, "m_eventTitle": "t", "m_eventDescription": "d"}},
        {{"m_eventID": "long", "m_dateOfEvent": 0, "m_duration": -5, "m_eventTitle": "t", "m_eventDescription": "d"}}]}}}})",
                                               Millis(DateTime::From(2027, 3, 1))),
                                   state));
    // Reading refuses none of the three; it is ValidateEvent that drops the two bad ones.
    ASSERT_EQ(state.lastCalendar->eventCalendar.size(), 3u);
    state.ValidateEvent();
    std::vector<std::string> kept;
    for (const auto& entry : state.lastCalendar->eventCalendar) {
        kept.push_back(entry.m_eventID);
        EXPECT_NO_THROW(entry.EventDate());
    }
    EXPECT_THAT(kept, testing::ElementsAre("reef"));
    EXPECT_TRUE(TookError("the saved entry 'far' is refused"));
    EXPECT_TRUE(TookError("the saved entry 'long' is refused"));
}

TEST_F(LiveEventRecordsTest, CalendarEntriesFromTheServerNeedOnlyTheirTexts) {
    const auto calendar = Records::FromJson<LiveEventCalendarData>(
        R"({"m_versionNumber": 3, "eventCalendar": [
            {"m_eventID": "a", "m_dateOfEvent": 1, "m_eventTitle": "Any title", "m_eventDescription": "d"},
            {"m_eventID": "b", "m_dateOfEvent": 1, "m_eventTitle": "", "m_eventDescription": "d"}]})");
    ASSERT_TRUE(calendar);
    // "Any title" passes as plain text here. The copy below has m_localise set, which demands a
    // term, and the same title then fails.
    EXPECT_TRUE(calendar->eventCalendar[0].Validate());
    EXPECT_FALSE(calendar->eventCalendar[1].Validate());
    LiveEventCalendarData::CalendarEvent localised = calendar->eventCalendar[0];
    localised.m_localise = true;
    EXPECT_FALSE(localised.Validate()) << "a title that must be a term has to be one";
    // One bad entry does not fail the whole calendar: entry b is logged by its id and the calendar
    // still validates.
    EXPECT_TRUE(calendar->Validate());
    EXPECT_TRUE(TookError("An Event has failed validate. b"));
    // With no earlier calendar to compare with, this one counts as newer.
    EXPECT_TRUE(LiveEventCalendarData::IsNewer(*calendar, std::nullopt));
}

}  // namespace

REGISTER_TYPE(RecordDefinition);
