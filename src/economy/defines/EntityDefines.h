#pragma once

/// The entity classes that code spawns by name.
namespace EntityDefines {

inline constexpr const char* FISH = "fish";
inline constexpr const char* PICKUP = "pickup";
inline constexpr const char* HAZARD = "basicHazard";
inline constexpr const char* HAZARD_ORBITAL = "orbitalHazard";
inline constexpr const char* HAZARD_BINARY = "binaryHazard";
inline constexpr const char* PRIZE = "prize";
inline constexpr const char* PRIZE_BUMPER = "prizeBumper";

}  // namespace EntityDefines
