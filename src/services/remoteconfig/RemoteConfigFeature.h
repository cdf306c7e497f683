#pragma once

#include <any>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/host/GameFeature.h"
#include "framework/host/GameFeatureEventCallback.h"

/// Tuning values from the remote-configuration service, fetched once a run after analytics has been enabled. Each
/// key with a value is announced as "OnRemoteConfigItemUpdated_" followed by the key, which `RemoteConfigData` records
/// listen for; a record that registers later is told the current value at once.
class RemoteConfigFeature : public GameFeature {
public:
    using GameFeature::GameFeature;

    void Update() override;
    bool LoadSettings() override { return true; }
    void Init() override;

    virtual void PlatformFetchConfigs() = 0;
    virtual void PlatformApplyPendingFetch() = 0;
    virtual void NotifyRemoteValueApplied(const std::string& key);
    virtual std::string GetRemoteStringValue(const std::string& key) const = 0;
    virtual void OnGameLoaded() {}
    virtual void OnRemoteConfigRecieverReady(const StringEventArgs& args);

    void FetchRemoteConfigFiles();
    bool HasRecievedRemoteData() const { return m_hasRemoteData; }
    bool IsReady() const { return m_ready; }
    bool GetRemoteValueBool(const std::string& key, bool fallback) const;
    bool GetIsChurnLikely() const { return GetRemoteValueBool("churn_likely", false); }

protected:
    std::map<std::string, std::string> m_defaults;
    bool m_ready = false;
    bool m_hasRemoteData = false;
    /// Set by the fetch's worker, read each frame. Shared, since the worker may outlive this.
    std::shared_ptr<std::atomic<bool>> m_pendingFetchResult = std::make_shared<std::atomic<bool>>(false);
};
