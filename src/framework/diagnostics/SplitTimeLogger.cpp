/*
 * Keeps one stopwatch for each id in a map shared by the whole program and logs the milliseconds
 * since the last split or since the start. If an id is first used at 1000 ms, splits at 1030 and
 * 1100 log 30 and 70, and a total at 1100 logs 100.
 */
#include "framework/diagnostics/SplitTimeLogger.h"

#include <map>

#include "engine/core/DateTime.h"
#include "engine/core/ResetHook.h"
#include "framework/diagnostics/Logging.h"

namespace {

std::map<std::string, SplitTimeLogger> s_timeLoggers;
const ResetHook s_reset([] { s_timeLoggers.clear(); }, ResetScope::SHUTDOWN);

}  // namespace

SplitTimeLogger::SplitTimeLogger(std::string id) : m_id(std::move(id)) {
    Logging::LogAlways("{}: Started SplitTimeLogger at {}", m_id, WallClock::LocalNow().ToString());
}

SplitTimeLogger& SplitTimeLogger::GetLogger(const std::string& id) {
    // The logger is built, and its start line logged, only if the id is new.
    return s_timeLoggers.try_emplace(id, id).first->second;
}

void SplitTimeLogger::LogSplitStep(const std::string& id, const std::string& step) {
    SplitTimeLogger& logger = GetLogger(id);
    const int64_t now = TimeNow();
    Logging::LogAlways("{}: [{} ms] {}", id, now - logger.m_lastSplit, step);
    logger.m_lastSplit = now;
}

void SplitTimeLogger::LogTotalElapsed(const std::string& id, const std::string& step) {
    const SplitTimeLogger& logger = GetLogger(id);
    // A total leaves m_lastSplit alone, so it does not disturb the next split.
    Logging::LogAlways("{} Total Elaspsed:[{} ms] {}", id, TimeNow() - logger.m_startTime, step);
}

int64_t SplitTimeLogger::TimeNow() { return WallClock::LocalNow().ticks / TimeSpan::TICKS_PER_MILLISECOND; }
