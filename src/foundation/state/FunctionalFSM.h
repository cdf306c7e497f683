#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Delegate.h"

/// A state machine whose states are names, with optional actions for entering, updating and leaving each. The empty
/// name is the "no state" it starts in. Enter and update actions may switch state; exit actions may not.
class FunctionalFSM {
public:
    /// An enter action is given the state that was left, an exit action the state to come.
    using Transition = Action<const std::string&>;

    const std::string& State() const { return m_state; }
    /// Switching to the current state does nothing.
    void SetState(std::string newState);
    const std::string& StatePrev() const { return m_statePrev; }
    void ToPreviousState() { SetState(m_statePrev); }

    void SetEnterFunc(const std::string& state, Transition action) { m_entry[state] = std::move(action); }
    void SetExitFunc(const std::string& state, Transition action) { m_exit[state] = std::move(action); }
    /// Takes effect at the next switch into the state.
    void SetUpdateFunc(const std::string& state, Action<> action) { m_updates[state] = std::move(action); }

    void Update();

    /// Scaled seconds in the current state.
    float Time() const { return m_stateTime; }
    float GetTimeScaled(float period) const;
    bool IsFinished(float period) const { return period < m_stateTime; }

    /// A flag for the owner; the machine never changes it.
    bool IsInTransition() const { return m_isInTransition; }
    void SetIsInTransition(bool inTransition) { m_isInTransition = inTransition; }

private:
    std::string m_state;
    std::string m_statePrev;
    float m_stateTime = 0.0f;
    std::unordered_map<std::string, Action<>> m_updates;
    std::unordered_map<std::string, Transition> m_entry;
    std::unordered_map<std::string, Transition> m_exit;
    bool m_isInTransition = false;
    Action<> m_updateFunction;
};

namespace Orvex::StateMachine {
using ::FunctionalFSM;
}
