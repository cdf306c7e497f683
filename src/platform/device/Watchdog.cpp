/*
 * Checks once per limit whether a feed came since the last check, and clears the mark.
 */
#include "platform/device/Watchdog.h"

#include <utility>

Watchdog::Watchdog(std::chrono::milliseconds limit, std::function<void()> onStall)
    : m_thread([this, limit, onStall = std::move(onStall)] { Watch(limit, onStall); }) {}

Watchdog::~Watchdog() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stopRequested.notify_one();
    m_thread.join();
}

void Watchdog::Feed() {
    const std::lock_guard lock(m_mutex);
    m_fed = true;
}

void Watchdog::Watch(std::chrono::milliseconds limit, const std::function<void()>& onStall) {
    std::unique_lock lock(m_mutex);
    bool wasStalled = false;
    // With a limit of 5 s and a last feed at 1 s, the check at 5 s passes and the one at 10 s
    // reports.
    while (!m_stopRequested.wait_for(lock, limit, [this] { return m_stopping; })) {
        const bool stalled = !std::exchange(m_fed, false);
        if (stalled && !wasStalled) {
            // Unlocked, so that Feed never waits for the callback.
            lock.unlock();
            onStall();
            lock.lock();
        }
        wasStalled = stalled;
    }
}
