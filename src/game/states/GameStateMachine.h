#pragma once

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/Asset.h"
#include "game/states/GameStateBase.h"

class Fish;
class GameStateEventCalendar;
class GameStateHome;
class GameStateNormalGame;
class GameStatePrize;
class GameStateResults;
class GameStateShop;
class GameStateSplash;
class LevelEntPickup;

/// The game's states by id: the one that is current, and the one it was switched from. An overlay (a stacked state)
/// sits over one ordinary state, which keeps being entered while the overlay has the focus; switching from one overlay
/// to another keeps the same state beneath.
///
/// Until `Init` there is no current state. From `Init` until the first switch the home state is current without ever
/// having been entered, so the first switch runs the home state's exit.
class GameStateMachine : public Asset {
public:
    void Describe(Fields& fields) override;

    /// Once the interface exists: it makes the screens of the states that are not initialised on demand.
    void Init();
    /// A switch to the current id does nothing. An id that no state has throws, and so does one whose state is gone.
    void SwitchState(const std::string& id);
    /// Leaves the current overlay, and gives the focus back to the state beneath.
    void PopCurrentState();

    void UpdateFSMEarly();
    void UpdateFSM();
    void UpdateFSMLate();
    void UpdateFSMFixed();

    /// Clears the player; throws outside a run.
    void OnPlayerDie(Fish& fish);
    void OnCollected(LevelEntPickup& pickup, int amount);
    bool CanPrizesRollover();

    Ref<GameStateBase> CurrentState() const { return m_currentState; }
    /// Empty when there is none.
    std::string CurrentStateID() const;
    std::string PrevStateID() const;
    bool IsHome() const;
    /// An overlay (the shop, the options and the like) stands over the home, which it hides.
    bool IsOverlayOverHome() const;
    bool IsNormalMode() const;
    bool IsPrizeMode() const;
    float SessionTime() const;
    /// The run's current score (or its last, once it has ended).
    int Score() const;

    Ref<GameStateNormalGame> StateNormal() const { return m_stateNormal; }
    Ref<GameStateHome> StateHome() const { return m_stateHome; }
    Ref<GameStateShop> StateShop() const { return m_stateShop; }
    Ref<GameStatePrize> StatePrize() const { return m_statePrize; }
    Ref<GameStateResults> StateResults() const { return m_stateResults; }
    Ref<GameStateEventCalendar> StateEventCalendar() const { return m_stateEventCalendar; }
    Ref<GameStateSplash> StateSplash() const { return m_splashState; }
    bool FirstEntry() const { return m_firstEntry; }
    void SetFirstEntry(bool first) { m_firstEntry = first; }

    /// The first state whose class is exactly `T`; a subclass does not count.
    template <class T>
    Ref<T> GetState() const {
        return static_cast<T*>(FindExactly(typeid(T)).Get());
    }
    const std::vector<Ref<GameStateBase>>& States() const { return m_states; }

private:
    Ref<GameStateBase> FindExactly(const std::type_info& type) const;
    Ref<GameStateBase> Lookup(const std::string& id) const;
    bool IsCurrent(const std::string& id) const;
    void EnterCurrent();

    Ref<GameStateSplash> m_splashState;
    std::vector<Ref<GameStateBase>> m_states;
    std::map<std::string, Ref<GameStateBase>> m_stateLookup;
    Ref<GameStateBase> m_currentState;
    Ref<GameStateBase> m_prevState;
    Ref<GameStateNormalGame> m_stateNormal;
    Ref<GameStateHome> m_stateHome;
    Ref<GameStateShop> m_stateShop;
    Ref<GameStatePrize> m_statePrize;
    Ref<GameStateResults> m_stateResults;
    Ref<GameStateEventCalendar> m_stateEventCalendar;
    bool m_firstEntry = true;
};
