/*
 * Gathers plain values into nested structs, with the defaults written beside the members, so a
 * newly built object is complete before any data is read into it. Setting a switch just stores a
 * value; it acts when other code reads it. Describe walks the tree from the top: the outer one
 * hands each group to Fields, and each group has a Describe of its own for its members. Core,
 * TimeOptions and ScreenShots also declare operations, such as emptying the preference store or
 * saving a clock offset. DebugTimeData stands apart, as a record type that no group holds as a
 * member.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "framework/debug/ScreenShots.h"
#include "framework/host/ServiceStates.h"

/// A developer's switches, one group for each feature. The asset only carries the values: the game never loads it.
class DebugOptionsOrvex : public Asset {
public:
    // Code that registers the store should use this constant rather than the text, so that both
    // sides keep the same name.
    static constexpr const char* DEBUG_DATA_FILESTORE = "debugData";

    // Accessors cover four of these members and the rest are reached directly. The setters assign
    // without a check, so a negative NumAdsToRun or an unknown placement name is stored as it is.
    struct AdManagerOptions {
        void Describe(Fields& fields);
        bool UseDebugAdIds() const { return m_useDebugAdIds; }
        void SetUseDebugAdIds(bool value) { m_useDebugAdIds = value; }
        bool SpeedUpAdOffers() const { return m_speedUpAdOffers; }
        void SetSpeedUpAdOffers(bool value) { m_speedUpAdOffers = value; }
        // Returns a reference into this object, so it follows later calls of SetPlacementToTest
        // and must not outlive the options.
        const std::string& PlacementToTest() const { return m_placementToTest; }
        void SetPlacementToTest(const std::string& value) { m_placementToTest = value; }
        int NumAdsToRun() const { return m_numAdsToRun; }
        void SetNumAdsToRun(int value) { m_numAdsToRun = value; }

        bool m_noInterstitials = false;
        bool m_staticInterstitialIsShortTimer = false;
        // Each ad format has its own no-fill and disable pair, and no rule here links the two:
        // both may be true at once, and the reading code decides which one wins.
        bool m_forceInterstitialNoFill = false;
        bool m_disableIntestitial = false;
        bool m_forceBannerNoFill = false;
        bool m_disableBanner = false;
        bool m_forceRewardedNoFill = false;
        bool m_disableRewardedVideo = false;
        bool m_forceRewardedInterstitialNoFill = false;
        bool m_disableRewardedInterstitial = false;
        bool m_forceHouseAds = false;
        bool m_useDebugAdIds = false;
        bool m_speedUpAdOffers = false;
        std::string m_placementToTest;
        int m_numAdsToRun = 5;
        std::vector<std::string> m_additionalTestDevices;
    };

    struct RatingOptions {
        void Describe(Fields& fields);

        bool HurryRating = false;
    };

    // The four flags are independent: setting DisableCloudSave leaves the other three as they
    // were, so a reader has to test it separately.
    struct CloudSaveOptions {
        void Describe(Fields& fields);
        bool CloudSaveForceWarning() const { return m_cloudSaveForceWarning; }
        void SetCloudSaveForceWarning(bool value) { m_cloudSaveForceWarning = value; }
        bool CloudSavePreventClientReady() const { return m_cloudSavePreventClientReady; }
        void SetCloudSavePreventClientReady(bool value) { m_cloudSavePreventClientReady = value; }
        bool UseStagingServer() const { return m_useStagingServer; }
        void SetUseStagingServer(bool value) { m_useStagingServer = value; }
        bool DisableCloudSave() const { return m_disableCloudSave; }
        void SetDisableCloudSave(bool value) { m_disableCloudSave = value; }

        bool m_cloudSaveForceWarning = false;
        bool m_cloudSavePreventClientReady = false;
        bool m_useStagingServer = false;
        bool m_disableCloudSave = false;
    };

    struct ConsentOptions {
        static constexpr const char* UNAVAILABLE = "Unavailable";

        // Static, so the result is not tied to the switches of the instance it is called through.
        static std::string AppliedConsentState();
        void Describe(Fields& fields);

        bool ForcePromptAgeGate = false;
        bool ForcePromptTracking = false;
        bool ForcePromptTargettedAds = false;
        ConsentSpecialRegions ForceSpecialRegion = ConsentSpecialRegions::UNKNOWN;
        float DebugEditorFormLoadDelay = 0;
    };

    // Both ids are stored whatever m_dynamicLinkType says, and changing the type clears neither.
    struct DynamicLinkOptions {
        enum class TestType { INCORRECT_VERSION, NOT_PLAYED_ENOUGH, WRONG_EVENT_ID, CORRECT_EVENT };

        void Describe(Fields& fields);

        TestType m_dynamicLinkType = TestType::INCORRECT_VERSION;
        std::string m_correctTestEventId;
        std::string m_wrongTestEventId = "wrongEventId";
    };

    // Declared before EventOptions because that struct holds one by value, which needs the
    // complete type. The times are whole seconds, going by their names: the defaults give a start
    // after 5 seconds and a duration of 3600, one hour.
    struct EventTestingSettings {
        void Describe(Fields& fields);

        int secondsToStart = 5;
        int secondsDuration = 3600;
        int secondsCutOff = 0;
    };

    struct EventOptions {
        static constexpr const char* DEBUG_TEST_EVENT_KEY = "TestLocalEvent";

        void Describe(Fields& fields);

        bool m_forceEventCurrent = false;
        bool m_ignoreServerEvents = false;
        bool m_showAllEventsCalendar = false;
        int m_forceCurrentYear = 0;
        bool m_forceEventToFailDownload = false;
        bool m_forceEventBadDataDownloaded = false;
        bool m_clearEventStateOnStart = false;
        std::string m_startLocalEventOnLoad;
        EventTestingSettings m_localTestSettings;
    };

    struct GameServicesOptions {
        void Describe(Fields& fields);
        // The accessor's name differs from the member's: Fields knows this switch as
        // m_allowScoreSubmit.
        bool AllowDebugScoreSubmitting() const { return m_allowScoreSubmit; }
        void SetAllowDebugScoreSubmitting(bool value) { m_allowScoreSubmit = value; }
        bool PreventLogin() const { return m_preventLogin; }
        void SetPreventLogin(bool value) { m_preventLogin = value; }

        bool m_allowScoreSubmit = false;
        bool m_preventLogin = false;
        std::string m_testUsername;
    };

    struct LeagueOptions {
        // Without explicit values the enumerators count from 0, so LEAGUE_COMPLETE_PROMOTION is 0
        // and CHANGE_PLACING is 7. If the numbers are stored anywhere, a new one belongs at the
        // end, since an insertion shifts those after it.
        enum class DebugEventType {
            LEAGUE_COMPLETE_PROMOTION,
            LEAGUE_COMPLETE_STAY,
            LEAGUE_COMPLETE_DEMOTION,
            LEAGUE_COMPLETE_PROMOTION_UNLOCK,
            LEAGUE_TABLE_REFRESH,
            PROFILES_UPDATED,
            XP_ADDED,
            CHANGE_PLACING,
        };
        // CLOUD_SERVER_STAGING is 0 and also the default of m_server, so a target nobody has set
        // means staging; production is 4 and has to be chosen.
        enum class ServerTarget {
            CLOUD_SERVER_STAGING,
            MANUAL_IP_SERVER,
            MOCK_SERVER,
            LOCAL_SERVER,
            CLOUD_SERVER_PRODUCTION,
        };

        static std::string DeviceRegion();
        void Describe(Fields& fields);
        // Has no setter: the choice is changed through the public m_server.
        ServerTarget Server() const { return m_server; }
        bool FastLeagues() const { return m_fastLeagues; }
        void SetFastLeagues(bool value) { m_fastLeagues = value; }

        DebugEventType m_debugEvent = DebugEventType::LEAGUE_COMPLETE_PROMOTION;
        ServerTarget m_server = ServerTarget::CLOUD_SERVER_STAGING;
        std::string m_manualIpTarget;
        bool m_clearServerTokenOnPlay = false;
        std::string m_testDisplayName = "Player1";
        // Runs DeviceRegion when a LeagueOptions is built from its defaults, and so when a
        // DebugOptionsOrvex is. The function therefore has to work that early.
        std::string m_flag = DeviceRegion();
        bool m_makeImmediatelyAvailable = false;
        float RequestTimeout = 15;
        bool m_fastLeagues = false;
        // Minutes by its name, so 181 is three hours and one minute. Being a float it can hold
        // part of a minute, such as 0.5 for 30 seconds.
        float SeverEndOverrideMins = 181;
        int overrideBestRank = -1;
    };

    struct NotificationOptions {
        void Describe(Fields& fields);
        bool ForceImmediateNotifications() const { return m_forceImmediateNotifications; }
        void SetForceImmediateNotifications(bool value) { m_forceImmediateNotifications = value; }

        bool m_forceImmediateNotifications = false;
    };

    struct DebugOnboardingOptions {
        void Describe(Fields& fields);
        bool DisableOnboarding() const { return m_disableOnboarding; }
        void SetDisableOnboarding(bool value) { m_disableOnboarding = value; }
        const std::string& AlwaysTriggerPoint() const { return m_alwaysTriggerPoint; }
        void SetAlwaysTriggerPoint(const std::string& value) { m_alwaysTriggerPoint = value; }

        bool m_disableOnboarding = false;
        std::string m_alwaysTriggerPoint;
    };

    struct Core {
        static constexpr float FLY_SPEED = 15;

        /// Empties the preference store; PreventSave is true from then on.
        void ClearSave();
        // Two causes are kept apart so that one cannot cancel the other. With m_clearingSave true,
        // SetPreventSave(false) resets m_dontSave but this still returns true; otherwise a later
        // save could refill the store that was just emptied.
        bool PreventSave() const { return m_dontSave || m_clearingSave; }
        void SetPreventSave(bool value) { m_dontSave = value; }
        void Describe(Fields& fields);
        bool Fly() const { return m_fly; }
        // Changes the flag alone: m_flySpeed keeps its value, 0 on a new object, and FLY_SPEED is
        // not copied into it.
        void SetFly(bool value) { m_fly = value; }
        bool FreeStuff() const { return m_freeStuff; }
        void SetFreeStuff(bool value) { m_freeStuff = value; }
        float SpeedOverride() const { return m_speedOverride; }
        void SetSpeedOverride(float value) { m_speedOverride = value; }
        // No setter goes with this one or with DisableEditorLogging; their members are written
        // directly.
        bool IsFastforwarding() const { return m_fastForwarding; }
        bool DisableEditorLogging() const { return m_disableLogging; }

        bool EditorRunInBackground = true;
        bool m_fly = false;
        bool m_freeStuff = false;
        float m_speedOverride = -1;
        bool ForceOffline = false;
        bool m_fastForwarding = false;
        float m_flySpeed = 0;
        bool m_dontSave = false;
        bool m_clearingSave = false;
        bool AlwaysShowWhatsNew = false;
        std::string StartupLanguage;
        bool m_disableLogging = false;
        ZarnNewsState forceNewsState = ZarnNewsState::TOTAL;
    };

    // One flag shared by whoever starts or stops tests and whoever runs them. An abort stays set
    // until SetTestRunning clears it, so that call belongs before the first check: made later, it
    // would wipe out an abort. The flag is a plain bool without a lock, so both sides must stay on
    // one thread.
    struct TestControl {
        void SetTestRunning() { m_abortTests = false; }
        void AbortTesting() { m_abortTests = true; }
        bool ShouldAbortTests() const { return m_abortTests; }
        void Describe(Fields& fields);

        bool m_abortTests = false;
    };

    struct SoundOptions {
        void Describe(Fields& fields);
        bool Logging() const { return m_logging; }
        void SetLogging(bool value) { m_logging = value; }

        bool m_logging = false;
    };

    struct ZarnowCentralOptions {
        void Describe(Fields& fields);

        bool m_useLiveServer = true;
        bool m_forceFailedFetch = false;
        bool m_locallyGenerateGiftKeys = false;
    };

    struct RemoteConfigOptions {
        void Describe(Fields& fields);
        bool DisableLoad() const { return m_disableLoad; }
        void SetDisableLoad(bool value) { m_disableLoad = value; }
        bool ForceChurnLikely() const { return m_forceChurnLikely; }
        void SetForceChurnLikely(bool value) { m_forceChurnLikely = value; }

        bool m_disableLoad = false;
        bool m_forceChurnLikely = false;
    };

    // Mirrors the two parameters of SaveTimeMod. The defaults, an offset of 0 and clearOnNextStart
    // true, describe a one-off change that shifts nothing.
    struct DebugTimeData {
        static constexpr const char* DEBUG_FILE_NAME = "timeDebug";

        void Describe(Fields& fields);

        float startupTimeOffset = 0;
        bool clearOnNextStart = true;
    };

    // The offset is in seconds and builds up: AddOneDay, AddOneHour and AddFiveMinutes called once
    // each from 0 give 86400 + 3600 + 300 = 90300. The Add methods change only this object, so a
    // Save method is needed to carry the value over a restart.
    struct TimeOptions {
        void AddFiveMinutes() { m_timeOffset += 300; }
        void AddOneHour() { m_timeOffset += 3600; }
        void AddOneDay() { m_timeOffset += 86400; }
        float GetClockTimeOffsetSeconds() const { return m_timeOffset; }

        // These need a file store named DEBUG_DATA_FILESTORE, which whoever debugs registers.
        void SaveTimeModificationForNextRestart() const { SaveTimeMod(m_timeOffset, true); }
        // Differs from the version for one restart only in passing false for clearOnNextStart.
        // Both pass the offset as it is at the call, so a later Add is not included.
        void SaveTimeModificationPersistent() const { SaveTimeMod(m_timeOffset, false); }
        // Takes the offset as an argument, so a value can be saved without changing a live
        // TimeOptions.
        static void SaveTimeMod(float offset, bool clearOnNextStart);
        void CheckForStartupTimeMod();
        static void ClearStartupTimeModification();

        void Describe(Fields& fields);
        float TimeOffset() const { return m_timeOffset; }
        void SetTimeOffset(float value) { m_timeOffset = value; }

        float m_timeOffset = 0;
    };

    struct DialogOptions {
        void Describe(Fields& fields);
        float DialogDebugDelay() const { return m_dialogDebugDelay; }
        void SetDialogDebugDelay(float value) { m_dialogDebugDelay = value; }

        float m_dialogDebugDelay = 1;
    };

    // Overrides the version in Asset. The nested structs have no base class, so theirs are
    // ordinary methods with the same signature.
    void Describe(Fields& fields) override;

    AdManagerOptions m_ads;
    RatingOptions m_rating;
    CloudSaveOptions m_cloudSave;
    ConsentOptions m_consent;
    DynamicLinkOptions m_dynamicLinks;
    EventOptions m_events;
    GameServicesOptions m_gameServices;
    LeagueOptions m_leagues;
    NotificationOptions m_notifications;
    DebugOnboardingOptions m_onboarding;
    Core m_core;
    // The one group declared outside this class. Besides its settings it holds the handle of a
    // running capture, so it is more than a set of values.
    ScreenShots m_screenshots;
    TestControl m_testControl;
    SoundOptions m_sound;
    ZarnowCentralOptions m_zarnowCentral;
    RemoteConfigOptions m_remoteConfig;
    TimeOptions m_time;
    DialogOptions m_dialog;
};
