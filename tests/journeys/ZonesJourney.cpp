#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Random.h"
#include "engine/render/Bitmap.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/run/RunPilot.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/LevelEntBase.h"
#include "level/generator/LevelZone.h"
#include "level/ui/UIMission.h"
#include "support/Shots.h"
#include "ui/UI.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"

namespace {

/// A player who has had the first run.
const char* const RETURNING = R"({"points": ["firstStartup", "pressGo"]})";

/// The zones of the catalogue, each flown by a test of its own so that they run side by side. The sheet's test holds
/// this list to the catalogue, so a new zone is flown as soon as it is listed here.
const char* const ZONES[] = {"zoneReef", "zoneTrench", "zoneIce",    "zoneShallows", "zoneWhirlpool", "zoneNursery",
                             "zoneKelp", "zoneVents",  "zoneLagoon", "zoneBloom",    "zoneStorm"};

/// Every zone of the catalogue, met at the very start of a run, as the first zone after the shallows would be.
class ZoneFlights : public Journey {
protected:
    static std::string State() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static Ref<GameStateNormalGame> Run() { return Game::State()->StateNormal(); }
    static bool FishAlive() { return Game::Player() && Game::Player()->IsSpawned(); }

    static std::vector<std::string> ZoneIds() {
        std::vector<std::string> ids;
        for (const CatalogItemDefinition* item : Game::Inventory()->GetCatalogItemsByClass("zone")) {
            ids.push_back(item->ItemId);
        }
        return ids;
    }

    RunPilot Pilot() {
        return RunPilot([this](int frames) { RunFrames(frames); }, {});
    }

    void GoHome() {
        Launch({{"ONBOARDING", RETURNING}});
        WaitUntil([] { return State() == "HOME"; }, 60);
    }

    /// GO from home, past whatever the home has to say first, into a run that can be steered.
    void StartRun() {
        SettleHome();
        Tap("go");
        WaitUntil([] { return State() == GameStateNormalGame::ID; });
        WaitUntil([] { return Run()->CanPause(); });
        // The pilot steers from the first moment, as a player who knows how to steer does.
        RunPilot opening = Pilot();
        opening.Fly(0.5);
        opening.Lift();
    }

    /// Switches the run into the zone at once; gives the seconds that the pilot flew in it, or less than 0 when the
    /// fish died there.
    double FlyThrough(const std::string& id, int seed) {
        const Ref<Level> level = Run()->Level();
        const Ref<LevelZone> zone = level->GetZone(id);
        EXPECT_TRUE(zone) << id << " is not in the normal level";
        if (!zone) return 0;
        Random::Seed(seed);
        level->SwitchZone(zone, 1, 0);
        RunPilot pilot = Pilot();
        const double flown = pilot.Fly(45, [&] { return level->GetCurrentZone() != zone; });
        pilot.Lift();
        return FishAlive() ? flown : -flown;
    }

    /// Switches the run into the zone, lets the water run once it is under way, and gives its picture in full swing;
    /// none when the fish died or the zone ended first.
    std::optional<Bitmap> PictureOf(const std::string& id) {
        const Ref<Level> level = Run()->Level();
        const Ref<LevelZone> zone = level->GetZone(id);
        EXPECT_TRUE(zone) << id << " is not in the normal level";
        if (!zone) return std::nullopt;
        level->SwitchZone(zone, 1, 0);
        RunPilot pilot = Pilot();
        const auto left = [&] { return level->GetCurrentZone() != zone; };
        pilot.Fly(5, left);
        // The water takes a few seconds to fill with the zone's inks; then the picture waits for a busy moment.
        SimulateWater();
        pilot.Fly(3, left);
        pilot.Fly(4, [&] { return left() || HazardsOf(id) >= 4; });
        std::optional<Bitmap> shot;
        if (FishAlive() && !left()) shot = Screenshot("level/zones/" + id);
        SimulateWater(false);
        return shot;
    }

    /// The things that kill, of that zone, spawned and not yet gone.
    static int HazardsOf(const std::string& zoneId) {
        int count = 0;
        for (const std::string kind : {"basicHazard", "binaryHazard", "orbitalHazard", "gate", "laser", "supernova"}) {
            const std::vector<Ref<EntityBase>>* active = nullptr;
            if (!Game::Entities()->GetActiveEntities(kind, active)) continue;
            for (const Ref<EntityBase>& entity : *active) {
                const Ref<LevelEntBase> hazard = entity.As<LevelEntBase>();
                // The halves of a pair and the ring of an orbital are counted with their group.
                const bool part = kind == "basicHazard" && hazard && hazard->Owner()->Parent() != nullptr;
                if (hazard && !part && hazard->ZoneId() == zoneId) ++count;
            }
        }
        return count;
    }

    /// The zones' pictures side by side, at half size, in rows of six.
    static void SaveSheet(const std::vector<Bitmap>& shots, const std::string& name) {
        if (shots.empty()) return;
        const int w = shots[0].Width() / 2, h = shots[0].Height() / 2, columns = 6;
        const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
        Bitmap sheet(w * columns, h * rows);
        for (size_t i = 0; i < shots.size(); ++i) {
            const int ox = static_cast<int>(i) % columns * w, oy = static_cast<int>(i) / columns * h;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const Bitmap& shot = shots[i];
                    Color sum(0, 0, 0, 0);
                    for (int dy = 0; dy < 2; ++dy) {
                        for (int dx = 0; dx < 2; ++dx) sum = sum + shot.Pixel(x * 2 + dx, y * 2 + dy) * 0.25f;
                    }
                    sheet.SetPixel(ox + x, oy + y, sum);
                }
            }
        }
        Shots::Save(sheet, name);
    }
};

class ZonesJourney : public ZoneFlights, public testing::WithParamInterface<const char*> {};
using ZoneSheetJourney = ZoneFlights;

}  // namespace

// A way through is there when the pilot, which plays as a careful player would, gets through most of the seeded runs
// of a zone: a zone that beats it more often than that is too hard for its place at the start of a run. A beam lies
// level across the whole column, so crossing it is a matter of its beat, which no steering changes: the zones that
// have beams keep them rare and falling fast, and the pilot is allowed the odd loss to one.
// TEST_SEED=2 ./test ZonesJourney flies every zone on four other seeds.
// For tuning by hand: SEED_ONLY=23 PILOT_TRACE=1 ./test ZonesJourney.*/zoneKelp flies one zone on one seed.
TEST_P(ZonesJourney, AtTheStartOfARunThePilotFindsAWayThrough) {
    const std::string id = GetParam();
    const char* testSeed = getenv("TEST_SEED");
    const int offset = 100 * ((testSeed ? atoi(testSeed) : 1) - 1);
    // Eight draws of the zone's layout: each one that the level's generator changes is a new draw, so fewer would make
    // the bar a matter of which four came up.
    const int SEEDS[] = {11 + offset, 23 + offset, 37 + offset, 51 + offset,
                         67 + offset, 79 + offset, 89 + offset, 97 + offset};
    constexpr int NEEDED = 6;
    int through = 0;
    std::string losses;
    bool first = true;
    for (const int seed : SEEDS) {
        if (const char* only = getenv("SEED_ONLY"); only && seed != atoi(only)) continue;
        // Each run on a new profile, so that the home has nothing to say between them.
        if (!first) MoveToNewDevice();
        first = false;
        GoHome();
        Random::Seed(seed);
        StartRun();
        const double flown = FlyThrough(id, seed);
        if (flown > 8) {
            ++through;
        } else {
            losses += fmt::format(" seed {}: {} after {:.1f} s;", seed,
                                  flown < 0 ? "hit in " + Run()->Level()->GetCurrentZone()->Id() : "cut short",
                                  std::abs(flown));
        }
    }
    std::printf("%s: through %d of %zu.%s\n", id.c_str(), through, std::size(SEEDS), losses.c_str());
    if (!getenv("SEED_ONLY")) EXPECT_GE(through, NEEDED) << id << ":" << losses;
}

INSTANTIATE_TEST_SUITE_P(, ZonesJourney, testing::ValuesIn(ZONES),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Each zone's picture, when it is in full swing, and all of them side by side in build/shots/level/zonesSheet.png.
TEST_F(ZoneSheetJourney, EveryZoneOfTheCatalogueIsFlownAndPicturedOnOneSheet) {
    GoHome();
    const std::vector<std::string> zones = ZoneIds();
    ASSERT_GE(zones.size(), 10u);
    for (const std::string& id : zones) {
        EXPECT_TRUE(std::ranges::find(ZONES, id) != std::end(ZONES)) << id << " is not flown by ZonesJourney";
    }
    EXPECT_EQ(zones.size(), std::size(ZONES)) << "ZonesJourney flies a zone that the catalogue lacks";
    std::vector<Bitmap> shots;
    bool first = true;
    for (const std::string& id : zones) {
        // Each in a new run, so that its water holds only its own inks; a fish lost before the picture flies it again.
        std::optional<Bitmap> shot;
        for (int tries = 0; tries < 3 && !shot; ++tries) {
            if (!first) MoveToNewDevice(), GoHome();
            first = false;
            Random::Seed(11 + tries);
            StartRun();
            shot = PictureOf(id);
        }
        ASSERT_TRUE(shot) << id << " was never seen in full swing";
        shots.push_back(*shot);
    }
    SaveSheet(shots, "level/zonesSheet");
}
