/*
 * Follows notifications from registration to the device's schedule. Features register an id with a
 * callback; when the leaving event is broadcast the callbacks are asked, and those that answer are
 * scheduled at a time moved into the waking hours. The returning event cancels what is pending.
 * The tests broadcast both events themselves and look at the pending list in between, so anything
 * needed from a schedule has to be read before the return. Player consent and the operating
 * system's permission are separate switches, and the tests set them separately.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

#include "economy/offers/OfferManager.h"
#include "framework/host/FeatureManager.h"
#include "framework/player/PlayerOptions.h"
#include "game/Game.h"
#include "journeys/harness/Journey.h"
#include "minigames/missions/MissionManager.h"
#include "platform/Platform.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/notifications/NotificationFeature.h"
#include "ui/localisation/StringTable.h"

namespace {

using Info = NotificationFeature::NotificationInfo;

class NotificationsJourney : public Journey {
protected:
    // Waits for the notification feature as well as the game, because the tests use the pointer
    // from Notifications() without checking it.
    void LaunchAndSettle() {
        LaunchReturning();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && Notifications(); });
        RunFrames(2);
    }
    static NotificationFeature* Notifications() { return Game::GetFeature<NotificationFeature>(); }
    static const std::vector<LocalNotifications::Scheduled>& Pending() {
        return LocalNotifications::Instance().Pending();
    }
    /// The game's own reminders are scheduled beside whatever a test registers.
    static const LocalNotifications::Scheduled* PendingWithId(int id) {
        // The pointer leads into the pending list itself, so look the id up again after anything
        // that schedules or cancels. It is null when the id is not pending.
        for (const LocalNotifications::Scheduled& each : Pending())
            if (each.id == id) return &each;
        return nullptr;
    }
};

// Needs no running game, as the adjustment depends only on its arguments. The cases fix the edges
// of the night: 21:59 and 8:00 stay as they are, while 22:00 already waits for the next morning.
// For 23:30 on the 10th, seen from 01:00, the delay of 22.5 hours becomes 31, which is 08:00 on
// the 11th. A time after midnight, such as 3:10, moves to 08:00 of the same day.
TEST(NotificationWakingHours, ANotificationDueAtNightWaitsForEightInTheMorning) {
    struct Case {
        int hour, minute;
        int firesDay, firesHour, firesMinute;
    };
    const DateTime today = DateTime::From(2026, 5, 10);
    for (const Case& test : {Case{23, 30, 11, 8, 0}, Case{3, 10, 10, 8, 0}, Case{21, 59, 10, 21, 59},
                             Case{8, 0, 10, 8, 0}, Case{22, 0, 11, 8, 0}}) {
        SCOPED_TRACE(fmt::format("{}:{}", test.hour, test.minute));
        // One in the morning lies before the earliest case, 3:10, so each delay passed in is
        // positive.
        const DateTime now = today.AddHours(1);
        const DateTime due = today.AddHours(test.hour).AddMinutes(test.minute);
        const DateTime fires = now + NotificationFeature::AdjustPushToReasonableTime(now, due - now);
        EXPECT_EQ(fires, DateTime::From(2026, 5, test.firesDay, test.firesHour, test.firesMinute));
    }
}

TEST_F(NotificationsJourney, LeavingSchedulesWhatTheRegistrantsAnswerAndReturningCancelsIt) {
    LaunchAndSettle();
    const Tracked owner;
    // The body comes first and the title second. The fraction in 90.7 is there to show that it is
    // dropped, not rounded up to 91.
    Notifications()->RegisterNotification(
        103, 5, {&owner, [] { return std::optional<Info>({"A mission!", "Missions", TimeSpan::FromSeconds(90.7)}); }});
    Notifications()->RegisterNotification(104, 5, {&owner, [] { return std::optional<Info>(); }});
    Notifications()->SetNotificationState(NotificationState::ACCEPTED);
    // Noon keeps the reminder, due at 12:01:30, clear of the night, so the fire time can be
    // compared exactly with no adjustment in it.
    WallClock::SetManual(DateTime::From(2026, 5, 10, 12).ToUtc());
    const DateTime left = WallClock::LocalNow();
    LeaveApp();
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp, nullptr);
    const LocalNotifications::Scheduled* mission = PendingWithId(103);
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->title, "Missions");
    EXPECT_EQ(mission->fireTime, left.AddSeconds(90)) << "whole seconds";
    EXPECT_FALSE(PendingWithId(104)) << "its registrant answered none";
    EXPECT_TRUE(std::filesystem::exists(Platform::ProfileFolder() / "notifications.json"));
    ReturnToApp(TimeSpan::FromMinutes(5));
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnReturningToApp, nullptr);
    // Checks the whole list and not just 103, so the game's own reminders must be gone too.
    EXPECT_TRUE(Pending().empty());

    Notifications()->SetNotificationState(NotificationState::DECLINED_REQUESTED);
    // Sent straight to the device, past the feature and under an id nobody registered, to show
    // that leaving after a refusal clears even that.
    LocalNotifications::Instance().Send({7, "other", "Someone else's", "", "", left});
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp, nullptr);
    EXPECT_TRUE(Pending().empty()) << "declined: everything cancelled and nothing scheduled";
}

// Ownership decides what a repeated id means. The same owner registering 103 again is refused with
// an error and its first callback stays, whereas a different owner replaces the callback without
// being refused.
TEST_F(NotificationsJourney, AnIdIsKeptByItsFirstOwnerAndTakenOverByAnother) {
    LaunchAndSettle();
    const Tracked first, second;
    Notifications()->SetNotificationState(NotificationState::ACCEPTED);
    Notifications()->RegisterNotification(103, 5, {&first, [] { return std::optional<Info>({"first", "", {}}); }});
    Notifications()->RegisterNotification(103, 5, {&first, [] { return std::optional<Info>({"again", "", {}}); }});
    EXPECT_TRUE(TookError("Duplicate id:103"));
    // Two separate ways to be invalid: a negative id with a good callback, and a good id with no
    // callback.
    Notifications()->RegisterNotification(-1, 1, {&first, [] { return std::optional<Info>(); }});
    Notifications()->RegisterNotification(5, 1, {});
    EXPECT_TRUE(TookError("Invalid Registration id:-1"));
    EXPECT_TRUE(TookError("Invalid Registration id:5"));
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp, nullptr);
    ASSERT_TRUE(PendingWithId(103));
    EXPECT_EQ(PendingWithId(103)->text, "first");
    Notifications()->RegisterNotification(103, 5, {&second, [] { return std::optional<Info>({"second", "", {}}); }});
    // The event is broadcast a second time with no return in between, and the new owner's text
    // must take the place of the one already pending.
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp, nullptr);
    ASSERT_TRUE(PendingWithId(103));
    EXPECT_EQ(PendingWithId(103)->text, "second");
}

TEST_F(NotificationsJourney, TheOptionsToggleFollowsTheOsPermission) {
    LaunchAndSettle();
    Notifications()->SetNotificationState(NotificationState::ACCEPTED);
    Notifications()->SetNotificationsEnabledFromToggle(false);
    EXPECT_EQ(Game::PlayerOptions().Notifications(), NotificationState::DECLINED_REQUESTED);
    // With the system permission off, switching the toggle on still stores the player's wish as
    // ACCEPTED, but a panel then explains that the device is holding notifications back.
    Platform::Device().SetNotificationsEnabled(false);
    Notifications()->SetNotificationsEnabledFromToggle(true);
    EXPECT_EQ(Game::PlayerOptions().Notifications(), NotificationState::ACCEPTED);
    WaitFor("panel/buttons/ok");
    EXPECT_EQ(TextOf("titleText"), "Notifications are off") << "told how to let them through";
    Platform::Device().SetNotificationsEnabled(true);
}

TEST_F(NotificationsJourney, TheClamThePrizesAndTheMissionsRemindThePlayerWhoLeaves) {
    LaunchAndSettle();
    Notifications()->SetNotificationState(NotificationState::ACCEPTED);
    // One trip out of the game and back. The time is taken before leaving because the delays count
    // from there, and the pending notifications are copied by id because returning cancels them.
    const auto leave = [this] {
        const DateTime now = WallClock::LocalNow();
        LeaveApp();
        Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp, nullptr);
        std::map<int, LocalNotifications::Scheduled> byId;
        for (const LocalNotifications::Scheduled& each : Pending()) byId[each.id] = each;
        ReturnToApp();
        Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnReturningToApp, nullptr);
        return std::pair(now, byId);
    };
    // The expected time goes through the same waking-hours adjustment as the real one, so the
    // result does not depend on the hour the test runs at. The slack covers whole-second delays
    // and the time that passes between reading the clock and scheduling.
    const auto firesAbout = [](const LocalNotifications::Scheduled& shown, DateTime now, TimeSpan after) {
        const DateTime due = now + NotificationFeature::AdjustPushToReasonableTime(now, after);
        return std::abs((shown.fireTime - due).TotalSeconds()) < 61;
    };
    const OfferManager::Clam& clam = Game::Offers()->GetClamPrize();
    MissionManager& missions = *Game::Missions();

    // The clam still hatching.
    ASSERT_FALSE(clam.IsReadyToOpen());
    // Read before leaving, so that it counts from nearly the same moment as the reminders. The
    // later two are set from the hatching, 7 and 28 days after it, and not from the departure.
    const TimeSpan hatch = clam.GetTimeTillClamHatch(true);
    auto [now, shown] = leave();
    for (const int id : {100, 101, 102, 108}) ASSERT_TRUE(shown.contains(id)) << id;
    EXPECT_EQ(shown[100].title, "The clam is awake");
    EXPECT_EQ(shown[100].text, StringTable::Localise("GAME/PUSH_CLAM_READY_BODY"));
    EXPECT_TRUE(firesAbout(shown[100], now, hatch)) << "when the pearls are ready";
    EXPECT_TRUE(firesAbout(shown[102], now, hatch + TimeSpan::FromDays(7)));
    EXPECT_TRUE(firesAbout(shown[108], now, hatch + TimeSpan::FromDays(28)));
    EXPECT_EQ(shown[108].text, StringTable::Localise("GAME/PUSH_CLAM_LONG_TIME"));
    EXPECT_EQ(shown[101].title, StringTable::Localise("GAME/PUSH_NEW_PRIZES_TITLE"));
    EXPECT_TRUE(firesAbout(shown[101], now, Game::Offers()->GetPrizes().GetTimeTillRollover()));
    const int held = missions.MissionsState().NumMissions();
    // The two mission reminders have different limits: 103 needs an empty list, 104 only a free
    // place among three. With one mission held, 103 is missing and 104 is present.
    EXPECT_EQ(shown.contains(103), held == 0);
    ASSERT_EQ(shown.contains(104), held < 3);
    if (held < 3) {
        EXPECT_EQ(shown[104].title, "MISSIONS WAITING");
        EXPECT_TRUE(
            firesAbout(shown[104], now, TimeSpan::FromHours(std::max(missions.GetTimeTillFullMissions(), 0.0f))));
    }

    // A clam left ready calls again soon, and its long-time reminder counts from now.
    MoveCalendar(TimeSpan::FromDays(3));
    ASSERT_TRUE(clam.IsReadyToOpen());
    std::tie(now, shown) = leave();
    EXPECT_TRUE(firesAbout(shown[100], now, TimeSpan::FromMinutes(15)));
    EXPECT_TRUE(firesAbout(shown[108], now, TimeSpan::FromDays(28)));
}

// Asks the mission manager's two callbacks directly, without leaving the game, so only their
// decision to answer is tested and not the scheduling.
TEST_F(NotificationsJourney, AMissionReminderComesOnlyWhileTheFishHaveRoomForOne) {
    LaunchAndSettle();
    MissionManager& missions = *Game::Missions();
    const auto answers = [&] {
        return std::pair(missions.OnSetNewMissionNotification().has_value(),
                         missions.OnSetFullMissionsNotification().has_value());
    };
    missions.MissionsState().missions.clear();
    EXPECT_EQ(answers(), std::pair(true, true));
    const std::optional<Info> next = missions.OnSetNewMissionNotification();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->body, "One of your fish has a new mission!");
    EXPECT_EQ(next->action, next->body);
    // The remaining time is worked out twice, a moment apart, so the two may differ slightly; 1e-3
    // hours is 3.6 seconds. A time already past counts as zero.
    EXPECT_NEAR(next->timeTillFire.TotalHours(), std::max(missions.GetTimeTillNextMission(), 0.0f), 1e-3);
    const MissionDefinition& any = missions.RandomDefinitions().front();
    // The counts must rise, because the loop below only adds: it creates one mission for the first
    // case and two more for the second.
    for (const auto& [count, expected] :
         {std::pair(1, std::pair(false, true)), std::pair(3, std::pair(false, false))}) {
        while (missions.MissionsState().NumMissions() < count)
            missions.MissionsState().CreateNewMission(any, "koiBlue");
        EXPECT_EQ(answers(), expected) << count << " held";
    }
}

TEST_F(NotificationsJourney, MissionRemindersOfARecordThatNeverDeliveredAreDueNowAndNotInThePast) {
    LaunchAndSettle();
    Notifications()->SetNotificationState(NotificationState::ACCEPTED);
    MissionManager& missions = *Game::Missions();
    MissionManagerState& state = missions.MissionsState();
    state.missions.clear();
    // A delivery time of zero, taken up by Init, puts the next delivery decades in the past. Used
    // as it is, that negative delay would give a fire time long gone.
    state.deliveryTime = 0;
    state.Init(missions);
    ASSERT_LT(missions.GetTimeTillFullMissions(), -24.0f * 365) << "hours counted from 1970";

    const DateTime now = WallClock::LocalNow();
    LeaveApp();
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp, nullptr);
    for (const int id : {103, 104}) {
        const LocalNotifications::Scheduled* shown = PendingWithId(id);
        ASSERT_TRUE(shown) << id;
        // Due at once, moved only into the waking hours.
        EXPECT_GE((shown->fireTime - now).TotalSeconds(), -61) << id << " fires at " << shown->fireTime.ToString();
        // The night lasts ten hours, from 22:00 to 08:00, so a reminder due now can never have to
        // wait a full day.
        EXPECT_LE((shown->fireTime - now).TotalHours(), 24) << id << " fires at " << shown->fireTime.ToString();
    }
}

}  // namespace
