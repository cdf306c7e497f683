#include <algorithm>

#include "economy/inventory/InventoryPelluna.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateResults.h"
#include "journeys/harness/Journey.h"
#include "level/results/UIResults.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"
#include "platform/telemetry/AnalyticsService.h"
#include "services/crash/FirebaseCommon.h"

namespace {

class ResultsJourney : public Journey {
protected:
    void WaitForLoad() {
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        RunFrames(2);
    }
    static std::string Current() { return Game::State()->CurrentState()->GetId(); }
};

}  // namespace

TEST_F(ResultsJourney, LeavingTheResultsBanksTheRunsShellsOnceAndGoesHome) {
    Launch();
    WaitForLoad();
    const Ref<InventoryPelluna> inventory = Game::Inventory();
    const int before = inventory->TotalCoins();
    inventory->AddSessionCurrency(37);
    Game::State()->SwitchState("RESULTS");
    RunFrames(2);
    EXPECT_EQ(inventory->TotalCoins(), before) << "the shells are banked only when the player leaves";
    WaitUntil([&] { return CanTap("resultsScreen/continue"); });
    RunFrames(30);
    Screenshot("results/shown");
    Tap("resultsScreen/continue");
    RunFrames(2);
    EXPECT_EQ(Current(), "HOME");
    EXPECT_EQ(inventory->TotalCoins(), before + 37);
    EXPECT_EQ(inventory->SessionCoins(), 0);

    // The forced save has them on disk: a relaunch neither loses them nor banks them again.
    Relaunch();
    WaitForLoad();
    EXPECT_EQ(Game::Inventory()->TotalCoins(), before + 37);
    EXPECT_EQ(Game::Inventory()->SessionCoins(), 0);
}

TEST_F(ResultsJourney, AChallengeIsCountedToldToAnalyticsAndOpensTheGamesApp) {
    LaunchReturning();
    WaitForLoad();
    WaitUntil([] { return FirebaseCommon::IsReadyToGo(); });
    Game::State()->SwitchState("RESULTS");
    WaitUntil([&] { return CanTap("resultsScreen/continue"); });
    const float issued = Game::Stats().GetStatPersistent("challengeIssuedScore");
    Game::State()->StateResults()->Screen()->OnClickChallenges();
    EXPECT_EQ(Game::Stats().GetStatPersistent("challengeIssuedScore"), issued + 1);
    ASSERT_FALSE(Platform::Links().Recorded().empty());
    EXPECT_EQ(Platform::Links().Recorded().back(), "games://");
    EXPECT_EQ(std::ranges::count(AnalyticsService::Instance().EventsSent(), "sendChallenge"), 1);
}

TEST_F(ResultsJourney, TheBackKeyGoesHomeOnlyOnceTheTapPromptShows) {
    Launch();
    WaitForLoad();
    Game::State()->SwitchState("RESULTS");
    RunFrames(2);
    // While the photo and the counts arrive, the back key waits like a tap.
    PressBack();
    RunFrames(2);
    EXPECT_EQ(Current(), "RESULTS");
    WaitUntil([&] { return CanTap("resultsScreen/continue"); });
    PressBack();
    RunFrames(2);
    EXPECT_EQ(Current(), "HOME");
}
