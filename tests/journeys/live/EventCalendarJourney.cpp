#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/render/Bitmap.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/player/StatsFeature.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateEventCalendar.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Sight.h"
#include "journeys/live/LiveJourney.h"
#include "live/events/LiveEventDefinition.h"
#include "live/events/LiveEventFeature.h"
#include "live/events/ui/UIEventCalendar.h"
#include "live/events/ui/UIEventCalendarInfo.h"
#include "platform/Platform.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/notifications/NotificationFeature.h"

namespace {

class EventCalendarJourney : public LiveJourney {
protected:
    /// The server's own welcome present would put its dialog over the calendar.
    EventCalendarJourney() { RemoveContent("gifts.json"); }

    /// Opens the calendar from the home once the server has given it, and waits for its pictures.
    Ref<UIEventCalendar> OpenCalendar() {
        WaitUntil([] { return !GameOrvex::GetFeature<LiveEventFeature>()->GetEventCalendar().empty(); });
        Game::State()->StateHome()->SwitchState("EVENTCALENDAR");
        WaitUntil([] { return Game::State()->CurrentStateID() == "EVENTCALENDAR"; });
        const Ref<UIEventCalendar> screen = Game::State()->StateEventCalendar()->Screen();
        WaitFor("eventCalendar/close");
        WaitUntil([&] { return !screen->HasPendingImages(); });
        RunSeconds(1);
        return screen;
    }
};

std::vector<std::string> MonthsShown(const Ref<SceneObject>& rows) {
    std::vector<std::string> months;
    for (SceneObject* child : rows->Children()) {
        if (child->Name().starts_with("month")) months.push_back(child->Name());
    }
    return months;
}

TEST_F(EventCalendarJourney, TheCalendarListsItsMonthsAndAnAddedEntryKeepsItsTick) {
    Boot();
    if (!GameOrvex::GetFeature<LiveEventFeature>())
        GTEST_SKIP() << "the game has no live-event feature to hold a calendar";
    const Ref<UIEventCalendar> screen = OpenCalendar();
    Screenshot("calendar/months");

    // Noon on 4 March: this morning's event has begun; the ones to the end of May are listed, in date order.
    ASSERT_EQ(screen->Entries().size(), 9u);
    EXPECT_FALSE(IsVisible("eventCalendar/empty")) << "a calendar with entries does not say it has none";
    EXPECT_EQ(MonthsShown(WaitFor("eventCalendar/list/rows")),
              (std::vector<std::string>{"month3", "month4", "month5"}));
    const Ref<UIEventCalendarInfo> first = screen->Entries().front();
    EXPECT_EQ(TextOf("content3/day"), "14");
    EXPECT_EQ(TextOf("content3/ordinal"), "th");
    EXPECT_EQ(first->EventID(), "reefWeek_0");
    EXPECT_FALSE(first->IsTicked());

    Tap("content3/remind");
    WaitFor("dialog/panel/buttons/ok");
    RunSeconds(1);
    Tap("dialog/panel/buttons/ok");
    WaitUntil([&] { return first->IsTicked(); });
    WaitUntilGone("ui/dialogs/dialog");
    EXPECT_EQ(GameOrvex::Stats().GetStatPersistent("eventCalRemindersSet"), 1);
    Screenshot("calendar/ticked");

    RelaunchWithServer();
    WaitUntil([] { return !GameOrvex::GetFeature<LiveEventFeature>()->GetEventCalendar().empty(); });
    Game::State()->StateHome()->SwitchState("EVENTCALENDAR");
    WaitFor("eventCalendar/close");
    const Ref<UIEventCalendar> again = Game::State()->StateEventCalendar()->Screen();
    ASSERT_FALSE(again->Entries().empty());
    EXPECT_TRUE(again->Entries().front()->IsTicked()) << "the reminder is kept";
    EXPECT_FALSE(again->Entries()[1]->IsTicked());

    // Once its date has passed, the reminder is forgotten at the next start.
    MoveCalendar(TimeSpan::FromDays(11));
    RelaunchWithServer();
    EXPECT_FALSE(Game::State()->StateEventCalendar()->Screen()->GetEventCalendarSaves().ContainsEvent("reefWeek_0"));
}

// The calendar announces an event for the moment that it starts, so that a running event is never listed as coming.
TEST_F(EventCalendarJourney, TheRunningEventsEntryStartsWithItAndIsNoLongerListedOnceItRuns) {
    Boot(ReadyForEvents());
    LiveEventFeature& events = *GameOrvex::GetFeature<LiveEventFeature>();
    WaitUntil([&] { return events.CurrentEvent() && !events.GetEventCalendar().empty(); });
    const LiveEventDefinition& running = *events.CurrentEvent();
    ASSERT_EQ(running.id, "prizeMachine_0");
    const std::vector<LiveEventCalendarData::CalendarEvent> calendar = events.GetEventCalendar();
    const auto entry =
        std::ranges::find(calendar, std::string("lanternPrizes_0"), &LiveEventCalendarData::CalendarEvent::EventID);
    ASSERT_NE(entry, calendar.end());
    EXPECT_EQ(entry->EventDate(), running.GetStartDate());
    // An hour into the event, as a player who opens the calendar early on the event's first day.
    const auto listed = UIEventCalendar::EventsInScope(calendar, running.GetStartDate().AddHours(1));
    EXPECT_TRUE(std::ranges::none_of(listed, [](const LiveEventCalendarData::CalendarEvent& coming) {
        return coming.EventID() == "lanternPrizes_0";
    })) << "the running event is listed as coming up";
}

}  // namespace

namespace {

// A finger that lands on an entry's reminder and slides up scrolls the calendar and sets no reminder.
TEST_F(EventCalendarJourney, AFingerSlidUpFromAReminderScrollsTheCalendarAndSetsNone) {
    Boot();
    if (!GameOrvex::GetFeature<LiveEventFeature>())
        GTEST_SKIP() << "the game has no live-event feature to hold a calendar";
    const Ref<UIEventCalendar> screen = OpenCalendar();
    const Ref<ScrollView> list = Find("eventCalendar/list")->GetComponent<ScrollView>();
    const float top = list->VerticalNormalizedPosition();
    const Ref<UIEventCalendarInfo> first = screen->Entries().front();

    // Up the screen, which is up in its positions too.
    const Vec2 from = Sight::ScreenBox(*Find("content3/remind")).Center();
    Press(from);
    MoveTo(from + Vec2(0, Screen::Size().y * 0.3f), 0.3);
    Release();
    RunSeconds(1);
    EXPECT_LT(list->VerticalNormalizedPosition(), top - 0.05f) << "the calendar went down with the finger";
    EXPECT_FALSE(IsVisible("dialog/panel/buttons/ok")) << "no reminder is offered";
    EXPECT_FALSE(first->IsTicked());
    Screenshot("calendar/dragged");
}

using EventCalendarPointerJourney = InEachShape<EventCalendarJourney>;

// The pointer's bubble stands clear of the entry that it points at, in every window shape.
TEST_P(EventCalendarPointerJourney, TheFirstLooksBubbleLeavesItsEntryInSight) {
    const Vec2Int window = GetParam();
    Resize(window.x, window.y);
    Boot();
    const Ref<UIEventCalendar> screen = OpenCalendar();
    WaitFor("eventCalendar/hints/eventCalendarReminder/bubble");
    RunSeconds(1);
    const Rect entry = RectTransform::Of(screen->Entries().front()->Owner())->ScreenRect();
    const Rect bubble = RectTransform::Of(Find("eventCalendar/hints/eventCalendarReminder/bubble"))->ScreenRect();
    EXPECT_FALSE(entry.Overlaps(bubble)) << "the bubble covers the entry";
    EXPECT_EQ(WhatABubbleCovers("eventCalendar/hints/eventCalendarReminder/bubble"), "") << "the bubble covers it";
    EXPECT_GE(bubble.y, 0.0f) << "the bubble runs off the bottom";
    EXPECT_LE(bubble.Max().y, float(window.y)) << "the bubble runs off the top";
    const Bitmap shot = Screenshot(fmt::format("calendar/pointer{}x{}", window.x, window.y));
    // Beside the calendar, a wide window shows the night behind it, and its stars stay round: stretched to the
    // window, they were smears several times as wide as high. The highlight of a bubble reads as a short flat star,
    // so it is the middle one that is held round, and the rest only kept from smears.
    if (Upright()) return;
    const Rect beside{0, 0, entry.x - 60, float(window.y)};
    const Sight::StarShapes stars = Sight::StarShapesOf(shot, beside);
    EXPECT_GE(stars.count, 3) << "the night beside the calendar shows its stars";
    EXPECT_LT(stars.middle, 1.6f) << "the stars are drawn out across, of " << stars.count;
    EXPECT_GT(stars.middle, 0.6f) << "the stars are drawn out up and down, of " << stars.count;
    EXPECT_LT(stars.widest, 3.0f) << "a star is smeared across, of " << stars.count;
    EXPECT_GT(stars.narrowest, 0.34f) << "a star is smeared up and down, of " << stars.count;
}

INSTANTIATE_TEST_SUITE_P(Windows, EventCalendarPointerJourney,
                         testing::Values(Vec2Int(540, 960), Vec2Int(720, 1280), Vec2Int(1280, 720), Vec2Int(960, 540)),
                         ShapeTestName);

TEST_F(EventCalendarJourney, TheFirstLookPointsAtAnEntryOnceAndTheNextEventLeavesAReminder) {
    Boot();
    WaitUntil([] { return !GameOrvex::GetFeature<LiveEventFeature>()->GetEventCalendar().empty(); });
    Game::State()->StateHome()->SwitchState("EVENTCALENDAR");
    WaitFor("eventCalendar/close");
    WaitFor("eventCalendar/hints/eventCalendarReminder/bubble");
    EXPECT_TRUE(Game::Onboarding().HasTriggered("eventCalendarReminder")) << "the pointer is shown once, ever";
    RunSeconds(1);
    Screenshot("calendar/tutorial");
    TapAt(At(0.5f, 0.9f));
    WaitUntilGone("eventCalendar/hints/eventCalendarReminder/bubble");
    Tap("eventCalendar/close");
    WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });
    Game::State()->StateHome()->SwitchState("EVENTCALENDAR");
    WaitFor("eventCalendar/close");
    RunSeconds(2);
    EXPECT_FALSE(IsVisible("eventCalendar/hints/eventCalendarReminder/bubble"));

    // The next start knows the calendar already, and leaves a reminder of its first coming event.
    RelaunchWithServer();
    Game::GetFeature<NotificationFeature>()->SetNotificationState(NotificationState::ACCEPTED);
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp, nullptr);
    const std::vector<LocalNotifications::Scheduled>& pending = LocalNotifications::Instance().Pending();
    const auto reminder =
        std::ranges::find(pending, UIEventCalendar::REMINDER_NOTIFICATION_ID, &LocalNotifications::Scheduled::id);
    ASSERT_NE(reminder, pending.end());
    EXPECT_EQ(reminder->title, "NEW EVENT!");
    const LiveEventCalendarData::CalendarEvent next =
        UIEventCalendar::EventsInScope(GameOrvex::GetFeature<LiveEventFeature>()->GetEventCalendar(),
                                       WallClock::UtcNow())
            .front();
    EXPECT_EQ(reminder->text, next.TitleLocalised() + " has begun. Dive in!");
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnReturningToApp, nullptr);
}

}  // namespace

namespace {

TEST_F(EventCalendarJourney, AnEntryWhoseLooksDoNotReadOrCannotBeAddedKeepsItsPlaceAndItsButton) {
    // Two entries of the coming week: one whose looks are no record, and one whose picture keeps arriving blank.
    WriteContent("calendar.json", R"({"entries": [
        {"id": "odd", "day": 3, "hour": 10, "days": 2, "title": "CAL/ODD", "description": "CAL/ODD_BODY",
         "resources": "not a record"},
        {"id": "blank", "day": 5, "hour": 10, "days": 2, "title": "CAL/BLANK", "description": "CAL/BLANK_BODY",
         "resources": {"featureArt": "blank"}}],
        "strings": {"codes": {"cols": ["key", "en"]}, "strings": [
            {"cols": ["CAL/ODD", "Odd Days"]}, {"cols": ["CAL/ODD_BODY", "Something odd."]},
            {"cols": ["CAL/BLANK", "Blank Days"]}, {"cols": ["CAL/BLANK_BODY", "Nothing to see."]}]}})");
    std::filesystem::create_directories(ServerContent() / "images" / "news");
    ASSERT_TRUE(Bitmap(8, 8).SavePng(ServerContent() / "images" / "news" / "blank.png"));
    Boot();
    // The phone's calendar cannot be written.
    std::filesystem::create_directories(Platform::PersistentFolder() / "calendar.ics");
    WaitUntil([] { return !GameOrvex::GetFeature<LiveEventFeature>()->GetEventCalendar().empty(); });
    Game::State()->StateHome()->SwitchState("EVENTCALENDAR");
    WaitFor("eventCalendar/close");
    const Ref<UIEventCalendar> screen = Game::State()->StateEventCalendar()->Screen();
    WaitUntil([&] { return screen->IsSetUp() && !screen->HasPendingImages(); });
    RunSeconds(1);
    ASSERT_EQ(screen->Entries().size(), 2u) << "both are listed";
    EXPECT_TRUE(TookError("Failed to GetResourceData for CalendarEvent odd_0"));
    EXPECT_TRUE(TookError("Event Calendar : Failed to load feature image!"))
        << "a picture that comes blank is asked for once more, then given up";
    TapAt(At(0.5f, 0.9f));  // past the pointer of the first look
    WaitUntilGone("eventCalendar/hints/eventCalendarReminder/bubble");
    Screenshot("calendar/unreadable");

    Tap("content3/remind");
    RunSeconds(1);
    EXPECT_TRUE(TookError("could not add the event"));
    EXPECT_FALSE(IsVisible("dialog/panel/buttons/ok")) << "nothing was added, so nothing is confirmed";
    EXPECT_FALSE(screen->Entries().front()->IsTicked());
    EXPECT_TRUE(IsVisible("content3/remind")) << "the entry keeps its button for another try";
    EXPECT_EQ(GameOrvex::Stats().GetStatPersistent("eventCalRemindersSet"), 0);
    EXPECT_FALSE(screen->GetEventCalendarSaves().ContainsEvent("odd_0"));
}

}  // namespace
