#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>

#include "aquarium/Aquarium.h"
#include "engine/render/Bitmap.h"
#include "engine/render/ComputeBuffer.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/quality/Quality.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/OwnInkColumn.h"
#include "journeys/harness/PassingBrushes.h"
#include "journeys/run/RunPilot.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/generator/LevelZone.h"
#include "support/InkStreaks.h"
#include "support/LookFigures.h"
#include "world/fish/Fish.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInk.h"
#include "world/fluid/FluidSimulation.h"

namespace {

class WaterJourney : public Journey {
protected:
    /// A player's home, past its first visits, with its water stepping; left to settle for `seconds`.
    void OpenTheHome(double seconds) {
        Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"}});
        TapAt(At(0.5f, 0.55f));
        WaitFor("homeScreen/go");
        SimulateWater();
        RunSeconds(seconds);
    }
    /// In a window of that shape, the home left to settle for `seconds`, then GO, up to the run's first frame.
    void SetOffOnARun(int width, int height, double seconds) {
        Resize(width, height);
        OpenTheHome(seconds);
        Tap("homeScreen/go");
        WaitUntil([] { return Game::State()->CurrentStateID() == "IN_GAME"; });
    }
    /// In a window of that shape, a player's home at 22 h, its rose tank left to settle for four seconds, then GO, up
    /// to the run's first frame.
    void SetOffFromANightsTank(int width, int height) { SetOffFromTheTankAt(width, height, TimeSpan::FromHours(10)); }
    /// As `SetOffFromANightsTank`, with the home's clock that long past noon, so that its tank wears that hour's
    /// colours.
    void SetOffFromTheTankAt(int width, int height, TimeSpan afterNoon) {
        TapGoFromTheTankAt(width, height, afterNoon, 4);
        WaitUntil([] { return Game::State()->CurrentStateID() == "IN_GAME"; });
    }
    /// As `SetOffFromTheTankAt`, with the tank left to its water for `seconds` first, up to the tap on GO: the launch
    /// begins.
    void TapGoFromTheTankAt(int width, int height, TimeSpan afterNoon, double seconds) {
        Resize(width, height);
        Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"}});
        TapAt(At(0.5f, 0.55f));
        WaitFor("homeScreen/go");
        // The journey's clock starts at noon.
        Relaunch(afterNoon);
        WaitFor("homeScreen/go");
        SimulateWater();
        RunSeconds(seconds);
        Tap("homeScreen/go");
    }
    /// The launch out of the tank, from the tap on GO up to the run's first frame, a tenth of a second at a time: how
    /// much of the window (`whole`), and of its lower half (`lower`) from `lowerFrom` seconds after GO on, lies in
    /// smooth fields at the smoothest moment, and when. `tell` also prints each moment's shares.
    struct LaunchFields {
        double whole = 0.0, wholeAt = 0.0, lower = 0.0, lowerAt = 0.0;
    };
    LaunchFields SmoothestMomentsOfTheLaunch(const std::string& pictures, double lowerFrom, bool tell) {
        LaunchFields fields;
        for (int moment = 1;; ++moment) {
            if (moment >= 60) {
                ADD_FAILURE() << "the run has not begun 6 s after GO";
                break;
            }
            RunSeconds(0.1);
            // Up to the run's first frame: from there the run's own opening is judged.
            if (Game::State()->CurrentStateID() != "HOME") break;
            const double at = moment * 0.1;
            const Bitmap picture = Screenshot(fmt::format("{}/{:.1f}s", pictures, at));
            const double whole = WaterLight::Of(picture, 0.05, 0.95).smooth;
            const double lower = WaterLight::Of(picture, 0.5, 0.95).smooth;
            if (tell)
                std::printf("%.1f s after GO: smooth %.3f, upper half %.3f, lower half %.3f\n", at, whole,
                            WaterLight::Of(picture, 0.05, 0.5).smooth, lower);
            if (whole > fields.whole) fields.whole = whole, fields.wholeAt = at;
            if (at >= lowerFrom - 0.01 && lower > fields.lower) fields.lower = lower, fields.lowerAt = at;
        }
        return fields;
    }
    /// In a window of that shape, the home left to settle for four seconds, then a tap on GO: the launch begins.
    void TapGoFromTheHome(int width, int height) {
        Resize(width, height);
        OpenTheHome(4);
        Tap("homeScreen/go");
    }
    /// Plays `journey` in an upright and in a wide window, one after the other, and quits the game after each: the
    /// journey opens the window of the size it is given, and names its pictures by the shape, as "540x960".
    void InBothShapes(const std::function<void(int width, int height, const std::string& shape)>& journey) {
        for (const auto& [width, height] : {std::pair(540, 960), std::pair(1280, 720)}) {
            const std::string shape = fmt::format("{}x{}", width, height);
            SCOPED_TRACE(shape);
            journey(width, height, shape);
            Quit();
        }
    }
    /// In a window of that shape, a run that the fish ends 8 s in, unless a hazard has ended it sooner: up to the frame
    /// in which it dies. The results open 0.7 s after that, whichever ended it.
    void EndARun(int width, int height) {
        SetOffOnARun(width, height, 2);
        const auto swims = [] {
            return Game::Player() && Game::Player()->IsSpawned() && Game::State()->CurrentStateID() == "IN_GAME";
        };
        int frames = 0;
        PlayUntil("the fish to swim 8 s or die",
                  [&] { return !swims() || ++frames >= Math::RoundToInt(8 / FRAME_SECONDS); });
        if (swims()) Game::Player()->Die();
    }
    /// As `EndARun`, up to the results' first frame.
    void EndARunOnItsResults(int width, int height) {
        EndARun(width, height);
        WaitUntil("the results", [] { return Game::State()->CurrentStateID() == "RESULTS"; });
    }
};

/// The share of the window's left, middle and right thirds under which a zone's or a skin's ink (sets B and C) shows.
std::array<float, 3> InkOverThirds() {
    constexpr int COLUMNS = 36, ROWS = 20;
    // A faint film of ink counts for nothing: a player sees a curl at about a tenth of the ramp.
    constexpr int SHOWS = 26;
    const Rect view = Game::Camera()->GetScreenBounds();
    std::array<int, 3> inked{};
    for (int column = 0; column < COLUMNS; ++column) {
        for (int row = 0; row < ROWS; ++row) {
            const Vec2 at = view.Min() + view.Size() * Vec2((column + 0.5f) / COLUMNS, (row + 0.5f) / ROWS);
            const Color32 ink = Game::Fluid()->GetInkColour(at);
            if (std::max(ink.g, ink.b) >= SHOWS) ++inked[size_t(column * 3 / COLUMNS)];
        }
    }
    constexpr float PER_THIRD = float(COLUMNS * ROWS) / 3;
    return {inked[0] / PER_THIRD, inked[1] / PER_THIRD, inked[2] / PER_THIRD};
}

TEST_F(WaterJourney, TheWaterLiesUnderTheCameraAndMovesWithTheGame) {
    Launch();
    WaitUntil([] { return Game::Fluid() && Game::State() && !Game::State()->CurrentStateID().empty(); });
    const Ref<Fluid> water = Game::Fluid();
    EXPECT_TRUE(water->IsFluidSupported());
    EXPECT_EQ(water->Owner()->Name(), "fluid");
    EXPECT_EQ(water->Owner()->Parent().Get(), Game::Camera()->Owner());
    EXPECT_EQ(water->GetSimulation().Resolution().x, Game::Quality().GetFluidSimResolution());

    SimulateWater();
    RunSeconds(3);
    Screenshot("water/afterTheSplash");
}

}  // namespace

// In a run the water's quad reaches past the view's top and foot, and its ink grid spans the quad: ink read under a
// point of the window is the ink drawn there, near the window's top as at its middle. A block of ink laid high in the
// grid on bare water is found in the picture, and read back where the picture shows it.
TEST_F(WaterJourney, InARunTheInkReadUnderAPointIsTheInkDrawnThere) {
    SetOffOnARun(540, 960, 2);
    RunSeconds(2);
    Fluid::Ink& ink = Game::Fluid()->GetInk();
    const IntVector2 res = ink.Resolution();
    std::vector<float> cells(size_t(res.x * res.y) * 3, 0.0f);
    // Zone inks B and C, which ride with the view, in a block right of the middle and well above it.
    const int x0 = res.x * 60 / 100, x1 = res.x * 70 / 100, y0 = res.y * 66 / 100, y1 = res.y * 69 / 100;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            cells[size_t(x + res.x * y) * 3 + 1] = 1.0f;
            cells[size_t(x + res.x * y) * 3 + 2] = 1.0f;
        }
    }
    ink.SetInkData(cells);
    RunFrames(1);
    const Bitmap shot = Screenshot("water/inkReadWhereDrawn");
    // The block is the only ink left but for the fish's own: the lit pixels above the fish and below the mission's
    // banner, their middle.
    const float fishY = static_cast<float>(shot.Height()) - ScreenPointOf(Game::Player()->Owner()->Position()).y;
    std::vector<int> xs, ys;
    for (int y = shot.Height() / 4; y < std::min(shot.Height() * 86 / 100, static_cast<int>(fishY) - 60); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            const Color c = shot.Pixel(x, y);
            if (LookFigures::Luminance(c.r * 255, c.g * 255, c.b * 255) > 90) {
                xs.push_back(x);
                ys.push_back(y);
            }
        }
    }
    ASSERT_GT(xs.size(), 200u) << "the block of ink is not drawn";
    std::ranges::nth_element(xs, xs.begin() + static_cast<std::ptrdiff_t>(xs.size() / 2));
    std::ranges::nth_element(ys, ys.begin() + static_cast<std::ptrdiff_t>(ys.size() / 2));
    const Vec2 middle(static_cast<float>(xs[xs.size() / 2]), static_cast<float>(ys[ys.size() / 2]));
    const Vec2 world =
        Game::Camera()->GetWorldPosFromScreen(Vec2(middle.x, static_cast<float>(shot.Height()) - middle.y));
    const Color32 read = Game::Fluid()->GetInkColour(world);
    EXPECT_GE(read.g, 128) << "the ink drawn at " << middle.x << ", " << middle.y << " reads " << int(read.g);
    EXPECT_GE(read.b, 128);
}

// As the fish shoots up out of the tank, the water rides up with the view and draws the fish's own ink out thinner
// further from the fish than its wake's bright core, which keeps its glow about the fish: near the window's top or foot
// as at its middle, and in a tall, a wide or a tablet's window. Over each frame of the launch's fast climb, from the
// fish's ink laid evenly over the grid, the ink read above and below the fish is thinned half as much as far away at
// four units from it, half way between where the core's edge begins and where it ends.
TEST_F(WaterJourney, LeavingTheTankTheWakeKeepsItsGlowAboutTheFishInEveryShape) {
    constexpr float HALF_WAY = 4.0f, LAID = 0.8f;
    for (const auto& [width, height] : {std::pair(540, 960), std::pair(1280, 720), std::pair(768, 1024)}) {
        const std::string shape = fmt::format("{}x{}", width, height);
        SCOPED_TRACE(shape);
        TapGoFromTheHome(width, height);
        const Ref<Fluid> water = Game::Fluid();
        int rings = 0;
        float furthest = 0.0f, nearest = HALF_WAY, widest = HALF_WAY;
        for (int frame = 0; frame < 150 && water->WaterHeldInView(); ++frame) {
            const Vec2 view = Game::Camera()->Position();
            std::vector<float> cells(size_t(water->GetInk().Resolution().x * water->GetInk().Resolution().y) * 3);
            for (size_t i = 0; i < cells.size(); i += 3) cells[i] = LAID;
            water->GetInk().SetInkData(cells);
            RunFrames(1);
            const Vec2 climbed = Game::Camera()->Position() - view;
            // Slower, the water thins the ink too little for the ring to be read.
            if (climbed.y < 0.15f || !water->WaterHeldInView()) continue;
            // The grid rides up with the view, which has climbed since the frame's step: so has what was laid about
            // the fish then. The grid's rows nearest its ends take in ink from beyond them as it scrolls.
            const Vec2 fish = Game::Player()->Position() + climbed;
            const std::pair<Vec2, Vec2> grid = water->InkGridSpan();
            const auto inGrid = [&](float dy) {
                return std::abs(fish.y + dy - grid.first.y) < grid.second.y / 2.0f - 0.5f;
            };
            const auto read = [&](float dy) { return float(water->GetInkColour(fish + Vec2(0.0f, dy)).r); };
            // Within the core the ink keeps what the water streaming past leaves everywhere, and more where the fish
            // has just laid its own, which only adds: the least of it there is what the core keeps.
            std::vector<float> nearby, away;
            for (const float side : {1.0f, -1.0f}) {
                for (float dy = 2.0f; dy <= 2.8f; dy += 0.1f) {
                    if (inGrid(side * dy)) nearby.push_back(read(side * dy));
                }
                for (float dy = 5.5f; dy <= 7.5f; dy += 0.1f) {
                    if (inGrid(side * dy)) away.push_back(read(side * dy));
                }
            }
            if (nearby.empty() || away.empty()) continue;
            const float kept = std::ranges::min(nearby), far = std::ranges::min(away);
            ASSERT_GT(kept - far, 8.0f) << "the water climbing past thins the fish's ink nowhere";
            // Thinned half as much: by the square root of what far away keeps.
            const float half = std::sqrt(kept * far);
            for (const float side : {1.0f, -1.0f}) {
                std::optional<float> ring;
                for (float dy = 2.5f; dy <= 7.5f && inGrid(side * dy) && !ring; dy += 0.05f) {
                    if (read(side * dy) < half) ring = dy;
                }
                if (!ring) continue;
                ++rings;
                nearest = std::min(nearest, *ring);
                widest = std::max(widest, *ring);
                furthest = std::max(furthest, std::abs(fish.y - Game::Camera()->Position().y));
                EXPECT_NEAR(*ring, HALF_WAY, 0.3f)
                    << "frame " << frame << ": with the fish " << fish.y - Game::Camera()->Position().y
                    << " units off the view's middle, the wake's ring lies " << *ring
                    << (side > 0 ? " above it" : " below it");
            }
        }
        std::printf(
            "%s: the wake's ring read %d times, %.2f to %.2f units from the fish, which came %.1f units from the "
            "view's middle\n",
            shape.c_str(), rings, nearest, widest, furthest);
        // Measured with the wake placed through the view's own size rather than the water's: its ring 3.7 to 5.2 units
        // from the fish upright and 3.7 to 4.55 wide, off-centre by a sixth of the fish's distance from the view's
        // middle, and beyond 5.5 on a tablet; through the water's quad, 3.8 to 4.1 in all three over five draws. The
        // launch's fast climb carries the fish from near the window's top down past its middle.
        EXPECT_GE(rings, 20) << "the wake's ring was seen too seldom to judge";
        EXPECT_GT(furthest, 4.0f) << "the fish never neared the window's top or foot";
        Quit();
    }
}

TEST_F(WaterJourney, TheInksFillTheWholeWindowAtHomeAndInARunInEveryShape) {
    // The sides show ink as the middle does, not bare water beside a lit column down the window's middle. At home the
    // water stands, and shows so at any moment; in a run it falls past in bursts, so the run's is taken over seconds.
    const auto over = [this](int moments) {
        std::array<float, 3> sum{};
        for (int moment = 0; moment < moments; ++moment) {
            RunSeconds(1);
            const std::array<float, 3> now = InkOverThirds();
            for (size_t third = 0; third < 3; ++third) sum[third] += now[third] / float(moments);
        }
        return sum;
    };
    InBothShapes([&](int width, int height, const std::string& shape) {
        Resize(width, height);
        OpenTheHome(4);
        const std::array<float, 3> home = over(1);
        Screenshot("water/fills/home-" + shape);
        Tap("homeScreen/go");
        WaitUntil([] { return Game::State()->CurrentStateID() == "IN_GAME"; });
        RunSeconds(1);
        const std::array<float, 3> run = over(4);
        Screenshot("water/fills/run-" + shape);
        for (const auto& [where, thirds, share] : {std::tuple("home", home, 0.4f), std::tuple("run", run, 0.2f)}) {
            EXPECT_GT(thirds[1], 0.2f) << where;
            EXPECT_GT(std::min(thirds[0], thirds[2]), thirds[1] * share)
                << where << fmt::format(": {:.2f} {:.2f} {:.2f} of the thirds inked", thirds[0], thirds[1], thirds[2]);
        }
    });
}

TEST_F(WaterJourney, TheWaterKeepsItsInkThroughEveryChangeOfTheWindowsShape) {
    // Of the window, the share under which the zone's or the skin's ink shows.
    const auto inked = [] {
        const std::array<float, 3> thirds = InkOverThirds();
        return (thirds[0] + thirds[1] + thirds[2]) / 3.0f;
    };
    Resize(540, 960);
    OpenTheHome(4);
    const float home = inked();
    EXPECT_GT(home, 0.3f);
    // The frame after each change, before the brushes could have laid down anything new.
    for (const auto& [width, height] :
         {std::pair(1280, 720), std::pair(540, 960), std::pair(720, 1280), std::pair(960, 540), std::pair(540, 960)}) {
        Resize(width, height);
        EXPECT_GT(inked(), home * 0.7f) << fmt::format("at home, made {}x{}", width, height);
        Screenshot(fmt::format("water/resized/{}x{}", width, height));
        RunSeconds(1);
    }
    Screenshot("water/resized/home");
    Tap("homeScreen/go");
    WaitUntil([] { return Game::State()->CurrentStateID() == "IN_GAME"; });
    RunSeconds(3);
    const float run = inked();
    // The results show the run's last water, stilled, and so does the photo of it that they take as they open.
    Game::Player()->Die();
    RunFrames(2);
    Resize(1280, 720);
    EXPECT_GT(inked(), run * 0.7f) << "as the results open, made wide";
    WaitUntil([] { return Game::State()->CurrentStateID() == "RESULTS"; });
    Screenshot("water/resized/results");
}

namespace {

/// The water's ink as the grid holds it: the zone's or skin's sets B and C added, a cell to a value.
struct InkPicture {
    IntVector2 size;
    Vec2 origin, cell;  ///< The world place of the grid's lower left corner, and a cell's size.
    std::vector<float> amounts;
    float At(int x, int y) const { return amounts[size_t(x) + size_t(size.x) * size_t(y)]; }
    /// The ink cell under a world place, clamped to the grid.
    IntVector2 CellAt(Vec2 world) const {
        const Vec2 at = (world - origin) / cell;
        return {std::clamp(int(at.x), 0, size.x - 1), std::clamp(int(at.y), 0, size.y - 1)};
    }
};

InkPicture TakeInk() {
    const Ref<Fluid> water = Game::Fluid();
    InkPicture picture{.size = water->GetInk().Resolution()};
    std::vector<float> cells(size_t(picture.size.Area()) * 3);
    water->GetInk().ParticlesBuffer()->GetData(cells);
    picture.amounts.resize(size_t(picture.size.Area()));
    for (size_t i = 0; i < picture.amounts.size(); ++i) picture.amounts[i] = cells[i * 3 + 1] + cells[i * 3 + 2];
    picture.cell = water->RenderSize() / Vec2(picture.size.x, picture.size.y);
    picture.origin = water->Owner()->Position2D() - water->ScrollSubPixel() - water->RenderSize() / 2.0f;
    return picture;
}

/// Over the columns of the view between `left` and `right` (world x), the largest change of ink from one row to the
/// next, taken on average along the row: a straight horizontal edge across them changes every column at once, where
/// the edges of curls, at their own heights, make little of it on average.
float StraightestEdge(const InkPicture& ink, float left, float right) {
    const Rect view = Game::Camera()->GetScreenBounds();
    const IntVector2 low = ink.CellAt({left, view.y}), high = ink.CellAt({right, view.Max().y});
    float worst = 0.0f;
    for (int y = low.y; y < high.y; ++y) {
        float sum = 0.0f;
        for (int x = low.x; x <= high.x; ++x) sum += std::abs(ink.At(x, y + 1) - ink.At(x, y));
        worst = std::max(worst, sum / float(high.x - low.x + 1));
    }
    return worst;
}

}  // namespace

// A wide window holds the whole first tank, and shows the open water beyond its end walls, where no floor is drawn:
// the ink there has no straight edge, as of a strip laid along the floor's line.
TEST_F(WaterJourney, BeyondTheWallsOfATankInAWideWindowTheInkHasNoStraightEdge) {
    Resize(1280, 720);
    OpenTheHome(10);
    Screenshot("water/beyondTheWalls");
    const Rect tank = Game::State()->StateHome()->GetAquarium()->GetBounds();
    const Rect view = Game::Camera()->GetScreenBounds();
    ASSERT_LT(tank.width, view.width - 4.0f) << "the tank fills the view";
    const InkPicture ink = TakeInk();
    // A strip's straight top read 0.24 and 0.52; curls alone read up to about 0.25 on the narrow strips beyond the
    // walls, whose few columns one curl's lower edge can cross at once.
    EXPECT_LT(StraightestEdge(ink, view.x, tank.x), 0.3f) << "on the left";
    EXPECT_LT(StraightestEdge(ink, tank.Max().x, view.Max().x), 0.3f) << "on the right";
}

namespace {

/// The mean ink over the rows of the view between the heights `from` and `to`, as shares of its height from the
/// bottom, across the whole view.
float InkInRows(const InkPicture& ink, float from, float to) {
    const Rect view = Game::Camera()->GetScreenBounds();
    const IntVector2 low = ink.CellAt({view.x, view.y + view.height * from});
    const IntVector2 high = ink.CellAt({view.Max().x, view.y + view.height * to});
    float sum = 0.0f;
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) sum += std::min(ink.At(x, y), 1.0f);
    }
    return sum / float((high.x - low.x + 1) * (high.y - low.y + 1));
}

}  // namespace

// As the window turns, the water is laid out afresh for its new shape and the view lands where that shape looks from:
// the ink reaches the window's foot from the first frame on, with no bare band coming in over the water's open end as
// the view glides down to a wide window's height.
TEST_F(WaterJourney, AfterATurnTheInkReachesTheWindowsFoot) {
    Resize(540, 960);
    OpenTheHome(6);
    // Wide, upright, and wide again: the second time, the textures that the brushes are drawn into for a wide window
    // have stood unused.
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(540, 960), std::pair(1280, 720)}) {
        const std::string shape = fmt::format("{}x{}", width, height);
        SCOPED_TRACE(shape);
        Resize(width, height);
        float foot = Math::INF, middle = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames(1);
            if (frame == 6) Screenshot("water/turned/" + shape + "-6");
            const InkPicture ink = TakeInk();
            middle += InkInRows(ink, 0.25f, 0.75f) / 60.0f;
            foot = std::min(foot, InkInRows(ink, 0.0f, 0.05f));
        }
        // A bare band at the foot read no ink there at all; with the home's buttons in one row under the floor, the
        // water at some draws keeps 0.37 of the middle's ink along its foot.
        EXPECT_GT(foot, middle * 0.35f) << fmt::format("the least ink along the foot {:.2f}, along the middle {:.2f}",
                                                       foot, middle);
        Screenshot("water/turned/" + shape);
        RunSeconds(3);
    }
}

// The run rises out of the home into its first zone's water: from its first seconds the window shows water laid with
// ink, not the near-black climb through the bare water above the tank that filled only seconds later.
TEST_F(WaterJourney, ARunShowsItsWaterFromItsFirstSeconds) {
    InBothShapes([&](int width, int height, const std::string& shape) {
        SetOffOnARun(width, height, 4);
        double seconds = 0.0;
        for (const double at : {0.5, 1.5, 3.0, 5.0}) {
            RunSeconds(at - seconds);
            seconds = at;
            const LookFigures look = LookFigures::Of(Screenshot(fmt::format("water/runStart/{}-{:.1f}s", shape, at)));
            std::printf("run start %s %.1f s: lit %.1f %%, colourfulness %.1f\n", shape.c_str(), at, look.lit * 100.0,
                        look.colourfulness);
            // Measured at half a second and a second and a half in: 13 to 30 % lit while the run rose out of the home
            // through bare water, 47 to 71 % with the home's water rising with it. At three seconds, once the home's
            // water has gone: 27 % upright while the layout of eddies came round a grid's height apart, 47 % with
            // eddies half that apart in the climb.
            if (at < 4.0) EXPECT_GT(look.lit, 0.35) << fmt::format("{:.1f} s into the run", at);
        }
    });
}

// The water held in the view as the fish sets off is let go as the run begins, the view still climbing fast: the water
// above it goes on from it, and the window's upper half shows ink from the first seconds on, not the held water's top
// going down the window as one straight edge over bare dark water until the eddies had filled it.
TEST_F(WaterJourney, ARunsUpperHalfShowsInkFromItsFirstSeconds) {
    InBothShapes([&](int width, int height, const std::string& shape) {
        SetOffOnARun(width, height, 4);
        double darkest = 0.0;
        for (int moment = 0; moment < 4; ++moment) {
            RunSeconds(moment == 0 ? 1.0 : 0.5);
            const Bitmap picture = Screenshot(fmt::format("water/runStart/{}-upper-{}", shape, moment));
            darkest = std::max(darkest, WaterLight::Of(picture, 0.05, 0.5).dark);
        }
        std::printf("run start %s: at most %.2f of the upper half dark from 1 to 2.5 s\n", shape.c_str(), darkest);
        // Measured with bare rows coming in over the held water's top: 0.66 of the upper half dark upright and 0.72
        // wide; with the held water going on above itself, 0.20 to 0.22 and 0.42 to 0.45. Wide, with the ink carried
        // only as far in the world as upright from the run's first frame, 0.57 to 0.59 at the first second; with that
        // carriage eased in after it, the first second reads as with the ink carried in full. Since the home's water
        // keeps more dark between its curls, the water the run rises out of is darker too: 0.31 to 0.34 upright and
        // 0.52 to 0.55 wide over seventeen draws, still well apart from the bare rows' 0.66 and 0.72. Since more of the
        // home's thinnest films are left out of the water that goes on above an upright view, 0.42 to 0.45 upright
        // over twelve draws, curls with dark water between them as in the mock-up's home; wide unchanged. With the
        // shallows' inks fading twice as fast, 0.50 upright at six draws; with its teal lit from under a fiftieth of
        // its ink and fading a little sooner, 0.48 to 0.49. With the eddy under the home's upper left drawing its
        // smooth field out into curls, the tank keeps more dark between them, and the run rising from it 0.53 upright,
        // 0.50 to 0.51 wide: still well apart from the bare rows.
        const double limit = width > height ? 0.6 : 0.57;
        EXPECT_LT(darkest, limit) << "the upper half is bare dark water";
    });
}

// A player who has watched the tank for a minute sets off upright. The tank's water goes up with the view and on above
// it, and turns to the starting zone's colours; the run's first seconds are that water, and no brighter than the tank
// the run rose from: not one smooth pale sheet over the window, its thin films lit by the zone's brighter colours,
// before the zone's own curls come in.
TEST_F(WaterJourney, AnUprightRunOpensNoBrighterThanTheTankItRoseFrom) {
    Resize(540, 960);
    OpenTheHome(60);
    const double tank = LookFigures::Of(Screenshot("water/runStart/sheet-tank")).lit;
    Tap("homeScreen/go");
    WaitUntil([] { return Game::State()->CurrentStateID() == "IN_GAME"; });
    RunSeconds(0.5);
    double brightest = 0.0;
    for (int moment = 0; moment < 10; ++moment) {
        RunSeconds(0.25);
        brightest =
            std::max(brightest, LookFigures::Of(Screenshot(fmt::format("water/runStart/sheet-{}", moment))).lit);
    }
    std::printf("run start: the tank %.1f %% lit, the run's first seconds at most %.1f %%\n", tank * 100.0,
                brightest * 100.0);
    // Measured with the water above taking out as little of the tank's thin ink as the wide window's: 6.2 and 7.4
    // points over the tank at two draws, 80 to 82 % lit; with more of it taken out, 1.1 to 3.0 points over it at six.
    EXPECT_LT(brightest, tank + 0.05) << "the run opens on a pale sheet brighter than the tank";
}

// A night's rose tank, and an upright run that rises out of it into the shallows: in the run's first seconds the
// tank's thick water carried up with the view turns to the shallows' colours, and shows its curls as it turns, not one
// smooth pale violet cloud over two thirds of the window, for as long as a player sees the two waters meet.
TEST_F(WaterJourney, AnUprightRunOutOfANightsTankOpensOnCurlsAndNoSmoothCloud) {
    SetOffFromANightsTank(540, 960);
    RunSeconds(0.25);
    double smoothest = 0.0, when = 0.0;
    for (int moment = 1; moment <= 18; ++moment) {
        RunSeconds(0.25);
        const double at = 0.25 + moment * 0.25;
        const Bitmap picture = Screenshot(fmt::format("water/runOpens/cloud-{:.2f}s", at));
        const double smooth = WaterLight::Of(picture, 0.05, 0.95).smooth;
        if (smooth > smoothest) {
            smoothest = smooth;
            when = at;
        }
    }
    std::printf(
        "an upright run out of a night's tank: at most %.3f of the window in smooth fields from 0.5 to 5 s, "
        "at %.2f s\n",
        smoothest, when);
    // Measured with the shallows' teal as flat as it was from a tenth of its ink to its thickest: 0.43 at about a
    // second in, where the tank's water is thickest, its curls lost in one soft violet sheet (the mock-up's home, all
    // curls, has 0.23). With the teal rising from dim to bright over its thicker half, 0.34 to 0.36 at six draws, half
    // a second to a second in, the lower half still a violet wash. With it rising more steeply, from a dim teal at a
    // third of its ink to a pale one at its thickest, where the tank's water lies, 0.31 to 0.32, its curls showing as
    // the colours turn; what is left is the tank's own water in its own colours as the run opens. That was still 0.31
    // to 0.333 over sixty draws, a quarter of them at 0.33 or more, always half a second in. With the teal dipping dark
    // at 0.58, as the thicker zones' inks do, the rose field that lies there shows a violet vein along its curls: 0.275
    // to 0.303 over the same sixty draws, half of them under 0.29.
    EXPECT_LT(smoothest, 0.33) << "the run opens under one smooth pale cloud";
}

// An upright launch out of a night's tank after half a minute at home, as a player stays before GO: as the view rises
// with its water, the scenery and the buttons slide away below and leave in view the water that lay behind them.
TEST_F(WaterJourney, ALaunchFromANightsTankAfterAStayRisesThroughCurlsAndNoSmoothField) {
    TapGoFromTheTankAt(540, 960, TimeSpan::FromHours(10), 30);
    // From 0.8 s on, the scenery has slid far enough that the lower half is the water that lay behind it.
    const LaunchFields fields = SmoothestMomentsOfTheLaunch("water/launchAfterAStay", 0.8, false);
    std::printf(
        "a launch after 30 s in a night's tank: at most %.3f of the window in smooth fields, %.1f s after GO; of its "
        "lower half %.3f, %.1f s after GO\n",
        fields.whole, fields.wholeAt, fields.lower, fields.lowerAt);
    // Measured at six draws: the lower half 0.47 to 0.52 a second or so after GO, when the water that lay under the
    // floor and behind the clam, piled as thick as ink goes and so all of one colour, filled it as one soft rose and
    // violet band (the whole window 0.41 to 0.46). With that water thinned where it lies hidden, 0.37 to 0.44 at
    // thirteen draws (the whole window 0.37 to 0.42), with dark water between its curls, as smooth as the home's own
    // water above it.
    EXPECT_LT(fields.lower, 0.455) << "the launch rises through one smooth soft field where the scenery stood";
}

// A measuring tool, run by hand: SDL_VIDEODRIVER=offscreen build/release/game_tests --gtest_also_run_disabled_tests
// --gtest_filter='*MeasureTheLaunch*' stays LAUNCH_STAY seconds (30 unless told) in an upright tank LAUNCH_AFTER_NOON
// minutes past noon (600, a night's rose, unless told), taps GO, and tells every tenth of a second up to the run's
// first frame how much of the window, and of its upper and lower halves, lies in smooth fields, with the pictures in
// build/shots/water/launch/.
TEST_F(WaterJourney, DISABLED_MeasureTheLaunchFromTheTank) {
    const auto setting = [](const char* name, double usual) {
        const char* value = getenv(name);
        return value ? atof(value) : usual;
    };
    TapGoFromTheTankAt(540, 960, TimeSpan::FromMinutes(setting("LAUNCH_AFTER_NOON", 600)), setting("LAUNCH_STAY", 30));
    const LaunchFields fields = SmoothestMomentsOfTheLaunch("water/launch", 0.8, true);
    std::printf(
        "the launch: at most %.3f of the window in smooth fields, %.1f s after GO; of its lower half from 0.8 s "
        "on %.3f, %.1f s after GO\n",
        fields.whole, fields.wholeAt, fields.lower, fields.lowerAt);
}

// A wide run out of an evening's or a night's tank, flown on through the shallows: down to the window's foot its water
// keeps dark water between its curls. The ink that has fallen furthest down the window, laid by the most eddies on
// its way, filled the lower third as one pale blue sheet from the run's eighth second on.
TEST_F(WaterJourney, AWideRunThroughTheShallowsKeepsDarkWaterDownToTheWindowsFoot) {
    for (const int minutes : {7 * 60 + 12, 10 * 60}) {
        SCOPED_TRACE(fmt::format("{} minutes past noon", minutes));
        SetOffFromTheTankAt(1280, 720, TimeSpan::FromMinutes(minutes));
        RunPilot pilot([this](int frames) { RunFrames(frames); });
        pilot.Fly(8);
        double dark = 0.0;
        int pictures = 0;
        for (int moment = 0; moment < 13 && Game::Player() && Game::Player()->IsSpawned(); ++moment) {
            if (moment > 0) pilot.Fly(1);
            const Ref<LevelZone> zone = Game::State()->StateNormal()->Level()->GetCurrentZone();
            if (!zone || zone->Id() != "zoneShallows") break;
            const Bitmap picture = Screenshot(fmt::format("water/shallowsWide/{}-{}s", minutes, 8 + moment));
            dark += WaterLight::Of(picture, 0.65, 0.95).dark;
            ++pictures;
        }
        pilot.Lift();
        ASSERT_GE(pictures, 8) << "the fish left the shallows before its pictures were taken";
        dark /= pictures;
        std::printf(
            "a wide run through the shallows, %d minutes past noon: %.3f of the window's lower third dark from "
            "8 s on\n",
            minutes, dark);
        // Measured with the shallows' inks fading 0.6 % a frame: 0.04 to 0.06 at six draws at both hours, a pale blue
        // sheet with hardly a gap; fading 1.2 %, 0.12 to 0.15, flames of ink with dark water between them; fading
        // 1.4 %, with the teal lit from thinner ink, 0.13 to 0.15.
        EXPECT_GT(dark, 0.1) << "the lower third of a wide run's window is one pale sheet";
        Quit();
    }
}

namespace {

/// The share of the places in a band two units wide up through the fish, from `from` to `to` units above it (negative:
/// below), where its own ink shows as a player sees it.
float OwnInkAlong(Vec2 fish, float from, float to) {
    constexpr float STEP = 0.1f;
    int places = 0, shows = 0;
    for (float dy = from; dy <= to; dy += STEP) {
        for (float dx = -1.0f; dx <= 1.0f; dx += STEP, ++places) {
            shows += Game::Fluid()->GetInkColour(fish + Vec2(dx, dy)).r >= 60;
        }
    }
    return places ? float(shows) / float(places) : 0.0f;
}

}  // namespace

// The fish sets off up out of the tank and the run opens on the home's water, carried up with the view: the fish's own
// ink is its wake, behind it in the world, and not a bright column standing above it in the window where it had
// swum ahead of the view on its way out of the tank.
TEST_F(WaterJourney, ARunOpensWithTheFishsWakeBehindItAndNoColumnAhead) {
    InBothShapes([&](int width, int height, const std::string& shape) {
        SetOffOnARun(width, height, 4);
        RunSeconds(0.5);
        Screenshot("water/runStart/" + shape + "-wake");
        const Vec2 fish = Game::Player()->Position();
        const float top = Game::Camera()->GetScreenBounds().Max().y - fish.y;
        const float ahead = OwnInkAlong(fish, 1.5f, top), behind = OwnInkAlong(fish, -3.0f, -0.5f);
        std::printf("run start %s: the fish's own ink over %.2f of the way ahead of it, %.2f just behind\n",
                    shape.c_str(), ahead, behind);
        // Measured with the fish's ink held in the window with the rest of the water: 0.13 upright and 0.24 wide
        // ahead, a column from the fish up to near the window's top; none with the wake scrolling away under the view,
        // and 0.16 to 0.18 behind.
        EXPECT_LT(ahead, 0.05f) << "a column of the fish's own ink stands ahead of it";
        EXPECT_GT(behind, 0.08f) << "the fish leaves no wake";
    });
}

// An evening's rose tank, and a run that rises out of it into its first zone's blue water: the tank's water carried up
// turns to the zone's colours as the run begins, keeping its light, with no blink of dark water as the run opens, nor
// a dull grey sheet halfway between the two waters' hues.
TEST_F(WaterJourney, ARunOpensOnTheTanksWaterTurningToTheZonesWithNoDarkBlinkOrGreySheet) {
    InBothShapes([&](int width, int height, const std::string& shape) {
        SetOffFromANightsTank(width, height);
        double darkest = 1.0, dullest = 1000.0;
        for (int frame = 0; frame < 6; ++frame, RunFrames(1)) {
            darkest = std::min(darkest, LookFigures::Of(Screenshot("water/runOpens/" + shape + "-first")).lit);
        }
        for (int moment = 1; moment <= 12; ++moment) {
            RunSeconds(0.2);
            const LookFigures look =
                LookFigures::Of(Screenshot(fmt::format("water/runOpens/{}-{:.1f}s", shape, moment * 0.2)));
            darkest = std::min(darkest, look.lit);
            dullest = std::min(dullest, look.colourfulness);
        }
        std::printf(
            "a run opens %s at 22 h: at least %.1f %% lit in its first frames and seconds, colourfulness at "
            "least %.1f\n",
            shape.c_str(), darkest * 100.0, dullest);
        // Measured with the tank's lift of its dark hues dropped at once as the run began: 16 % lit in its first frame
        // upright; with it eased out as the colours change, 53 %. The two waters' colours mixed as they stood reached
        // a colourfulness of 61 halfway; turned from one hue to the other, 74.
        EXPECT_GT(darkest, 0.4) << "the run opens on a blink of dark water";
        EXPECT_GT(dullest, 68.0) << "the water turns a dull grey on its way to the zone's colours";
    });
}

// The fish shoots up out of the tank along its launch curve, painting at full strength as a script moves it fast: it
// leaves a trail of its own ink behind it, and not one wide bright beam standing from the window's foot up to it, with
// a white blob where the curve turns low in the tank.
TEST_F(WaterJourney, ALaunchLeavesATrailAndNoBrightBeamUnderTheFish) {
    InBothShapes([&](int width, int height, const std::string& shape) {
        TapGoFromTheHome(width, height);
        // Its brightest ink, the upper half of its ramp, a unit and a half behind it and further.
        constexpr float BRIGHT = 0.5f, WAKE = 1.5f;
        float longest = 0.0f;
        for (int moment = 1; moment <= 13; ++moment) {
            RunSeconds(0.2);
            if (moment == 5) Screenshot("water/launch/" + shape);
            longest = std::max(longest, LongestOwnInkColumn(Game::Player()->Position().y - WAKE, BRIGHT));
        }
        std::printf("launch %s: the longest straight stroke of the fish's brightest ink %.1f units\n", shape.c_str(),
                    longest);
        // Measured with the fish's ink lying in the world at its full amount while the water rode up with the view past
        // it: 7 to 8.5 units, a beam from the curve's low turn up to the fish; thinned by the water streaming past it,
        // 1.6 to 3.1.
        EXPECT_LT(longest, 4.5f) << "a bright beam stands under the fish";
    });
}

// Once the fish is up out of the tank, the straight leg that it shot up along is gone from under it: what shows of its
// own ink a few units below it is the faint end of its wake, and not a blue column standing from the window's foot up
// to it while the view climbs after the fish.
TEST_F(WaterJourney, OnceTheFishIsOutOfTheTankTheLaunchsStraightLegIsGoneFromUnderIt) {
    InBothShapes([&](int width, int height, const std::string& shape) {
        TapGoFromTheHome(width, height);
        // Where the fish's ink reads as a blue stroke, and where its wake's own bright core ends.
        constexpr float SHOWS = 0.2f, CORE = 4.0f;
        RunSeconds(1.0);
        float longest = 0.0f;
        for (int moment = 0; moment < 6 && Game::Fluid()->WaterHeldInView(); ++moment) {
            RunSeconds(0.1);
            if (moment == 2) Screenshot("water/launch/" + shape + "-leg");
            longest = std::max(longest, LongestOwnInkColumn(Game::Player()->Position().y - CORE, SHOWS));
        }
        std::printf(
            "launch %s: the longest straight stroke of the fish's ink %.0f units and more under it %.1f units\n",
            shape.c_str(), CORE, longest);
        // Measured with the fish's own ink thinned alike at any distance from it as the view climbed past: 5.8 to 5.9
        // units upright and 6.6 to 6.7 wide, the leg from the window's foot; thinned faster beyond its wake's core, 0
        // to 0.7.
        EXPECT_LT(longest, 2.0f) << "the launch's straight leg stands under the fish";
    });
}

// As the fish sets off, the home's water rides up with the view, and the view passes the tank's own brushes, which
// stand in the world: they lay nothing through that water, where each laid its daub a frame further down the window,
// a straight column of beads, or a band across it a frame for the one along the tank's floor.
TEST_F(WaterJourney, SettingOffTheViewPassesTheTanksBrushesAndTheyLayNoColumnsThroughTheWater) {
    Resize(540, 960);
    OpenTheHome(4);
    Tap("homeScreen/go");
    const PassingBrushes tanks = PassingBrushes::Now();
    float most = 0.0f;
    int frames = 0;
    WaitUntil("the view to leave the tank's water behind", [&] {
        if (!Game::Fluid()->WaterHeldInView() || Game::State()->CurrentStateID() != "HOME") return true;
        // Every tenth of a second, once their ways have brought them well into the window.
        if (const int played = frames++; played > 0 && played % 6 == 0) {
            const PassingBrushes::Ink ink = tanks.AlongTheirWays();
            if (ink.places >= 100) most = std::max(most, ink.along / std::max(ink.beside, 0.05f));
        }
        return false;
    });
    Screenshot("water/runStart/passed");
    std::printf("setting off: the ink along the ways of what the view passed, at most %.2f times beside them\n", most);
    // Measured with the tank's brushes laying their inks through the water riding with the view: 1.7 times at six
    // draws, a column for each; with none of theirs, 1.1 to 1.2, the curls that happen to lie there. (Wide, the view
    // leaves the tank before their columns are long, and they are hard to tell from the curls there.)
    EXPECT_LT(most, 1.35f) << "what the view passes lays columns through the water";
}

namespace {

/// Over the grid's top rows, the share of the cells bare of the zone's inks where the water a few rows below them holds
/// ink: thin slivers of bare water along the top. The fish, which clears the zone's inks about itself, is left out.
float BareAlongTheTop(const InkPicture& ink) {
    constexpr int ROWS = 3, BELOW = 6;
    constexpr float BESIDE_THE_FISH = 1.5f;
    const float fish = Game::Player() ? Game::Player()->Position().x : 1e6f;
    int bare = 0, cells = 0;
    for (int x = 0; x < ink.size.x; ++x) {
        if (std::abs(ink.origin.x + (float(x) + 0.5f) * ink.cell.x - fish) < BESIDE_THE_FISH) continue;
        for (int y = ink.size.y - ROWS; y < ink.size.y; ++y, ++cells) {
            bare += ink.At(x, y) < 0.05f && ink.At(x, y - BELOW) > 0.3f;
        }
    }
    return cells ? float(bare) / float(cells) : 0.0f;
}

}  // namespace

// As the fish sets off upright, the home's water rides up with the view, and its eddies draw water in over the view's
// top: that water is the held water's own, and not bare water coming in along the top in thin slivers, which the water
// going on above the view once it is let go mirrored into a row of dark pointed dashes under the window's top edge.
// (Wide, the dark water between curls that meets the top reads near the slivers' figure; `FluidTest` holds both.)
TEST_F(WaterJourney, WhileTheWaterRidesUpWithTheViewNoBareWaterComesInOverItsTop) {
    TapGoFromTheHome(540, 960);
    // The last 0.3 s before it is let go: what then lies along the top is what goes on above it.
    std::deque<float> last;
    WaitUntil("the run to set off", [&] {
        if (!Game::Fluid()->WaterHeldInView()) return true;
        last.push_back(BareAlongTheTop(TakeInk()));
        if (last.size() > 18) last.pop_front();
        return false;
    });
    RunSeconds(0.1);
    Screenshot("water/runStart/540x960-top");
    const float most = last.empty() ? 1.0f : *std::ranges::max_element(last);
    std::printf("setting off: at most %.3f of the top rows bare over inked water\n", most);
    // Measured with the top ink colour coming in over the held water's top: 0.052 to 0.077 at three draws, the dashes
    // in the pictures; with the held water read on up from its top, none.
    EXPECT_LT(most, 0.02f) << "bare water comes in over the held water's top";
}

// A run ends and the view stops on the results: the water behind them goes on curling where it stands, and hangs no
// upright plumes drawn out of the stirrers' daubs by the zone's current streaming past them.
TEST_F(WaterJourney, BehindARunsResultsTheWaterCurlsOnAndHangsNoPlumes) {
    Resize(540, 960);
    OpenTheHome(2);
    Tap("homeScreen/go");
    WaitUntil([] { return Game::State()->CurrentStateID() == "IN_GAME"; });
    RunSeconds(6);
    if (Game::Player() && Game::State()->CurrentStateID() == "IN_GAME") Game::Player()->Die();
    WaitUntil([] { return Game::State()->CurrentStateID() == "RESULTS"; });
    RunSeconds(8);
    Screenshot("water/behindTheResults");
    const InkPicture ink = TakeInk();
    const float streaks = InkStreaks(ink.amounts, ink.size.x, ink.size.y, 1, 0);
    const float pillars = InkPillars(ink.amounts, ink.size.x, ink.size.y, 1, 0, ink.size.x / 4);
    std::printf("behind the results: streaks %.2f, pillars %.2f\n", streaks, pillars);
    // Measured: pillars 0.27 while the current streamed on past the stirrers, -0.09 once it came to rest.
    EXPECT_LT(pillars, 0.15f);
}

namespace {

/// The share of dark water in the picture's margins beside the results' photo card: its left and right sixths, from the
/// top down past the card.
double DarkBesideTheCard(const Bitmap& picture) {
    const std::vector<std::array<double, 3>> small = LookFigures::Shrunk(picture);
    if (small.empty()) return 0.0;
    constexpr int W = 135, H = 240;
    int dark = 0, all = 0;
    for (int y = H / 20; y < H * 6 / 10; ++y) {
        for (int x = 0; x < W; ++x) {
            if (x >= W / 6 && x < W - W / 6) continue;
            const auto& [r, g, b] = small[size_t(y) * W + size_t(x)];
            dark += LookFigures::Luminance(r, g, b) <= 40.0;
            ++all;
        }
    }
    return double(dark) / double(all);
}

}  // namespace

// The view stops on the results and the water behind them stands still: it stays curls of the zone's colours with
// dark water between them, rather than filling from the stirrers to one flat pale sheet.
TEST_F(WaterJourney, BehindARunsResultsTheWaterKeepsDarkWaterBetweenItsCurls) {
    InBothShapes([&](int width, int height, const std::string& shape) {
        EndARunOnItsResults(width, height);
        double seconds = 0, dark = 0;
        for (const double at : {3.0, 8.0, 16.0}) {
            RunSeconds(at - seconds);
            seconds = at;
            const Bitmap shot = Screenshot(fmt::format("water/results/{}-{:.0f}s", shape, at));
            const LookFigures look = LookFigures::Of(shot);
            std::printf("results %s %.0f s: lit %.1f %%, colourfulness %.1f, dark beside the card %.2f\n",
                        shape.c_str(), at, look.lit * 100, look.colourfulness, DarkBesideTheCard(shot));
            dark += DarkBesideTheCard(shot) / 3;
        }
        // Measured while the zone's inks faded as slowly as in the climb: 0.03 to 0.13 beside the card, the water one
        // pale sheet through the veil; 0.41 to 0.68 with them fading faster once the run has ended. A wide window's
        // margins hold more of the zone's curls and read 0.24 to 0.33 over the draws, curls with dark between them.
        // Since the zones' inks stay dark where they lie thin, the sheet itself keeps some dark water upright: with
        // the slow fade, 0.05 to 0.20 upright and 0.01 to 0.03 wide at three draws; with the fast one, 0.36 to 0.64
        // upright and 0.24 to 0.35 wide over seven, and 0.24 upright at an eighth. Upright the two lie close.
        const double least = width > height ? 0.1 : 0.22;
        EXPECT_GT(dark, least) << "the water behind the results is one flat sheet";
    });
}

// The results open on the run's water as the view stopped on it: in their first seconds the ink still reaches the
// window's foot, rather than the zone's current, coming to rest, carrying it up and away from a bare band along the
// foot where nothing lays more. What lies along the foot as the fish dies stays there, fading only as the water behind
// the results fades.
TEST_F(WaterJourney, TheResultsOpenOnTheRunsWaterDownToTheWindowsFoot) {
    InBothShapes([&](int width, int height, const std::string& shape) {
        EndARun(width, height);
        const float atDeath = InkInRows(TakeInk(), 0.0f, 0.1f);
        int frames = 0;
        PlayUntil("the results", [&] {
            ++frames;
            return Game::State()->CurrentStateID() == "RESULTS";
        });
        double seconds = 0;
        for (const double at : {0.2, 0.6, 1.0, 2.0}) {
            RunSeconds(at - seconds);
            frames += Math::RoundToInt((at - seconds) / FRAME_SECONDS);
            seconds = at;
            const Bitmap shot = Screenshot(fmt::format("water/resultsOpen/{}-{:.1f}s", shape, at));
            ++frames;
            const LookFigures look = LookFigures::Of(shot);
            const InkPicture ink = TakeInk();
            const float foot = InkInRows(ink, 0.0f, 0.1f), above = InkInRows(ink, 0.25f, 0.6f);
            // The most that fading takes from ink that stays where it lies, at the results' rate from the death on.
            const float faded = atDeath * std::pow(1.0f - GameStateNormalGame::RESULTS_INK_FADE, float(frames));
            std::printf(
                "results %s %.1f s: lit %.1f %%, colourfulness %.1f, ink along the foot %.2f (%.2f as the fish died, "
                "%.2f left by fading alone), above %.2f\n",
                shape.c_str(), at, look.lit * 100, look.colourfulness, foot, atDeath, faded, above);
            // Measured against the ink above the foot, with the current left to run on as it came to rest: 0.00 to
            // 0.12 of it from 0.6 s on, wide and upright, and wide from the first frame; with it taken out at once,
            // 0.38 to 0.93 in the first second, but 0.20 at a draw whose stirrers laid their ink high in the window
            // while the foot held only the run's last water, curls fading as the rest do. Against what fading alone
            // leaves of the foot's own ink, at four draws: with the current left to run on, at most 0.7 of it from
            // 0.6 s on, and wide at most 0.3 from the first frame; with it taken out, 1.4 times it and more in the
            // first second over eleven draws. By 2 s the eddies draw in bare water from below the foot, and one draw
            // read only about 1.3 times it there, too near the faulty water's 0.3 to 0.7 to tell them apart.
            if (at <= 1.0) EXPECT_GE(foot, faded) << fmt::format("a bare band along the foot at {} s", at);
        }
    });
}

namespace {

/// Over the rows of the view, how alike the ink is at places `shift` cells apart across it: a correlation, -1 to 1.
float AlikeAcrossTheView(const InkPicture& ink, int shift) {
    const Rect view = Game::Camera()->GetScreenBounds();
    const IntVector2 low = ink.CellAt(view.Min()), high = ink.CellAt(view.Max());
    double sumA = 0, sumB = 0, sumAA = 0, sumBB = 0, sumAB = 0, cells = 0;
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x + shift <= high.x; ++x) {
            const double a = std::min(ink.At(x, y), 1.0f), b = std::min(ink.At(x + shift, y), 1.0f);
            sumA += a, sumB += b, sumAA += a * a, sumBB += b * b, sumAB += a * b, ++cells;
        }
    }
    const double spreadA = sumAA - sumA * sumA / cells, spreadB = sumBB - sumB * sumB / cells;
    if (cells < 1 || spreadA <= 0.0 || spreadB <= 0.0) return 0.0f;
    return float((sumAB - sumA * sumB / cells) / std::sqrt(spreadA * spreadB));
}

/// Over the rows of the view between `from` and `to` (shares of its height from the foot), how alike the ink is at
/// places alike far left and right of the view's middle, from `near` of the view's width from it out to its sides: a
/// correlation, -1 to 1. The water beside the middle mirrored about it shows as a pattern folded onto itself.
float MirroredAboutTheMiddle(const InkPicture& ink, float from, float to, float near) {
    const Rect view = Game::Camera()->GetScreenBounds();
    const float middle = view.x + view.width / 2;
    double sumA = 0, sumB = 0, sumAA = 0, sumBB = 0, sumAB = 0, cells = 0;
    const IntVector2 low = ink.CellAt({middle, view.y + view.height * from}),
                     high = ink.CellAt({view.x + view.width, view.y + view.height * to});
    const int start = Math::RoundToInt(view.width * near / ink.cell.x);
    for (int y = low.y; y <= high.y; ++y) {
        for (int d = start; low.x + d <= high.x && low.x - d >= 0; ++d) {
            const double a = std::min(ink.At(low.x - d, y), 1.0f), b = std::min(ink.At(low.x + d, y), 1.0f);
            sumA += a, sumB += b, sumAA += a * a, sumBB += b * b, sumAB += a * b, ++cells;
        }
    }
    const double spreadA = sumAA - sumA * sumA / cells, spreadB = sumBB - sumB * sumB / cells;
    if (cells < 1 || spreadA <= 0.0 || spreadB <= 0.0) return 0.0f;
    return float((sumAB - sumA * sumB / cells) / std::sqrt(spreadA * spreadB));
}

}  // namespace

// Turned from upright to wide, the home's window shows its water where it stood in the middle, and beside it water
// laid from the same curls at their size, not one patch of it repeated side by side across the window.
TEST_F(WaterJourney, TurnedWideTheWaterBesideWhatTheWindowShowedIsNoCopyOfIt) {
    Resize(540, 960);
    OpenTheHome(6);
    const float uprightWidth = Game::Camera()->GetScreenBounds().width;
    Screenshot("water/turned/upright");
    Resize(1280, 720);
    RunFrames(1);
    Screenshot("water/turned/besides");
    const InkPicture ink = TakeInk();
    // Shifts from a third of what the upright window showed to one and a half times it, in cells.
    const int from = Math::RoundToInt(uprightWidth / 3.0f / ink.cell.x);
    const int to = Math::RoundToInt(uprightWidth * 1.5f / ink.cell.x);
    float most = -1.0f;
    int at = 0;
    for (int shift = from; shift <= to; ++shift) {
        const float alike = AlikeAcrossTheView(ink, shift);
        if (alike > most) most = alike, at = shift;
    }
    std::printf("turned wide: most alike %.2f at %.1f units across (upright width %.1f)\n", most,
                float(at) * ink.cell.x, uprightWidth);
    // Measured: 0.99, 7.2 units across, with copies of the picture as it stood side by side; 0.43 to 0.46 with each
    // mirrored, shifted and swayed in a way of its own.
    EXPECT_LT(most, 0.6f) << fmt::format("alike at {:.1f} units across", float(at) * ink.cell.x);
    // The upright window's lowest rows lay under the tank's floor, where the water stays thin: carried as they stood,
    // they lay along the wide window's foot as a dark band with a straight top, for seconds.
    const float foot = InkInRows(ink, 0.0f, 0.12f), above = InkInRows(ink, 0.16f, 0.4f);
    std::printf("turned wide: ink along the foot %.2f, above it %.2f\n", foot, above);
    EXPECT_GT(foot, above * 0.7f) << fmt::format("the foot {:.2f}, above it {:.2f}", foot, above);
    // Nor is the water to the left of the middle the mirror image of the water to its right, which a player sees as
    // strands slanting in alike from both sides, for seconds, as the current mirrored with it carries them on.
    for (const double at : {0.0, 3.0}) {
        if (at > 0) RunSeconds(at);
        const InkPicture now = at > 0 ? TakeInk() : ink;
        for (const auto& [band, from, to] :
             {std::tuple("top", 0.8f, 1.0f), std::tuple("foot", 0.0f, 0.2f), std::tuple("whole", 0.0f, 1.0f)}) {
            const float mirrored = MirroredAboutTheMiddle(now, from, to, 0.15f);
            std::printf("turned wide, %.0f s: the %s band mirrored about the middle %.2f\n", at, band, mirrored);
            EXPECT_LT(mirrored, 0.3f) << fmt::format("the {} band at {:.0f} s", band, at);
        }
    }
    Screenshot("water/turned/besides3s");
}

namespace {

/// Down each column of the view, how far the ink below some row between `from` and `to` (shares of the view's height
/// from its foot) is from the ink above it turned upside down, over `reach` world units either way: one less the
/// correlation of the row, or the line between two rows, that is most like a mirror, taken on average over the columns.
/// Water laid as in a mirror about a line along the window folds each strand that meets the line at a slant into a
/// sideways chevron, and comes close to 0; the smooth curls of water that runs on its own are like their mirror image
/// only here and there.
float UnlikeItsMirrorAlongARow(const InkPicture& ink, float from, float to, float reach) {
    const Rect view = Game::Camera()->GetScreenBounds();
    const IntVector2 low = ink.CellAt({view.x, view.y + view.height * from});
    const IntVector2 high = ink.CellAt({view.Max().x, view.y + view.height * to});
    const int cells = std::max(2, Math::RoundToInt(reach / ink.cell.y));
    const int bottom = ink.CellAt(view.Min()).y, top = ink.CellAt(view.Max()).y;
    double sum = 0;
    int columns = 0;
    for (int x = low.x; x <= high.x; ++x) {
        double best = -1.0;
        for (int row = std::max(low.y, bottom + cells); row <= std::min(high.y, top - cells); ++row) {
            // About the row itself, and about the line between it and the one below.
            for (int between = 0; between <= 1; ++between) {
                double sumA = 0, sumB = 0, sumAA = 0, sumBB = 0, sumAB = 0;
                for (int d = 1; d <= cells; ++d) {
                    const double a = std::min(ink.At(x, row - d), 1.0f);
                    const double b = std::min(ink.At(x, row + d - between), 1.0f);
                    sumA += a, sumB += b, sumAA += a * a, sumBB += b * b, sumAB += a * b;
                }
                const double spreadA = sumAA - sumA * sumA / cells, spreadB = sumBB - sumB * sumB / cells;
                if (spreadA <= 1e-6 || spreadB <= 1e-6) continue;
                best = std::max(best, (sumAB - sumA * sumB / cells) / std::sqrt(spreadA * spreadB));
            }
        }
        sum += 1.0 - best;
        ++columns;
    }
    return columns > 0 ? float(sum / columns) : 0.0f;
}

}  // namespace

// Turned from upright to wide, the window shows open water along its foot where the upright home's floor hid it: that
// water is no mirror image of the water above it, folded along a line across the window into sideways chevrons.
TEST_F(WaterJourney, TurnedWideTheWaterAlongTheFootIsNoFoldOfTheWaterAboveIt) {
    Resize(540, 960);
    OpenTheHome(6);
    Resize(1280, 720);
    RunFrames(1);
    Screenshot("water/turned/foot");
    const InkPicture ink = TakeInk();
    // Over a reach of a twelfth of the view's height, about the rows the upright floor stood on, and about rows well
    // above them.
    const float reach = Game::Camera()->GetScreenBounds().height / 12.0f;
    const float foot = UnlikeItsMirrorAlongARow(ink, 0.05f, 0.35f, reach);
    const float above = UnlikeItsMirrorAlongARow(ink, 0.45f, 0.75f, reach);
    std::printf("turned wide: the foot unlike its mirror about a row %.3f, higher up %.3f\n", foot, above);
    // Measured with the foot read as the mirror image of the water above it all the way down: 0.018 and 0.019 at the
    // foot, against 0.05 higher up; 0.06 with it read from the water above moved down and along.
    EXPECT_GT(foot, above * 0.5f) << fmt::format("the foot {:.3f}, higher up {:.3f}", foot, above);
}
