/*
 * Plays a named list of clips in a loop, one voice at a time. Update first moves any volume fade
 * along and then starts the next clip once the last has ended, so a new clip begins at the volume
 * just reached.
 */
#include "engine/audio/PlaylistController.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

REGISTER_TYPE(PlaylistController);

namespace {

Ref<PlaylistController> s_instance;

}  // namespace

Ref<PlaylistController> PlaylistController::Instance() { return s_instance; }

void PlaylistController::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_playlists", m_playlists);
}

void PlaylistController::OnCreated() { s_instance = this; }

void PlaylistController::StartPlaylist(const std::string& name) {
    const auto playlist = m_playlists.find(name);
    if (playlist == m_playlists.end()) return Log::Error("No playlist named \"{}\"", name);
    // Comes after the lookup, so an unknown name leaves the current list playing, and before the
    // copy, because it clears the clips.
    Stop();
    m_clips = playlist->second;
    if (IsPlaying()) PlayNextClip();
}

void PlaylistController::Stop() {
    m_sound.Stop();
    m_clips.clear();
    m_nextClip = 0;
    m_paused = false;
}

void PlaylistController::Pause() {
    m_paused = true;
    m_sound.SetPaused(true);
}

void PlaylistController::Unpause() {
    m_paused = false;
    m_sound.SetPaused(false);
}

void PlaylistController::SetVolume(float volume) {
    // Setting a volume directly cancels a fade, and its action then never runs.
    m_fade.reset();
    m_volume = volume;
    m_sound.SetVolume(volume);
}

void PlaylistController::FadeTo(float volume, float seconds, Action<> then) {
    m_fade = Fade{volume, seconds, std::move(then)};
}

void PlaylistController::Update() {
    if (m_fade) UpdateFade();
    if (IsPlaying() && !m_sound.IsPlaying()) PlayNextClip();
}

void PlaylistController::UpdateFade() {
    if (!m_fade) return;
    const float delta = Time::UnscaledDelta();
    if (m_fade->secondsLeft > delta) {
        // Taking a share of the time left makes the fade linear. From 1 to 0 with 2 s left, steps
        // of 0.5 s give 0.75, then 0.5.
        m_volume = std::lerp(m_volume, m_fade->target, delta / m_fade->secondsLeft);
        m_fade->secondsLeft -= delta;
        m_sound.SetVolume(m_volume);
        return;
    }
    // Copied because SetVolume clears the fade. The action runs last, so it can begin another
    // fade.
    const Fade done = *m_fade;
    SetVolume(done.target);
    if (done.then) done.then();
}

void PlaylistController::PlayNextClip() {
    // Needs a list that is not empty. The count keeps rising and wraps by remainder: three clips
    // play as 0, 1, 2, 0.
    const Ref<AudioClip> clip = m_clips[m_nextClip++ % m_clips.size()];
    if (clip) m_sound = SoundHandle(Audio::GetMixer().Play(clip->Data(), {.volume = m_volume}, BUS));
}
