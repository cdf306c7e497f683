/*
 * Stores names and values in two parallel lists, which are what gets saved, with a hash lookup
 * from name to index beside them. The lookup is derived data: Describe drops it, and the next
 * search rebuilds it. Reads and writes both go through that search, so the index is in place
 * before it is used.
 */
#include "framework/player/StatsSet.h"

#include "engine/core/Fields.h"

void StatsSet::Describe(Fields& fields) {
    fields("m_keys", m_keys);
    fields("m_values", m_values);
    // The lists may be about to be overwritten.
    m_statsLookup.clear();
}

void StatsSet::Init() { BuildLookup(); }

void StatsSet::BuildLookup() const {
    m_statsLookup.clear();
    // If a loaded list repeats a name, its last pair wins.
    for (size_t i = 0; i < PairCount(); ++i) m_statsLookup[m_keys[i]] = i;
}

// The pointer leads into the value list, so it must not be kept across a SetStat that adds a name.
const float* StatsSet::Find(const std::string& name) const {
    if (m_statsLookup.empty()) BuildLookup();
    const auto found = m_statsLookup.find(name);
    return found == m_statsLookup.end() ? nullptr : &m_values[found->second];
}

float StatsSet::GetStat(const std::string& name) const {
    const float* value = Find(name);
    return value ? *value : 0.0f;
}

void StatsSet::SetStat(const std::string& name, float value) {
    if (!HasStat(name)) {
        // Cuts off unpaired leftovers. With 3 keys and 2 values the index is 2, both lists become
        // 3 long, and the stray key is overwritten.
        const size_t index = PairCount();
        m_keys.resize(index + 1);
        m_values.resize(index + 1);
        m_keys[index] = name;
        m_statsLookup[name] = index;
    }
    // HasStat has already built the lookup, so this finds a real index and does not insert a false
    // 0.
    m_values[m_statsLookup[name]] = value;
}

bool StatsSet::SetStatIfHigher(const std::string& name, float value) {
    const bool better = !HasStat(name) || value > GetStat(name);
    if (better) SetStat(name, value);
    return better;
}

bool StatsSet::SetStatIfLower(const std::string& name, float value) {
    const bool better = !HasStat(name) || value < GetStat(name);
    if (better) SetStat(name, value);
    return better;
}

float StatsSet::AdjustStat(const std::string& name, float delta) {
    const float value = GetStat(name) + delta;
    SetStat(name, value);
    return value;
}

// Goes through MergeStat, so the larger value stays and absent names are added.
void StatsSet::MergeStatsFromCloud(const StatsSet& other) {
    for (size_t i = 0; i < other.PairCount(); ++i) MergeStat(other.m_keys[i], other.m_values[i]);
}
