/*
 * Lists the features that the game runs with, and chooses the implementation of each for this
 * build. Where an entry has two types, the first is the one other code asks for and the second is
 * the class that does the work; an entry with one type is both.
 */
#include "framework/host/GameFeature.h"
#include "framework/player/StatsFeature.h"
#include "leagues/LeagueManagerFeature.h"
#include "live/events/LiveEventPelluna.h"
#include "services/adverts/admob/AdProviderAdMob.h"
#include "services/analytics/AnalyticsProviderFirebase.h"
#include "services/cloudsave/CloudSaveProviderGoogleDrive.h"
#include "services/consent/ConsentFeatureUMP.h"
#include "services/crash/CrashReportingFirebase.h"
#include "services/gameservices/GameServicesGPGS.h"
#include "services/notifications/NotificationsFeatureAndroid.h"
#include "services/rating/AppRatingFeatureNativeUtilsAndroid.h"
#include "services/remoteconfig/RemoteConfigFirebase.h"
#include "services/sharing/SocialSharingFeatureShareSheet.h"

// To swap a service, change the second type and its include, and callers that ask for the first
// type stay as they are. Game::LiveEvents() is an exception: it casts to LiveEventPelluna and
// would return null with another class there.
std::vector<FeatureType> FeatureList() {
    return {
        FeatureType::Of<LiveEventFeature, LiveEventPelluna>(),

        FeatureType::Of<StatsFeature>(),

        FeatureType::Of<LeagueManagerFeature>(),

        FeatureType::Of<AdProviderFeature, AdProviderAdMob>(),

        FeatureType::Of<CloudSaveFeature, CloudSaveProviderGoogleDrive>(),

        FeatureType::Of<ConsentFeature, ConsentFeatureUMP>(),

        FeatureType::Of<AnalyticsFeature, AnalyticsProviderFirebase>(),

        FeatureType::Of<RemoteConfigFeature, RemoteConfigFirebase>(),

        FeatureType::Of<NotificationFeature, NotificationsFeatureAndroid>(),

        FeatureType::Of<GameServicesFeature, GameServicesGPGS>(),

        FeatureType::Of<AppRatingFeature, AppRatingFeatureNativeUtilsAndroid>(),

        FeatureType::Of<CrashReportingFeature, CrashReportingFirebase>(),

        FeatureType::Of<SocialSharingFeature, SocialSharingFeatureShareSheet>(),
    };
}
