#pragma once

/// The width of a run, and how often it reveals a zone.
namespace LevelDefines {

inline constexpr float LEVEL_WIDTH = 4.425f;
inline constexpr int NEW_ZONE_INTERVAL_MIN = 0;
inline constexpr int NEW_ZONE_INTERVAL_MAX = 40;
inline constexpr float NEW_ZONE_INTERVAL_MULT = 1.5f;

}  // namespace LevelDefines
