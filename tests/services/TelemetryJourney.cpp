/*
 * Checks what reaches the analytics and crash services when the game runs normally, when tracking
 * is refused and when the back ends never start. Events are broadcast through the feature manager,
 * and the tests then read the names the analytics service recorded. Most tests must wait until
 * Firebase is ready, since events broadcast after a failed start-up are not sent. Settings that
 * are read at launch, such as the remote config file or a saved player id, have to be in place
 * before the game starts.
 */
#include <fstream>

#include "framework/host/AnalyticsEventTypes.h"
#include "framework/host/FeatureManager.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "journeys/harness/Journey.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/manager/WeeklyLeagueManagerState.h"
#include "platform/Platform.h"
#include "platform/telemetry/AnalyticsService.h"
#include "platform/telemetry/CrashReporter.h"
#include "platform/telemetry/DependencyCheck.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/adverts/AdSpace.h"
#include "services/analytics/AnalyticsFeature.h"
#include "services/crash/ARNCallback.h"
#include "services/crash/FirebaseCommon.h"
#include "services/remoteconfig/RemoteConfigFeature.h"

namespace {

class TelemetryJourney : public Journey {
protected:
    void LaunchAndSettle() {
        LaunchReturning();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && FirebaseCommon::IsReadyToGo(); });
        RunFrames(3);
    }
    static bool Sent(const std::string& name) {
        const auto& sent = AnalyticsService::Instance().EventsSent();
        return std::ranges::count(sent, name) > 0;
    }
    static int CountSent(const std::string& name) {
        return static_cast<int>(std::ranges::count(AnalyticsService::Instance().EventsSent(), name));
    }
    // Amounts are in millionths, so 900'000 adds 0.9 to the running total.
    static void Earn(int64_t micros) {
        CustomAnalyticsEventArgs args({{AnalyticsEventTypes::AdPaidEventParams::KEY_VALUEMICRO, micros}});
        Game::FeatureManager().BroadcastGameFeatureEvent(AnalyticsEventTypes::EVENT_PAID_IMPRESSION, nullptr, args);
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the launch that reads it.
    static void WriteRemoteConfig(const std::string& json) {
        std::ofstream(Platform::ProfileFolder() / "remoteConfig.json") << json;
    }
};

// Traced through the thresholds: 0.9 crosses nothing, 1.2 crosses 1.0 and 1.1 at once but reports
// only the first, 2.0 reports "two" because reaching a threshold counts, and 2.1 reports nothing
// new. The skipped 1.1 is not made up for later.
TEST_F(TelemetryJourney, OneEarningCrossingTwoThresholdsSendsOnlyTheFirstAndNoThresholdTwice) {
    LaunchAndSettle();
    AnalyticsConfig& config = *Game::FeatureManager().GetSettings<AnalyticsConfig>();
    config.adsLtvThreshholds = {{"one", 1.0f}, {"oneTenth", 1.1f}, {"two", 2.0f}};
    Earn(900'000);
    Earn(300'000);
    EXPECT_EQ(CountSent("ads_ltv_thresh_one"), 1);
    EXPECT_FALSE(Sent("ads_ltv_thresh_oneTenth"));
    Earn(800'000);  // lands on 2.0 exactly
    Earn(100'000);
    EXPECT_EQ(CountSent("ads_ltv_thresh_two"), 1);
    EXPECT_FALSE(Sent("ads_ltv_thresh_oneTenth"));
    // Each earning is also sent as an event of its own, whether or not it crossed a threshold.
    EXPECT_EQ(CountSent(AnalyticsEventTypes::EVENT_PAID_IMPRESSION), 4);
    EXPECT_NEAR(Game::GetFeature<AnalyticsFeature>()->State().adsLtv, 2.1f, 1e-4f);
}

// Three starts in one test: a player without a league id, who reports neither event, one with an
// id and leagues on, and the same one with leagues off.
TEST_F(TelemetryJourney, EachStartTellsWhetherARegisteredPlayerHasTheLeaguesOnOrOff) {
    LaunchAndSettle();
    EXPECT_FALSE(Sent("leagueOn") || Sent("leagueOff")) << "never registered";
    Quit();
    LaunchReturning({{WeeklyLeagueManagerState::SAVE_KEY, R"({"m_currentUserId": "player-1"})"}});
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && FirebaseCommon::IsReadyToGo(); });
    RunFrames(3);
    EXPECT_EQ(CountSent("leagueOn"), 1);
    EXPECT_FALSE(Sent("leagueOff"));
    // The choice has to survive the relaunch, as it is the next start that reports it.
    Game::WeeklyLeague()->SetEnabled(false);
    Relaunch();
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && FirebaseCommon::IsReadyToGo(); });
    RunFrames(3);
    EXPECT_EQ(CountSent("leagueOff"), 1);
}

TEST_F(TelemetryJourney, WithoutTrackingNothingIsSent) {
    LaunchAndSettle();
    Game::FeatureManager().BroadcastGameFeatureEvent("rate_app_offer", nullptr);
    // Shows first that this event does get through, so that the unchanged count at the end is owed
    // to the refusal.
    ASSERT_TRUE(Sent("rate_app_offer"));
    // The answer is asked at each event, whatever the collection switch says.
    Game::FeatureManager().RegisterCustomGameQuery(
        "IsTrackingAllowed", {Game::Instance(), [](const GameFeatureArgs*) -> std::any { return false; }});
    const size_t before = AnalyticsService::Instance().EventsSent().size();
    Game::FeatureManager().BroadcastGameFeatureEvent("rate_app_offer", nullptr);
    Earn(5'000'000);
    EXPECT_EQ(AnalyticsService::Instance().EventsSent().size(), before);
}

TEST_F(TelemetryJourney, ValidRemoteTimingReplacesTheOffersAndInvalidTimingLeavesTheDefaults) {
    struct Case {
        const char* json;
        bool applied;
    };
    // The timing settings are JSON inside a JSON string, hence the escaped quotes. The cases
    // differ in placementSlots: one entry is valid, an empty list fails validation and the whole
    // offer set is turned down.
    const Case cases[] = {
        {R"({"ad_timing_settings_v2": "{\"offerSlots\": [{\"id\": \"remote\", \"adType\": 1, \"placementSlots\": [\"preGame\"]}]}",
             "churn_likely": "true"})",
         true},
        {R"({"ad_timing_settings_v2": "{\"offerSlots\": [{\"id\": \"remote\", \"adType\": 1, \"placementSlots\": []}]}"})",
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.json);
        // Written before the launch, and each case quits at its end, so the next one starts with
        // its own file.
        WriteRemoteConfig(test.json);
        LaunchAndSettle();
        RemoteConfigFeature& remote = *Game::GetFeature<RemoteConfigFeature>();
        WaitUntil([&] { return remote.HasRecievedRemoteData(); });
        AdOfferTimingConfig& offers = *Game::GetFeature<AdProviderFeature>()->Offers();
        EXPECT_EQ(offers.GetSlot("remote") != nullptr, test.applied);
        // Remote offers replace the default set and are not merged into it: the default slot is
        // there exactly when the remote one is not.
        EXPECT_EQ(offers.GetSlot("offerPreGame") != nullptr, !test.applied);
        EXPECT_EQ(offers.IsDifferentToDefault(), test.applied);
        // This follows the same flag only because the first case carries churn_likely and the
        // second leaves it out; it does not test the validation.
        EXPECT_EQ(remote.GetIsChurnLikely(), test.applied);
        if (!test.applied) EXPECT_TRUE(TookError("failed Validate"));
        Quit();
    }
}

// Calls the watchdog's callback directly, so no real stall is needed. Three log messages match,
// yet only one exception may be recorded.
TEST_F(TelemetryJourney, OneStallMakesOneReportWithTheWatchdogsTrace) {
    LaunchAndSettle();
    ARNCallback().onANRTriggered("The main thread stopped responding", "at Fluid::Step\nat Game::Update");
    EXPECT_TRUE(TookError("ANR detected from watchdog"));
    EXPECT_TRUE(TookError("ANR Stack Trace"));
    EXPECT_TRUE(TookError("The main thread stopped responding: "));
    EXPECT_EQ(CrashReporter::Instance().ExceptionsRecorded(), 1);
}

TEST_F(TelemetryJourney, BackEndsThatNeverStartAreGivenUpAfterTwentySeconds) {
    // Must come before the launch, as the dependency check belongs to start-up.
    DependencyCheck::SetSilent(true);
    LaunchReturning();
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    EXPECT_TRUE(FirebaseCommon::IsInitialising());
    // The limit is longer than the 20 seconds the start-up allows itself, otherwise the wait would
    // end before the failure is declared.
    WaitUntil([] { return FirebaseCommon::GetState() == FirebaseCommon::State::FAILED; }, 25);
    EXPECT_TRUE(TookError("timed out trying to initialise after 20 seconds"));
    EXPECT_TRUE(TookError("Failed to get Firebase Common init"));
    Game::FeatureManager().BroadcastGameFeatureEvent("rate_app_offer", nullptr);
    // The whole list is empty, so events from the launch were not sent late either.
    EXPECT_TRUE(AnalyticsService::Instance().EventsSent().empty());
    // Adverts wait for the same start-up, and are told it has ended.
    WaitUntil([] { return Game::GetFeature<AdProviderFeature>()->GetAdSpace(AdOfferTypes::REWARDED); });
    // The onboarding point is acknowledged before the adverts are prepared, and a rewarded advert
    // must still become ready although the analytics start-up failed.
    Game::Onboarding().AcknowledgePoint(OnboardingTriggers::READY_FOR_ADVERTS);
    Game::GetFeature<AdProviderFeature>()->PrepareAllAds();
    WaitUntil([] { return Game::GetFeature<AdProviderFeature>()->IsReadyToShow(AdOfferTypes::REWARDED); }, 60);
}

}  // namespace
