#pragma once

#include <optional>
#include <string>

#include "engine/audio/SoundHandle.h"
#include "ui/audio/PlaySoundConfig.h"

class SceneObject;

enum class SoundStopMode { IMMEDIATE, ALLOW_FADE_OUT };

/// Plays sound effects by the names of their cues (see content/sound), as far as the player's options allow. Both
/// switches start off, so nothing is heard before those options have been applied. Songs are `MusicManager`'s.
namespace Sound {

inline constexpr const char* SFX_BUS = "SFX";
/// The template that wires the buses and holds the playlists.
inline constexpr const char* AUDIO_MANAGER_TEMPLATE = "audioManager";

void Init();
/// Instantiates the template and applies both switches to it. Does not count as `Init()`.
void Init(Ref<SceneObject> audioManagerTemplate);
bool IsInitialised();

/// `volumePercentage` is a fraction and may exceed 1. An empty name plays nothing; one that is no cue is an error, so
/// ask `Exists` about optional sounds.
void Play(const std::string& sType, float volumePercentage = 1, std::optional<float> pitch = {},
          float delaySoundTime = 0, const std::string& variationName = "");
void Play(const PlaySoundConfig& config, const std::string& variationName = "");
void Play(const PlaySoundConfigAdvanced& config, const std::string& variationName = "");
/// For sounds that are stopped or changed later. The handle is empty when nothing was started.
SoundHandle PlayAndRemember(const std::string& sType, float volumePercentage = 1, std::optional<float> pitch = {},
                            float delaySoundTime = 0, const std::string& variationName = "");
bool Exists(const std::string& groupName);
/// Does nothing: a cue is loaded when it is first played.
void ReadySoundResource(const std::string& name);

bool IsSFXEnabled();
void SetSFXEnabled(bool enabled);
bool IsMusicEnabled();
void SetMusicEnabled(bool enabled);

bool IsMuted();
void MuteAll(bool mute);
/// `MuteAll`, but only while sound effects are on.
void Mute(bool mute);
void SetBusMute(const std::string& bus, bool mute);
void SetBusVolume(const std::string& bus, float volume);
float GetMasterVolume();
float GetSFXVolume();

void StartMusic(const std::string& playlist);
void StopMusic();
void PauseMusic(float fadeTime);
void UnpauseMusic();
bool IsMusicPlaying();

void DebugLogSound(const std::string& text);

}  // namespace Sound
