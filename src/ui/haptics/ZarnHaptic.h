#pragma once

#include "engine/core/Tracked.h"

/// Vibration feedback. Every request passes one gate, so callers never ask whether the player wants it or the device
/// can do it. Intensities are 0..1 and durations are seconds.
class ZarnHaptic : public Tracked {
public:
    enum class Vibration { VERY_LIGHT, LIGHT, MEDIUM, HEAVY };
    static constexpr char HAPTIC_ENABLED_OPTION[] = "HAPTICS_ENABLED";

    ZarnHaptic();
    virtual ~ZarnHaptic() = default;

    virtual bool IsHapticEngineSupported() const = 0;
    virtual void Init() {}
    bool CanPlayHaptic() const;

    void Vibrate(Vibration vibration);
    void Vibrate(float intensity);
    void StartContHaptic(float intensity, float duration);
    void StartOscillatingHaptic(float duration, float minIntensity, float maxIntensity);
    void StartReducingHaptic(float startIntensity, float duration);
    void StopContHaptic();
    void PauseHaptics() { m_paused = true; }
    void UnpauseHaptics() { m_paused = false; }

protected:
    virtual void PlatformVibrate(float intensity) = 0;
    virtual void PlatformVibrate(Vibration vibration) = 0;
    virtual void PlatformStartContHaptic(float intensity, float duration) = 0;
    virtual void PlatformStartOscillatingHaptic(float duration, float minIntensity, float maxIntensity) = 0;
    virtual void PlatformStartReducingHaptic(float startIntensity, float duration) = 0;
    virtual void PlatformStopHaptic() = 0;

    bool m_isInitialised = false;  ///< False while the app is in the background.

private:
    bool m_paused = false;
};
