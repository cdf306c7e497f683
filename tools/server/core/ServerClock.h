#pragma once

#include <atomic>
#include <cstdint>

/// The server's idea of now, in milliseconds since 1970-01-01 UTC. It follows the system clock until a test pins it.
/// Any thread may read or set it.
class ServerClock {
public:
    int64_t NowMs() const;

    /// Pins the clock to `ms`; it stands still there until set again.
    void Set(int64_t ms) { m_pinnedMs = ms; }
    /// Moves a pinned clock on; pins a free one first.
    void Advance(int64_t ms) { Set(NowMs() + ms); }
    void FollowSystemClock() { m_pinnedMs = UNPINNED; }

private:
    static constexpr int64_t UNPINNED = INT64_MIN;

    std::atomic<int64_t> m_pinnedMs = UNPINNED;
};
