#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/generator/LevelZone.h"
#include "level/ui/UIInGame.h"
#include "world/fish/Fish.h"

namespace {

/// A player who has had the first run.
const char* const RETURNING = R"({"points": ["firstStartup", "pressGo"]})";
/// Enough draws of the level to meet its rare placements.
constexpr int SEEDS = 30;

/// The first seconds of a new player's runs, played by someone who has not yet learned to steer.
class RunOpeningJourney : public Journey {
protected:
    static std::string State() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static Ref<GameStateNormalGame> Run() { return Game::State()->StateNormal(); }
    static bool FishAlive() { return Game::Player() && Game::Player()->IsSpawned(); }
    static std::string ZoneId() {
        const Ref<LevelZone> zone = Run()->Level()->GetCurrentZone();
        return zone ? zone->Id() : "";
    }

    /// A new profile's second run: from home, GO, and into the run.
    void StartFirstNormalRun(int seed) {
        MoveToNewDevice();
        Random::Seed(seed);
        Launch({{"ONBOARDING", RETURNING}});
        WaitUntil([] { return State() == "HOME"; }, 60);
        SettleHome();
        Tap("go");
        WaitUntil([] { return State() == GameStateNormalGame::ID; });
    }
};

}  // namespace

TEST_F(RunOpeningJourney, AFishThatIsNeverSteeredLivesThroughTheStartingZone) {
    for (int seed = 1; seed <= SEEDS; ++seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        StartFirstNormalRun(seed);
        const std::string starting = Run()->Level()->StartingZone()->Id();
        WaitUntil([&] { return !FishAlive() || ZoneId() != starting; }, 60);
        ASSERT_TRUE(FishAlive()) << "died in " << starting << " at " << Run()->Score().Points();
        // What the starting zone placed ahead is still to come; the next zone's first hazards come later still.
        RunSeconds(Level::ENTITY_TIME_BUFFER + 1);
        ASSERT_TRUE(FishAlive()) << "died at the start of " << ZoneId();
    }
}

TEST_F(RunOpeningJourney, TheFirstSlideOfTheFingerEndsTheClearLane) {
    StartFirstNormalRun(1);
    WaitUntil([] { return Run()->CanPause(); });
    ASSERT_TRUE(Run()->Level()->OpeningLane());
    SimulateWater();
    RunSeconds(1.5);
    Screenshot("run/openingUnsteered");
    // A slide of the finger low on the screen steers the fish off its lane.
    Swipe(At(0.5f, 0.1f), At(0.7f, 0.1f));
    RunSeconds(0.5);
    EXPECT_FALSE(Run()->Level()->OpeningLane());
}

TEST_F(RunOpeningJourney, AFirstPlayerWhoOnlyHoldsTheFingerStillPassesTheLessonUnharmed) {
    for (int seed = 1; seed <= SEEDS / 3; ++seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        MoveToNewDevice();
        Random::Seed(seed);
        Launch();
        WaitUntil([] { return State() == GameStateNormalGame::ID; }, 60);
        ASSERT_TRUE(Run()->DoingFirstPlay());
        // The lesson waits for a finger on the control zone, then asks for forty points; this one never slides.
        WaitUntil([] { return Time::Scale() == 0.0f && Run()->UiInGame()->ShowingControlTutorial(); }, 5);
        if (seed == 1) {
            SimulateWater();
            Screenshot("run/firstPlayHint");
            SimulateWater(false);
        }
        Press(At(0.5f, 0.1f));
        if (seed == 1) {
            // Nothing but stars while the lesson runs.
            SimulateWater();
            RunSeconds(5);
            Screenshot("run/firstPlayStars");
            SimulateWater(false);
        }
        WaitUntil([] { return !FishAlive() || Run()->PassedFirstControls(); }, 120);
        ASSERT_TRUE(FishAlive()) << "died at " << Run()->Score().Points() << " in " << ZoneId();
        Release();
    }
}
