/*
 * Lists the members of the debug options under their names, so that code holding a Fields object
 * can go through them without knowing the structs. DebugOptionsOrvex hands over its groups and
 * each group's Describe hands over its own members, with EventOptions going one level deeper. Each
 * call passes the member itself and Describe is not const, so a Fields may write values as well as
 * read them.
 */
#include "framework/debug/DebugOptionsOrvex.h"

// Names the outer class alone; the nested structs get no registration in this file.
REGISTER_TYPE(DebugOptionsOrvex);

// A new group needs a line here as well as a member in the header: without it the group works in
// code, but Fields never hears of it. The order follows the declarations, which makes a gap easy
// to spot.
void DebugOptionsOrvex::Describe(Fields& fields) {
    fields("m_ads", m_ads);
    fields("m_rating", m_rating);
    fields("m_cloudSave", m_cloudSave);
    fields("m_consent", m_consent);
    fields("m_dynamicLinks", m_dynamicLinks);
    fields("m_events", m_events);
    fields("m_gameServices", m_gameServices);
    fields("m_leagues", m_leagues);
    fields("m_notifications", m_notifications);
    fields("m_onboarding", m_onboarding);
    fields("m_core", m_core);
    // The Describe behind this one is defined with ScreenShots, and leaves out the members that
    // hold run-time state.
    fields("m_screenshots", m_screenshots);
    fields("m_testControl", m_testControl);
    fields("m_sound", m_sound);
    fields("m_zarnowCentral", m_zarnowCentral);
    fields("m_remoteConfig", m_remoteConfig);
    fields("m_time", m_time);
    fields("m_dialog", m_dialog);
}

// String and member are written out separately, and the compiler accepts a wrong pair, such as
// "m_disableBanner" with m_forceBannerNoFill, because both members are bool.
void DebugOptionsOrvex::AdManagerOptions::Describe(Fields& fields) {
    fields("m_noInterstitials", m_noInterstitials);
    fields("m_staticInterstitialIsShortTimer", m_staticInterstitialIsShortTimer);
    fields("m_forceInterstitialNoFill", m_forceInterstitialNoFill);
    // The string repeats the member's spelling letter for letter. Changing one alone still builds,
    // but data keyed by the old name would no longer match a changed string.
    fields("m_disableIntestitial", m_disableIntestitial);
    fields("m_forceBannerNoFill", m_forceBannerNoFill);
    fields("m_disableBanner", m_disableBanner);
    fields("m_forceRewardedNoFill", m_forceRewardedNoFill);
    fields("m_disableRewardedVideo", m_disableRewardedVideo);
    fields("m_forceRewardedInterstitialNoFill", m_forceRewardedInterstitialNoFill);
    fields("m_disableRewardedInterstitial", m_disableRewardedInterstitial);
    fields("m_forceHouseAds", m_forceHouseAds);
    fields("m_useDebugAdIds", m_useDebugAdIds);
    fields("m_speedUpAdOffers", m_speedUpAdOffers);
    fields("m_placementToTest", m_placementToTest);
    fields("m_numAdsToRun", m_numAdsToRun);
    // Goes through the same call as the flags, so Fields has to accept a vector of strings besides
    // bool, int and text.
    fields("m_additionalTestDevices", m_additionalTestDevices);
}

void DebugOptionsOrvex::RatingOptions::Describe(Fields& fields) { fields("HurryRating", HurryRating); }

void DebugOptionsOrvex::CloudSaveOptions::Describe(Fields& fields) {
    fields("m_cloudSaveForceWarning", m_cloudSaveForceWarning);
    fields("m_cloudSavePreventClientReady", m_cloudSavePreventClientReady);
    fields("m_useStagingServer", m_useStagingServer);
    fields("m_disableCloudSave", m_disableCloudSave);
}

void DebugOptionsOrvex::ConsentOptions::Describe(Fields& fields) {
    fields("ForcePromptAgeGate", ForcePromptAgeGate);
    fields("ForcePromptTracking", ForcePromptTracking);
    fields("ForcePromptTargettedAds", ForcePromptTargettedAds);
    fields("ForceSpecialRegion", ForceSpecialRegion);
    fields("DebugEditorFormLoadDelay", DebugEditorFormLoadDelay);
}

void DebugOptionsOrvex::DynamicLinkOptions::Describe(Fields& fields) {
    // Fields gets the enum itself, with no conversion here to text or number, so its stored form
    // is up to Fields.
    fields("m_dynamicLinkType", m_dynamicLinkType);
    fields("m_correctTestEventId", m_correctTestEventId);
    fields("m_wrongTestEventId", m_wrongTestEventId);
}

// Reached through m_localTestSettings in EventOptions, not from the top-level list.
void DebugOptionsOrvex::EventTestingSettings::Describe(Fields& fields) {
    fields("secondsToStart", secondsToStart);
    fields("secondsDuration", secondsDuration);
    fields("secondsCutOff", secondsCutOff);
}

void DebugOptionsOrvex::EventOptions::Describe(Fields& fields) {
    fields("m_forceEventCurrent", m_forceEventCurrent);
    fields("m_ignoreServerEvents", m_ignoreServerEvents);
    fields("m_showAllEventsCalendar", m_showAllEventsCalendar);
    fields("m_forceCurrentYear", m_forceCurrentYear);
    fields("m_forceEventToFailDownload", m_forceEventToFailDownload);
    fields("m_forceEventBadDataDownloaded", m_forceEventBadDataDownloaded);
    fields("m_clearEventStateOnStart", m_clearEventStateOnStart);
    fields("m_startLocalEventOnLoad", m_startLocalEventOnLoad);
    fields("m_localTestSettings", m_localTestSettings);
}

void DebugOptionsOrvex::GameServicesOptions::Describe(Fields& fields) {
    fields("m_allowScoreSubmit", m_allowScoreSubmit);
    fields("m_preventLogin", m_preventLogin);
    fields("m_testUsername", m_testUsername);
}

// RequestTimeout, SeverEndOverrideMins and overrideBestRank carry no m_ prefix because their
// members have none; a string follows its member, not the group's habit.
void DebugOptionsOrvex::LeagueOptions::Describe(Fields& fields) {
    fields("m_debugEvent", m_debugEvent);
    fields("m_server", m_server);
    fields("m_manualIpTarget", m_manualIpTarget);
    fields("m_clearServerTokenOnPlay", m_clearServerTokenOnPlay);
    fields("m_testDisplayName", m_testDisplayName);
    // The member already holds the result of DeviceRegion here. A Fields that writes a value
    // replaces it; one that does not leaves the device's region in place.
    fields("m_flag", m_flag);
    fields("m_makeImmediatelyAvailable", m_makeImmediatelyAvailable);
    fields("RequestTimeout", RequestTimeout);
    fields("m_fastLeagues", m_fastLeagues);
    fields("SeverEndOverrideMins", SeverEndOverrideMins);
    fields("overrideBestRank", overrideBestRank);
}

void DebugOptionsOrvex::NotificationOptions::Describe(Fields& fields) {
    fields("m_forceImmediateNotifications", m_forceImmediateNotifications);
}

void DebugOptionsOrvex::DebugOnboardingOptions::Describe(Fields& fields) {
    fields("m_disableOnboarding", m_disableOnboarding);
    fields("m_alwaysTriggerPoint", m_alwaysTriggerPoint);
}

void DebugOptionsOrvex::Core::Describe(Fields& fields) {
    fields("EditorRunInBackground", EditorRunInBackground);
    fields("m_fly", m_fly);
    fields("m_freeStuff", m_freeStuff);
    fields("m_speedOverride", m_speedOverride);
    fields("ForceOffline", ForceOffline);
    fields("m_fastForwarding", m_fastForwarding);
    fields("m_flySpeed", m_flySpeed);
    fields("m_dontSave", m_dontSave);
    // Listed like a setting although it marks an operation. If a Fields writes true here,
    // PreventSave returns true on that object whatever m_dontSave says.
    fields("m_clearingSave", m_clearingSave);
    fields("AlwaysShowWhatsNew", AlwaysShowWhatsNew);
    fields("StartupLanguage", StartupLanguage);
    fields("m_disableLogging", m_disableLogging);
    fields("forceNewsState", forceNewsState);
}

// An abort request still set when values are stored can come back with them; SetTestRunning clears
// it.
void DebugOptionsOrvex::TestControl::Describe(Fields& fields) { fields("m_abortTests", m_abortTests); }

void DebugOptionsOrvex::SoundOptions::Describe(Fields& fields) { fields("m_logging", m_logging); }

void DebugOptionsOrvex::ZarnowCentralOptions::Describe(Fields& fields) {
    // The one flag of the three that starts true, so a Fields that leaves absent members alone
    // keeps the live server.
    fields("m_useLiveServer", m_useLiveServer);
    fields("m_forceFailedFetch", m_forceFailedFetch);
    fields("m_locallyGenerateGiftKeys", m_locallyGenerateGiftKeys);
}

void DebugOptionsOrvex::RemoteConfigOptions::Describe(Fields& fields) {
    fields("m_disableLoad", m_disableLoad);
    fields("m_forceChurnLikely", m_forceChurnLikely);
}

// Not called from DebugOptionsOrvex::Describe: a DebugTimeData has to be described directly, as a
// record of its own.
void DebugOptionsOrvex::DebugTimeData::Describe(Fields& fields) {
    fields("startupTimeOffset", startupTimeOffset);
    fields("clearOnNextStart", clearOnNextStart);
}

// This is the running offset. Writing it does not touch startupTimeOffset, which belongs to the
// separate DebugTimeData record.
void DebugOptionsOrvex::TimeOptions::Describe(Fields& fields) { fields("m_timeOffset", m_timeOffset); }

void DebugOptionsOrvex::DialogOptions::Describe(Fields& fields) { fields("m_dialogDebugDelay", m_dialogDebugDelay); }
