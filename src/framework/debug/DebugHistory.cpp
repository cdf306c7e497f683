/*
 * Keeps a fixed number of time-stamped log lines, overwriting the oldest once every slot is
 * filled, and prints them as text.
 */
#include "framework/debug/DebugHistory.h"

#include <fmt/format.h>

#include <stdexcept>

DebugHistory::DebugHistory(int maxHistoryItems) {
    // NextIndex takes a remainder by the slot count, which must therefore not be zero.
    if (maxHistoryItems < 1) throw std::invalid_argument("DebugHistory needs at least one slot");
    m_history.resize(maxHistoryItems);
}

void DebugHistory::AddHistoryLog(std::string log) {
    m_history[m_currentIndex] = DebugHistoryEntry{std::move(log), WallClock::LocalNow()};
    m_currentIndex = NextIndex(m_currentIndex);
}

std::string DebugHistory::GetFormattedHistory(const std::string& title) const {
    std::string text = title + ":\n";
    for (const auto& entry : m_history) {
        if (!entry) continue;
        std::string time = entry->time.ToString("%H:%M:%S");
        // Padded to seven digits: a remainder of 1234 ticks prints as .0001234, and a whole second
        // prints no fraction.
        if (const int64_t fraction = entry->time.ticks % TimeSpan::TICKS_PER_SECOND)
            time += fmt::format(".{:07}", fraction);
        text += fmt::format("\t{}\t\t{}\n", time, entry->log);
    }
    return text;
}
