#pragma once

/// Given as the first argument, the benchmark plays the game's launch instead, with the profile that follows.
inline constexpr const char* LAUNCH_ARGUMENT = "--launch";

int LaunchAndShowOneFrame(const char* profile);
