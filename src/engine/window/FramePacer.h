#pragma once

#include <chrono>

/// Holds the frame rate at a target by sleeping. Much of the game damps per frame, so it must not run faster on a
/// faster display.
class FramePacer {
public:
    /// Sleeps until the next frame is due, and gives the seconds since the last call. The refresh rate is that of a
    /// display which presenting waits for, or 0.
    double Wait(int framesPerSecond, int refreshRate);
    /// Gives the seconds since the last call at once, for a frame that need not keep the pace.
    double Lap();

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point m_frameStart = Clock::now();
    Clock::time_point m_due = m_frameStart;
};
