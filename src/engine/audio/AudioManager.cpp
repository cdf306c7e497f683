/*
 * A thin layer over the mixer and the loaded sound groups. A cue's name is looked up as a
 * SoundGroup, which does the playing, while bus calls go straight to the mixer's settings. The
 * master calls are the same bus calls made on Mixer::MASTER.
 */
#include "engine/audio/AudioManager.h"

#include "engine/assets/ContentCheck.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace {

const ContentDomain s_cues("cue", AudioManager::Exists);

// The mixer takes a bus's settings as a whole, so this copies them, changes one member and puts
// them back. A bus not set before starts from the defaults.
template <class T>
void ChangeBus(const std::string& bus, T BusSettings::* setting, const T& value) {
    BusSettings settings = Audio::GetMixer().Bus(bus);
    settings.*setting = value;
    Audio::GetMixer().SetBus(bus, settings);
}

}  // namespace

SoundHandle AudioManager::Play(const std::string& cue, const PlayOptions& options) {
    if (const Ref<SoundGroup> group = Resources::Load<SoundGroup>(cue)) return group->Play(options);
    Log::Error("No sound cue named \"{}\"", cue);
    return {};
}

bool AudioManager::Exists(const std::string& cue) { return Resources::Find(SoundGroup::RESOURCE_KIND, cue) != nullptr; }

float AudioManager::BusVolume(const std::string& bus) { return Audio::GetMixer().Bus(bus).volume; }

void AudioManager::SetBusVolume(const std::string& bus, float volume) {
    // A volume of 1.5 becomes 1. NaN fails the comparison and so becomes 0.
    ChangeBus(bus, &BusSettings::volume, volume > 0 ? std::min(volume, 1.0f) : 0.0f);
}

bool AudioManager::IsBusMuted(const std::string& bus) { return Audio::GetMixer().Bus(bus).muted; }
void AudioManager::SetBusMuted(const std::string& bus, bool muted) { ChangeBus(bus, &BusSettings::muted, muted); }

void AudioManager::SetBusParent(const std::string& bus, const std::string& parent) {
    ChangeBus(bus, &BusSettings::parent, parent);
}

float AudioManager::MasterVolume() { return BusVolume(Mixer::MASTER); }
void AudioManager::SetMasterVolume(float volume) { SetBusVolume(Mixer::MASTER, volume); }
bool AudioManager::IsMuted() { return IsBusMuted(Mixer::MASTER); }
void AudioManager::SetMuted(bool muted) { SetBusMuted(Mixer::MASTER, muted); }
