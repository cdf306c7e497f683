#pragma once

/// When daily challenges open, and their theme.
namespace DailyChallengeDefines {

inline constexpr int MIN_CHARACTERS_TO_UNLOCK = 5;
inline constexpr const char* CHALLENGE_THEME = "themeChallenge";

}  // namespace DailyChallengeDefines
