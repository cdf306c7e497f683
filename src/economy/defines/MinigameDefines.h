#pragma once

/// Minigame ids, which also name their best-score statistics.
namespace MinigameDefines {

inline constexpr const char* DECO_ID_FIRST_MINIGAME = "decoSetMG0";
inline constexpr const char* MINIGAME_STACK = "Stack";
inline constexpr const char* MINIGAME_FOODDROP = "FoodDrop";
inline constexpr const char* MINIGAME_HACKEY = "HackySack";
inline constexpr const char* MINIGAME_KNIFE = "KnifeBall";
inline constexpr const char* MINIGAME_MEMORY = "Memory";

}  // namespace MinigameDefines
