/*
 * Fetches the configuration once two independent things have happened: the shared Firebase
 * start-up has succeeded and analytics has reported in. Whichever comes second starts the fetch,
 * with m_ready and m_readyForFetch remembering the first. The end of the fetch only raises a flag;
 * the base class's Update then calls PlatformApplyPendingFetch, which activates the values and
 * announces them key by key.
 */
#include "services/remoteconfig/RemoteConfigFirebase.h"

#include "framework/diagnostics/Logging.h"
#include "framework/host/AnalyticsEventTypes.h"
#include "framework/host/FeatureManager.h"
#include "platform/telemetry/RemoteConfigService.h"
#include "services/crash/FirebaseCommon.h"

namespace Analytics = GameFeatureEventTypes::Analytics;

// Listening starts in the constructor rather than in Init, so that an analytics event raised in
// between is still caught and kept in m_readyForFetch.
RemoteConfigFirebase::RemoteConfigFirebase(::FeatureManager& featureManager) : RemoteConfigFeature(featureManager) {
    featureManager.ListenForGameFeatureEvent(Analytics::OnAnalyticsEnabled,
                                             {this, &RemoteConfigFirebase::OnAnalyticsEnabled});
}

// The callback is bound to this object, and it is still registered if analytics never reported in.
RemoteConfigFirebase::~RemoteConfigFirebase() { StopListeningForAnalytics(); }

void RemoteConfigFirebase::StopListeningForAnalytics() {
    FeatureManager().StopListeningForGameFeatureEvent(Analytics::OnAnalyticsEnabled,
                                                      {this, &RemoteConfigFirebase::OnAnalyticsEnabled});
}

void RemoteConfigFirebase::Init() {
    RemoteConfigFeature::Init();
    FirebaseCommon::InitCommon({this, [this](bool ready) {
                                    if (!ready) {
                                        Logging::LogError(
                                            "Remote Config Firebase - Failed to get Firebase Common init");
                                        m_ready = false;
                                        return;
                                    }
                                    // Set before the fetch below can run, since
                                    // PlatformFetchConfigs passes it on in seconds: 6 hours become
                                    // 21600.
                                    m_cachTimeHours = TimeSpan::FromHours(CACHE_HOURS);
                                    Logging::LogIfDebug("Remote Config - Sucess");
                                    // The defaults go in before m_ready, because from then on a
                                    // record that announces itself has its value looked up
                                    // straight away.
                                    RemoteConfigService::Instance().SetDefaults(m_defaults);
                                    m_ready = true;
                                    // Analytics came first, so OnAnalyticsEnabled could only leave
                                    // a note; the fetch it wanted starts here.
                                    if (m_readyForFetch) {
                                        Logging::LogIfDebug("Remote Config - Ready to fetch in Init");
                                        FetchRemoteConfigFiles();
                                        StopListeningForAnalytics();
                                    }
                                }});
}

void RemoteConfigFirebase::OnAnalyticsEnabled(const GameFeatureArgs& args) {
    const auto* enabled = args.GetArgsAsValidType<AnalyticsEventTypes::AnalyticsEnabledEventArgs>();
    if (!enabled) return;
    // A report at start-up that analytics is off does not count. The listener stays in place, so a
    // later event can still start the fetch.
    if (enabled->triggeredOnInit && !enabled->enabled) return;
    if (m_ready) {
        FetchRemoteConfigFiles();
    } else {
        m_readyForFetch = true;
    }
    // One accepted event is enough; staying registered would start another fetch each time
    // analytics reports again.
    StopListeningForAnalytics();
}

void RemoteConfigFirebase::PlatformFetchConfigs() {
    // The worker only raises the flag; the next frame's update does the rest.
    RemoteConfigService::Instance().Fetch(m_cachTimeHours.TotalSeconds(),
                                          [flag = m_pendingFetchResult](bool succeeded, const std::string& error) {
                                              if (succeeded) {
                                                  Logging::LogIfDebug("Remote Config: - Fetch completed successfully!");
                                              } else {
                                                  // A failed fetch raises the flag too, so that
                                                  // PlatformApplyPendingFetch runs and can log the
                                                  // reason.
                                                  Logging::LogError("Remote Config - Fetch was Faulted. {}", error);
                                              }
                                              *flag = true;
                                          });
}

// Lowers the flag before anything else, so that one finished fetch is handled once and not on
// every frame.
void RemoteConfigFirebase::PlatformApplyPendingFetch() {
    *m_pendingFetchResult = false;
    m_ready = true;
    RemoteConfigService& service = RemoteConfigService::Instance();
    switch (service.LastFetchStatus()) {
        case RemoteConfigService::FetchStatus::WAITING:
            Logging::LogAlways("Remote Config - Latest Fetch call still pending.");
            return;
        case RemoteConfigService::FetchStatus::FAILURE:
            if (service.LastFailureReason() == RemoteConfigService::FailureReason::THROTTLED) {
                Logging::LogError("Remote Config - Fetch throttled until later");
            } else if (service.LastFailureReason() == RemoteConfigService::FailureReason::ERROR) {
                Logging::LogError("Remote Config - Fetch failed for unknown reason");
            }
            // After a failure nothing is announced, so the records keep their present values and
            // m_hasRemoteData is left as it was.
            return;
        case RemoteConfigService::FetchStatus::SUCCESS: break;
    }
    Logging::LogAlways("Remote Config - SUCCESS! Pulled Remote Config Data");
    // Has to precede the loop: fetched values can be read only once activated, and
    // NotifyRemoteValueApplied reads each of them back through GetRemoteStringValue.
    service.Activate();
    for (const std::string& key : service.Keys()) NotifyRemoteValueApplied(key);
    m_hasRemoteData = true;
    // The general event goes last, after the keys have been announced one by one.
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::Cloud::OnRemoteConfigUpdated, this);
}

std::string RemoteConfigFirebase::GetRemoteStringValue(const std::string& key) const {
    return RemoteConfigService::Instance().GetString(key);
}
