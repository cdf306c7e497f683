#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/// Notices, from a thread of its own, when the main thread stops responding. Each stall is reported once.
class Watchdog {
public:
    /// `onStall` runs on the watchdog's thread when a whole `limit` has passed without a Feed.
    Watchdog(std::chrono::milliseconds limit, std::function<void()> onStall);
    ~Watchdog();

    void Feed();

private:
    void Watch(std::chrono::milliseconds limit, const std::function<void()>& onStall);

    std::mutex m_mutex;
    std::condition_variable m_stopRequested;
    bool m_stopping = false;
    bool m_fed = true;
    std::thread m_thread;
};
