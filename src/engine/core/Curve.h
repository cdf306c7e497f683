#pragma once

#include <vector>

/// A smooth function through keys, level before the first and after the last; without keys it is 0.
///
/// Content writes a number for a constant, or keys as [time, value] or [time, value, inSlope, outSlope]. Keys without
/// slopes are joined smoothly and without overshoot; two such keys make a straight line.
class Curve {
public:
    struct Key {
        float time = 0, value = 0;
        float inSlope = 0, outSlope = 0;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);
    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
    /// In order of time.
    const std::vector<Key>& Keys() const { return m_keys; }

private:
    std::vector<Key> m_keys;
};
