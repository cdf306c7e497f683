/*
 * Sends the events gathered by AnalyticsFeature to Firebase. Init attaches the bus listeners and
 * starts Firebase, and PlatformInit then sets collection, user properties and user id once it is
 * ready. Events pass through CanSendEvents, which asks for readiness and consent each time; those
 * that fail are dropped, not kept for later. Parameters are converted to the service's own types
 * on the way, and changes of consent switch collection on or off while running.
 */
#include "services/analytics/AnalyticsProviderFirebase.h"

#include "engine/core/EnumNames.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/AnalyticsEventTypes.h"
#include "framework/host/FeatureManager.h"
#include "services/adverts/AdInfo.h"
#include "services/crash/FirebaseCommon.h"

namespace Ads = GameFeatureEventTypes::Ads;

namespace {

template <class E>
std::string NameOf(E value) {
    // The name comes from the enumeration's registered table, so renaming a member changes the
    // text sent to analytics.
    return EnumTable::Of<E>().NameOf(static_cast<int64_t>(value));
}

// Narrows six possible types to three: both integer types go as int64_t, both floating types as
// double, and flags as text, so true is sent as "True" and not as 1.
AnalyticsService::Parameter Convert(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> AnalyticsService::Parameter {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return std::string(v ? "True" : "False");
            } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int64_t>) {
                return static_cast<int64_t>(v);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return static_cast<double>(v);
            } else {
                return v;
            }
        },
        value);
}

}  // namespace

AnalyticsProviderFirebase::AnalyticsProviderFirebase(::FeatureManager& featureManager)
    : AnalyticsFeature(featureManager) {
    // Registered in the constructor rather than in Init, so the vendor id can be asked for before
    // Init has run.
    featureManager.RegisterCustomGameQuery("TrackingVendorId", {this, [](const GameFeatureArgs*) -> std::any {
                                                                    return std::string(FIREBASE_CONSENT_VENDOR_ID);
                                                                }});
}

AnalyticsProviderFirebase::~AnalyticsProviderFirebase() {
    // The base destructor removes only its own listeners, so the one added by this class's Init
    // has to go here.
    FeatureManager().StopListeningForGameFeatureEvent(GameFeatureEventTypes::Consent::OnTrackingAllowedChanged,
                                                      {this, &AnalyticsProviderFirebase::OnTrackingAllowedChanged});
}

void AnalyticsProviderFirebase::Init() {
    // Must come before InitCommon, because it fills m_userData, which PlatformInit reads when the
    // callback runs.
    AnalyticsFeature::Init();
    FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::Consent::OnTrackingAllowedChanged,
                                               {this, &AnalyticsProviderFirebase::OnTrackingAllowedChanged});
    FirebaseCommon::InitCommon({this, [this](bool ready) {
                                    if (ready) {
                                        PlatformInit();
                                    } else {
                                        Logging::LogIfDebug("<color=cyan>FirebaseAnalytics - InitCommon failed.");
                                    }
                                }});
}

void AnalyticsProviderFirebase::PlatformInit() {
    const bool tracking = IsTrackingAllowed();
    Logging::LogIfDebug("<color=cyan>FirebaseAnalytics - PlatformInit. Tracking is set to {}", tracking);
    AnalyticsService& service = AnalyticsService::Instance();
    // Collection is set before the properties and the user id, so the player's choice is in place
    // when they are handed over.
    service.SetCollectionEnabled(tracking);
    SetUserProperty(CUSTOM_KEY_ZARN_VERSION, std::to_string(m_userData.currentGameVersion));
    SetUserProperty(CUSTOM_KEY_ZARN_VERSION_FIRST, std::to_string(m_userData.firstGameVersion));
    SetUserProperty(CUSTOM_KEY_IS_TESTER, "0");
    Logging::LogIfDebug("FirebaseAnalytics - Setting user ID to : {}", m_userData.userId);
    service.SetUserId(m_userData.userId);
    // The second argument is true here and false in OnTrackingAllowedChanged, which lets listeners
    // tell the first report from a later change.
    AnalyticsEventTypes::AnalyticsEnabledEventArgs args(tracking, true);
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::Analytics::OnAnalyticsEnabled, this, args);
}

void AnalyticsProviderFirebase::OnTrackingAllowedChanged(const BoolEventArgs& args) {
    Logging::LogIfDebug("<color=cyan>FirebaseAnalytics - Setting Firebase Collection to {} </color>", args.value);
    AnalyticsService::Instance().SetCollectionEnabled(args.value);
    AnalyticsEventTypes::AnalyticsEnabledEventArgs enabled(args.value, false);
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::Analytics::OnAnalyticsEnabled, this, enabled);
}

bool AnalyticsProviderFirebase::CanSendEvents() const { return FirebaseCommon::IsReadyToGo() && IsTrackingAllowed(); }

void AnalyticsProviderFirebase::LogEvent(const std::string& name) {
    if (!CanSendEvents()) return;
    AnalyticsService::Instance().LogEvent(name);
    Logging::LogIfDebug("<color=cyan>FirebaseAnalytics - Sending Event: </color>{}", name);
}

void AnalyticsProviderFirebase::LogEvent(const std::string& name, const AnalyticsService::Parameters& params) {
    if (!CanSendEvents()) return;
    // An exception from the service is logged and stops here, so a rejected event does not disturb
    // the gameplay code that raised it.
    try {
        AnalyticsService::Instance().LogEvent(name, params);
    } catch (const std::exception& e) {
        Logging::LogError("Failed to LogEvent {}. {}", name, e.what());
    }
    Logging::LogIfDebug("<color=cyan>FirebaseAnalytics - Sending Event:  </color>{}", name);
}

void AnalyticsProviderFirebase::LogEvent(const std::string& name, const AnalyticsParams& params) {
    AnalyticsService::Parameters converted;
    for (const auto& [key, value] : params) converted.emplace_back(key, Convert(value));
    // The argument's type picks the overload that takes the service's parameters, which does the
    // readiness check and the sending.
    LogEvent(name, converted);
}

void AnalyticsProviderFirebase::LogModifyCurrency(const std::string& currency, int64_t delta,
                                                  const std::string& itemId) {
    // A change of zero is neither earning nor spending, so nothing is logged for it.
    if (delta == 0 || !CanSendEvents()) return;
    AnalyticsService::Parameters params{{"value", delta}, {"virtual_currency_name", currency}};
    if (!itemId.empty()) params.emplace_back("item_id", itemId);
    // The sign picks the event and stays in the value: 50 is sent as earning with 50, -50 as
    // spending with -50.
    LogEvent(delta > 0 ? AnalyticsEventTypes::EARN_VIRTUAL_CURRENCY : AnalyticsEventTypes::SPEND_VIRTUAL_CURRENCY,
             params);
}

void AnalyticsProviderFirebase::SetUserProperty(const std::string& name, const std::string& value) {
    // Only readiness is needed here, not consent, so PlatformInit can set the properties even when
    // tracking is off.
    if (!FirebaseCommon::IsReadyToGo()) return;
    AnalyticsService::Instance().SetUserProperty(name, value);
    Logging::LogIfDebug("<color=cyan>FirebaseAnalytics - SettingUserProp Event: </color>{} {}", name, value);
}

void AnalyticsProviderFirebase::HandleAdEvent(const std::string& eventType, EventSender, GameFeatureArgs& args) {
    const auto* ad = args.GetArgsAsValidType<AdInfo::AdEventArgs>();
    if (!ad) return;
    AnalyticsService::Parameters params{{"ad_format", NameOf(ad->adOfferType)}};
    // The more specific types are tried in turn: an offer adds its result and slot, a space adds
    // its unit id. Arguments of neither type still go out with the format alone.
    if (const auto* offer = args.GetArgsAsValidType<AdInfo::AdOfferArgs>()) {
        params.emplace_back("result", NameOf(offer->showResult));
        if (!offer->slotId.empty()) params.emplace_back("ad_slot_name", offer->slotId);
        Logging::LogIfDebug("Analytics: Got Ad Offer Event {} {} Result: {} SlotId: {}", NameOf(ad->adOfferType),
                            eventType, NameOf(offer->showResult), offer->slotId);
    } else if (const auto* space = args.GetArgsAsValidType<AdInfo::AdSpaceArgs>()) {
        params.emplace_back("ad_unit_name", space->unitId);
        Logging::LogIfDebug("Analytics: Got Ad Space Event {} {} UnitId: {}", NameOf(ad->adOfferType), eventType,
                            space->unitId);
    }
    // The completed event is the default and the lines below replace it for the other three. A new
    // entry in AD_EVENTS needs a line here too, or it would be logged as a completed advert.
    std::string name = AnalyticsEventTypes::AD_COMPLETE;
    if (eventType == Ads::OnAdLoaded) name = AnalyticsEventTypes::AD_LOAD;
    if (eventType == Ads::OnAdShown) name = AnalyticsEventTypes::AD_SHOWN;
    if (eventType == Ads::OnSlotShown) name = AnalyticsEventTypes::AD_SLOT_SHOWN;
    LogEvent(name, params);
}
