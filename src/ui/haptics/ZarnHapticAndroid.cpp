/*
 * Turns each kind of haptic into a list of timed segments and plays it on the device's vibrator.
 * The Platform methods build the list, Play replaces the running sequence, and CoPlay sends one
 * pulse per audible segment and waits it out before the next.
 */
#include "ui/haptics/ZarnHapticAndroid.h"

#include "engine/core/Math.h"
#include "engine/sequence/Scheduler.h"
#include "platform/Platform.h"

namespace {

constexpr int PULSE_MILLISECONDS = 10;
constexpr int OSCILLATION_SEGMENTS = 20;

// Scales 0..1 to 0..255 and clamps: 0.2 gives 51, while 1.4 would give 357 and is held at 255.
int ToAmplitude(float intensity) {
    constexpr int MAX = ZarnHapticAndroid::MAX_ANDROID_INTENSITY;
    return Math::Clamp(Math::RoundToInt(intensity * MAX), 0, MAX);
}

int ToMilliseconds(float seconds) { return Math::RoundToInt(seconds * 1000); }

}  // namespace

// Ends the sequence with its owner, so no further segments are sent.
ZarnHapticAndroid::~ZarnHapticAndroid() { m_playing.Stop(); }

bool ZarnHapticAndroid::IsHapticEngineSupported() const { return Platform::Device().HasVibrator(); }

void ZarnHapticAndroid::Init() {
    ZarnHaptic::Init();
    m_isInitialised = true;
}

// The intensity is ignored: every value plays the same very light pulse.
void ZarnHapticAndroid::PlatformVibrate(float) { PlatformVibrate(Vibration::VERY_LIGHT); }

void ZarnHapticAndroid::PlatformVibrate(Vibration vibration) {
    switch (vibration) {
        case Vibration::VERY_LIGHT: return Play({{PULSE_MILLISECONDS, 89}});
        case Vibration::LIGHT: return Play({{PULSE_MILLISECONDS, 127}});
        case Vibration::MEDIUM: return Play({{PULSE_MILLISECONDS, 191}});
        case Vibration::HEAVY: return Play({{PULSE_MILLISECONDS, MAX_ANDROID_INTENSITY}});
    }
}

void ZarnHapticAndroid::PlatformStartContHaptic(float intensity, float duration) {
    Play({{ToMilliseconds(duration), ToAmplitude(intensity)}});
}

void ZarnHapticAndroid::PlatformStartOscillatingHaptic(float duration, float minIntensity, float maxIntensity) {
    std::vector<Segment> waveform;
    waveform.reserve(OSCILLATION_SEGMENTS);
    // Even segments take the maximum, odd ones the minimum. One second makes 20 segments of 1000 /
    // 20 = 50 ms; the division is whole, so a duration under 20 ms gives segments of 0, which
    // CoPlay skips.
    for (int i = 0; i < OSCILLATION_SEGMENTS; ++i) {
        waveform.push_back(
            {ToMilliseconds(duration) / OSCILLATION_SEGMENTS, ToAmplitude(i % 2 == 0 ? maxIntensity : minIntensity)});
    }
    Play(std::move(waveform));
}

void ZarnHapticAndroid::PlatformStartReducingHaptic(float startIntensity, float duration) {
    const int amplitude = ToAmplitude(startIntensity);
    Play({{0, amplitude}, {ToMilliseconds(duration / 2), amplitude / 2}, {ToMilliseconds(duration), amplitude / 4}});
}

void ZarnHapticAndroid::Play(std::vector<Segment> waveform) {
    // Stopped first, so that two sequences never send pulses in turn.
    m_playing.Stop();
    m_playing = Scheduler::Run(CoPlay(std::move(waveform)));
}

// Takes the list by value, so the coroutine owns it across its waits.
Sequence ZarnHapticAndroid::CoPlay(std::vector<Segment> waveform) {
    for (const Segment& segment : waveform) {
        if (segment.milliseconds <= 0) continue;
        // A silent segment sends nothing but still takes its time below.
        if (segment.amplitude > 0) Platform::Device().Vibrate(segment.milliseconds, segment.amplitude);
        co_await RealSeconds(segment.milliseconds / 1000.0f);
    }
}
