#pragma once

#include <array>
#include <memory>

#include "leagues/rules/TitleConfigPelluna.h"

/// Pelluna's league constants: the gems a placing wins, the champion's prize and the trophies of the ranks.
namespace WeeklyLeagueGameDefines {

inline constexpr int MAX_AWARDED_RANK = 8;
inline constexpr int CHAMPION_PRIZES = 3;  ///< Top placings of the top league that win the champion's fish.
inline constexpr int TOP_PRIZE_LOW_RANK = 25;
inline constexpr int TOP_PRIZE_HIGH_RANK = 50;
inline constexpr float PRIZE_MIN_FACTOR = 0.1f;
inline constexpr int PRIZE_INTERVAL = 5;
inline constexpr float PRIZE_EXPO = 0.75f;
inline constexpr int BEST_WEEKLY_PRIZE = 10;  ///< For the week's best single run.
inline constexpr const char* CHAMPION_PRIZE = "leagueFish";
inline constexpr const char* HASH = "<sup>#</sup>";
/// The decoration set of each rank's trophy in the aquarium's league section, lowest first.
inline constexpr std::array<const char*, 9> LEAGUE_RANK_DECOS = {"decoSetLeague0", "decoSetLeague1", "decoSetLeague2",
                                                                 "decoSetLeague3", "decoSetLeague4", "decoSetLeague5",
                                                                 "decoSetLeague6", "decoSetLeague7", "decoSetLeague8"};

/// Gems, from 25 (rank 0) or 50 (rank 8) for first place down to a tenth of that for the last, in fives.
int GetPlacingPrize(int leagueRank, int placing, int totalRows);
/// What the league shows of the running game's aquarium; none, with an error, while no game runs.
std::shared_ptr<TitleConfigPelluna::UserProfileCustomData> GetCurrentSetupAsProfileData();

}  // namespace WeeklyLeagueGameDefines
