#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/save/StateSaveBase.h"

/// Named numbers, in the order they were first set. One that was never set reads as 0.
class StatsSet : public StateSaveBase {
public:
    void Describe(Fields& fields) override;
    /// Rebuilds the lookup. A set that was read into a new record does this by itself.
    void Init();

    float GetStat(const std::string& name) const;
    bool HasStat(const std::string& name) const { return Find(name) != nullptr; }
    void SetStat(const std::string& name, float value);
    /// These also take the value if the statistic is absent, and say whether they took it.
    bool SetStatIfHigher(const std::string& name, float value);
    bool SetStatIfLower(const std::string& name, float value);
    /// Gives the new value.
    float AdjustStat(const std::string& name, float delta);
    void Clear() { *this = StatsSet(); }
    void MergeStat(const std::string& name, float value) { SetStatIfHigher(name, value); }
    void MergeStatsFromCloud(const StatsSet& other);

    const std::vector<std::string>& Keys() const { return m_keys; }

private:
    const float* Find(const std::string& name) const;
    void BuildLookup() const;
    /// A damaged save may hold lists of different lengths; only the pairs count.
    size_t PairCount() const { return std::min(m_keys.size(), m_values.size()); }

    std::vector<std::string> m_keys;
    std::vector<float> m_values;
    mutable std::unordered_map<std::string, size_t> m_statsLookup;
};
