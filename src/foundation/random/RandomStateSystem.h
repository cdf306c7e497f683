#pragma once

#include <random>

/// The draws of `RandomState` over a generator of the standard library.
class RandomStateSystem {
public:
    /// Seeded from the game's shared generator.
    RandomStateSystem();
    explicit RandomStateSystem(int seed) { Init(seed); }

    void Init(int seed) { m_state.seed(static_cast<uint32_t>(seed)); }
    int Range(int minInclusive, int maxExclusive);
    float Range(float min, float max) { return min + (max - min) * Value(); }
    float Value() { return static_cast<float>(NextDouble()); }
    /// Not supported: throws std::logic_error.
    RandomStateSystem Clone() const;

private:
    double NextDouble() { return static_cast<double>(m_state() >> 11) * 0x1p-53; }

    std::mt19937_64 m_state;
};
