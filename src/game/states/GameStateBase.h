#pragma once

#include <string>

#include "engine/assets/Asset.h"

class GameStateMachine;
class LevelEntPickup;
class UiScreenLegacy;

/// Base of every game state: one data asset of its class, holding the id, the state's screen and its session clock.
///
/// The machine calls these hooks; a state never calls them on itself. The base shows the screen when the state gains
/// the focus and hides it when it loses it, but entering and exiting leave the screen alone: each state shows and
/// hides it there as it needs. A stacked state is an overlay: entering it only takes the focus from the state below,
/// and it leaves by popping itself.
class GameStateBase : public Asset {
public:
    void Describe(Fields& fields) override;

    virtual std::string GetId() const = 0;
    /// Once, by the machine's `Init` or just before the first entry. Makes the screen, which stays hidden.
    virtual void Init(GameStateMachine& machine);
    virtual void OnEnter();
    virtual void OnExit();
    virtual void OnGainFocus();
    virtual void OnLoseFocus();
    virtual void UpdateStateLate() {}
    virtual void UpdateStateEarly() {}
    /// Counts the session clock in scaled seconds.
    virtual void UpdateState();
    virtual void OnReturnToApp() {}
    virtual void UpdateStateFixed() {}
    virtual bool CanPrizesRollover() { return true; }
    virtual void OnStartSession() {}
    virtual void Collect(LevelEntPickup& pickup, int amount);
    virtual void OnCloudSaveRestored() {}

    void SwitchState(const std::string& id);
    /// Does nothing unless this is the machine's current state.
    void PopThisState();
    void StartSession();

    bool IsStacked() const { return m_stacked; }
    bool InitOnDemand() const { return m_initOnDemand; }
    bool IsInited() const { return m_isInited; }
    int NumPlays() const { return m_numPlays; }
    float SessionTime() const { return m_sessionTime; }
    /// Null when the state has no screen.
    Ref<UiScreenLegacy> Ui() const { return m_ui; }
    Ref<GameStateMachine> Parent() const { return m_parent; }

protected:
    std::string m_uiTemplate;  ///< The screen's template; empty for a state without one.
    bool m_initOnDemand = false;
    bool m_stacked = false;
    Ref<UiScreenLegacy> m_ui;
    Ref<GameStateMachine> m_parent;
    int m_fishCollisionMask = 0;
    bool m_isInited = false;
    float m_sessionTime = 0;  ///< Scaled seconds.
    int m_numPlays = 0;       ///< Counted by the run and the prize states.
};
