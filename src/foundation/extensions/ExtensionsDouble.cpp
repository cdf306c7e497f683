/*
 * Number helpers for doubles: rounding, wrapping, mapping between ranges and random variation. The
 * bounded mappings first turn the input into a fraction with NormaliseFromRange, then blend or
 * ease between the output ends.
 */
#include "foundation/extensions/ExtensionsDouble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace ExtensionsDouble {

double Abs(double me) { return std::abs(me); }
bool Comparison(double me, double other, ComparisonType comp) { return CompareBy(comp, me, other); }

int ToInt(double source) { return Math::TruncateToInt(source); }
int RoundUpToInt(double me) { return ToInt(std::ceil(me)); }

double RoundDownToDecimalPlace(double me, int decimalPlace) {
    const double scale = std::pow(10.0f, static_cast<float>(decimalPlace));
    // At two places 3.147 becomes 314.7, then 314, then 3.14. The scaled value passes through an
    // int, so it has to fit one.
    return ToInt(scale * me) / scale;
}

double Wrap(double me, double min, double max) {
    const double lower = std::min(min, max);
    const double upper = std::max(min, max);
    // An empty range would make fmod divide by zero, and a non-finite input has no place in the
    // range.
    if (lower == upper || !std::isfinite(me)) return lower;
    if (lower <= me && me < upper) return me;
    const double remainder = std::fmod(me - lower, upper - lower);
    // fmod keeps the sign of its first operand. In 0 to 10, -1 leaves -1 and becomes 9, while 12
    // leaves 2.
    const double wrapped = remainder + (remainder < 0.0 ? upper : lower);
    // A tiny negative remainder can round up to the upper bound itself, which lies outside the
    // half-open range.
    return wrapped < upper ? wrapped : lower;
}

double NormaliseFromRange(double me, double min, double max) {
    return min == max ? 0.0 : (Clamp(me, min, max) - min) / (max - min);
}

double Map(double me, double inputMin, double inputMax, double outPutMin, double outputMax) {
    return Lerp(outPutMin, outputMax, NormaliseFromRange(me, inputMin, inputMax));
}

double Map(double me, double inputMin, double inputMax, double outPutMin, double outputMax, EaseFunc easeFunc) {
    return easeFunc(outPutMin, outputMax, NormaliseFromRange(me, inputMin, inputMax));
}

double MapUnbounded(double me, double inputMin, double inputMax, double outPutMin, double outputMax) {
    if (inputMin == inputMax) return outPutMin;
    // The fraction is not clamped: 15 in a range of 0 to 10 gives 1.5.
    return Lerp(outPutMin, outputMax, (me - inputMin) / (inputMax - inputMin));
}

double MapNormal(double me, double outPutMin, double outputMax, EaseFunc easeFunc) {
    return easeFunc(outPutMin, outputMax, me);
}

double MapNormalEase(double me, EaseFunc easeFunc) { return easeFunc(0.0, 1.0, me); }

int MapToInt(double me, double inputMin, double inputMax, int outPutMin, int outputMax) {
    return ToInt(Map(me, inputMin, inputMax, outPutMin, outputMax));
}

bool FractionChance(double me) { return Random::Value() < me; }
double PlusRandomAmount(double me, double range) { return Random::Value() * range + me; }
// A random value of 0 gives me - range, 0.5 gives me, and values near 1 approach me + range.
double PlusMinusRandomAmount(double me, double range) { return me - range + Random::Value() * range * 2.0; }

}  // namespace ExtensionsDouble
