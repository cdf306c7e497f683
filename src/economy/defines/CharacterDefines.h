#pragma once

/// Fish with a special role.
namespace CharacterDefines {

inline constexpr const char* STARTING_CHARACTER = "koiBlue";
inline constexpr const char* MAGIC_RANDOM_CHARACTER = "magicRandom";

}  // namespace CharacterDefines
