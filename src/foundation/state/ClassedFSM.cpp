/*
 * Indexes the states by id and switches between them, leaving the old one before entering the new.
 */
#include "foundation/state/ClassedFSM.h"

REGISTER_TYPE(ClassedFSM);

void ClassedFSM::Describe(Fields& fields) { fields.Required("m_states", m_states); }

void ClassedFSM::Init() {
    m_prevState = nullptr;
    for (const Ref<ClassedFSMState>& state : m_states) {
        state->Init(this);
        m_stateLookup[state->GetId()] = state;
    }
    // Comes after the loop, so that the first state's enter action can already switch to any
    // other. An empty list throws here.
    SwitchState(m_states.at(0)->GetId());
}

void ClassedFSM::SwitchState(const std::string& id) {
    const Ref<ClassedFSMState> next = m_stateLookup.at(id);
    if (!next) return;
    m_prevState = m_currentState;
    if (m_prevState) m_prevState->OnExit();
    // Set before `OnEnter`, so that a switch made in there leaves the right state.
    m_currentState = next;
    next->OnEnter();
}
