#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "ui/audio/SoundBusConfig.h"
#include "ui/audio/SoundConfig.h"

/// A sound bank: buses, groups of sounds that load together, and the sounds and music themselves. The game plays its
/// cues through the audio manager by name (see `Sound`) and does not load this; it is here for tools and later use.
class SoundManagerConfig : public Asset {
public:
    static constexpr const char* RESOURCE_PATH = "soundConfig";

    struct SoundGroup {
        void Describe(Fields& fields);
        bool AutoLoad() const { return m_autoLoad; }
        const std::vector<int64_t>& Sounds() const { return m_sounds; }

        std::string name;
        bool m_autoLoad = false;
        std::vector<int64_t> m_sounds;  ///< Cue ids.
    };

    void Describe(Fields& fields) override;

    std::vector<SoundBusConfig>& Buses() { return m_buses; }
    std::vector<SoundGroup>& SoundGroups() { return m_soundGroups; }
    std::vector<SoundConfig>& SoundConfigs() { return m_soundConfigs; }
    std::vector<SoundConfig>& MusicConfigs() { return m_musicConfigs; }
    /// Both lookups cover the sounds and then the music, and are built on first use; ids and names are unique across
    /// the two lists.
    const std::map<int64_t, SoundConfig*>& SoundConfigsByCueId();
    const std::map<std::string, SoundConfig*>& SoundConfigsByName();

private:
    void BuildLookups();

    std::vector<SoundBusConfig> m_buses{SoundBusConfig::CreateDefaultBus(), SoundBusConfig::CreateDefaultMusicBus()};
    std::vector<SoundGroup> m_soundGroups;
    std::vector<SoundConfig> m_musicConfigs;
    std::vector<SoundConfig> m_soundConfigs;
    std::map<int64_t, SoundConfig*> m_lookupByCueId;
    std::map<std::string, SoundConfig*> m_lookupByName;
    bool m_lookupsBuilt = false;
};
