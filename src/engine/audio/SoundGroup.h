#pragma once

#include <deque>
#include <optional>
#include <random>

#include "engine/assets/Asset.h"
#include "engine/audio/SoundHandle.h"

class AudioClip;

/// How a cue is to be played this once.
struct PlayOptions {
    float volume = 1;
    std::optional<float> pitch;  ///< Without one, the group draws from its own range.
    float delay = 0;             ///< Real seconds.
    std::string variation;       ///< The name of one of the group's clips; otherwise the group chooses.
};

/// What a cue's name stands for: its variations and how they are played. The baker makes one from each recipe in
/// content/sound.
class SoundGroup : public Asset {
public:
    static constexpr std::string_view RESOURCE_KIND = "cue";

    /// From its line in the manifest.
    explicit SoundGroup(const Json& details);

    const std::string& Bus() const { return m_bus; }
    void SetBus(std::string bus) { m_bus = std::move(bus); }

    /// At the group's limit, its oldest sound makes way.
    SoundHandle Play(const PlayOptions& options);

private:
    Ref<AudioClip> ChooseClip(const std::string& variation);

    std::vector<std::string> m_clips;
    std::string m_bus;
    float m_lowestPitch;
    float m_highestPitch;
    bool m_loop;
    size_t m_limit;

    std::deque<SoundHandle> m_playing;
    size_t m_lastClip = 0;
    std::minstd_rand m_random;  ///< Its own, so that a game plays out the same with sound on and off.
};
