#pragma once

#include <algorithm>

/// A numbered state with the time spent in it and a countdown, meant to be derived from.
class StateTimed {
public:
    int State() const { return m_state; }
    int StatePrev() const { return m_statePrev; }

    /// Restarts the time in the state, but not the countdown.
    void SetState(int newState, bool allowReentry = false) {
        if (newState == m_state && !allowReentry) return;
        m_statePrev = m_state;
        m_state = newState;
        m_stateTime = 0.0f;
    }

    void Update(float dt) {
        m_stateTime += dt;
        m_stateTimeDown -= dt;
    }

    float Time() const { return m_stateTime; }
    float GetTimeScaled(float period) const { return std::min(1.0f, m_stateTime / period); }
    bool IsFinished(float period) const { return period < m_stateTime; }

    void SetTimeDown(float seconds) { m_stateTimeDown = seconds; }
    bool IsTimeDownComplete() const { return m_stateTimeDown <= 0.0f; }
    /// How much has run, from 0 to 1, of a countdown that was set as the state began.
    float GetTimeDownScaled() const { return GetTimeScaled(m_stateTime + m_stateTimeDown); }

protected:
    int m_state = 0;
    int m_statePrev = 0;
    float m_stateTime = 0.0f;
    float m_stateTimeDown = 0.0f;
};

namespace Orvex::StateMachine {
using ::StateTimed;
}
