#pragma once

/// How the camera follows.
namespace CameraDefines {

inline constexpr float PRIZE_DRAMA_OFFSET = 5;
inline constexpr float PRIZE_DRAMA_OFFSET_RARE = 11;
inline constexpr float PRIZE_FOLLOW_OFFSET = 5;
inline constexpr float DAMPING_DEFAULT = 0.92f;

}  // namespace CameraDefines
