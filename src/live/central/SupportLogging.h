#pragma once

#include <string>
#include <vector>

/// The last few steps that the central client took, for support data. It lasts for the run.
class SupportLogging {
public:
    static constexpr int MAX_ENTRIES = 50;

    void Log(const std::string& text);
    /// Oldest first.
    std::vector<std::string> GetLogs() const;
    /// Game time of each entry, in milliseconds, oldest first.
    std::vector<int> GetLogTimes() const;

private:
    int m_cursor = 0;
    std::vector<std::string> m_logs;
    std::vector<int> m_times;
};
