/*
 * Previews a clip through an audio source added to the component's own object, which is destroyed
 * when the preview stops.
 */
#include "ui/audio/EditorAudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

REGISTER_TYPE(EditorAudioSource);

void EditorAudioSource::Play(Ref<AudioClip> clip, float volume, bool loop, float pitch) {
    m_source = Owner()->AddComponent<AudioSource>();
    m_source->SetClip(clip);
    m_source->SetVolume(volume);
    m_source->SetLoop(loop);
    m_source->SetPitch(pitch);
    m_source->Play();
}

void EditorAudioSource::Stop() {
    if (m_source) m_source->Stop();
    // The component belongs to this object, so nothing may use its members after this call.
    DestroyImmediate(Owner());
}

bool EditorAudioSource::IsPlaying() const { return m_source && m_source->IsPlaying(); }

void EditorAudioSource::UpdateOptions(float volume, bool looping) {
    if (!m_source) return;
    m_source->SetVolume(volume);
    m_source->SetLoop(looping);
}

void EditorAudioSource::OnToolDraw() {
    // Before Play there is no source, which counts as not playing, so drawing then destroys the
    // object too.
    if (!IsPlaying()) Stop();
}
