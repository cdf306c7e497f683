#include "framework/host/GameFeature.h"
#include "framework/player/StatsFeature.h"
#include "leagues/LeagueManagerFeature.h"
#include "live/events/LiveEventPelluna.h"
#include "services/cloudsave/CloudSaveProviderGoogleDrive.h"
#include "services/gameservices/GameServicesGPGS.h"

std::vector<FeatureType> FeatureList() {
    return {
        FeatureType::Of<LiveEventFeature, LiveEventPelluna>(),

        FeatureType::Of<StatsFeature>(),

        // PENDING: FeatureType::Of<AdProviderFeature, AdProviderAdMob>(),

        FeatureType::Of<CloudSaveFeature, CloudSaveProviderGoogleDrive>(),

        // PENDING: FeatureType::Of<ConsentFeature, ConsentFeatureUMP>(),

        // PENDING: FeatureType::Of<AnalyticsFeature, AnalyticsProviderFirebase>(),

        // PENDING: FeatureType::Of<RemoteConfigFeature, RemoteConfigFirebase>(),

        // PENDING: FeatureType::Of<NotificationFeature, NotificationsFeatureAndroid>(),

        FeatureType::Of<GameServicesFeature, GameServicesGPGS>(),

        // PENDING: FeatureType::Of<AppRatingFeature, AppRatingFeatureNativeUtilsAndroid>(),

        // PENDING: FeatureType::Of<CrashReportingFeature, CrashReportingFirebase>(),

        // PENDING: FeatureType::Of<SocialSharingFeature, SocialSharingFeatureShareSheet>(),

        // Last, so that it starts once everything it listens to has.
        FeatureType::Of<LeagueManagerFeature>(),
    };
}
