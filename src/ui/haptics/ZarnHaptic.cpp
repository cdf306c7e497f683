/*
 * Lets vibration requests through to the platform subclass only while all the conditions of
 * CanPlayHaptic hold. They are checked anew at each request, so a pause or a changed option counts
 * from the next one. Leaving the app closes the gate, and returning calls Init, through which a
 * subclass opens it again.
 */
#include "ui/haptics/ZarnHaptic.h"

#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/PlayerOptions.h"

ZarnHaptic::ZarnHaptic() {
    // Registered with 1, which CanPlayHaptic takes as on.
    GameOrvex::PlayerOptions().RegisterPlayerOption(HAPTIC_ENABLED_OPTION, 1);
    FeatureManager& features = GameOrvex::FeatureManager();
    features.ListenForGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp,
                                       {this, [this] { m_isInitialised = false; }});
    // Init is virtual, so the platform's override runs, not the empty base version.
    features.ListenForGameFeatureEvent(GameFeatureEventTypes::OnReturningToApp, {this, &ZarnHaptic::Init});
}

bool ZarnHaptic::CanPlayHaptic() const {
    // The two flags are tested first, so the device and the options are asked only when those
    // pass.
    return m_isInitialised && !m_paused && IsHapticEngineSupported() &&
           GameOrvex::PlayerOptions().GetCustomOption(HAPTIC_ENABLED_OPTION);
}

void ZarnHaptic::Vibrate(Vibration vibration) {
    if (CanPlayHaptic()) PlatformVibrate(vibration);
}

void ZarnHaptic::Vibrate(float intensity) {
    if (CanPlayHaptic()) PlatformVibrate(intensity);
}

void ZarnHaptic::StartContHaptic(float intensity, float duration) {
    if (CanPlayHaptic()) PlatformStartContHaptic(intensity, duration);
}

void ZarnHaptic::StartOscillatingHaptic(float duration, float minIntensity, float maxIntensity) {
    if (CanPlayHaptic()) PlatformStartOscillatingHaptic(duration, minIntensity, maxIntensity);
}

void ZarnHaptic::StartReducingHaptic(float startIntensity, float duration) {
    if (CanPlayHaptic()) PlatformStartReducingHaptic(startIntensity, duration);
}

void ZarnHaptic::StopContHaptic() {
    if (CanPlayHaptic()) PlatformStopHaptic();
}
