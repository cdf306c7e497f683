#pragma once

/// The shape of a tween. Those from ONCE on are kept for data that names them, and run linearly.
enum class EaseType {
    // clang-format off
    NOT_USED, LINEAR,
    OUT_QUAD, IN_QUAD, IN_OUT_QUAD,
    IN_CUBIC, OUT_CUBIC, IN_OUT_CUBIC,
    IN_QUART, OUT_QUART, IN_OUT_QUART,
    IN_QUINT, OUT_QUINT, IN_OUT_QUINT,
    IN_SINE, OUT_SINE, IN_OUT_SINE,
    IN_EXPO, OUT_EXPO, IN_OUT_EXPO,
    IN_CIRC, OUT_CIRC, IN_OUT_CIRC,
    IN_BOUNCE, OUT_BOUNCE, IN_OUT_BOUNCE,
    IN_BACK, OUT_BACK, IN_OUT_BACK,
    IN_ELASTIC, OUT_ELASTIC, IN_OUT_ELASTIC,
    SPRING,
    SHAKE, PUNCH,  // These two swing about the start and end there.
    ONCE, CLAMP, PING_PONG, ANIMATION_CURVE,
    // clang-format on
};

namespace Easing {

/// The eased progress at t, 0..1. `overshoot` scales the back and elastic curves; `period` is the elastic ones'.
float Evaluate(EaseType type, float t, float overshoot = 1, float period = 0.3f);

inline float Between(EaseType type, float start, float end, float t, float overshoot = 1, float period = 0.3f) {
    return start + (end - start) * Evaluate(type, t, overshoot, period);
}

}  // namespace Easing
