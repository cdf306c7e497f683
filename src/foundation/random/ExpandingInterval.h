#pragma once

/// Intervals laid end to end from 0, each `exponent` times as wide as the one before. Everything here throws
/// std::invalid_argument for an exponent below 1.
class ExpandingInterval {
public:
    ExpandingInterval(float initialInterval, float exponent)
        : m_exponent(exponent), m_initialInterval(initialInterval) {}

    /// Where interval n starts.
    static float GetExpandingInterval(int n, float initialInterval, float exponent);
    /// The number of the interval that holds x, with the way through it as a fraction.
    static float GetExpandingIntervalInverse(float x, float initialInterval, float exponent);

    float GetIntervalStart(int n) const { return GetExpandingInterval(n, m_initialInterval, m_exponent); }
    int GetFirstIntegerInInterval(int n) const;
    float GetIntervalNumber(float x) const { return GetExpandingIntervalInverse(x, m_initialInterval, m_exponent); }

private:
    float m_exponent;
    float m_initialInterval;
};

/// Expanding intervals that, from the third on, start late by a seeded part of their width.
class ExpandingIntervalRandom {
public:
    /// A negative seed is replaced by a random one.
    ExpandingIntervalRandom(float initialInterval, float exponent, float fractionRandomRange, int seed);

    float GetIntervalStart(int n) const;
    float GetAverageIntervalWidth(int intervalNum) const;
    float GetAverageFractionChance(int intervalNum) const { return 1.0f / GetAverageIntervalWidth(intervalNum); }
    float GetSpecificIntervalWidth(int n) const { return GetIntervalStart(n + 1) - GetIntervalStart(n); }
    int GetIntervalNumber(float x) const;

private:
    ExpandingInterval m_interval;
    float m_fractionRandom;
    int m_seed;
};
