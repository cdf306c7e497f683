#pragma once

class TallyProps;

/// The pace of a counting text, which both of its copies share: a few slow ticks that speed up, a fast middle that
/// skips values, and single steps that slow down and land exactly on the target. Times are seconds.
struct TallyPace {
    float tickTimeMin = 1.0f / 30;
    float tickTimeMax = 0.3f;
    int ticksEaseFromSource = 0;
    int ticksEaseToTarget = 8;
    int maxTicksUp = 30;
    int maxTicksDown = 12;

    /// One count from `start` to `target`.
    struct Count {
        int start = 0, target = 0;
        int direction = 1;
        int ticksTotal = 0;
        int downRamp = 0;  ///< The tick at which the fast middle begins.
        int upRamp = 0;    ///< The tick at which the slow end begins.
    };
    struct Tick {
        int value = 0;
        float nextWait = 0;
    };

    static TallyPace Of(const TallyProps& props);

    Count Plan(int start, int target) const;
    /// What tick `index` (from 0) of `count` shows, and how long until the next.
    Tick At(const Count& count, int index) const;
};
