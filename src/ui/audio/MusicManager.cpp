/*
 * Keeps at most one current song and eases the volume it is heard at. Init must run first, since
 * it creates the two sources and hands this manager to the songs. PlayMusic then picks a song, and
 * UpdateMusic lets that song schedule its chunks before it moves m_volumeCurrent, so an eased
 * value reaches the sources one update later.
 */
#include "ui/audio/MusicManager.h"

#include "engine/audio/AudioSource.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/PlayerOptions.h"
#include "ui/audio/MusicManagerSong.h"

REGISTER_TYPE(MusicManager);

namespace {

constexpr float QUIET_FACTOR = 0.1f;
constexpr float EASE_PER_FRAME = 0.05f;
constexpr float SNAP_DISTANCE = 0.01f;

}  // namespace

MusicManager::SourceSwitched::SourceSwitched(Ref<SceneObject> owner) {
    for (Ref<AudioSource>& source : m_sources) source = owner->AddComponent<AudioSource>();
    SetVolume(0);
}

void MusicManager::SourceSwitched::StopCurrent() {
    if (GetCurrent()) GetCurrent()->Stop();
}

void MusicManager::SourceSwitched::SetVolume(float volume) {
    for (const Ref<AudioSource>& source : m_sources) {
        if (source) source->SetVolume(volume);
    }
}

void MusicManager::Describe(Fields& fields) {
    fields("m_songs", m_songs);
    fields("m_volumeNormal", m_volumeNormal);
}

void MusicManager::Init() {
    m_musicGameObj = SceneObject::Create("musicSource");
    m_source = SourceSwitched(m_musicGameObj);
    for (const Ref<MusicManagerSong>& song : m_songs) song->Init(this);
    // Without a game instance there are no player options to ask, so music counts as enabled.
    m_enabled = !GameOrvex::InstanceOrvex() || GameOrvex::PlayerOptions().Music();
    m_quiet = false;
}

void MusicManager::PlayMusic(const std::string& songName, bool resuming, float delay) {
    if (const GameOrvex* game = GameOrvex::InstanceOrvex(); game && game->IsQuitting()) return;
    // With no current song the optional is empty and equals no name, so the request goes through.
    if (GetSong() == songName) return;
    if (m_currentSong) StopMusic();

    const auto song = std::ranges::find_if(m_songs, [&](const auto& song) { return song->Name() == songName; });
    if (song == m_songs.end()) return;
    m_currentSong = *song;
    // A new song starts at the full normal volume instead of fading in; a quiet or muted manager
    // eases it down over the next frames.
    if (m_enabled) m_volumeCurrent = m_volumeNormal;
    m_currentSong->Play(resuming, delay);
}

void MusicManager::StopMusic() {
    m_source.StopCurrent();
    // One source may be ringing out while the other already holds a scheduled chunk, so both have
    // to be stopped.
    m_source.Switch();
    m_source.StopCurrent();
    m_currentSong = nullptr;
}

std::optional<std::string> MusicManager::GetSong() const {
    return m_currentSong ? std::optional(m_currentSong->Name()) : std::nullopt;
}

void MusicManager::SwitchLevel(int level) {
    if (m_currentSong && level != m_currentSong->CurrentLevel()) m_currentSong->SwitchLevel(level);
}

int MusicManager::GetCurrentLevel() const { return m_currentSong ? m_currentSong->CurrentLevel() : 0; }

void MusicManager::UpdateMusic() {
    if (!m_currentSong) return;
    m_currentSong->UpdateSong();
    EaseVolume();
}

void MusicManager::EaseVolume() {
    const float target = !m_enabled || m_muted ? 0 : m_volumeNormal * (m_quiet ? QUIET_FACTOR : 1);
    if (m_volumeCurrent > target) {
        // Falling takes 5% off whatever the target is. From 0.8 towards a quiet target of 0.08 it
        // ends just below, at about 0.076 at the lowest, and the rising branch then snaps it up to
        // 0.08.
        m_volumeCurrent *= 1 - EASE_PER_FRAME;
        // Multiplying alone would only approach zero, so the last step is a jump.
        if (m_volumeCurrent < SNAP_DISTANCE) m_volumeCurrent = 0;
    } else if (m_volumeCurrent < target) {
        m_volumeCurrent += (target - m_volumeCurrent) * EASE_PER_FRAME;
        if (target - m_volumeCurrent < SNAP_DISTANCE) m_volumeCurrent = target;
    }
}
