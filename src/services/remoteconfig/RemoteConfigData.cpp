/*
 * Keeps a record's described fields in step with the JSON that arrives for its key, with the
 * record's own starting values as the fallback. InitRemoteConfig has to run first, because it
 * takes the snapshot that a rejected update is rolled back to. After that an event stores the
 * incoming text, and ApplyNewData consumes it, at once or when called later, and either accepts
 * the new fields or restores the snapshot.
 */
#include "services/remoteconfig/RemoteConfigData.h"

#include <stdexcept>

#include "engine/core/Fields.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"

void RemoteConfigData::InitRemoteConfig(FeatureManager& featureManager) {
    m_defaultData = Fields::Of(*this).Write().Dump();
    m_defaultHash = m_currentHash = HashOf(m_defaultData);
    const std::string key = RemoteConfigKey();
    featureManager.ListenForGameFeatureEvent(
        GameFeatureEventTypes::Cloud::RemoteConfigItemUpdatedEventName(key),
        {&m_listening, [this](const StringEventArgs& args) { OnItemUpdated(args); }});
    // Comes after the listener is registered, because a feature that is already ready answers this
    // with the key's current value, which would otherwise reach nobody.
    featureManager.BroadcastGameFeatureEvent(GameFeatureEventTypes::Cloud::OnRemoteConfigRecieverReady, &m_listening,
                                             key);
}

void RemoteConfigData::OnItemUpdated(const StringEventArgs& args) {
    // Just the latest text is held, so a second update that arrives before ApplyNewData replaces
    // the first.
    m_freshData = args.value;
    if (AutoApply()) ApplyNewData();
}

int32_t RemoteConfigData::HashOf(const std::string& text) {
    // FNV-1a: the same text hashes the same on every run and every machine.
    uint32_t hash = 2166136261u;
    // Unsigned arithmetic wraps on overflow, which the hash relies on; the same product in a
    // signed type would be undefined.
    for (const unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return static_cast<int32_t>(hash);
}

bool RemoteConfigData::Overwrite(const std::string& json) {
    const std::optional<Json> parsed = Json::Parse(json);
    if (!parsed || !parsed->IsObject()) return false;
    FieldReader reader;
    Fields::Of(*this).Read(*parsed, reader);
    return true;
}

bool RemoteConfigData::ApplyNewData() {
    Logging::LogIfDebug("Remote Config : AppleNewData");
    OnBeforeNewDataApplied();
    if (m_freshData.empty()) {
        m_freshData.clear();
        return false;
    }
    const std::string fresh = std::move(m_freshData);
    // A moved-from string has an unspecified value; the clear is what makes HasFreshData answer
    // false.
    m_freshData.clear();
    const std::string key = RemoteConfigKey();
    bool applied = false;
    // Validate judges the record's own fields, so the data is written first and undone if it
    // fails.
    if (!Overwrite(fresh)) {
        Logging::LogIfDebug("Remote Config : Hash was not good, using default date");
        Overwrite(m_defaultData);
        m_currentHash = m_defaultHash;
    } else if (Validate()) {
        Logging::LogIfDebug("Remote Config : Hash was good");
        m_currentHash = HashOf(fresh);
        Logging::LogIfDebug("Remote Config: New data applied to {}", key);
        OnAfterNewDataApplied();
        applied = true;
    } else {
        Overwrite(m_defaultData);
        m_currentHash = m_defaultHash;
        const std::string message = "RemoteConfig data " + key + " failed Validate";
        Logging::LogError(message);
        Logging::ReportException(std::runtime_error(message));
    }
    Logging::LogIfDebug("Remote Config : Result Was{}", applied);
    return applied;
}
