#pragma once

#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

class AudioClip;

/// Plays one clip at a time, with a volume, pitch and pan that can change as it goes. It stops when it is disabled.
/// For sounds that need no looking after, see `AudioManager`.
class AudioSource : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<AudioClip> Clip() const { return m_clip; }
    /// Takes effect with the next start.
    void SetClip(Ref<AudioClip> clip) { m_clip = clip; }
    void SetBus(std::string bus) { m_bus = std::move(bus); }

    float Volume() const { return m_settings.volume; }
    void SetVolume(float volume);
    float Pitch() const { return m_settings.pitch; }
    void SetPitch(float pitch);
    float Pan() const { return m_settings.pan; }
    void SetPan(float pan);
    bool Loop() const { return m_settings.loop; }
    void SetLoop(bool loop);

    /// Starts the clip from its beginning, in place of whatever was playing.
    void Play() { PlayScheduled(0); }
    /// Starts exactly at a time of `Audio::Clock`; one that has passed starts it at once.
    void PlayScheduled(double time);
    void Stop();
    void Pause();
    void UnPause();
    /// Also true while waiting for a scheduled start; false while paused.
    bool IsPlaying() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override { Stop(); }
    void OnDestroyed() override { Stop(); }

private:
    void Apply() const;

    Ref<AudioClip> m_clip;
    VoiceSettings m_settings;
    std::string m_bus;  ///< Empty for straight into the master, so that the owner alone sets the loudness.
    bool m_playOnEnable = false;
    VoiceId m_voice = 0;
};
