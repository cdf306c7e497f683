#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioData.h"

/// Names one playing of a recording. Ids are never reused, so a stale one is harmless. 0 names nothing.
using VoiceId = uint64_t;

/// What can change while a voice plays.
struct VoiceSettings {
    float volume = 1;  ///< May exceed 1.
    float pitch = 1;   ///< Speed; 2 is an octave up.
    float pan = 0;     ///< -1 is left, 1 right.
    bool loop = false;
    bool paused = false;
};

struct BusSettings {
    float volume = 1;
    bool muted = false;
    std::string parent;  ///< The bus that this one plays through, if any.
};

/// Adds voices up into one stereo stream and keeps the audio clock, which counts the frames mixed so far. Changes of
/// volume are ramped, and a limiter keeps a pile of loud sounds from clipping. Any thread may call it.
class Mixer {
public:
    static constexpr int RATE = 44100;
    /// The bus that every voice ends up in.
    static constexpr const char* MASTER = "";

    /// Seconds.
    double Clock() const;

    /// Starts at `startTime` on the clock, exact to the frame; a time that has passed starts it at once.
    VoiceId Play(std::shared_ptr<const AudioData> data, const VoiceSettings& settings, const std::string& bus = MASTER,
                 double startTime = 0);
    /// True also while the voice waits for its start.
    bool IsPlaying(VoiceId id) const;
    /// Nothing once the voice has ended.
    std::optional<VoiceSettings> Settings(VoiceId id) const;
    void SetSettings(VoiceId id, const VoiceSettings& settings);
    /// The voice counts as ended at once, but takes a few milliseconds to die away, so as not to click.
    void Stop(VoiceId id);
    /// Ends the voice once it has faded to silence.
    void FadeOut(VoiceId id, float seconds);

    /// A bus exists from when it is first named.
    BusSettings Bus(const std::string& name) const;
    void SetBus(const std::string& name, const BusSettings& settings);

    /// While paused the output is silent and the clock stands still.
    void SetPaused(bool paused);
    /// Drops every voice and bus.
    void Clear();

    void Render(std::span<StereoFrame> output);
    /// Lets time pass as Render would, without the work of mixing.
    void Skip(int64_t frames);

private:
    struct Voice {
        VoiceId id;
        AudioReader reader;
        VoiceSettings settings;
        std::string bus;
        int64_t startFrame;
        double position = 0;  ///< Frames into the recording.
        float fade = 1;
        float fadeStep = 0;  ///< Lost with each frame.
        bool stopped = false;
        std::optional<StereoFrame> gain;  ///< As last applied; it glides toward what the settings ask for.

        bool HasEnded() const { return fade <= 0 || position >= double(reader.Frames()); }
    };

    const Voice* Find(VoiceId id) const;
    Voice* Find(VoiceId id) { return const_cast<Voice*>(std::as_const(*this).Find(id)); }
    StereoFrame TargetGain(const Voice& voice) const;
    void Mix(Voice& voice, std::span<StereoFrame> output) const;
    static void Advance(Voice& voice, int64_t frames);
    void Limit(std::span<StereoFrame> output);

    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    std::map<std::string, BusSettings> m_buses;
    int64_t m_frame = 0;
    VoiceId m_lastId = 0;
    float m_limiterGain = 1;
    bool m_paused = false;
};
