/*
 * Turns a manifest entry into a cue that chooses a clip, a pitch and a place among its running
 * sounds each time it is played. The clip is settled first, so a failed load costs no running
 * sound its place. The handle of each new sound is kept at the back of the queue, which leaves the
 * oldest at the front.
 */
#include "engine/audio/SoundGroup.h"

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace {

const ResourceKind s_kind(SoundGroup::RESOURCE_KIND, [](const ResourceEntry& entry) -> std::unique_ptr<Asset> {
    return std::make_unique<SoundGroup>(entry.details);
});

}  // namespace

SoundGroup::SoundGroup(const Json& details)
    : m_bus(details["bus"].AsString()),
      m_lowestPitch(details["pitch"].At(0).AsFloat(1)),
      m_highestPitch(details["pitch"].At(1).AsFloat(1)),
      m_loop(details["loop"].AsBool()),
      m_limit(std::max(details["limit"].AsInt(), 1)) {
    for (const Json& clip : details["clips"].Items()) m_clips.push_back(clip.AsString());
    if (m_clips.empty()) throw std::runtime_error("a cue needs at least one clip");
}

Ref<AudioClip> SoundGroup::ChooseClip(const std::string& variation) {
    if (const auto named = std::ranges::find(m_clips, variation); named != m_clips.end()) {
        m_lastClip = named - m_clips.begin();
    } else if (m_clips.size() > 1) {
        // Steps 1 to size - 1 places on, so the draw cannot land on the last index again. With 3
        // clips and the last at 2, a remainder of 1 gives (2 + 1 + 1) % 3 = 1.
        m_lastClip = (m_lastClip + 1 + m_random() % (m_clips.size() - 1)) % m_clips.size();
    }
    return Resources::Load<AudioClip>(m_clips[m_lastClip]);
}

SoundHandle SoundGroup::Play(const PlayOptions& options) {
    const Ref<AudioClip> clip = ChooseClip(options.variation);
    if (!clip) return {};

    // Ended sounds go before the count, or they would use up the limit.
    std::erase_if(m_playing, [](const SoundHandle& sound) { return !sound.IsPlaying(); });
    if (m_playing.size() >= m_limit) {
        m_playing.front().Stop();
        m_playing.pop_front();
    }
    const float ownPitch = std::lerp(m_lowestPitch, m_highestPitch, std::uniform_real_distribution<float>()(m_random));
    const VoiceSettings settings{.volume = options.volume, .pitch = options.pitch.value_or(ownPitch), .loop = m_loop};
    return m_playing.emplace_back(
        Audio::GetMixer().Play(clip->Data(), settings, m_bus, Audio::Clock() + options.delay));
}
