#pragma once

#include "engine/audio/Mixer.h"

/// The program's one mixer and the device that it plays on. Without a device the game is silent and the audio clock
/// follows the frames. Sound and clock both pause while the player is away from the app.
namespace Audio {

Mixer& GetMixer();
/// Seconds; what scheduled starts are given in.
double Clock();

/// False, after a warning, when the machine has no sound.
bool OpenDevice();
void CloseDevice();

/// Without a device: mixes each frame's sound into memory from now on, until `StopRecording` hands it over.
void StartRecording();
std::vector<StereoFrame> StopRecording();

}  // namespace Audio
