#include "engine/scene/SceneObject.h"
#include "framework/host/GameOrvex.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "framework/player/StatsFeature.h"
#include "journeys/minigames/HackySackJourney.h"

TEST_F(HackySackJourney, TheBallWaitsForItsFirstTapThenEachTapScoresUntilItFalls) {
    LaunchWith("decoSetMG1");
    StartGame();
    RunSeconds(3);
    ASSERT_TRUE(Hacky()->IsShowingHint()) << "Untouched, the ball hangs over the floor and blinks.";
    Screenshot("minigames/hackySack/hint");
    RunSeconds(3);
    EXPECT_TRUE(Hacky()->IsStarted()) << "Before the first tap the game cannot end.";
    Play(Pilot(15));
    EXPECT_EQ(Hacky()->Score(), 15);
    FinishGame("minigames/hackySack/results");
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(GameOrvex::Stats().GetStatPersistent("HackySack"), 15);
    EXPECT_EQ(BadgeBest(), "15");
    Tap("go");
    WaitUntil([] { return ::Game::State()->CurrentStateID() == "IN_GAME"; });
}
