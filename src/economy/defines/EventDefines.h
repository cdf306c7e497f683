#pragma once

/// Prize ids that a live event replaces by a random item of that kind.
namespace EventDefines {

inline constexpr const char* RANDOM_COMMON_PELLUNA = "randomCommonPelluna";
inline constexpr const char* RANDOM_COMMON_DECO = "randomCommonDeco";
inline constexpr const char* RANDOM_RARE_PELLUNA = "randomRarePelluna";
inline constexpr const char* RANDOM_RARE_DECO = "randomRareDeco";
inline constexpr const char* RANDOM_MINIGAME_DECO = "randomMinigameDeco";

}  // namespace EventDefines
