#include <algorithm>
#include <string>

#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/entities/LevelEntPickup.h"
#include "level/generator/LevelZone.h"
#include "level/ui/UIInGame.h"
#include "support/LookFigures.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"

namespace {

/// Enough draws of the level to meet its rare placements.
constexpr int SEEDS = 10;

/// The first seconds of a new player's first run, played by someone who has not yet learned to steer.
class RunOpeningJourney : public Journey {
protected:
    static std::string State() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static Ref<GameStateNormalGame> Run() { return Game::State()->StateNormal(); }
    static bool FishAlive() { return Game::Player() && Game::Player()->IsSpawned(); }
    static std::string ZoneId() {
        const Ref<LevelZone> zone = Run()->Level()->GetCurrentZone();
        return zone ? zone->Id() : "";
    }
    /// Waits for the first run's steering lesson and holds the control zone through it, as it asks.
    void HoldThroughTheLesson() {
        WaitUntil([] { return State() == GameStateNormalGame::ID; }, 60);
        WaitUntil([] { return Time::Scale() == 0.0f && Run()->UiInGame()->ShowingControlTutorial(); }, 10);
        Press(At(0.5f, 0.1f));
        RunSeconds(2);
    }
};

}  // namespace

TEST_F(RunOpeningJourney, AFirstPlayerWhoOnlyHoldsTheFingerStillPassesTheLessonUnharmed) {
    for (int seed = 1; seed <= SEEDS; ++seed) {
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

// The first run ends in white: the screen fades to white over the fish's death and stays white until the home comes,
// and never clears to show the zone again, empty of its fish and its counters, before the home.
TEST_F(RunOpeningJourney, TheFirstRunsEndFadesToWhiteAndStaysWhiteUntilTheHome) {
    Launch();
    SimulateWater();
    HoldThroughTheLesson();
    ASSERT_TRUE(FishAlive());
    Game::Player()->Die();
    const auto brightness = [](const Bitmap& shot) {
        double sum = 0;
        const auto pixels = LookFigures::Shrunk(shot);
        for (const auto& [red, green, blue] : pixels) sum += LookFigures::Luminance(red, green, blue);
        return pixels.empty() ? 0.0 : sum / double(pixels.size());
    };
    double brightest = 0, last = 0;
    for (int frame = 0; frame < 40 && State() == GameStateNormalGame::ID; ++frame) {
        RunSeconds(0.1);
        if (State() != GameStateNormalGame::ID) break;
        last = brightness(Screenshot("run/firstPlayEnd"));
        brightest = std::max(brightest, last);
    }
    EXPECT_GT(brightest, 235) << "the end never fades to white";
    EXPECT_GT(last, 235) << "the white cleared before the home came";
    WaitUntil([] { return State() == "HOME"; }, 10);
    // The white clears off the home as it opens, and stays away. The run's water comes home with the view, down the
    // long way to the tank, which is ink all the way rather than bare dark water with a few daubs in it.
    RunSeconds(0.6);
    EXPECT_LT(brightness(Screenshot("run/firstPlayHome")), 150) << "the home stayed white";
    for (int step = 0; step < 5; ++step) {
        const LookFigures figures = LookFigures::Of(Screenshot("run/firstPlayWayHome"));
        std::printf("%.1f s on the way home: lit %.1f %%\n", 0.6 + 0.5 * step, figures.lit * 100);
        EXPECT_GE(figures.lit, 0.15) << 0.6 + 0.5 * step << " s after the home opened, its water was bare";
        RunSeconds(0.5);
    }
}

// The story sends the fish up to grab the shells and bring them home: those of the first run are in the purse when the
// home opens, and the next run counts from nothing, as its counter, its results and a shell mission read it.
TEST_F(RunOpeningJourney, TheFirstRunsShellsComeHomeAndTheNextRunCountsOnlyItsOwn) {
    Launch();
    HoldThroughTheLesson();
    ASSERT_TRUE(FishAlive());
    const int purse = Game::Inventory()->GetCurrency("ST");
    const Vec3 aside = Game::Player()->Owner()->Position() + Vec3(0, 40, 0);
    for (int i = 0; i < 2; ++i) {
        const Ref<LevelEntPickup> shell = Game::Entities()->Spawn<LevelEntPickup>("pickup", "currency", aside);
        ASSERT_TRUE(shell);
        shell->Collect();
    }
    const int caught = Game::Inventory()->SessionCoins();
    ASSERT_GT(caught, 0);
    Game::Player()->Die();
    Release();
    WaitUntil([] { return State() == "HOME"; }, 10);
    EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), purse + caught) << "the shells of the first run never came home";
    EXPECT_EQ(Game::Inventory()->SessionCoins(), 0);

    WaitUntil([] { return CanTap("go"); }, 30);
    // The home's counter tells the player that they came home.
    WaitUntil(
        "the home's counter to show the first run's shells",
        [&] { return TextOf("homeScreen/topBar/shells/amount") == std::to_string(purse + caught); }, 10);
    Tap("go");
    WaitUntil([] { return State() == GameStateNormalGame::ID; }, 30);
    EXPECT_EQ(Game::Inventory()->SessionCoins(), 0) << "the second run began with the first run's shells";
    EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), purse + caught);
}

// The lesson on stars shows the score at 0 just above its banner, whole, and not over the banner's words or rim.
TEST_F(RunOpeningJourney, TheLessonOnStarsShowsTheScoreAboveItsBannerAndNotOnIt) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        MoveToNewDevice();
        Resize(width, height);
        Launch();
        WaitUntil([] { return State() == GameStateNormalGame::ID; }, 60);
        WaitUntil([] { return Run()->UiInGame()->ShowingControlTutorial(); }, 10);
        Press(At(0.5f, 0.1f));
        WaitUntil(
            [] {
                const Ref<CanvasGroup> banner = Run()->UiInGame()->Objective();
                return TextOf("HUD/objective/text") == "Gobble stars to score!" && banner->GetColor().a > 0.99f;
            },
            30);
        const Rect banner = Sight::ScreenBox(*WaitFor("HUD/objective"));
        const Rect score = Sight::ScreenBox(*WaitFor("HUD/infoBar/score"));
        EXPECT_GE(score.y, banner.Max().y) << "the score's foot stands on the banner";
        EXPECT_LE(score.y - banner.Max().y, 0.05f * float(Screen::Height())) << "the score is far from its lesson";
        EXPECT_NEAR(score.Center().x, banner.Center().x, 2.0f);
        Screenshot(fmt::format("run/scoreLesson{}x{}", width, height));
        Release();
        Quit();
    }
}

// The first start's little dance ends where the run begins, in the middle, however long the machine's frames are.
TEST_F(RunOpeningJourney, OnASlowMachineTheFirstRunStillStartsWithTheFishInTheMiddle) {
    for (const double frame : {1.0 / 60, 1.0 / 30, 1.0 / 15, 0.1}) {
        SCOPED_TRACE(fmt::format("frames of {:.3f} s", frame));
        SetFrameSeconds(frame);
        Launch();
        WaitUntil([] { return Game::State()->CurrentStateID() == GameStateNormalGame::ID; }, 120);
        RunSeconds(1.5);
        const float x = ScreenPointOf(Vec3(Game::Player()->GetCenteredPos(), 0)).x / float(Screen::Width());
        EXPECT_NEAR(x, 0.5f, 0.03f);
        Quit();
    }
}
