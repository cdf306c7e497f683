/*
 * Fixes the texts by which events are raised and listened for, along with the records for screen
 * and dialog events. The nested namespaces group the constants for C++ alone: the texts carry no
 * namespace, so they share one flat space, and two constants with equal text would name the same
 * event. A sender and its listeners meet when both use the same text, so changing a value here
 * moves both sides together, provided that neither spells the text out.
 */
#pragma once

#include <string>

#include "framework/host/GameFeatureArgs.h"

/// The names of the events on the feature manager's bus. A few differ from their constants, so use the constants.
namespace GameFeatureEventTypes {

// These are plain character pointers, so comparing two of them with == compares addresses; compare
// with the std::string that a listener receives to compare text.
inline constexpr const char* OnFirstPlay = "OnFirstPlay";
inline constexpr const char* OnGameLoaded = "OnGameLoaded";
inline constexpr const char* OnFeaturesLoaded = "OnFeaturesLoaded";
// GameOrvex::SaveGame raises this at the start of a save, before OnGameSave and before a forced
// write, so what a listener puts into the store is still included in that write.
inline constexpr const char* OnGameSaved = "OnGameSaved";
// The text has no "Save" in it, so a listener registered under the constant's own spelling would
// not match.
inline constexpr const char* OnSupportSaveDataGather = "OnSupportDataGather";
inline constexpr const char* OnSettingsReloaded = "OnSettingsReloaded";
inline constexpr const char* OnLogScreenOpened = "OnLogScreenOpened";
// On losing focus this comes after the save and before the update loops stop, so changes made by a
// listener miss that save.
inline constexpr const char* OnLeavingApp = "OnLeavingApp";
// The time manager has already handled the return when this is raised; the update loops are
// started afterwards.
inline constexpr const char* OnReturningToApp = "OnReturningToApp";
inline constexpr const char* OnOnlineStatusChanged = "OnOnlineStatusChanged";
inline constexpr const char* OnEndOfFrame = "OnEndOfFrame";
// GameOrvex::Restart raises this before it cancels tweens and scheduled sequences, so anything of
// that kind a listener starts is cancelled straight away.
inline constexpr const char* OnGameReloaded = "OnGameReloaded";

namespace Ui {
inline constexpr const char* OnScreenEvent = "OnScreenEvent";
inline constexpr const char* OnDialogEvent = "OnDialogEvent";

struct OnScreenEventArgs : GameFeatureArgs {
    // SHOW is 0 here but 1 in DialogEvent, where QUEUE comes first, so the raw numbers of the two
    // enums cannot be exchanged.
    enum class ScreenEvent { SHOW, HIDE, DESTROY };

    OnScreenEventArgs(std::string id, ScreenEvent ev) : id(std::move(id)), ev(ev) {}

    std::string id;
    ScreenEvent ev;
};

struct OnDialogEventArgs : GameFeatureArgs {
    enum class DialogEvent { QUEUE, SHOW, HIDE };

    // The event comes first and the id second, the reverse of OnScreenEventArgs. Swapping them
    // does not compile, because a scoped enum does not convert to a string.
    OnDialogEventArgs(DialogEvent evType, std::string id) : evType(evType), id(std::move(id)) {}

    DialogEvent evType;
    std::string id;
};
}  // namespace Ui

namespace UI {
// C++ names are case-sensitive, so this namespace is separate from Ui above, which holds the
// screen and dialog events.
inline constexpr const char* OnUIReady = "OnUIReady";
inline constexpr const char* OnLanguageOptionChanged = "OnLanguageOptionChanged";
}  // namespace UI

namespace Ads {
inline constexpr const char* OnAdShown = "OnAdShown";
// The text is "OnTimingSlotShown", so search for both spellings when tracing this event.
inline constexpr const char* OnSlotShown = "OnTimingSlotShown";
inline constexpr const char* OnAdComplete = "OnAdComplete";
inline constexpr const char* OnForceRewardGiven = "OnForceRewardGiven";
inline constexpr const char* OnAdLoaded = "OnAdLoaded";
inline constexpr const char* OnNoFill = "OnNoFill";
// Here the text speaks of a returned value and not of a payment.
inline constexpr const char* OnAdPaid = "OnAdValueReturned";
inline constexpr const char* OnAdStateChanged = "OnAdStateChanged";
}  // namespace Ads

namespace Notifications {
inline constexpr const char* OnNotificationsReady = "OnNotificationsReady";
inline constexpr const char* OnConsentChanged = "OnNotificationConsentChanged";
}  // namespace Notifications

namespace Cloud {
// The text ends in an "s" that the constant lacks. GameOrvex::TriggerCloudSavePoint raises it
// through the constant, so a listener has to do the same to hear it.
inline constexpr const char* OnCloudSavePointTriggered = "OnCloudSavePointTriggereds";
inline constexpr const char* OnGamesServicesLoginChanged = "OnGamesServicesLoginChanged";
inline constexpr const char* OnGamesServicesLoginError = "OnGamesServicesLoginError";
inline constexpr const char* OnRemoteConfigRecieverReady = "OnRemoteConfigRecieverReady";
inline constexpr const char* OnRemoteConfigUpdated = "OnRemoteConfigUpdated";
inline constexpr const char* OnCloudSaveStatusRequest = "OnCloudSaveStatusRequest";
inline constexpr const char* OnCloudSaveDataSynced = "OnCloudSaveDataSynced";
inline constexpr const char* OnCloudRecordsChanged = "OnCloudRecordsChanged";
inline constexpr const char* OnCloudSaveRecordAdded = "OnCloudSaveRecordAdded";
inline constexpr const char* OnApplyCloudSaveData = "OnApplyCloudSaveData";
inline constexpr const char* OnCloudSaveDataBuilt = "OnCloudSaveDataBuilt";
inline constexpr const char* OnCloudSaveDataSaved = "OnCloudSaveDataSaved";
inline constexpr const char* OnCloudRestoreComplete = "OnCloudRestoreComplete";
inline constexpr const char* OnCloudDataRecieved = "OnCloudDataRecieved";
inline constexpr const char* OnGameReadyForCloudUpdate = "OnGameReadyForCloudUpdate";
// This is a stem and not a complete event name; the function below adds the key that completes it.
inline constexpr const char* OnRemoteConfigItemUpdatedPrefix = "OnRemoteConfigItemUpdated";

/// The event under which one remote-configuration value announces itself.
inline std::string RemoteConfigItemUpdatedEventName(const std::string& key) {
    // The key "ad_gap" gives "OnRemoteConfigItemUpdated_ad_gap". The key is used unchanged, so
    // upper and lower case must agree on both sides. Building a std::string first is necessary,
    // because two character pointers cannot be added.
    return std::string(OnRemoteConfigItemUpdatedPrefix) + "_" + key;
}
}  // namespace Cloud

namespace Leaderboards {
inline constexpr const char* OnLeaderboardSubmitted = "OnLeaderboardSubmitted";
inline constexpr const char* OnChallengeReset = "OnChallengeReset";
}  // namespace Leaderboards

namespace Analytics {
inline constexpr const char* OnQueryGameAnalyticsUserData = "OnCheckGameAnalyticsUserData";
// GameOrvex::ReportException sends this with an ExceptionEventArgs, and the sender is whoever
// reported the fault. The record only refers to the exception, so a listener must take the message
// out during the call.
inline constexpr const char* OnExceptionReported = "OnExceptionReported";
// The text is "OnCrashReported", distinct from the exception event above, so listening to one does
// not bring the other.
inline constexpr const char* OnReportError = "OnCrashReported";
inline constexpr const char* OnReportLog = "OnReportLog";
inline constexpr const char* OnAnalyticsEnabled = "OnAnalyticsEnabled";
inline constexpr const char* OnReportFailedFetch = "OnReportFailedFetch";
}  // namespace Analytics

namespace ZarnCentral {
inline constexpr const char* OnReadyForGift = "OnReadyForGift";
inline constexpr const char* OnNewsUpdated = "OnNewsUpdated";
inline constexpr const char* OnClientReady = "OnClientReady";
}  // namespace ZarnCentral

namespace Debug {
inline constexpr const char* OnPostDebugDataToServer = "OnPostDebugDataToServer";
inline constexpr const char* OnResolutionChange = "OnResolutionChange";
}  // namespace Debug

namespace Consent {
// This query's text says "Check" where the constant says "Query"; the next constant matches its
// text exactly.
inline constexpr const char* OnQueryTrackingAllowed = "OnCheckTrackingAllowed";
inline constexpr const char* OnQueryAdLimitingFlags = "OnQueryAdLimitingFlags";
inline constexpr const char* OnTargettedAdsConsentChanged = "OnTargettedAdsConsentChanged";
inline constexpr const char* OnTrackingConsentChanged = "OnTrackingConsentChanged";
inline constexpr const char* OnTrackingAllowedChanged = "OnTrackingAllowedChanged";
inline constexpr const char* OnAgeChanged = "OnAgeChanged";
inline constexpr const char* OnConsentInfoUpdated = "OnConsentInfoUpdated";
inline constexpr const char* OnConsentFormLoadComplete = "OnConsentFormLoadComplete";
inline constexpr const char* OnSpecialRegionChange = "OnSpecialRegionChange";
inline constexpr const char* OnConsentReady = "OnConsentReady";
}  // namespace Consent

namespace Leagues {
// This one is a request and not a report. GameOrvex::TriggerLeagueDataUpdate raises it without a
// record, with the live host as sender, which is null if there is none.
inline constexpr const char* TriggerLeagueDataUpdate = "TriggerLeagueDataUpdate";
inline constexpr const char* OnServerHealthChanged = "OnServerHealthChanged";
inline constexpr const char* OnSendMockRequest = "OnSendMockRequest";
}  // namespace Leagues

namespace LiveEvents {
inline constexpr const char* OnLiveEventAssetBundleLoaded = "OnLiveEventAssetBundleLoaded";
inline constexpr const char* OnBeforeLiveEventActive = "OnBeforeLiveEventActive";
// This text is also the beginning of "OnLiveEventActiveChanged", so compare whole names: a prefix
// test would take one event for the other.
inline constexpr const char* OnLiveEventActive = "OnLiveEventActive";
inline constexpr const char* OnLiveEventComplete = "OnLiveEventComplete";
inline constexpr const char* OnLiveEventActiveChanged = "OnLiveEventActiveChanged";
inline constexpr const char* OnLiveEventCalendarUpdated = "OnLiveEventCalendarUpdated";
}  // namespace LiveEvents

namespace Google {
inline constexpr const char* OnFirebaseSetupComplete = "OnFirebaseSetupComplete";
}  // namespace Google

}  // namespace GameFeatureEventTypes
