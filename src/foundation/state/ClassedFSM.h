#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"

class ClassedFSM;

/// One state of a `ClassedFSM`.
class ClassedFSMState : public Component {
public:
    virtual std::string GetId() const = 0;
    virtual void Init(Ref<ClassedFSM> parent) { m_parent = parent; }
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void UpdateState() {}
    virtual void UpdateStateFixed() {}

protected:
    Ref<ClassedFSM> m_parent;
};

/// A state machine whose states are components, looked up by their ids. Its owner initialises and updates it.
class ClassedFSM : public Component {
public:
    void Describe(Fields& fields) override;

    /// For a machine that is put together in code.
    void AddState(Ref<ClassedFSMState> state) { m_states.push_back(state); }
    /// Enters the first state.
    void Init();
    /// The current state's own id leaves and enters it again. Throws std::out_of_range for an unknown id.
    void SwitchState(const std::string& id);
    void UpdateFSM() { m_currentState->UpdateState(); }
    void UpdateFSMFixed() { m_currentState->UpdateStateFixed(); }

    Ref<ClassedFSMState> CurrentState() const { return m_currentState; }
    std::string CurrentStateID() const { return m_currentState->GetId(); }

    /// The first state of exactly this class.
    template <class T>
    Ref<T> GetState() const {
        for (ClassedFSMState* state : m_states) {
            if (state && typeid(*state) == typeid(T)) return static_cast<T*>(state);
        }
        return nullptr;
    }

private:
    std::vector<Ref<ClassedFSMState>> m_states;
    std::unordered_map<std::string, Ref<ClassedFSMState>> m_stateLookup;
    Ref<ClassedFSMState> m_currentState;
    Ref<ClassedFSMState> m_prevState;
};
