/*
 * Picks the time from three places in order: the pinned value, the followed source, the system
 * clock. Set drops the source, and Follow drops the pin.
 */
#include "server/core/ServerClock.h"

#include <chrono>

int64_t ServerClock::NowMs() const {
    const int64_t pinned = m_pinnedMs;
    if (pinned != UNPINNED) return pinned;
    {
        const std::lock_guard lock(m_sourceLock);
        // Runs under m_sourceLock, so a source must not call Set or Follow on this clock.
        if (m_source) return m_source();
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void ServerClock::Set(int64_t ms) {
    {
        const std::lock_guard lock(m_sourceLock);
        m_source = nullptr;
    }
    m_pinnedMs = ms;
}

void ServerClock::FollowSystemClock() { Follow(nullptr); }

void ServerClock::Follow(std::function<int64_t()> source) {
    const std::lock_guard lock(m_sourceLock);
    m_source = std::move(source);
    m_pinnedMs = UNPINNED;
}
