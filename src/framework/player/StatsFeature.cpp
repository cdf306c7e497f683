/*
 * Records each statistic in a session set and, when asked, in a saved set as well. LoadSettings
 * must succeed first, because it creates the container through which the persistent set is
 * reached. Init then readies the lookup and empties the session. Changes to the persistent set are
 * passed to the listeners of that name, before the session's set is updated.
 */
#include "framework/player/StatsFeature.h"

#include "engine/core/TypeRegistry.h"
#include "framework/host/FeatureManager.h"

REGISTER_TYPE(StatsSettings);

bool StatsFeature::LoadSettings() {
    m_settings = FeatureManager().LoadSettings<StatsSettings>(StatsSettings::RESOURCE_PATH);
    m_persistentStatesContainer = StateSaveContainer<StatsSet>::CreateFromSettings(m_settings, FeatureManager());
    // Without a container there is no persistent set to load, so the feature reports failure.
    if (!m_persistentStatesContainer) return false;
    m_persistentStatesContainer->LoadState();
    return true;
}

void StatsFeature::Init() {
    PersistentStats().Init();
    InitSession();
}

void StatsFeature::SetStat(const std::string& name, float value, bool persistent) {
    if (persistent) {
        PersistentStats().SetStat(name, value);
        Notify(m_statListenersPersistent, name, value);
    }
    m_session.SetStat(name, value);
}

bool StatsFeature::SetStatIfHigher(const std::string& name, float value, bool persistent) {
    // The two sets compare separately. With a persistent best of 10 and a session best of 4, a
    // value of 7 raises the session's but returns false.
    const bool changed = persistent && PersistentStats().SetStatIfHigher(name, value);
    if (changed) Notify(m_statListenersPersistent, name, value);
    m_session.SetStatIfHigher(name, value);
    return changed;
}

bool StatsFeature::SetStatIfLower(const std::string& name, float value, bool persistent) {
    const bool changed = persistent && PersistentStats().SetStatIfLower(name, value);
    if (changed) Notify(m_statListenersPersistent, name, value);
    m_session.SetStatIfLower(name, value);
    return changed;
}

void StatsFeature::AdjustStat(const std::string& name, float delta, bool persistent) {
    // Persistent listeners get the new total, the adjust listeners below only the delta: adding 2
    // to 5 sends 7 and then 2.
    if (persistent) Notify(m_statListenersPersistent, name, PersistentStats().AdjustStat(name, delta));
    m_session.AdjustStat(name, delta);
    Notify(m_statAdjustListener, name, delta);
}

void StatsFeature::MergeStats(const StatsSet* other, MergeType mergeType) {
    // Merging the set with itself is refused, as REPLACE would clear the source before it was
    // read.
    if (!other || other == &PersistentStats()) return;
    // Once emptied, the set takes every incoming value; otherwise a local 5 survives an incoming
    // 3.
    if (mergeType == MergeType::REPLACE) PersistentStats().Clear();
    PersistentStats().MergeStatsFromCloud(*other);
}

void StatsFeature::RegisterStatListenerPersistent(const std::string& name, StatListenerDelegate listener) {
    m_statListenersPersistent[name] += std::move(listener);
}

void StatsFeature::RegisterStatListenerAdjust(const std::string& name, StatListenerDelegate listener) {
    m_statAdjustListener[name] += std::move(listener);
}

void StatsFeature::Notify(const Listeners& listeners, const std::string& name, float value) {
    // Uses find rather than indexing, so names without listeners add no entries.
    if (const auto found = listeners.find(name); found != listeners.end()) found->second(value);
}
