#pragma once

#include <map>
#include <string>

#include "engine/core/Delegate.h"
#include "framework/host/GameFeature.h"
#include "framework/player/StatsSet.h"
#include "framework/save/MergeType.h"
#include "framework/save/StateSaveContainer.h"

class StatsSettings : public StateSaveFeatureSettings {
public:
    static constexpr const char* RESOURCE_PATH = "statsSettings";
};

/// Best scores, counters and flags, by name. Every change goes to the session's set, and a persistent one also to the
/// set that is saved with the game. Reach it through `GameOrvex::Stats()`.
class StatsFeature : public GameFeature {
public:
    using StatListenerDelegate = Action<float>;
    using GameFeature::GameFeature;

    bool LoadSettings() override;
    void Init() override;

    void SetStat(const std::string& name, float value, bool persistent);
    /// These say whether the persistent set changed.
    bool SetStatIfHigher(const std::string& name, float value, bool persistent);
    bool SetStatIfLower(const std::string& name, float value, bool persistent);
    void AdjustStat(const std::string& name, float delta, bool persistent);

    float GetStatPersistent(const std::string& name) const { return PersistentStats().GetStat(name); }
    bool HasStatPersistent(const std::string& name) const { return PersistentStats().HasStat(name); }
    float GetStatSession(const std::string& name) const { return m_session.GetStat(name); }
    StatsSet& PersistentStats() const { return m_persistentStatesContainer->State(); }
    StatsSet& GetStatsPersistent() const { return PersistentStats(); }

    void InitSession() { m_session.Clear(); }
    void SaveStats() { m_persistentStatesContainer->SaveState(); }
    /// ADDITIVE keeps the larger of two values. No listener is told.
    void MergeStats(const StatsSet* other, MergeType mergeType);

    /// The listener receives the new persistent value.
    void RegisterStatListenerPersistent(const std::string& name, StatListenerDelegate listener);
    /// The listener receives the delta of every adjustment, persistent or not.
    void RegisterStatListenerAdjust(const std::string& name, StatListenerDelegate listener);

private:
    using Listeners = std::map<std::string, Event<float>>;

    static void Notify(const Listeners& listeners, const std::string& name, float value);

    StatsSet m_session;
    Ref<StatsSettings> m_settings;
    std::unique_ptr<StateSaveContainer<StatsSet>> m_persistentStatesContainer;
    Listeners m_statListenersPersistent;
    Listeners m_statAdjustListener;
};
