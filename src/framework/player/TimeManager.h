#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "framework/player/ITimeManager.h"

class SlowMoControl;

/// The game clock: the current time, a tick for each wall-clock second, once-a-second work spread over the second, and
/// callbacks at dates. The host updates it first in every frame. Reach it through `GameOrvex::TimeManager()`.
class TimeManager : public ITimeManager, public Tracked {
public:
    static constexpr float POP_TIME = 0.6f;
    static constexpr float MILLIS_TO_SECONDS = 0.001f;
    /// 2014-06-01, in no time zone.
    static constexpr DateTime EPOCH{635'371'776'000'000'000};

    /// Calls its N actions in turn, one every 1/N second and at most one a frame.
    class UpdateScheduler : public Tracked {
    public:
        void RegisterOnSecondDistributed(Action<> action);
        void UnregisterOnSecondDistributed(const Action<>& action);
        float DistributedUpdateSpan() const;
        /// Switching it back on calls every action at once.
        void SetActive(bool isActive, DateTime now = WallClock::LocalNow());
        void Update(DateTime now);
        void UpdateAll(DateTime now);

    private:
        friend class TimeManager;

        bool m_isActive = true;
        std::vector<Action<>> m_onSecondDistributed;
        DateTime m_lastDistributedTick = WallClock::LocalNow();
        int m_lastDistributedUpdateIndex = -1;
    };

    TimeManager();
    ~TimeManager() override;

    DateTime Now() const override { return WallClock::LocalNow(); }
    DateTime NowSystem() const override { return WallClock::LocalNow(); }
    TimeSpan GetTimeSince(DateTime time) const { return NowSystem() - time; }
    /// These count from EPOCH.
    int GameStartTime() const { return m_gameStartTimeSecs; }
    int SecondsSinceEpoch() const { return m_secondsSinceEpoch; }
    int64_t MillisSinceEpoch() const { return m_millisSinceEpoch; }
    static float MillisAsSeconds(int64_t millis) { return static_cast<float>(millis) * MILLIS_TO_SECONDS; }

    /// True once the clock is initialised.
    bool HasSyncedTime() const { return m_isInitialised; }
    /// Notes how far a server's UTC time is from the device's, unless that is absurd. It never moves Now.
    void SyncServerTime(DateTime serverTime);
    TimeSpan NetworkTimeOffset() const { return m_networkTimeOffset; }

    void RegisterOnSecondSynced(Action<> action) { OnSecondSynced += std::move(action); }
    void UnregisterOnSecondSynced(const Action<>& action) { OnSecondSynced -= action; }
    void RegisterOnSecondDistributed(Action<> action);
    void UnregisterOnSecondDistributed(const Action<>& action);
    /// From the second tick and from every scheduler.
    void UnregisterAll(const Action<>& action);
    /// The clock owns the scheduler, and keeps it for good.
    Ref<UpdateScheduler> CreateUpdateScheduler(bool startActive);

    /// Called once, in the first update later than `dateTime`.
    void RegisterTriggerAtDate(DateTime dateTime, Action<> callback);
    void UnregisterTriggerAtDate(const Action<>& callback);

    static SequenceWait GetWait(float seconds) { return Seconds(seconds); }
    static SequenceWait GetWaitRealtime(float seconds) { return RealSeconds(seconds); }
    static SequenceWait GetWaitPop() { return GetWait(POP_TIME); }

    SlowMoControl& Slomo() { return *m_slomo; }

    // For the host.
    void Init();
    void UpdateTime();
    /// Time spent away needs no handling: it arrives as one step in the next update.
    void OnReturnToApp() {}

    /// Raised in each update whose wall-clock second differs from the last one's.
    Event<> OnSecondSynced;

private:
    struct DateTimeTrigger {
        Action<> m_callback;
        DateTime m_dateTime;
    };

    void FireTriggersBefore(DateTime now);

    std::vector<std::unique_ptr<UpdateScheduler>> m_updateSchedulers;
    Ref<UpdateScheduler> m_defaultUpdateScheduler;
    DateTime m_lastTime;
    std::vector<DateTimeTrigger> m_dateTimeTriggers;  ///< Earliest first.
    std::unique_ptr<SlowMoControl> m_slomo;
    int m_gameStartTimeSecs = 0;
    int m_secondsSinceEpoch = 0;
    int64_t m_millisSinceEpoch = 0;
    TimeSpan m_networkTimeOffset;
    bool m_isInitialised = false;
};
