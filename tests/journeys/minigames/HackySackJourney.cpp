#include "engine/scene/SceneObject.h"
#include "framework/host/GameOrvex.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "framework/player/StatsFeature.h"
#include "journeys/minigames/MinigameJourney.h"
#include "minigames/MinigameTappable.h"
#include "minigames/hackysack/MinigameHackySack.h"

namespace {

class HackySackJourney : public MinigameJourney {
protected:
    Ref<MinigameHackySack> Hacky() const { return Game().As<MinigameHackySack>(); }

    /// Taps the ball as it comes down past the middle of the screen, until `target` taps; then lets it fall.
    std::function<void()> Pilot(int target) {
        return [this, target] {
            const Ref<MinigameHackySack> hacky = Hacky();
            if (!hacky->IsStarted() || hacky->Score() >= target) return;
            const Vec3 ball = hacky->Ball()->Owner()->Position();
            ShotOnce(hacky->Score() == 5 && ball.y > 2, "minigames/hackySack/playing");
            if (hacky->IsShowingHint() || (hacky->Velocity().y < 0 && ball.y < -1.0f)) TapWorld(ball);
        };
    }
};

}  // namespace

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
