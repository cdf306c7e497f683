/*
 * Controls a single mixer voice from a component. The settings kept here are the lasting copy:
 * setters change them and Apply passes them to the current voice, while a later start hands them
 * over whole. A voice id of 0 means that nothing was started.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

REGISTER_TYPE(AudioSource);

void AudioSource::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_clip", m_clip);
    fields("m_volume", m_settings.volume);
    fields("m_pitch", m_settings.pitch);
    fields("m_pan", m_settings.pan);
    fields("m_loop", m_settings.loop);
    fields("m_bus", m_bus);
    fields("m_playOnEnable", m_playOnEnable);
}

void AudioSource::SetVolume(float volume) {
    m_settings.volume = volume;
    Apply();
}

void AudioSource::SetPitch(float pitch) {
    m_settings.pitch = pitch;
    Apply();
}

void AudioSource::SetPan(float pan) {
    m_settings.pan = pan;
    Apply();
}

void AudioSource::SetLoop(bool loop) {
    m_settings.loop = loop;
    Apply();
}

void AudioSource::PlayScheduled(double time) {
    Stop();
    // A pause belongs to the playing that it interrupted; left set, it would hold the new voice
    // still.
    m_settings.paused = false;
    if (m_clip && IsActiveAndEnabled()) m_voice = Audio::GetMixer().Play(m_clip->Data(), m_settings, m_bus, time);
}

// Clearing the id keeps later setters from reaching for the old voice.
void AudioSource::Stop() { Audio::GetMixer().Stop(std::exchange(m_voice, 0)); }

void AudioSource::Pause() {
    m_settings.paused = true;
    Apply();
}

void AudioSource::UnPause() {
    m_settings.paused = false;
    Apply();
}

bool AudioSource::IsPlaying() const { return !m_settings.paused && Audio::GetMixer().IsPlaying(m_voice); }

void AudioSource::OnEnabled() {
    if (m_playOnEnable) Play();
}

void AudioSource::Apply() const {
    if (m_voice != 0) Audio::GetMixer().SetSettings(m_voice, m_settings);
}
