#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

/// The server's idea of now, in milliseconds since 1970-01-01 UTC. It follows the system clock until a test pins it
/// or gives it another clock to follow. Any thread may read or set it.
class ServerClock {
public:
    int64_t NowMs() const;

    /// Pins the clock to `ms`; it stands still there until set again.
    void Set(int64_t ms);
    /// Moves a pinned clock on; pins a free one first.
    void Advance(int64_t ms) { Set(NowMs() + ms); }
    void FollowSystemClock();
    /// Reads the time from `source` whenever asked, on whichever thread asks, until pinned or set free again.
    void Follow(std::function<int64_t()> source);

private:
    static constexpr int64_t UNPINNED = INT64_MIN;

    std::atomic<int64_t> m_pinnedMs = UNPINNED;
    mutable std::mutex m_sourceLock;
    std::function<int64_t()> m_source;
};
