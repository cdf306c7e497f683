#pragma once

#include "engine/core/Gradient.h"
#include "engine/sequence/Sequence.h"
#include "framework/host/GameFeatureArgs.h"
#include "framework/host/GameFeatureEventCallback.h"
#include "game/states/GameStateBase.h"
#include "world/fluid/FluidParams.h"

class Fish;
class Splash;
class UISplash;

/// The first state of every launch. The camera sits on the loading screen high above the aquarium while the start-up
/// notices and the consent questions come and go; then the logo bursts, and the game goes home. On the very first start
/// it offers a cloud restore, and then plays the intro in which the starting fish dives into its first run.
class GameStateSplash : public GameStateBase {
public:
    static constexpr const char* ID = "SPLASH";
    static constexpr const char* ON_SPLASH_ENTERED = "OnSplashEntered";

    void Describe(Fields& fields) override;
    std::string GetId() const override { return ID; }
    void Init(GameStateMachine& machine) override;
    void OnEnter() override;
    void OnExit() override;
    void UpdateState() override;

    /// The first-start flow (restore offer, intro) is running.
    bool IsInFirstPlay() const { return m_doingFirstPlaySequence; }
    /// The first start's welcome is playing, on its way into the first run.
    bool IsWelcoming() const { return m_welcoming; }
    /// The world x that the splash opens over: the clam's, or the prize volcano's.
    static float SplashAnchorX();

private:
    Sequence CoSplash();
    Sequence CoIntro();
    Sequence CoOfferCloudRestore();
    void OnCloudRestoreComplete(const std::string& eventType, EventSender sender, GameFeatureArgs& args);

    Gradient m_inkGradient;
    FluidParams m_fluid;
    float m_time = 0;  ///< Unscaled seconds since the entry.
    Ref<Splash> m_splash;
    bool m_doingFirstPlaySequence = false;
    bool m_welcoming = false;
    Ref<UISplash> m_uiSplash;
};
