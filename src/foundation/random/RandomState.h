#pragma once

#include "engine/core/Random.h"

/// A private random stream. It draws as the shared generator does, but from a state of its own, so neither disturbs
/// the other.
class RandomState {
public:
    /// Call `Init` before drawing.
    RandomState() = default;
    explicit RandomState(int seed) { Init(seed); }

    void Init(int seed) {
        Draw([seed] { Random::Seed(seed); });
    }
    int Range(int minInclusive, int maxExclusive) {
        return Draw([=] { return Random::Range(minInclusive, maxExclusive); });
    }
    float Range(float min, float max) {
        return Draw([=] { return Random::Range(min, max); });
    }
    float Value() { return Draw(Random::Value); }

    RandomState Clone() const { return *this; }
    int StateHash() const;

    /// Runs `draws` with this stream standing in for the shared generator.
    template <class Function>
    auto Draw(Function draws) -> decltype(draws()) {
        const Loan loan(m_state);
        return draws();
    }

private:
    class Loan {
    public:
        explicit Loan(Random::State& stream);
        ~Loan();

    private:
        Random::State& m_stream;
        Random::State m_shared;
    };

    Random::State m_state{};
};
