/*
 * A hand-moved wall clock drives a TimeManager, and the tests compare the exact order of the calls
 * it makes. Each step moves the clock and then updates once, so a long step shows what a single
 * late update does. Callbacks append their letters to one shared string, which therefore also
 * shows the order between schedulers and triggers. Ticks, distributed calls and dated triggers
 * follow different rules, and all of them must bear a clock that is set back.
 */
#include "framework/player/TimeManager.h"
#include "support/EngineTest.h"

namespace {

class GameClock : public EngineTest {
protected:
    GameClock() {
        // The clock is set by hand before Init, so that the manager takes its first time from
        // START and not from the real clock.
        WallClock::SetManual(START);
        m_clock.Init();
    }

    void Step(double seconds) {
        WallClock::Advance(TimeSpan::FromSeconds(seconds));
        m_clock.UpdateTime();
    }
    Action<> Note(std::string text) {
        return {&m_scope, [this, text] { m_calls += text; }};
    }

    const DateTime START = DateTime::From(2026, 3, 4, 12);
    TimeManager m_clock;
    std::string m_calls;
};

TEST_F(GameClock, ASchedulerCallsItsActionsInTurnOneEachNthOfASecond) {
    const Ref<TimeManager::UpdateScheduler> scheduler = m_clock.CreateUpdateScheduler(true);
    const Action<> a = Note("a"), b = Note("b"), c = Note("c");
    for (const Action<>& action : {a, b, c}) scheduler->RegisterOnSecondDistributed(action);

    // The span is the float 1/3, so a third of a second in doubles is just short of it.
    Step(1.0 / 3);
    EXPECT_EQ(m_calls, "");
    for (int i = 0; i < 4; ++i) Step(0.34);
    EXPECT_EQ(m_calls, "abca");
    Step(0.2);
    EXPECT_EQ(m_calls, "abca") << "At most one call a span, and lateness is not made up.";

    // With a, b and c, after c was called and c is removed, the next call goes to b.
    Step(0.34);
    Step(0.34);
    scheduler->UnregisterOnSecondDistributed(c);
    // With two actions left the span is 0.5, which a float holds exactly, so a step of just that
    // length is enough, unlike the third above.
    Step(0.5);
    EXPECT_EQ(m_calls, "abcabcb");

    scheduler->SetActive(false);
    Step(5);
    EXPECT_EQ(m_calls, "abcabcb");
    scheduler->SetActive(true, WallClock::LocalNow());
    EXPECT_EQ(m_calls, "abcabcbab") << "Switched on again, it calls all at once.";
    // The span counts from the moment of switching on: 0.4 is short of the half second, and the
    // 0.1 after it completes it.
    Step(0.4);
    EXPECT_EQ(m_calls, "abcabcbab");
    Step(0.1);
    EXPECT_EQ(m_calls, "abcabcbaba") << "and resumes after the entry it called last.";

    m_calls.clear();
    scheduler->RegisterOnSecondDistributed(b);
    for (int i = 0; i < 3; ++i) Step(0.34);
    EXPECT_EQ(m_calls, "bba") << "An action registered twice is called twice a cycle.";
    // Only one of the two entries of b is removed, so a and b take turns again, half a second
    // apart.
    scheduler->UnregisterOnSecondDistributed(b);
    for (int i = 0; i < 2; ++i) Step(0.5);
    EXPECT_EQ(m_calls, "bbaba");
}

TEST_F(GameClock, TheClockTicksOnAChangedSecondAndFiresPassedTriggersInDateOrder) {
    int ticks = 0;
    m_clock.RegisterOnSecondSynced({&m_scope, [&] { ++ticks; }});
    const Ref<TimeManager::UpdateScheduler> scheduler = m_clock.CreateUpdateScheduler(true);
    scheduler->RegisterOnSecondDistributed(Note("s"));
    const DateTime now = WallClock::LocalNow();
    m_clock.RegisterTriggerAtDate(now + TimeSpan::FromMinutes(10), Note("10"));
    m_clock.RegisterTriggerAtDate(now + TimeSpan::FromHours(1), Note("60"));
    m_clock.RegisterTriggerAtDate(now + TimeSpan::FromMinutes(5), Note("5"));
    m_clock.RegisterTriggerAtDate(now + TimeSpan::FromHours(2), Note("120"));

    Step(60);
    EXPECT_EQ(ticks, 0) << "The same seconds field a minute later gives no tick.";
    m_calls.clear();
    // This reaches exactly one hour after the start. The scheduler runs before the triggers, and
    // those fire by date, not by registration: s, then 5, then 10.
    Step(3600 - 60);
    EXPECT_EQ(m_calls, "s510") << "A trigger dated at the update's very time waits for the next.";
    EXPECT_EQ(ticks, 0);
    Step(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(m_calls, "s510s60");
    EXPECT_EQ(m_clock.SecondsSinceEpoch(), (WallClock::LocalNow() - TimeManager::EPOCH).TotalSeconds());

    // Back two hours: the scheduler counts its span from the new time, and the triggers wait for their dates again.
    m_calls.clear();
    Step(-7200);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(m_calls, "");
    // The clock now stands at 11:00:01. Adding 0.99 stays within that second and short of the span
    // of 1 second. Adding 0.02 more passes both, which gives one tick and one s.
    Step(0.99);
    EXPECT_EQ(m_calls, "");
    Step(0.02);
    EXPECT_EQ(m_calls, "s");
    EXPECT_EQ(ticks, 2);
}

}  // namespace

namespace {

TEST_F(GameClock, AServerTimeIsNotedWithoutMovingTheClock) {
    EXPECT_FALSE(TimeManager().HasSyncedTime());
    EXPECT_TRUE(m_clock.HasSyncedTime());
    const DateTime before = m_clock.Now();
    // Only the difference from UTC is kept, here three minutes, and Now goes on without it.
    m_clock.SyncServerTime(WallClock::UtcNow() + TimeSpan::FromMinutes(3));
    EXPECT_EQ(m_clock.Now(), before);
    EXPECT_EQ(m_clock.NetworkTimeOffset(), TimeSpan::FromMinutes(3));
    m_clock.SyncServerTime(DateTime::From(1970, 1, 1));
    EXPECT_EQ(m_clock.NetworkTimeOffset(), TimeSpan::FromMinutes(3)) << "An absurd server time is ignored.";
}

}  // namespace
