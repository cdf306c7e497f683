#include "server/core/ServerClock.h"

#include <chrono>

int64_t ServerClock::NowMs() const {
    const int64_t pinned = m_pinnedMs;
    if (pinned != UNPINNED) return pinned;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}
