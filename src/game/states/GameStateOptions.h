#pragma once

#include "game/states/GameStateBase.h"

class UIOptions;

/// The options overlay over the home: it takes the focus from the home, which stays entered underneath, and pops
/// itself when the screen closes. Credits are reached from here.
class GameStateOptions : public GameStateBase {
public:
    static constexpr const char* ID = "OPTIONS";

    std::string GetId() const override { return ID; }
    void Init(GameStateMachine& machine) override;
    void OnEnter() override;
    void OnExit() override;
    void UpdateStateFixed() override {}
    void OnStartSession() override {}

    /// The screen's close button.
    void UIOnExit() { PopThisState(); }
    /// The options leave, then the home, and the credits come in.
    void UIToCredits() { SwitchState("CREDITS"); }
    void OnClickedSocial();
    void UpdatePlayerInformation();
    void SetNotificationsOff();
    void ForceCloseOptions();

    Ref<UIOptions> Screen() const { return m_uiSpecific; }

private:
    Ref<UIOptions> m_uiSpecific;
};
