#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/ContentSource.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "journeys/balance/BalanceSimulation.h"
#include "journeys/harness/Journey.h"
#include "journeys/run/RunPilot.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/generator/LevelZone.h"
#include "world/fish/Fish.h"

namespace {

/// A player who has had the first run.
const char* const RETURNING = R"({"points": ["firstStartup", "pressGo"]})";

class EconomyJourney : public Journey {
protected:
    static std::string State() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static Ref<GameStateNormalGame> Run() { return Game::State()->StateNormal(); }
    static bool FishAlive() { return Game::Player() && Game::Player()->IsSpawned(); }

    /// What one run took in.
    struct Takings {
        double seconds = 0;
        int shells = 0, gems = 0, stars = 0, score = 0, zones = 0, combos = 0;
    };

    /// A run from the home, flown by the pilot until the fish dies or the time runs out, and back home.
    Takings FlyRun(const RunPilot::Settings& settings, double seconds) {
        WaitUntil([] { return State() == "HOME"; }, 60);
        RunSeconds(2);
        Game::State()->SwitchState(GameStateNormalGame::ID);
        WaitUntil([] { return Run()->CanPause(); });
        Takings takings;
        std::string zone;
        int combo = 0;
        RunPilot pilot([this](int frames) { RunFrames(frames); }, settings);
        takings.seconds = pilot.Fly(seconds, [&] {
            const Ref<LevelZone> now = Run()->Level()->GetCurrentZone();
            if (now && now->Id() != zone) zone = now->Id(), ++takings.zones;
            if (Run()->ComboCount() < combo && combo >= 3) ++takings.combos;
            combo = Run()->ComboCount();
            return false;
        });
        pilot.Lift();
        takings.shells = Game::Inventory()->SessionCoins();
        takings.gems = Run()->SessionGems();
        takings.stars = Run()->SessionStarsCollected();
        takings.score = Run()->Score().Points();
        takings.zones = std::max(takings.zones - 1, 0);  // the zone it started in was not crossed
        // A fish still alive when the time is up steers into whatever kills, so that the run ends as runs do.
        if (FishAlive()) {
            RunPilot kamikaze([this](int frames) { RunFrames(frames); },
                              {.clearance = 0.3f, .pickupPull = 0, .seekHazards = true});
            kamikaze.Fly(60);
            kamikaze.Lift();
        }
        WaitUntil([] { return State() == "RESULTS"; }, 10);
        Game::State()->SwitchState("HOME");
        return takings;
    }

    /// Thirty days of a player who has just had the first run, on the test's seed. The table is saved beside the
    /// shots as balance/days.md, for docs/content.md.
    BalanceSimulation Simulate() {
        Launch({{"ONBOARDING", RETURNING}});
        WaitUntil([] { return State() == "HOME"; }, 60);
        const char* seed = std::getenv("TEST_SEED");
        BalanceSimulation simulation({.runSeconds = [this](double seconds) { RunSeconds(seconds); },
                                      .leave = [this] { LeaveApp(); },
                                      .comeBack = [this](TimeSpan away) { ReturnToApp(away); }},
                                     seed ? static_cast<unsigned>(std::atoi(seed)) : 1);
        simulation.Play(30);
        const std::filesystem::path folder = FolderContent::BesideExecutable("../shots/balance");
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "days.md") << simulation.Table();
        return simulation;
    }
};

}  // namespace

// Not a check: it prints what a run takes in, which the balance simulation's run model is written from. Run it with
// `build/dev/game_tests --gtest_also_run_disabled_tests --gtest_filter='EconomyJourney.*Measure*'` and several
// TEST_SEEDs.
TEST_F(EconomyJourney, DISABLED_MeasureWhatARunTakesIn) {
    Launch({{"ONBOARDING", RETURNING}});
    struct Player {
        const char* name;
        RunPilot::Settings settings;
    };
    const Player players[] = {
        {"steady", {}},
        {"casual", {.clearance = 0.35f, .pickupPull = 0.6f, .pickupHorizon = 0.8f, .horizon = 0.7f}},
    };
    for (const Player& player : players) {
        for (int run = 0; run < 4; ++run) {
            const Takings t = FlyRun(player.settings, 150);
            std::printf("run %s seconds %.1f shells %d gems %d stars %d score %d zones %d combos %d\n", player.name,
                        t.seconds, t.shells, t.gems, t.stars, t.score, t.zones, t.combos);
            std::fflush(stdout);
        }
    }
    // Going home straight from the results, without their taps, leaves the run's fish to be despawned twice.
    (void)TookError("Despawned fish in active");
}

TEST_F(EconomyJourney, ThirtyDaysOfThreeShortVisitsKeepBringingSomethingNewWithoutAnAdvert) {
    const BalanceSimulation simulation = Simulate();
    const std::vector<BalanceSimulation::Day>& days = simulation.Days();
    ASSERT_EQ(days.size(), 30u);

    EXPECT_GE(simulation.SecondFishMinute(), 0) << "A second fish comes.";
    EXPECT_LE(simulation.SecondFishMinute(), 10) << "The second fish comes in the first ten minutes.";

    for (int day = 0; day < 7; ++day) EXPECT_FALSE(days[day].news.empty()) << "Nothing new on day " << day + 1;

    // The aquarium keeps growing: more in it every few days, and its level rising each week.
    for (size_t day = 3; day < days.size(); ++day) {
        const int now = days[day].fish + days[day].decorationCopies;
        const int before = days[day - 3].fish + days[day - 3].decorationCopies;
        EXPECT_GT(now, before) << "The aquarium stood still from day " << day - 2 << " to day " << day + 1;
    }
    const int topLevel = simulation.TopAquariumLevel();
    for (size_t week = 7; week < days.size(); week += 7) {
        if (days[week - 7].aquariumLevel == topLevel) break;
        EXPECT_GT(days[week].aquariumLevel, days[week - 7].aquariumLevel)
            << "The aquarium did not grow in week " << week / 7;
    }

    EXPECT_LT(days.back().fish, simulation.FishInCatalogue()) << "Every fish is collected within a month.";
    // Each tier of a decoration is an entry of its own.
    EXPECT_LT(days.back().fish + days.back().decorations, simulation.CollectablesInCatalogue())
        << "The collection is finished within a month.";

    // Nothing needs an advert: a player who never watches one can buy something every day.
    for (const BalanceSimulation::Day& day : days) EXPECT_GT(day.purchases, 0) << "Nothing bought on day " << day.day;
    if (HasFailure()) std::printf("%s", simulation.Table().c_str());
}
