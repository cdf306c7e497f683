#pragma once

#include "engine/core/Random.h"

/// Puts the shared generator on a seeded sequence until `RestorePrevious` is called.
class RandomStateSave {
public:
    explicit RandomStateSave(int seed) : m_prevState(Random::GetState()) { Random::Seed(seed); }

    void RestorePrevious() const { Random::SetState(m_prevState); }

private:
    Random::State m_prevState;
};
