/*
 * Builds floats and whole numbers from 53 random bits, so each such draw takes two generator
 * outputs.
 */
#include "foundation/random/MTRandom.h"

#include <limits>
#include <stdexcept>

#include "engine/core/Random.h"

MTRandom::MTRandom() : MTRandom(Random::Range(0, std::numeric_limits<int>::max())) {}

void MTRandom::SetSeed(int seed) { m_rand.seed(static_cast<uint32_t>(seed)); }

float MTRandom::value(bool includeOne) {
    return static_cast<float>(Next53Bits() * (includeOne ? 1.0 / (0x1p53 - 1.0) : 0x1p-53));
}

int MTRandom::Range(int min, int max) {
    if (max < min) throw std::out_of_range("MTRandom: max is below min");
    // Equal bounds take nothing from the stream, so later draws are not shifted.
    if (max == min) return min;
    // Working in double keeps wide ranges from overflowing an int. For 1 to 6 the count is 6, and
    // a fraction of 0.5 gives 1 + 3 = 4.
    const double count = static_cast<double>(max) - min + 1.0;
    return static_cast<int>(min + static_cast<int64_t>(Next53Bits() * 0x1p-53 * count));
}

double MTRandom::Next53Bits() {
    // The upper 27 bits of one output go above the upper 26 of the next.
    const auto high = static_cast<double>(m_rand() >> 5);
    const auto low = static_cast<double>(m_rand() >> 6);
    return high * 0x1p26 + low;
}
