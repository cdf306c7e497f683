#include "engine/window/FramePacer.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

double FramePacer::Wait(int framesPerSecond, int refreshRate) {
    // A display at the target rate sets the pace itself, and a second clock would beat against it. The sleep is then
    // only a guard against a driver that promises to wait and does not.
    const bool displayPaces = std::abs(refreshRate - framesPerSecond) <= 1;
    const std::chrono::duration<double> period((displayPaces ? 0.95 : 1.0) / std::max(framesPerSecond, 1));

    // Time that was lost is not made up with a burst of short frames.
    m_due = std::max(m_due + std::chrono::duration_cast<Clock::duration>(period), Clock::now());
    std::this_thread::sleep_until(m_due);
    return Lap();
}

double FramePacer::Lap() {
    const Clock::time_point now = Clock::now();
    const std::chrono::duration<double> elapsed = now - m_frameStart;
    m_frameStart = now;
    return elapsed.count();
}
