#pragma once

/// Play minutes between two zone discoveries: more owned zones, a longer wait, up to the most.
namespace LevelDefines {

inline constexpr int NEW_ZONE_INTERVAL_MIN = 0;
inline constexpr int NEW_ZONE_INTERVAL_MAX = 40;
inline constexpr float NEW_ZONE_INTERVAL_MULT = 1.5f;

}  // namespace LevelDefines
