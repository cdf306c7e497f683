#pragma once

#include <string>

#include "engine/audio/SoundGroup.h"

/// Plays the cues of the mounted content by name, and sets the buses that they play through.
namespace AudioManager {

/// A name that is no cue logs an error and gives an empty handle.
SoundHandle Play(const std::string& cue, const PlayOptions& options = {});
bool Exists(const std::string& cue);

float BusVolume(const std::string& bus);
void SetBusVolume(const std::string& bus, float volume);
bool IsBusMuted(const std::string& bus);
void SetBusMuted(const std::string& bus, bool muted);
/// The bus then also follows its parent's volume and muting.
void SetBusParent(const std::string& bus, const std::string& parent);

/// These concern everything that is heard, audio sources included.
float MasterVolume();
void SetMasterVolume(float volume);
bool IsMuted();
void SetMuted(bool muted);

}  // namespace AudioManager
