#pragma once

#include <cstdint>
#include <string>

/// A named stopwatch that writes split and total times to the log. It starts when its name is first used.
class SplitTimeLogger {
public:
    static constexpr const char* ENABLE_SPLIT_TIME_LOGGING = "ORVEX_ENABLE_SPLIT_TIME_LOGGING";

    explicit SplitTimeLogger(std::string id);

    static SplitTimeLogger& GetLogger(const std::string& id);
    static void LogSplitStep(const std::string& id, const std::string& step);
    static void LogTotalElapsed(const std::string& id, const std::string& step);

private:
    /// Milliseconds.
    static int64_t TimeNow();

    std::string m_id;
    int64_t m_startTime = TimeNow();
    int64_t m_lastSplit = m_startTime;
};
