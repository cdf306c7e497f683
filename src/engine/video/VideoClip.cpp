/*
 * Registers the maker of video clips and fills a clip from its resource entry's details and bytes.
 */
#include "engine/video/VideoClip.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"

namespace {

const ResourceKind s_kind(VideoClip::RESOURCE_KIND, [](const ResourceEntry& entry) -> std::unique_ptr<Asset> {
    return std::make_unique<VideoClip>(entry);
});

}  // namespace

VideoClip::VideoClip(const ResourceEntry& entry)
    : m_width(entry.details["size"].At(0).AsInt()),
      m_height(entry.details["size"].At(1).AsInt()),
      m_frames(entry.details["frames"].AsInt()),
      m_frameRate(entry.details["rate"].AsDouble()),
      m_soundtrack(entry.details["sound"].AsString()),
      m_ogg(entry.Read()) {
    // `Length` divides the frames by the rate, and players turn time into frames with it, so
    // neither may be 0 or less.
    if (m_frames <= 0 || m_frameRate <= 0) throw std::runtime_error("not a baked film");
}

Ref<AudioClip> VideoClip::Soundtrack() const { return Resources::Load<AudioClip>(m_soundtrack); }
