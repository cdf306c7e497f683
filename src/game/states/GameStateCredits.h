#pragma once

#include "engine/sequence/Sequence.h"
#include "game/states/GameStateBase.h"

class CreditsFingerBrush;
class SceneObject;
class UICredits;

/// The credits, reached from the options in place of the home: the names come up one at a time while the player
/// paints the water with a finger, which hums louder and higher the faster it moves. Back returns to the home.
class GameStateCredits : public GameStateBase {
public:
    static constexpr const char* ID = "CREDITS";
    /// Each line is this followed by its number from 0.
    static constexpr const char* StringTablePrefix = "CREDITS/";

    void Describe(Fields& fields) override;
    std::string GetId() const override { return ID; }
    void Init(GameStateMachine& machine) override;
    void OnEnter() override;
    void OnExit() override;
    void UpdateState() override;
    void UpdateStateFixed() override {}
    void OnStartSession() override {}
    virtual void UpdateSound();

    /// The screen's back button.
    void Finish() { SwitchState("HOME"); }
    int CreditLength() const { return m_creditLength; }
    float SoundIntensity() const { return m_soundIntensity; }
    Ref<CreditsFingerBrush> Brush() const { return m_brush; }

private:
    Sequence CoCredits();
    void ChangeWaterColours();
    void OnDragged(Vec2 delta, Vec2 position);
    void OnReleased(Vec2 position);
    void OnTapped(Vec2 position);

    Ref<UICredits> m_uiCredits;
    float m_fluidTimer = 0;  ///< Seconds until the water's colours change again.
    int m_creditLength = 0;
    Ref<SceneObject> m_brushTemplate;
    Ref<CreditsFingerBrush> m_brush;
    float m_soundIntensity = 0;
    SequenceHandle m_creditsRoutine;
};
