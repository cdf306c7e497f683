/*
 * Swaps a private stream into the shared generator for the length of a loan, and reduces a
 * stream's state to one number.
 */
#include "foundation/random/RandomState.h"

int RandomState::StateHash() const {
    uint32_t hash = 17;
    for (const uint32_t word : m_state) hash = hash * 31 + word;
    return static_cast<int>(hash);
}

RandomState::Loan::Loan(Random::State& stream) : m_stream(stream), m_shared(Random::GetState()) {
    Random::SetState(stream);
}

RandomState::Loan::~Loan() {
    // The advanced stream must be saved before the shared state overwrites it. As a destructor,
    // this also runs when a draw throws.
    m_stream = Random::GetState();
    Random::SetState(m_shared);
}
