/*
 * Names the character, hints, prompt texts and sounds that belong to the prize machine's dragon.
 */
#pragma once

/// The prize machine's special character.
namespace PachinkoSpecialDefines {

inline constexpr const char* CHARACTER_DRAGON = "dragon";
inline constexpr const char* HINT_DRAGON_IN_PACHINKO = "pachinkoDragon";
inline constexpr const char* HINT_PACHINKO_SPECIAL = "pachinkoSpecial";
// This and the message below are keys of texts, not words to show as they stand.
inline constexpr const char* SPECIAL_PACHINKO_PROMPT_TITLE = "GAME/DRAGON_PROMPT_TITLE";
inline constexpr const char* SPECIAL_PACHINKO_PROMPT_MSG = "GAME/DRAGON_PROMPT_BODY";
inline constexpr const char* SOUND_RARE_WIN = "dragonWin";
inline constexpr const char* SOUND_RARE_SMALL_BUMPER = "dragonGong";

}  // namespace PachinkoSpecialDefines
