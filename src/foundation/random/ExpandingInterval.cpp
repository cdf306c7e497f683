/*
 * Computes where geometrically growing intervals start and, in reverse, which interval holds a
 * value. The random variant delays those starts by an amount that depends only on the interval
 * number and the seed, so repeated queries agree without storing any starts.
 */
#include "foundation/random/ExpandingInterval.h"

#include <cmath>
#include <stdexcept>

#include "foundation/random/RandomState.h"

namespace {

void RequireGrowth(float exponent) {
    if (exponent < 1.0f) throw std::invalid_argument("GetExpandingInterval exponent must be >= 1");
}

}  // namespace

float ExpandingInterval::GetExpandingInterval(int n, float initialInterval, float exponent) {
    RequireGrowth(exponent);
    // Equal widths need their own formula, since the scale below would divide by zero.
    if (exponent == 1.0f) return static_cast<float>(n) * initialInterval;
    const float scale = initialInterval / (exponent - 1.0f);
    // This is the sum of the first n widths: with 10 and an exponent of 2, intervals 0 to 3 start
    // at 0, 10, 30 and 70.
    return std::pow(exponent, static_cast<float>(n)) * scale - scale;
}

float ExpandingInterval::GetExpandingIntervalInverse(float x, float initialInterval, float exponent) {
    RequireGrowth(exponent);
    if (exponent == 1.0f) return x / initialInterval;
    const float scale = initialInterval / (exponent - 1.0f);
    // Solves the formula above for n: with the same numbers, x = 30 gives log(40 / 10) / log(2) =
    // 2.
    return (std::log(scale + x) - std::log(scale)) / std::log(exponent);
}

int ExpandingInterval::GetFirstIntegerInInterval(int n) const { return Math::CeilToInt(GetIntervalStart(n)); }

ExpandingIntervalRandom::ExpandingIntervalRandom(float initialInterval, float exponent, float fractionRandomRange,
                                                 int seed)
    : m_interval(initialInterval, exponent),
      m_fractionRandom(fractionRandomRange),
      m_seed(seed < 0 ? Math::TruncateToInt(Random::Value() * 0x1p31) : seed) {}

float ExpandingIntervalRandom::GetIntervalStart(int n) const {
    const float start = m_interval.GetIntervalStart(n);
    if (n < 2) return start;
    // With those numbers and a fraction of 0.5, interval 2 is nominally 40 wide and starts
    // somewhere from 30 to 50.
    return start + GetAverageIntervalWidth(n) * RandomState(n + m_seed).Value() * m_fractionRandom;
}

float ExpandingIntervalRandom::GetAverageIntervalWidth(int intervalNum) const {
    return m_interval.GetIntervalStart(intervalNum + 1) - m_interval.GetIntervalStart(intervalNum);
}

int ExpandingIntervalRandom::GetIntervalNumber(float x) const {
    const int nominal = Math::TruncateToInt(m_interval.GetIntervalNumber(x));
    // For a fraction from 0 to 1 a start moves later by at most one width, so one step back is
    // enough: if interval 2 starts at 42, then 35 still belongs to interval 1.
    return x < GetIntervalStart(nominal) ? nominal - 1 : nominal;
}
