/*
 * Names the hints by id, so that the code that shows a hint and the code that refers to it can
 * agree on one string.
 */
#pragma once

/// Ids of hints that are not onboarding points.
namespace HintDefines {

inline constexpr const char* DECO_LARGE = "decoLarge";
inline constexpr const char* FISH_SELECT = "fishSelect";
inline constexpr const char* FISH_BACK = "fishBack";
inline constexpr const char* DECO_BACK = "decoBack";
inline constexpr const char* PRIZE_PLAY = "prizePlay";
inline constexpr const char* DECO_CLEAR_BLOCKER = "decoClearBlocker";
inline constexpr const char* ALBUM = "album";
inline constexpr const char* PROFILE_BACK = "profileBack";
inline constexpr const char* DECO_DRAG = "decoDrag";
// The two league rows differ only in the final digit: 0 for the player, 1 for the rival.
inline constexpr const char* LEAGUE_ROW_PLAYER = "leagueProfile0";
inline constexpr const char* LEAGUE_ROW_RIVAL = "leagueProfile1";

}  // namespace HintDefines
