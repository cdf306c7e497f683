#pragma once

/// Catalogue ids of the powerups.
namespace PowerupDefines {

inline constexpr const char* POWERUP_SHIELD = "powerupShield";
inline constexpr const char* POWERUP_MULTIPLIER = "powerupMultiplier";
inline constexpr const char* POWERUP_FRENZY = "powerupFrenzy";
inline constexpr const char* POWERUP_MAGNET = "powerupMagnet";

}  // namespace PowerupDefines
