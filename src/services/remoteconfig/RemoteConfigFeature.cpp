/*
 * Carries values from a back end, which a subclass supplies, to the records that listen for their
 * keys. A fetch ends by raising a shared flag; Update sees it on a later frame and has the
 * subclass apply the result. Each value then goes out under its own event name, after a fetch or
 * when a record announces itself.
 */
#include "services/remoteconfig/RemoteConfigFeature.h"

#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"

namespace Cloud = GameFeatureEventTypes::Cloud;

void RemoteConfigFeature::Init() {
    Logging::LogIfDebug("Remote Config - FirebaseInit");
    FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::OnGameLoaded,
                                               {this, &RemoteConfigFeature::OnGameLoaded});
    FeatureManager().ListenForGameFeatureEvent(Cloud::OnRemoteConfigRecieverReady,
                                               {this, &RemoteConfigFeature::OnRemoteConfigRecieverReady});
}

void RemoteConfigFeature::Update() {
    if (*m_pendingFetchResult) PlatformApplyPendingFetch();
}

void RemoteConfigFeature::FetchRemoteConfigFiles() {
    Logging::LogIfDebug("Remote Config: Fetching Configs");
    PlatformFetchConfigs();
}

void RemoteConfigFeature::NotifyRemoteValueApplied(const std::string& key) {
    const std::string value = GetRemoteStringValue(key);
    // Empty text counts as no value: nothing is broadcast, so the record keeps the fields it has.
    if (value.empty()) return;
    FeatureManager().BroadcastGameFeatureEvent(Cloud::RemoteConfigItemUpdatedEventName(key), this, value);
}

void RemoteConfigFeature::OnRemoteConfigRecieverReady(const StringEventArgs& args) {
    if (m_ready) NotifyRemoteValueApplied(args.value);
}

bool RemoteConfigFeature::GetRemoteValueBool(const std::string& key, bool fallback) const {
    if (!m_ready) return fallback;
    const std::string text = GetRemoteStringValue(key);
    Logging::LogIfDebug("RemoteConfigFeature: Returning String Value: {} from source - {}", text,
                        text.empty() ? "Static" : "Remote");
    // These exact spellings alone are understood; "TRUE" or "yes" gives the fallback, as does a
    // key without a value.
    if (text == "true" || text == "True" || text == "1") return true;
    if (text == "false" || text == "False" || text == "0") return false;
    return fallback;
}
