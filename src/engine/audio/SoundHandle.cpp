/*
 * Passes calls on a handle to the mixer by voice id, keeping no sound state of its own. A setter
 * reads the voice's whole settings, replaces one field and writes them back, so the other fields
 * survive.
 */
#include "engine/audio/SoundHandle.h"

#include "engine/audio/Audio.h"

namespace {

template <class T>
void Change(VoiceId voice, T VoiceSettings::* setting, T value) {
    std::optional<VoiceSettings> settings = Audio::GetMixer().Settings(voice);
    // Without settings there is no voice left to change, so nothing is written.
    if (!settings) return;
    (*settings).*setting = value;
    Audio::GetMixer().SetSettings(voice, *settings);
}

// Volume then reads as 0, while pitch falls back to the default in VoiceSettings.
VoiceSettings Current(VoiceId voice) { return Audio::GetMixer().Settings(voice).value_or(VoiceSettings{.volume = 0}); }

}  // namespace

bool SoundHandle::IsPlaying() const { return Audio::GetMixer().IsPlaying(m_voice); }
void SoundHandle::Stop() const { Audio::GetMixer().Stop(m_voice); }
void SoundHandle::FadeOut(float seconds) const { Audio::GetMixer().FadeOut(m_voice, seconds); }
float SoundHandle::Volume() const { return Current(m_voice).volume; }
void SoundHandle::SetVolume(float volume) const { Change(m_voice, &VoiceSettings::volume, volume); }
float SoundHandle::Pitch() const { return Current(m_voice).pitch; }
void SoundHandle::SetPitch(float pitch) const { Change(m_voice, &VoiceSettings::pitch, pitch); }
void SoundHandle::SetPan(float pan) const { Change(m_voice, &VoiceSettings::pan, pan); }
void SoundHandle::SetPaused(bool paused) const { Change(m_voice, &VoiceSettings::paused, paused); }
