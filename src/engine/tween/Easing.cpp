/*
 * Maps a tween's progress to eased progress. Evaluate first answers the curves that have a formula
 * of their own, then makes the others from their family's "in" form: turned about for "out", two
 * halves joined for "in-out". Both steps rely on the order of EaseType, so moving a member there
 * changes curves here.
 */
#include "engine/tween/Easing.h"

#include "engine/core/Math.h"

namespace {

// Four parabolas that meet at height 1. As 7.5625 is 2.75 squared, the second is 0.25 + 0.75 = 1
// at both its ends and dips to 0.75 between them.
float OutBounce(float t) {
    const auto arc = [t](float centre, float lowest) {
        const float x = t - centre / 2.75f;
        return 7.5625f * x * x + lowest;
    };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
    return t < 2.5f / 2.75f ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

float OutElastic(float t, float overshoot, float period) {
    if (t <= 0 || t >= 1) return Math::Clamp01(t);
    if (period == 0) period = 0.3f;
    // At t = 0 the sine is -1, so an overshoot of 3 would start the curve at -2. Growing it from 1
    // starts the curve at 0.
    if (overshoot > 1 && t < 0.4f) overshoot = 1 + t / 0.4f * (overshoot - 1);
    return 1 + std::exp2(-10 * t) * std::sin((t - period / 4) * Math::TWO_PI / period) * overshoot;
}

/// The "in" form of the family that `type` belongs to; the others are made from it.
float In(EaseType type, float t, float overshoot, float period) {
    using enum EaseType;
    if (type <= IN_OUT_QUAD) return t * t;
    if (type <= IN_OUT_CUBIC) return t * t * t;
    if (type <= IN_OUT_QUART) return t * t * t * t;
    if (type <= IN_OUT_QUINT) return t * t * t * t * t;
    if (type <= IN_OUT_SINE) return 1 - std::cos(t * Math::PI / 2);
    if (type <= IN_OUT_EXPO) return t > 0 ? std::exp2(10 * (t - 1)) : 0;
    if (type <= IN_OUT_CIRC) return 1 - std::sqrt(std::fmax(1 - t * t, 0.0f));
    if (type <= IN_OUT_BOUNCE) return 1 - OutBounce(1 - t);
    if (type > IN_OUT_BACK) return 1 - OutElastic(1 - t, overshoot, period);
    const float pull = 1.70158f * overshoot * (type == IN_OUT_BACK ? 1.525f : 1);
    return t * t * ((pull + 1) * t - pull);
}

}  // namespace

float Easing::Evaluate(EaseType type, float t, float overshoot, float period) {
    using enum EaseType;
    const auto in = [&](float x) { return In(type, x, overshoot, period); };
    switch (type) {
        // OUT_QUAD stands before IN_QUAD in the enum, unlike the other families, so the remainder
        // below would swap these two.
        case IN_QUAD: return in(t);
        case OUT_QUAD: return 1 - in(1 - t);
        case OUT_EXPO: return 1.001f * (1 - std::exp2(-10 * t));
        case OUT_BOUNCE: return OutBounce(t);
        case OUT_ELASTIC: return OutElastic(t, overshoot, period);
        case SPRING: return 1 - (1 - t) * std::exp(-4 * t) * std::cos(t * Math::PI * 3.5f);
        case SHAKE: return (1 - t) * std::sin(t * Math::TWO_PI);
        case PUNCH: return 1.6f * (1 - t) * std::exp(-3 * t) * std::sin(t * Math::TWO_PI * 2.5f);
        default: break;
    }
    if (type <= LINEAR || type >= ONCE) return t;
    // Counted from OUT_QUAD, IN_CUBIC is 3, OUT_CUBIC 4 and IN_OUT_CUBIC 5, which leave 0, 1 and
    // 2.
    switch ((static_cast<int>(type) - static_cast<int>(OUT_QUAD)) % 3) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}
