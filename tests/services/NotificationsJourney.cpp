#include <filesystem>

#include "framework/host/FeatureManager.h"
#include "framework/player/PlayerOptions.h"
#include "game/Game.h"
#include "journeys/harness/Journey.h"
#include "platform/Platform.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/notifications/NotificationFeature.h"

namespace {

using Info = NotificationFeature::NotificationInfo;

class NotificationsJourney : public Journey {
protected:
    void LaunchAndSettle() {
        LaunchReturning();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && Notifications(); });
        RunFrames(2);
    }
    static NotificationFeature* Notifications() { return Game::GetFeature<NotificationFeature>(); }
    static const std::vector<LocalNotifications::Scheduled>& Pending() {
        return LocalNotifications::Instance().Pending();
    }
};

TEST(NotificationWakingHours, ANotificationDueAtNightWaitsForEightInTheMorning) {
    struct Case {
        int hour, minute;
        int firesDay, firesHour, firesMinute;
    };
    const DateTime today = DateTime::From(2026, 5, 10);
    for (const Case& test : {Case{23, 30, 11, 8, 0}, Case{3, 10, 10, 8, 0}, Case{21, 59, 10, 21, 59},
                             Case{8, 0, 10, 8, 0}, Case{22, 0, 11, 8, 0}}) {
        SCOPED_TRACE(fmt::format("{}:{}", test.hour, test.minute));
        const DateTime now = today.AddHours(1);
        const DateTime due = today.AddHours(test.hour).AddMinutes(test.minute);
        const DateTime fires = now + NotificationFeature::AdjustPushToReasonableTime(now, due - now);
        EXPECT_EQ(fires, DateTime::From(2026, 5, test.firesDay, test.firesHour, test.firesMinute));
    }
}

TEST_F(NotificationsJourney, LeavingSchedulesWhatTheRegistrantsAnswerAndReturningCancelsIt) {
    LaunchAndSettle();
    const Tracked owner;
    Notifications()->RegisterNotification(
        103, 5, {&owner, [] {
                     return std::optional<Info>({"A mission!", "Missions", TimeSpan::FromSeconds(90.7)});
                 }});
    Notifications()->RegisterNotification(104, 5, {&owner, [] { return std::optional<Info>(); }});
    Notifications()->SetNotificationState(NotificationState::ACCEPTED);
    WallClock::SetManual(DateTime::From(2026, 5, 10, 12).ToUtc());
    const DateTime left = WallClock::LocalNow();
    LeaveApp();
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp, nullptr);
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0].id, 103);
    EXPECT_EQ(Pending()[0].title, "Missions");
    EXPECT_EQ(Pending()[0].fireTime, left.AddSeconds(90)) << "whole seconds";
    EXPECT_TRUE(std::filesystem::exists(Platform::ProfileFolder() / "notifications.json"));
    ReturnToApp(TimeSpan::FromMinutes(5));
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnReturningToApp, nullptr);
    EXPECT_TRUE(Pending().empty());

    Notifications()->SetNotificationState(NotificationState::DECLINED_REQUESTED);
    LocalNotifications::Instance().Send({7, "other", "Someone else's", "", "", left});
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp, nullptr);
    EXPECT_TRUE(Pending().empty()) << "declined: everything cancelled and nothing scheduled";
}

TEST_F(NotificationsJourney, AnIdIsKeptByItsFirstOwnerAndTakenOverByAnother) {
    LaunchAndSettle();
    const Tracked first, second;
    Notifications()->SetNotificationState(NotificationState::ACCEPTED);
    Notifications()->RegisterNotification(103, 5, {&first, [] { return std::optional<Info>({"first", "", {}}); }});
    Notifications()->RegisterNotification(103, 5, {&first, [] { return std::optional<Info>({"again", "", {}}); }});
    EXPECT_TRUE(TookError("Duplicate id:103"));
    Notifications()->RegisterNotification(-1, 1, {&first, [] { return std::optional<Info>(); }});
    Notifications()->RegisterNotification(5, 1, {});
    EXPECT_TRUE(TookError("Invalid Registration id:-1"));
    EXPECT_TRUE(TookError("Invalid Registration id:5"));
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp, nullptr);
    ASSERT_FALSE(Pending().empty());
    EXPECT_EQ(Pending().back().text, "first");
    Notifications()->RegisterNotification(103, 5, {&second, [] { return std::optional<Info>({"second", "", {}}); }});
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp, nullptr);
    EXPECT_EQ(Pending().back().text, "second");
}

TEST_F(NotificationsJourney, TheOptionsToggleFollowsTheOsPermission) {
    LaunchAndSettle();
    Notifications()->SetNotificationState(NotificationState::ACCEPTED);
    Notifications()->SetNotificationsEnabledFromToggle(false);
    EXPECT_EQ(Game::PlayerOptions().Notifications(), NotificationState::DECLINED_REQUESTED);
    Platform::Device().SetNotificationsEnabled(false);
    Notifications()->SetNotificationsEnabledFromToggle(true);
    EXPECT_EQ(Game::PlayerOptions().Notifications(), NotificationState::ACCEPTED);
    WaitFor("panel/buttons/ok");
    EXPECT_EQ(TextOf("titleText"), "Notifications are off") << "told how to let them through";
    Platform::Device().SetNotificationsEnabled(true);
}

}  // namespace
