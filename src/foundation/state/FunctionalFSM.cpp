#include "foundation/state/FunctionalFSM.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

void FunctionalFSM::SetState(std::string newState) {
    if (newState == m_state) return;
    m_exit[m_state](newState);

    // The enter action gets a copy, which stays true if it switches again.
    const std::string previous = std::exchange(m_state, newState);
    m_statePrev = previous;
    m_entry[newState](previous);

    m_updateFunction = m_updates[m_state];
    m_stateTime = 0.0f;
}

void FunctionalFSM::Update() {
    m_stateTime += Time::Delta();
    m_updateFunction();
}

float FunctionalFSM::GetTimeScaled(float period) const { return std::min(1.0f, m_stateTime / period); }
