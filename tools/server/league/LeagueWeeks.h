#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// The calendar and the rules of the league weeks: weeks run from Monday 00:00 UTC, a table promotes its top quarter
/// and demotes its bottom quarter, and the computer players' scores grow hour by hour through the week.
namespace LeagueWeeks {

inline constexpr int64_t WEEK_MS = 7 * 24 * 3600'000LL;
inline constexpr int64_t HOUR_MS = 3600'000LL;
inline constexpr int RANK_MAX = 8;
/// The XP event of a finished run, the one that counts towards the week's XP.
inline constexpr const char* GAME_COMPLETE = "gc";

int64_t WeekOf(int64_t nowMs);
int64_t WeekStartMs(int64_t week);

struct Row {
    std::string id;
    int xp = 0;
    nlohmann::json xpEvs = nlohmann::json::array();
};

/// The last placing that is promoted and the last that stays, for a table of `rows` in league `rank`; -1 for none.
int TopPlacing(int rows, int rank);
int MidPlacing(int rows, int rank);
/// Sorts by XP, best first, and gives each row its placing (shared by equal XP; -1 without XP).
std::vector<int> OrderAndPlace(std::vector<Row>& rows);
/// PROMOTE 1, STAY 0, DEMOTE -1, as the client works it out.
int PromotionStatus(int placing, int top, int mid, int rank);
/// XP the next week starts with: 2000 after going down, 1000 after staying, none after going up or in the top league.
int RolloverBonus(int status, int rankPrev);

/// A computer player's XP at `nowMs` of `week`, growing from 0 towards about `target` at the week's end.
int BotXp(int64_t seed, int target, int64_t week, int64_t nowMs);
/// A computer player's run statistics in the wire form below, for the XP it has so far: its runs, its best run and
/// their sum. A computer player swims in one table only, so these are its statistics of all time as well as the week's.
nlohmann::json BotEventStats(int xp);

/// Adds one event to a statistics list of the wire form [{"id": ..., "s": [count, best, sum]}].
void AddEventStat(nlohmann::json& stats, const std::string& eventId, int score);

}  // namespace LeagueWeeks
