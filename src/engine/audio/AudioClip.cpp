/*
 * Makes clips from baked resources, checking the frame count and the Ogg signature but leaving the
 * sound compressed until a voice reads it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/Resources.h"
#include "engine/audio/Mixer.h"

namespace {

std::unique_ptr<Asset> LoadClip(const ResourceEntry& entry) {
    auto data = std::make_shared<AudioData>(AudioData{entry.details["frames"].AsInt64(), entry.Read()});
    if (data->frames <= 0 || !data->ogg.starts_with("OggS")) throw std::runtime_error("not a baked sound");
    return std::make_unique<AudioClip>(std::move(data));
}

const ResourceKind s_kind(AudioClip::RESOURCE_KIND, LoadClip);

}  // namespace

// 88200 frames last 2 seconds.
double AudioClip::Length() const { return double(m_data->frames) / Mixer::RATE; }
