#pragma once

#include "engine/tween/Easing.h"
#include "foundation/extensions/ExtensionsFloat.h"

/// Easing outside of tweens.
namespace AnimationUtils {

enum class SteppedProgressOptionFlags { NONE = 0, CENTERED = 1, FLIP_FLOP = 2 };

constexpr SteppedProgressOptionFlags operator|(SteppedProgressOptionFlags a, SteppedProgressOptionFlags b) {
    return static_cast<SteppedProgressOptionFlags>(static_cast<int>(a) | static_cast<int>(b));
}

/// For the curves that take no overshoot: linear to bounce. Any other is logged and gives linear.
TweenFunc ToTweenFunc(EaseType ease);
/// Linear to elastic; any other type is taken as linear.
float DoTweenFunc(EaseType ease, float start, float end, float prog, float overshoot = 1.0f);
/// Turns a steady progress into steps, each eased into over the first `stepTransition` of its time. FLIP_FLOP goes up
/// and back down within one period, and CENTERED swings about 0.
float GetSteppedProgress(float progress, int steps, float stepTransition, EaseType ease,
                         SteppedProgressOptionFlags options, float overshoot = 1.0f);

}  // namespace AnimationUtils
