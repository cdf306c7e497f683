/*
 * Checks the answers Game gives to the framework and to its own states: pausing, whether a run is
 * on, a player's death, restarts, end-of-frame events and league prizes. Most tests begin at home
 * through LaunchHome, while the run test uses a first start, which goes straight into play. The
 * same pause and run questions are asked in both places and must come out opposite.
 */
#include "engine/scene/SceneObject.h"
#include "framework/host/GameQueryKeys.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"
#include "world/fish/Fish.h"

namespace {

class GameHooksJourney : public Journey {
protected:
    void LaunchHome() {
        LaunchReturning();
        // The home is current from the middle of the load on, but entered only after the splash.
        WaitUntil([] { return Game::State() && Game::State()->IsHome() && Game::State()->PrevStateID() == "SPLASH"; });
    }
};

}  // namespace

TEST_F(GameHooksJourney, AtHomeThePauseIsIgnoredAndTheGameIsNotInARun) {
    LaunchHome();
    Game::Instance()->SetGamePaused(true);
    EXPECT_FALSE(Game::Instance()->GamePaused());
    EXPECT_TRUE(Game::Instance()->IsInExitState());
    EXPECT_TRUE(Game::Instance()->CanUpdateZarnowCentralClient());
    // The value passed in is the opposite of the expected answer, so a query that nobody answers
    // fails the test instead of passing by default. The run test below does the same with false.
    const BoolEventArgs inGame = Game::FeatureManager().QueryCustomGameData<BoolEventArgs>(
        GameQueryKeys::General::IsInGame, BoolEventArgs(true));
    EXPECT_FALSE(inGame.value);
}

TEST_F(GameHooksJourney, InARunThePauseHoldsAndTheCentralServerWaits) {
    Launch();  // A first start dives straight into a run.
    WaitUntil([] { return Game::State() && Game::State()->IsNormalMode(); });
    Game::Instance()->SetGamePaused(true);
    EXPECT_TRUE(Game::Instance()->GamePaused());
    EXPECT_FALSE(Game::Instance()->CanUpdateZarnowCentralClient());
    EXPECT_FALSE(Game::Instance()->IsInExitState());
    const BoolEventArgs inGame = Game::FeatureManager().QueryCustomGameData<BoolEventArgs>(
        GameQueryKeys::General::IsInGame, BoolEventArgs(false));
    EXPECT_TRUE(inGame.value);
}

TEST_F(GameHooksJourney, AFishThatDiesOutsideARunIsAnErrorAndIsNoLongerThePlayer) {
    LaunchHome();
    const Ref<Fish> fish = SceneObject::Create("lostFish")->AddComponent<Fish>();
    // The fish is made the player first, so the last check proves that OnPlayerDie clears the
    // player even though it throws.
    Game::Instance()->SetPlayer(fish);
    EXPECT_THROW(Game::State()->OnPlayerDie(*fish), std::logic_error);
    EXPECT_FALSE(Game::Player());
}

TEST_F(GameHooksJourney, ARestartCountsANewGameAndKeepsIt) {
    LaunchHome();
    Game::Instance()->Restart();
    // The game from before the restart is already inited and would satisfy the wait below at once,
    // so a few frames pass first to let the restart begin.
    RunFrames(2);
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    EXPECT_EQ(Game::Stats().GetStatPersistent("newGamesStarted"), 1);
    // The relaunch reads the statistic back from what was saved. It must still be 1: the count was
    // stored, and an ordinary start does not add to it.
    Relaunch();
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    EXPECT_EQ(Game::Stats().GetStatPersistent("newGamesStarted"), 1) << "Saved with a forced write.";
}

TEST_F(GameHooksJourney, EndOfFrameListenersHearTwiceAFrame) {
    LaunchHome();
    int heard = 0;
    const Tracked scope;
    Game::FeatureManager().ListenForGameFeatureEvent("OnEndOfFrame", {&scope, [&heard] { ++heard; }});
    RunFrames(3);
    // Three frames with two calls in each make 6.
    EXPECT_EQ(heard, 6);
}

TEST_F(GameHooksJourney, ALeaguePlacingPaysInFives) {
    LaunchHome();
    struct Case {
        int rank, placing, rows, gems;
    };
    // Placings count from 0, the best: at rank 8, placing 0 pays 50 and placing 50 of 50 still
    // pays 5. Ranks beyond the ends are held to them, so 12 pays like 8 and -3 like 0. Rank 4 pays
    // 35, a multiple of five just under 37.5, the middle between 25 and 50. A placing of -1, a
    // placing past the rows, or a board with no rows pays nothing.
    for (const Case& test :
         {Case{4, 0, 50, 35}, Case{8, 50, 50, 5}, Case{0, 0, 50, 25}, Case{8, 0, 50, 50}, Case{3, -1, 50, 0},
          Case{12, 0, 50, 50}, Case{-3, 0, 50, 25}, Case{4, 0, 0, 0}, Case{4, 60, 50, 0}}) {
        EXPECT_EQ(Game::Instance()->GetPlacingPrize(test.rank, test.placing, test.rows), test.gems)
            << "rank " << test.rank << ", placing " << test.placing << " of " << test.rows;
    }
}
