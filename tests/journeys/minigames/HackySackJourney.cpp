/*
 * Plays the ball game through its fixture's pilot in two settings. The first test leaves the ball
 * untouched, then scores 15 and goes on from the home into a level. The second signs in, marks
 * challenges as issued for two games, and checks that finishing one sends a score to that game's
 * board and clears just its own mark.
 */
#include "journeys/minigames/HackySackJourney.h"
#include "engine/scene/SceneObject.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "platform/Platform.h"
#include "platform/games/LocalGamesService.h"
#include "services/gameservices/GameServicesFeature.h"

TEST_F(HackySackJourney, TheBallWaitsForItsFirstTapThenEachTapScoresUntilItFalls) {
    LaunchWith("decoSetMG1");
    StartGame();
    RunSeconds(3);
    ASSERT_TRUE(Hacky()->IsShowingHint()) << "Untouched, the ball hangs over the floor and blinks.";
    Screenshot("minigames/hackySack/hint");
    // With StartGame()'s 1.5 s this makes 7.5 s untouched, and the game must still be running.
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

TEST_F(HackySackJourney, AChallengedGameSendsItsScoreToItsOwnChallengeBoardOnceAndLeavesOtherChallengesWaiting) {
    LaunchWith("decoSetMG1");
    auto* games = ::Game::GetFeature<GameServicesFeature>();
    ASSERT_NE(games, nullptr);
    Platform::Games().SetAnswers(LocalGamesService::Answers::NORMALLY, LocalGamesService::Operation::SIGN_IN);
    if (!games->IsLoggedIn()) {
        // The platform is set up before authentication is asked for; a player already signed in
        // skips both.
        games->InitPlatform();
        games->Authenticate();
    }
    WaitUntil([games] { return games->IsLoggedIn(); });
    RunSeconds(GameServicesFeature::MIN_TIME_LOGIN_SECONDS + 0.5);
    // The player has challenged friends on this game and on the memory game.
    StatsFeature& stats = GameOrvex::Stats();
    stats.SetStat("challengeIssuedJugglipop", 1, true);
    stats.SetStat("challengeIssuedMemorill", 1, true);

    StartGame();
    Play(Pilot(7));
    FinishGame("minigames/hackySack/challenged");
    // Polls until the score arrives, since the next line reads the first entry and an empty board
    // has none.
    WaitUntil([] { return !Platform::Games().BoardNow("jugglipopScoreChallenges").empty(); });
    EXPECT_EQ(Platform::Games().BoardNow("jugglipopScoreChallenges").front().value, 7);
    EXPECT_EQ(stats.GetStatPersistent("challengeIssuedJugglipop"), 0) << "The challenge is sent once.";
    EXPECT_EQ(stats.GetStatPersistent("challengeIssuedMemorill"), 1) << "The memory game's waits for its own game.";
    EXPECT_TRUE(Platform::Games().BoardNow("memorillScoreChallenges").empty());
}
