#pragma once

#include <cstdint>

/// The frame clocks, in seconds. They are latched at the start of a frame, so a new time scale shows in the next one.
namespace Time {

inline constexpr float DEFAULT_FIXED_STEP = 1.0f / 60;
/// A frame that took longer counts as this long in scaled time, so that a hiccup does not become a leap.
inline constexpr float MAX_DELTA = 0.1f;

/// The length of this frame in scaled time; inside a fixed step, the length of that step.
float Delta();
float UnscaledDelta();
/// Scaled time since launch.
float Now();
float UnscaledNow();
double PreciseNow();
double PreciseUnscaledNow();
int FrameCount();

float Scale();
void SetScale(float scale);
/// The length of a physics step in scaled time. With 0 there are no steps.
float FixedDelta();
void SetFixedDelta(float step);
/// How far scaled time has run past the latest fixed step, as a part of one step.
float FixedStepProgress();

// For the frame loop.
void BeginFrame(double realSeconds);
/// Starts the next fixed step that this frame owes, or gives false when there is none.
bool NextFixedStep();
void Reset();

}  // namespace Time
