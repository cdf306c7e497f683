/*
 * Listens on the feature bus and turns what it hears into LogEvent calls, which a derived provider
 * sends. LoadSettings reads the settings and the saved earnings total, then Init fills in the user
 * data and attaches the listeners, and the destructor detaches the same set. Custom events go on
 * under their own names, advert events go to the provider's HandleAdEvent, and paid impressions
 * raise the saved total first.
 */
#include "services/analytics/AnalyticsFeature.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/AnalyticsEventTypes.h"
#include "framework/host/FeatureManager.h"
#include "framework/player/UserInfo.h"
#include "services/consent/ConsentFeature.h"

REGISTER_TYPE(AnalyticsConfig);

namespace Ads = GameFeatureEventTypes::Ads;
namespace Names = AnalyticsEventTypes;

namespace {

/// Bus events that always go on under their own names.
constexpr const char* FIXED_EVENTS[] = {Names::ZARN_FETCH_FAILED, Names::RATE_APP_OFFER,   Names::RATE_APP_REMINDER,
                                        Names::RATE_APP_ACCEPT,   Names::RATE_APP_DECLINE, Names::RATE_APP_LATER};
// Handed to HandleAdEvent. Init and the destructor both walk this list, so an event added here is
// attached and detached, but the provider must also choose a name for it.
constexpr const char* AD_EVENTS[] = {Ads::OnAdLoaded, Ads::OnAdShown, Ads::OnAdComplete, Ads::OnSlotShown};

}  // namespace

void AnalyticsConfig::AdsLtvEventThresholds::Describe(Fields& fields) {
    fields("eventPostfix", eventPostfix);
    fields("val", val);
}

void AnalyticsConfig::Describe(Fields& fields) {
    StateSaveFeatureSettings::Describe(fields);
    fields("customEventNames", customEventNames);
    fields("adsLtvThreshholds", adsLtvThreshholds);
}

bool AnalyticsConfig::Validate() const {
    for (const AdsLtvEventThresholds& threshold : adsLtvThreshholds) {
        // The first bad threshold ends the check, so later ones are not reported in the same run.
        if (threshold.val <= 0 || threshold.eventPostfix.empty()) {
            Logging::LogError("AnalyticsConfig: Validate Bad settings value must be > 0 and eventPostfix != empty");
            return false;
        }
    }
    return true;
}

void AnalyticsState::Describe(Fields& fields) { fields("adsLtv", adsLtv); }

AnalyticsFeature::~AnalyticsFeature() {
    // A provider is already gone by now, so only this class's own listeners can be removed.
    AnalyticsFeature::RemoveCustomListeners();
    ::FeatureManager& features = FeatureManager();
    // From here on the calls mirror those in Init; a listener left behind would keep pointing at a
    // destroyed object.
    for (const char* event : AD_EVENTS) {
        features.StopListeningForGameFeatureEvent(event, {this, &AnalyticsFeature::HandleAdEvent});
    }
    features.StopListeningForGameFeatureEvent(Names::EVENT_PAID_IMPRESSION,
                                              {this, &AnalyticsFeature::OnAdEarningsEvent});
    features.StopListeningForGameFeatureEvent(Names::EVENT_ONBOARD_STEP_COMPLETE,
                                              {this, &AnalyticsFeature::OnOnboardingStep});
    features.StopListeningForGameFeatureEvent(Names::EVENT_SCREEN_OPENED, {this, &AnalyticsFeature::OnScreenOpened});
}

bool AnalyticsFeature::LoadSettings() {
    m_settings = FeatureManager().LoadSettings<AnalyticsConfig>(AnalyticsConfig::RESOURCE_PATH);
    m_saveStateContainer = StateSaveContainer<AnalyticsState>::CreateFromSettings(m_settings, FeatureManager());
    // Without a container there is no total to load, so the feature reports failure before going
    // further.
    if (!m_saveStateContainer) return false;
    m_saveStateContainer->LoadState();
    // The result is not used: a bad threshold is logged and the feature still loads.
    m_settings->Validate();
    return true;
}

void AnalyticsFeature::Init() {
    ::FeatureManager& features = FeatureManager();
    UserInfo* user = nullptr;
    features.GetSharedProperty(SharedFeatureKeys::USER_INFO, user);
    // Without user info the id stays empty and the first version stays 0.
    if (user) {
        m_userData.userId = user->GetUserId();
        m_userData.firstGameVersion = user->GetFirstVersion();
    }
    features.GetSharedProperty(SharedFeatureKeys::GAME_VERSION, m_userData.currentGameVersion);

    for (const char* event : AD_EVENTS) {
        features.ListenForGameFeatureEvent(event, {this, &AnalyticsFeature::HandleAdEvent});
    }
    features.ListenForGameFeatureEvent(Names::EVENT_PAID_IMPRESSION, {this, &AnalyticsFeature::OnAdEarningsEvent});
    features.ListenForGameFeatureEvent(Names::EVENT_ONBOARD_STEP_COMPLETE, {this, &AnalyticsFeature::OnOnboardingStep});
    features.ListenForGameFeatureEvent(Names::EVENT_SCREEN_OPENED, {this, &AnalyticsFeature::OnScreenOpened});
    InitCustomListeners();
}

void AnalyticsFeature::InitCustomListeners() {
    ListenForCustomEvent(Names::TARGETTED_ADS_ACCEPT);
    ListenForCustomEvent(Names::TARGETTED_ADS_DECLINE);
    if (m_settings) {
        for (const std::string& name : m_settings->customEventNames) ListenForCustomEvent(name);
    }
    for (const char* name : FIXED_EVENTS) ListenForCustomEvent(name);
}

void AnalyticsFeature::RemoveCustomListeners() { StopAllCustomEvents(); }

void AnalyticsFeature::ListenForCustomEvent(const std::string& name) {
    // The set refuses duplicates, so a name that is both in the settings and in FIXED_EVENTS gets
    // one listener and is logged once per broadcast.
    if (!m_trackedCustomEvents.insert(name).second) return;
    FeatureManager().ListenForGameFeatureEvent(name, {this, &AnalyticsFeature::OnAnalyticsEvent});
}

void AnalyticsFeature::StopAllCustomEvents() {
    for (const std::string& name : m_trackedCustomEvents) {
        FeatureManager().StopListeningForGameFeatureEvent(name, {this, &AnalyticsFeature::OnAnalyticsEvent});
    }
    // Emptied so that ListenForCustomEvent can attach the same names again later.
    m_trackedCustomEvents.clear();
}

bool AnalyticsFeature::IsTrackingAllowed() const {
    const ConsentFeature* consent = FeatureManager().GetFeature<ConsentFeature>();
    // The fallback is worked out first and is false when there is no consent feature, so tracking
    // then needs a query that says yes.
    return FeatureManager().QueryCustomGameData<bool>("IsTrackingAllowed", consent && consent->IsTrackingAllowed());
}

void AnalyticsFeature::OnOnboardingStep(const StringEventArgs& args) {
    // The step becomes part of the event's name rather than a parameter, so each step is an event
    // of its own. OnScreenOpened does the same with screens.
    LogEvent(std::string(Names::EVENT_ONBOARD_STEP_COMPLETE) + args.value);
}

void AnalyticsFeature::OnScreenOpened(const StringEventArgs& args) {
    LogEvent(std::string(Names::EVENT_SCREEN_OPENED) + args.value);
}

namespace {

AnalyticsParams ToParams(const CustomAnalyticsEventArgs& args) {
    AnalyticsParams params;
    for (const auto& [key, value] : args.parameters) {
        // The key is captured by an explicit reference because a structured binding cannot be
        // captured directly before C++20.
        std::visit([&, &key = key](const auto& v) { params[key] = v; }, value);
    }
    return params;
}

}  // namespace

void AnalyticsFeature::OnAnalyticsEvent(const std::string& eventType, EventSender, GameFeatureArgs& args) {
    // Arguments of another type are not an error: the event is still logged, just without
    // parameters.
    if (const auto* custom = args.GetArgsAsValidType<CustomAnalyticsEventArgs>()) {
        LogEvent(eventType, ToParams(*custom));
    } else {
        LogEvent(eventType);
    }
}

// Raises the lifetime total when the payment carries its value as an int64_t, and logs an event if
// that crosses a threshold. Whatever happens there, the event is passed on at the end, so the paid
// impression itself is logged as well.
void AnalyticsFeature::OnAdEarningsEvent(const std::string& eventType, EventSender sender, GameFeatureArgs& args) {
    const auto* custom = args.GetArgsAsValidType<CustomAnalyticsEventArgs>();
    if (custom && m_saveStateContainer) {
        const auto found = custom->parameters.find(Names::AdPaidEventParams::KEY_VALUEMICRO);
        if (found != custom->parameters.end() && std::holds_alternative<int64_t>(found->second)) {
            const int64_t micros = std::get<int64_t>(found->second);
            const float previous = State().adsLtv;
            // Micros are millionths of a currency unit: 2500000 adds 2.5.
            State().AddAdsLtv(static_cast<float>(micros) * 1e-6f);
            const float total = State().adsLtv;
            Logging::LogIfDebug("Analytics: Got Ad Earnings {} micros. Total is {}", micros, total);
            for (const AnalyticsConfig::AdsLtvEventThresholds& threshold : m_settings->adsLtvThreshholds) {
                // True only for the payment that crosses the value. With a threshold of 1, going
                // from 0.75 to 1.25 logs the event, and going on to 1.5 does not, since the
                // previous total is no longer below 1.
                if (previous < threshold.val && threshold.val <= total) {
                    const std::string name = std::string(Names::ADS_LTV_THRESHOLD) + threshold.eventPostfix;
                    Logging::LogIfDebug("Analytics: Ad Earning Threshold exceeded. Logging {}", name);
                    LogEvent(name);
                    // One payment logs at most one threshold, the first crossed in the order of
                    // the settings.
                    break;
                }
            }
        }
    }
    OnAnalyticsEvent(eventType, sender, args);
}
