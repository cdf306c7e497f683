/*
 * Keeps the latest support messages and their times in two parallel ring buffers, which grow to
 * MAX_ENTRIES and then overwrite the oldest entry.
 */
#include "live/central/SupportLogging.h"

#include "engine/core/Time.h"
#include "framework/diagnostics/Logging.h"

namespace {

template <class T>
std::vector<T> FromCursor(const std::vector<T>& ring, int cursor) {
    // With "d", "b", "c" and the cursor at 1, the result is "b", "c", "d". While the ring is still
    // filling, the cursor equals its size, so this first copy is empty and the second takes
    // everything.
    std::vector<T> ordered(ring.begin() + cursor, ring.end());
    ordered.insert(ordered.end(), ring.begin(), ring.begin() + cursor);
    return ordered;
}

}  // namespace

void SupportLogging::Log(const std::string& text) {
    Logging::LogIfDebug("SupportLog: " + text);
    const int time = int(Time::Now() * 1000);
    // True only after the cursor has wrapped, when it stands on the oldest entry. Both lists
    // change together, so an index means the same message in each.
    if (m_cursor < int(m_logs.size())) {
        m_logs[size_t(m_cursor)] = text;
        m_times[size_t(m_cursor)] = time;
        ++m_cursor;
    } else {
        m_logs.push_back(text);
        m_times.push_back(time);
        m_cursor = int(m_logs.size());
    }
    if (m_cursor >= MAX_ENTRIES) m_cursor = 0;
}

std::vector<std::string> SupportLogging::GetLogs() const { return FromCursor(m_logs, m_cursor); }

std::vector<int> SupportLogging::GetLogTimes() const { return FromCursor(m_times, m_cursor); }
