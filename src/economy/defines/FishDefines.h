#pragma once

/// Fish sizes outside a run, and the league champion's fish.
namespace FishDefines {

inline constexpr float FISH_SCALE_PRIZE = 0.8f;
inline constexpr float FISH_SCALE_HOME = 0.6f;
inline constexpr float FISH_SCALE_FISH_SELECT = 0.8f;
inline constexpr const char* LEAGUE_FISH = "leagueFish";

}  // namespace FishDefines
