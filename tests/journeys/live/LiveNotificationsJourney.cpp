/*
 * Plays a player leaving the app and checks which notifications are then pending, by id, text and
 * firing time. `LeaveAndFind` broadcasts the leave, copies the match and broadcasts the return, so
 * a test can ask several times within one launch. `SecondsOff` measures a found notification
 * against the expected moment. Each test turns notifications on before its first leave. The first
 * gets its event through the server's schedule, the second hands one straight to the event feature
 * and then moves the calendar towards its end.
 */
#include <algorithm>
#include <cmath>

#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "journeys/live/LiveJourney.h"
#include "live/events/LiveEventPelluna.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/notifications/NotificationFeature.h"
#include "ui/buttons/UIButtonBase.h"

// What the live content leaves on the phone when the player goes away: the coming event's start, the end of an
// event whose rare prize is still to be won, and the coming event of the calendar.

namespace {

using Scheduled = LocalNotifications::Scheduled;

class LiveNotificationsJourney : public LiveJourney {
protected:
    static NotificationFeature& Notifications() { return *Game::GetFeature<NotificationFeature>(); }
    static LiveEventPelluna& Events() { return *Game::LiveEvents(); }
    /// Leaves the app and returns what it left behind under that id, if anything.
    std::optional<Scheduled> LeaveAndFind(int id) {
        Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp, nullptr);
        const std::vector<Scheduled>& pending = LocalNotifications::Instance().Pending();
        const auto found = std::ranges::find(pending, id, &Scheduled::id);
        std::optional<Scheduled> answer;
        // Copied before the return is broadcast: `pending` refers to the service's own list and
        // `found` points into it, so neither can be relied on once the handlers for the return
        // have run. An id that isn't pending leaves the answer empty.
        if (found != pending.end()) answer = *found;
        Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnReturningToApp, nullptr);
        return answer;
    }
    /// How far, in seconds, a notification's firing is from that span from now, moved into waking hours.
    static double SecondsOff(const Scheduled& scheduled, TimeSpan span) {
        // Read once, so that the adjustment judges the same time of day that the adjusted span is
        // added to. The expected moment goes through the game's own adjustment, which lets the
        // checks hold at whatever hour the calendar stands.
        const DateTime now = WallClock::LocalNow();
        return std::abs(
            (scheduled.fireTime - (now + NotificationFeature::AdjustPushToReasonableTime(now, span))).TotalSeconds());
    }
};

TEST_F(LiveNotificationsJourney, AnAnnouncedEventOffersAReminderAndLeavesOneForItsStart) {
    WriteContent("news.json", "{}");
    WriteContent("gifts.json", "{}");
    WriteContent("events/schedule.json", R"({"events": [{"definition": "shellRush", "day": 1, "hour": 12}]})");
    Boot(ReadyForEvents());
    Notifications().SetNotificationState(NotificationState::ACCEPTED);
    WaitFor("dialogEvent/ok");
    EXPECT_EQ(TextOf("dialogEvent/ok/label"), "Remind me") << "notifications are on, so a reminder is offered";
    EXPECT_EQ(TextOf("dialogEvent/no/label"), "OK");
    WaitUntil([] { return Find("dialogEvent/ok")->GetComponent<UIButtonBase>()->Interactable(); });
    Screenshot("events/announcedWithReminder");
    Tap("dialogEvent/ok");
    WaitUntilGone("dialogEvent");
    WaitUntil([] { return Events().IsAnnounced(); });

    const std::optional<Scheduled> start = LeaveAndFind(LiveEventFeature::NotificationIds::NOTIFY_ID_EVENT_START);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->title, "NEW EVENT!");
    EXPECT_EQ(start->text, "Shell Rush has begun. Dive in!");
    // The time till the start is read after the notification was scheduled, and the calendar may
    // have moved a little between, hence a second's tolerance.
    EXPECT_LE(SecondsOff(*start, Events().GetTimeTillStart()), 1);
    EXPECT_FALSE(LeaveAndFind(LiveEventFeature::NotificationIds::NOTIFY_ID_EVENT_ENDING)) << "nothing runs yet";
}

TEST_F(LiveNotificationsJourney, AnEventWithItsRarePrizeStillToWinWarnsTwoHoursBeforeItsEnd) {
    WriteContent("news.json", "{}");
    WriteContent("gifts.json", "{}");
    WriteContent("events/schedule.json", R"({"events": []})");
    Boot();
    Notifications().SetNotificationState(NotificationState::ACCEPTED);
    EXPECT_FALSE(LeaveAndFind(LiveEventFeature::NotificationIds::NOTIFY_ID_EVENT_START)) << "no event, no notice";
    // The event began an hour ago (3600'000 ms) and lasts 36000 s, ten hours, so nine are left. In
    // the text below, doubled braces are literal ones for `fmt::format`; the single pair takes
    // this start.
    const int64_t start = ExtensionsTime::ToJsMillis(WallClock::UtcNow()) - 3600'000;
    Events().ServerUpdate(fmt::format(R"({{"id": "rare", "dateStart": {}, "periodSeconds": 36000, "minVersion": 0,
        "stringTable": {{"codes": {{"cols": ["key", "en"]}}, "strings": [{{"cols": ["EVENTS/TITLE", "Rare Days"]}}]}},
        "prizeMachine": {{"price": 10, "prizeBonusSection": "bonus",
                          "rarePrize": {{"item": "squidViolet", "fallback": "gems25"}}}}}})",
                                      start),
                          nullptr);
    Events().SetCurrentEventLive();
    ASSERT_TRUE(Events().IsEventActive());
    ASSERT_EQ(Events().GetPrizeMachineRarePrize(), "squidViolet");
    EXPECT_TRUE(TookError("No asset bundle for rare")) << "its bonus section would come in a bundle";

    // Nine hours left: the warning comes after seven.
    const std::optional<Scheduled> ending = LeaveAndFind(LiveEventFeature::NotificationIds::NOTIFY_ID_EVENT_ENDING);
    // An assertion that stops the test, since the checks below dereference the optional, which is
    // undefined when it is empty.
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->title, "NEW EVENT!");
    EXPECT_EQ(ending->text, "Rare Days is nearly over. Last chance to win Violet Squid!");
    EXPECT_LE(SecondsOff(*ending, Events().GetTimeTillEventEnds() - TimeSpan::FromHours(2)), 1);

    // Nine hours less eight leaves one, so two hours before the end is already past. The warning
    // then comes fifteen minutes after leaving instead.
    MoveCalendar(TimeSpan::FromHours(8));
    const std::optional<Scheduled> soon = LeaveAndFind(LiveEventFeature::NotificationIds::NOTIFY_ID_EVENT_ENDING);
    ASSERT_TRUE(soon) << "an hour left";
    EXPECT_LE(SecondsOff(*soon, TimeSpan::FromMinutes(15)), 1);
    // Twenty minutes are left now. A warning after fifteen would still fit before the end, but
    // none is left behind this close to it.
    MoveCalendar(TimeSpan::FromMinutes(40));
    EXPECT_FALSE(LeaveAndFind(LiveEventFeature::NotificationIds::NOTIFY_ID_EVENT_ENDING)) << "too late to bother";
}

}  // namespace
