/*
 * Reads a sound bank from data and indexes its sounds and music by cue id and by name. Either
 * lookup builds both maps at once, on first use. Fill the two lists before that: the maps hold
 * pointers into the vectors, which adding an entry may move, and they are not built a second time.
 */
#include "ui/audio/SoundManagerConfig.h"

REGISTER_TYPE(SoundManagerConfig);

void SoundManagerConfig::SoundGroup::Describe(Fields& fields) {
    fields("name", name);
    fields("m_autoLoad", m_autoLoad);
    fields("m_sounds", m_sounds);
}

void SoundManagerConfig::Describe(Fields& fields) {
    fields("m_buses", m_buses);
    fields("m_soundGroups", m_soundGroups);
    fields("m_musicConfigs", m_musicConfigs);
    fields("m_soundConfigs", m_soundConfigs);
}

const std::map<int64_t, SoundConfig*>& SoundManagerConfig::SoundConfigsByCueId() {
    BuildLookups();
    return m_lookupByCueId;
}

const std::map<std::string, SoundConfig*>& SoundManagerConfig::SoundConfigsByName() {
    BuildLookups();
    return m_lookupByName;
}

void SoundManagerConfig::BuildLookups() {
    if (m_lookupsBuilt) return;
    m_lookupsBuilt = true;
    for (auto* list : {&m_soundConfigs, &m_musicConfigs}) {
        for (SoundConfig& config : *list) {
            m_lookupByCueId[config.CueId()] = &config;
            m_lookupByName[config.Name()] = &config;
        }
    }
}
