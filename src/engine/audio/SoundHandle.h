#pragma once

#include <cstdint>

/// A sound that was started. Every call is safe, and does nothing, on an empty handle or once the sound has ended.
class SoundHandle {
public:
    SoundHandle() = default;
    explicit SoundHandle(uint64_t voice) : m_voice(voice) {}

    /// Whether a sound was started at all, be it over or not.
    explicit operator bool() const { return m_voice != 0; }
    bool operator==(const SoundHandle&) const = default;

    bool IsPlaying() const;
    void Stop() const;
    /// Fades to silence, then stops.
    void FadeOut(float seconds) const;

    /// 0 once the sound has ended.
    float Volume() const;
    void SetVolume(float volume) const;
    float Pitch() const;
    void SetPitch(float pitch) const;
    /// -1 is left, 1 right.
    void SetPan(float pan) const;
    void SetPaused(bool paused) const;

private:
    uint64_t m_voice = 0;
};
