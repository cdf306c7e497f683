#pragma once

#include <random>

/// A seeded MT19937 stream, for choices that must come out the same whenever the same saved seed is used. Its results
/// are made from the generator's raw output, because the standard distributions differ from one library to the next.
class MTRandom {
public:
    /// Seeded from the game's shared generator.
    MTRandom();
    explicit MTRandom(int seed) { SetSeed(seed); }

    void SetSeed(int seed);
    /// In [0, 1), or [0, 1] with `includeOne`. Rounding to a float can give 1 either way.
    float value(bool includeOne = false);
    /// Both ends included. Throws std::out_of_range when `max` is below `min`.
    int Range(int min, int max);

private:
    /// A whole number below 2^53, from two outputs.
    double Next53Bits();

    std::mt19937 m_rand;
};

namespace Orvex {
using ::MTRandom;
}
