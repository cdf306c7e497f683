#pragma once

#include <vector>

#include "engine/sequence/Sequence.h"
#include "ui/haptics/ZarnHaptic.h"

/// Haptics on the device's vibrator, which takes one pulse at a time with an amplitude of 1 to 255.
class ZarnHapticAndroid : public ZarnHaptic {
public:
    static constexpr int MAX_ANDROID_INTENSITY = 255;

    ~ZarnHapticAndroid() override;

    bool IsHapticEngineSupported() const override;
    void Init() override;

protected:
    void PlatformVibrate(float intensity) override;
    void PlatformVibrate(Vibration vibration) override;
    void PlatformStartContHaptic(float intensity, float duration) override;
    void PlatformStartOscillatingHaptic(float duration, float minIntensity, float maxIntensity) override;
    void PlatformStartReducingHaptic(float startIntensity, float duration) override;
    /// A pulse or pattern that has begun runs to its end.
    void PlatformStopHaptic() override {}

private:
    struct Segment {
        int milliseconds;
        int amplitude;  ///< 0 is silence.
    };

    /// Takes over from whatever is playing.
    void Play(std::vector<Segment> waveform);
    static Sequence CoPlay(std::vector<Segment> waveform);

    SequenceHandle m_playing;
};
