/*
 * Declares an analytics feature that takes ad events, named events, currency changes and user
 * properties by overriding the hooks of AnalyticsFeature. CanSendEvents puts the condition for
 * sending into one const question that callers may ask too, while the platform start-up and the
 * reaction to a changed tracking answer stay private.
 */
#pragma once

#include "platform/telemetry/AnalyticsService.h"
#include "services/analytics/AnalyticsFeature.h"

/// Analytics through the platform's analytics back end, once the shared back-end start-up is ready. Collection is
/// switched with the tracking answer, and every event checks that answer again.
class AnalyticsProviderFirebase : public AnalyticsFeature {
public:
    static constexpr const char* CUSTOM_KEY_ZARN_VERSION = "ZarnVersion";
    static constexpr const char* CUSTOM_KEY_ZARN_VERSION_FIRST = "ZarnVersionFirst";
    static constexpr const char* CUSTOM_KEY_IS_TESTER = "IsTester";
    static constexpr const char* FIREBASE_CONSENT_VENDOR_ID = "c:googleana-4TXnJigR";

    explicit AnalyticsProviderFirebase(::FeatureManager& featureManager);
    ~AnalyticsProviderFirebase() override;

    void Init() override;
    // Hands straight on to the base class, as the removal below does; a listener added in one of
    // the two needs its counterpart in the other.
    void InitCustomListeners() override { AnalyticsFeature::InitCustomListeners(); }
    void RemoveCustomListeners() override { AnalyticsFeature::RemoveCustomListeners(); }
    void HandleAdEvent(const std::string& eventType, EventSender sender, GameFeatureArgs& args) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;
    // An overload for parameters already in the platform service's form.
    void LogEvent(const std::string& name, const AnalyticsService::Parameters& params);
    void LogModifyCurrency(const std::string& currency, int64_t delta, const std::string& itemId) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    bool CanSendEvents() const;

private:
    void PlatformInit();
    void OnTrackingAllowedChanged(const BoolEventArgs& args);
};
