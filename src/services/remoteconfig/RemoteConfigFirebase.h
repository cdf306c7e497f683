/*
 * Ties the general remote configuration flow to Firebase, where a fetch waits for both the
 * start-up callback and the analytics event.
 */
#pragma once

#include "engine/core/DateTime.h"
#include "services/remoteconfig/RemoteConfigFeature.h"

/// Remote configuration from the platform's configuration service, once the shared back-end start-up is ready.
class RemoteConfigFirebase : public RemoteConfigFeature {
public:
    static constexpr double CACHE_HOURS = 6;

    explicit RemoteConfigFirebase(::FeatureManager& featureManager);
    ~RemoteConfigFirebase() override;

    void Init() override;
    void PlatformFetchConfigs() override;
    void PlatformApplyPendingFetch() override;
    std::string GetRemoteStringValue(const std::string& key) const override;

private:
    void OnAnalyticsEnabled(const GameFeatureArgs& args);
    void StopListeningForAnalytics();

    // Filled in by the start-up callback, before m_ready is set.
    TimeSpan m_cachTimeHours;
    // Remembers that analytics reported in before start-up was done.
    bool m_readyForFetch = false;
};
