#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class ServerStore;

/// Dates the content folder's entries against the server's clock. Entries give a day of a schedule that repeats every
/// `CYCLE_DAYS`, counted from the server's epoch: midnight UTC of the day it first answered a request. So a newcomer
/// sees news, events and calendar entries around now, and an installation that runs for months still has some ahead.
class ContentTimeline {
public:
    static constexpr int CYCLE_DAYS = 91;
    static constexpr int64_t DAY_MS = 24 * 3600'000LL;
    static constexpr int64_t HOUR_MS = 3600'000LL;

    ContentTimeline(ServerStore& store, int64_t nowMs);

    int64_t Now() const { return m_now; }
    int64_t Epoch() const { return m_epoch; }
    /// 0 for the first run through the schedule, 1 for the second...
    int64_t CycleOf(int64_t ms) const;
    /// The time of an entry's `day` (0 .. CYCLE_DAYS - 1) and `hour` (UTC) in the given cycle.
    int64_t At(int64_t cycle, const nlohmann::json& entry) const;

    /// A file of the content folder, parsed; null when it is missing or does not read.
    static nlohmann::json ReadJson(const std::filesystem::path& file);

private:
    int64_t m_now;
    int64_t m_epoch;
};
