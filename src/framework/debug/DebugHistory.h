#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

struct DebugHistoryEntry {
    std::string log;
    DateTime time;  ///< Local.
};

/// A ring of the latest log lines. It is read in slot order, which is not the order of time once it has wrapped.
class DebugHistory {
public:
    /// Throws for fewer than one slot.
    explicit DebugHistory(int maxHistoryItems);

    int NextIndex(int index) const { return (index + 1) % static_cast<int>(m_history.size()); }
    void AddHistoryLog(std::string log);
    std::vector<std::optional<DebugHistoryEntry>> GetHistory() const { return m_history; }
    std::string GetFormattedHistory(const std::string& title) const;

private:
    int m_currentIndex = 0;
    std::vector<std::optional<DebugHistoryEntry>> m_history;
};
