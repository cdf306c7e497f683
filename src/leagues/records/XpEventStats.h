#pragma once

#include <string>
#include <vector>

class Fields;

/// Running statistics of a player's XP events, one entry per event id: how many, the best raw score and their sum.
namespace XpEventStats {

enum EventStatIds { XP_COUNT = 0, XP_BEST = 1, XP_SUM = 2, TOTAL = 3 };

struct EventStat {
    void Describe(Fields& fields);

    std::string id;
    std::vector<int> s;  ///< Indexed by `EventStatIds`.
};

/// 0 when no entry of that id is long enough to hold the statistic.
int GetEventStat(const std::vector<EventStat>& evStats, const std::string& eventId, int stat);
/// The entry's values, padded to at least three; the entry is appended when missing.
std::vector<int>& GetEventStats(std::vector<EventStat>& evStats, const std::string& eventId);
/// Counts one event of raw score `xpRaw`. The modified XP is not part of the statistics.
void AddExperienceEvent(std::vector<EventStat>& evStats, const std::string& eventId, int xpRaw, int xpMod);

}  // namespace XpEventStats
