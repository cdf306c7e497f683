/*
 * Evaluates eases directly, without a tween. `DoTweenFunc` is the base: the functions that
 * `ToTweenFunc` hands out call it with a fixed ease, and `GetSteppedProgress` eases from step to
 * step with it. Nothing here keeps state between calls.
 */
#include "foundation/animation/AnimationUtils.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "foundation/extensions/ExtensionsEnum.h"

namespace AnimationUtils {

namespace {

template <int... Types>
constexpr std::array<TweenFunc, sizeof...(Types)> FunctionsOf(std::integer_sequence<int, Types...>) {
    // One captureless lambda per ease; the `+` turns each into a plain function pointer, so the
    // ease is part of the function's type arguments.
    return {+[](float start, float end, float prog) {
        return DoTweenFunc(static_cast<EaseType>(Types), start, end, prog);
    }...};
}

}  // namespace

TweenFunc ToTweenFunc(EaseType ease) {
    // The table holds the eases numbered below IN_BACK, indexed by value, so the range check that
    // follows must stay within it.
    static constexpr auto FUNCTIONS =
        FunctionsOf(std::make_integer_sequence<int, static_cast<int>(EaseType::IN_BACK)>());
    if (ease < EaseType::LINEAR || ease > EaseType::IN_OUT_BOUNCE) {
        Log::Error("ToTweenFunc {} Not supported in this signature", EnumName(ease));
        ease = EaseType::LINEAR;
    }
    return FUNCTIONS[static_cast<size_t>(ease)];
}

float DoTweenFunc(EaseType ease, float start, float end, float prog, float overshoot) {
    if (ease <= EaseType::LINEAR || ease > EaseType::IN_OUT_ELASTIC) return ExtensionsFloat::Lerp(start, end, prog);
    return Easing::Between(ease, start, end, prog, overshoot);
}

float GetSteppedProgress(float progress, int steps, float stepTransition, EaseType ease,
                         SteppedProgressOptionFlags options, float overshoot) {
    const bool flipFlops = ExtensionsEnum::HasBits(options, SteppedProgressOptionFlags::FLIP_FLOP);
    // At least one step, so the divisions by `count` hold. FLIP_FLOP doubles it: half for the way
    // up, half for the way down.
    const auto count = static_cast<float>(std::max(steps, 1) * (flipFlops ? 2 : 1));
    // Exactly 1 isn't wrapped, so a finished progress gives the last value, not the first.
    if (progress > 1.0f) progress = std::fmod(progress, 1.0f);

    const float passed = std::trunc(progress * count);
    float value = passed / count;
    if (stepTransition > 0.0f) {
        // With 4 steps, a transition of 0.5 and a progress of 0.3, `value` is 0.25 and `move` 0.4,
        // on the way to 0.5.
        const float move = std::min((progress - value) * count / stepTransition, 1.0f);
        value = DoTweenFunc(ease, value, (passed + 1.0f) / count, move, overshoot);
    }
    // Folds the upper half back: 0.75 becomes 0.5, and 1 becomes 0.
    if (flipFlops) value = value > 0.5f ? 2.0f - 2.0f * value : 2.0f * value;
    return ExtensionsEnum::HasBits(options, SteppedProgressOptionFlags::CENTERED) ? value - 0.5f : value;
}

}  // namespace AnimationUtils
