/*
 * Forwards sound calls to AudioManager and music calls to PlaylistController, behind two switches
 * shared by the whole program. The Play overloads all end in PlayAndRemember, the one place where
 * the effects switch is checked before a sound starts; the music switch is checked by StartMusic.
 * Setting either switch also mutes or unmutes its bus.
 */
#include "ui/audio/Sound.h"

#include "engine/audio/AudioManager.h"
#include "engine/audio/PlaylistController.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHook.h"

namespace {

constexpr float STOP_FADE_TIME = 2;
constexpr float UNPAUSE_FADE_TIME = 1;

bool s_initialised = false;
bool s_soundEnabled = false;
bool s_musicEnabled = false;

// Static flags would otherwise keep their values across a reset, so a flag added above belongs in
// this list too.
const ResetHook s_reset([] { s_initialised = s_soundEnabled = s_musicEnabled = false; });

}  // namespace

void Sound::Init() { s_initialised = true; }

void Sound::Init(Ref<SceneObject> audioManagerTemplate) {
    Instantiate(audioManagerTemplate);
    // The switches may have been set before the template existed, so both are applied again to the
    // buses it wires.
    SetSFXEnabled(s_soundEnabled);
    SetMusicEnabled(s_musicEnabled);
}

bool Sound::IsInitialised() { return s_initialised; }

void Sound::Play(const std::string& sType, float volumePercentage, std::optional<float> pitch, float delaySoundTime,
                 const std::string& variationName) {
    PlayAndRemember(sType, volumePercentage, pitch, delaySoundTime, variationName);
}

void Sound::Play(const PlaySoundConfig& config, const std::string& variationName) {
    // Passes a definite pitch of 1, where the overload that takes a name passes an empty one by
    // default.
    Play(config.soundName.Value(), 1, 1.0f, 0, variationName);
}

void Sound::Play(const PlaySoundConfigAdvanced& config, const std::string& variationName) {
    Play(config.soundName.Value(), config.volumePercentage, config.pitch, config.delayTime, variationName);
}

SoundHandle Sound::PlayAndRemember(const std::string& sType, float volumePercentage, std::optional<float> pitch,
                                   float delaySoundTime, const std::string& variationName) {
    // Both checks come before AudioManager sees the name, so while effects are off an unknown name
    // goes unreported.
    if (sType.empty() || !s_soundEnabled) return {};
    return AudioManager::Play(sType, {volumePercentage, pitch, delaySoundTime, variationName});
}

bool Sound::Exists(const std::string& groupName) { return AudioManager::Exists(groupName); }

void Sound::ReadySoundResource(const std::string&) {}

bool Sound::IsSFXEnabled() { return s_soundEnabled; }

void Sound::SetSFXEnabled(bool enabled) {
    s_soundEnabled = enabled;
    // The flag only keeps new sounds from starting; muting the bus silences those already playing
    // on it.
    SetBusMute(SFX_BUS, !enabled);
}

bool Sound::IsMusicEnabled() { return s_musicEnabled; }

void Sound::SetMusicEnabled(bool enabled) {
    s_musicEnabled = enabled;
    SetBusMute(PlaylistController::BUS, !enabled);
}

bool Sound::IsMuted() { return AudioManager::IsMuted(); }
void Sound::MuteAll(bool mute) { AudioManager::SetMuted(mute); }

void Sound::Mute(bool mute) {
    // While effects are off, a request to unmute is ignored as well as one to mute.
    if (s_soundEnabled) MuteAll(mute);
}

void Sound::SetBusMute(const std::string& bus, bool mute) { AudioManager::SetBusMuted(bus, mute); }
void Sound::SetBusVolume(const std::string& bus, float volume) { AudioManager::SetBusVolume(bus, volume); }
float Sound::GetMasterVolume() { return AudioManager::MasterVolume(); }
float Sound::GetSFXVolume() { return s_soundEnabled ? GetMasterVolume() : 0; }

void Sound::StartMusic(const std::string& playlist) {
    PlaylistController* playlists = PlaylistController::Instance();
    if (!playlists || !s_musicEnabled) return;
    // StopMusic and PauseMusic fade the volume to 0, so it has to be raised again or the new
    // playlist would be silent.
    playlists->SetVolume(1);
    playlists->StartPlaylist(playlist);
}

void Sound::StopMusic() {
    PlaylistController* playlists = PlaylistController::Instance();
    // Stop is handed to the fade to run at its end, so the music is heard fading for 2 seconds
    // instead of being cut off.
    if (playlists) playlists->FadeTo(0, STOP_FADE_TIME, {playlists, &PlaylistController::Stop});
}

void Sound::PauseMusic(float fadeTime) {
    PlaylistController* playlists = PlaylistController::Instance();
    if (playlists) playlists->FadeTo(0, fadeTime, {playlists, &PlaylistController::Pause});
}

void Sound::UnpauseMusic() {
    PlaylistController* playlists = PlaylistController::Instance();
    if (!playlists) return;
    // Playback resumes before the fade, so that the rise back to full volume can be heard.
    playlists->Unpause();
    playlists->FadeTo(1, UNPAUSE_FADE_TIME);
}

bool Sound::IsMusicPlaying() {
    const PlaylistController* playlists = PlaylistController::Instance();
    return playlists && playlists->IsPlaying();
}

// With NDEBUG defined the body is empty, which is why the parameter may go unused.
void Sound::DebugLogSound([[maybe_unused]] const std::string& text) {
#ifndef NDEBUG
    Log::Info("{}", text);
#endif
}
