/*
 * Works out league weeks by pure calculation: nothing is stored here, and the time is always
 * passed in. Rows are first sorted and given placings, the table size and league give the two
 * cut-off placings, and comparing these yields a status, which in turn sets the next week's
 * starting XP. Computer players' scores are recomputed from their seed on demand.
 */
#include "server/league/LeagueWeeks.h"

#include <algorithm>

namespace LeagueWeeks {
namespace {

/// Monday 1970-01-05 00:00 UTC.
constexpr int64_t FIRST_MONDAY_MS = 4 * 24 * 3600'000LL;

uint64_t Mix(uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

}  // namespace

int64_t WeekOf(int64_t nowMs) {
    const int64_t since = nowMs - FIRST_MONDAY_MS;
    // Rounds down for times before the first Monday too: one millisecond earlier is week -1, where
    // plain division would give 0.
    return since >= 0 ? since / WEEK_MS : (since - WEEK_MS + 1) / WEEK_MS;
}

int64_t WeekStartMs(int64_t week) { return FIRST_MONDAY_MS + week * WEEK_MS; }

// With 30 rows, placings 0 to 6 go up and 23 to 29 go down.
int TopPlacing(int rows, int rank) { return rank >= RANK_MAX || rows < 4 ? -1 : rows / 4 - 1; }
int MidPlacing(int rows, int rank) { return rank <= 0 || rows < 4 ? -1 : rows - rows / 4 - 1; }

std::vector<int> OrderAndPlace(std::vector<Row>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.xp > b.xp; });
    std::vector<int> placings(rows.size(), -1);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].xp <= 0) continue;
        // Equal XP shares the earlier placing and the next one skips: 50, 50, 30, 0 gives 0, 0, 2,
        // -1.
        placings[i] = i > 0 && rows[i - 1].xp == rows[i].xp ? placings[i - 1] : static_cast<int>(i);
    }
    return placings;
}

int PromotionStatus(int placing, int top, int mid, int rank) {
    const int down = rank == 0 ? 0 : -1;
    // A player without XP goes down even from a table too small for cut-offs.
    if (placing == -1) return down;
    if (top != -1 && placing <= top) return rank == RANK_MAX ? 0 : 1;
    if (mid == -1 || placing <= mid) return 0;
    return down;
}

int RolloverBonus(int status, int rankPrev) {
    if (rankPrev >= RANK_MAX) return 0;
    return status < 0 ? 2000 : status == 0 ? 1000 : 0;
}

int BotXp(int64_t seed, int target, int64_t week, int64_t nowMs) {
    constexpr int64_t WEEK_HOURS = WEEK_MS / HOUR_MS;
    const int64_t hours = std::clamp<int64_t>((nowMs - WeekStartMs(week)) / HOUR_MS, 0, WEEK_HOURS);
    const double perHour = static_cast<double>(target) / static_cast<double>(WEEK_HOURS);
    double xp = 0;
    for (int64_t hour = 0; hour < hours; ++hour) {
        // A week has 168 hours, so a step of 200 keeps the hours of different weeks apart.
        const uint64_t roll = Mix(static_cast<uint64_t>(seed) * 1000003ULL + static_cast<uint64_t>(week * 200 + hour));
        // Some hours a computer player sleeps; the others it swims a little more or less than its usual.
        if (roll % 5 == 0) continue;
        // Four hours in five count, at about 1.25 times the usual on average, so the week's sum
        // comes near the target.
        xp += perHour * (0.5 + static_cast<double>(roll % 1000) / 1000.0) * 1.25;
    }
    return static_cast<int>(xp / 10) * 10;
}

nlohmann::json BotEventStats(int xp) {
    nlohmann::json stats = nlohmann::json::array();
    // For 1800 XP: 3 runs, best 600, sum 1800.
    if (xp > 0) stats.push_back({{"id", GAME_COMPLETE}, {"s", {1 + xp / 900, std::min(xp, 400 + xp / 9), xp}}});
    return stats;
}

void AddEventStat(nlohmann::json& stats, const std::string& eventId, int score) {
    if (!stats.is_array()) stats = nlohmann::json::array();
    for (auto& entry : stats) {
        if (entry.value("id", "") != eventId) continue;
        auto& s = entry["s"];
        while (s.size() < 3) s.push_back(0);
        s[0] = s[0].get<int>() + 1;
        s[1] = std::max(s[1].get<int>(), score);
        s[2] = s[2].get<int>() + score;
        return;
    }
    stats.push_back({{"id", eventId}, {"s", {1, score, score}}});
}

}  // namespace LeagueWeeks
