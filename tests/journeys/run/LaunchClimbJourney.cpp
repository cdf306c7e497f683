#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "aquarium/Aquarium.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/run/RunPilot.h"
#include "level/GameStateNormalGame.h"
#include "level/ui/UIMission.h"
#include "support/LookFigures.h"
#include "support/Shots.h"
#include "world/fish/Fish.h"
#include "world/fluid/Fluid.h"

namespace {

/// Statistics of a player who has started the game before.
constexpr const char* RETURNING_PLAYER = R"({"m_keys": ["sessionsTotal"], "m_values": [3]})";

/// A returning player's home, and the launch from it up into a run.
class LaunchClimbJourney : public Journey {
protected:
    static std::string State() { return Game::State() ? Game::State()->CurrentStateID() : ""; }

    /// A returning player's home in a window of that size, its water left to settle for a few seconds.
    void OpenTheHome(int width, int height) {
        Resize(width, height);
        Launch({{"stats", RETURNING_PLAYER}});
        TapAt(At(0.5f, 0.55f));
        WaitFor("homeScreen/go");
        SimulateWater();
        RunSeconds(4);
    }

    /// The player drags the home's view as far as it goes that way: -1 to the aquarium's left end, 1 to its right.
    void PanTheHomeToItsEnd(int way) {
        for (int i = 0; i < 12; ++i) Swipe(At(way < 0 ? 0.15f : 0.85f, 0.4f), At(way < 0 ? 0.85f : 0.15f, 0.4f), 0.1);
        RunSeconds(3);
    }

    /// Straight lines across the water alone, above the picture's row `foot`. The tank's walls and floor stand below
    /// its top, and a run may open with the fish's mission card: all have straight edges of their own. The rows that
    /// the card covers, with a margin for its shadow, are left out, and the water above it and below it is looked at
    /// apart.
    static RowStreaks WaterStreaks(const Bitmap& picture, int foot) {
        foot = std::clamp(foot, 0, picture.Height());
        std::vector<std::pair<int, int>> strips{{0, foot}};
        const Ref<UIMission> mission = Game::Ui() ? Game::Ui()->Mission() : nullptr;
        const Ref<SceneObject> card = mission ? mission->Owner()->Find("card") : nullptr;
        if (card && card->ActiveInHierarchy()) {
            // Screen points count up from the window's foot, a picture's rows down from its top.
            constexpr int SHADOW = 16;
            const Rect covered = RectTransform::Of(card)->ScreenRect();
            const int top = std::clamp(picture.Height() - static_cast<int>(covered.Max().y) - SHADOW, 0, foot);
            const int bottom = std::clamp(picture.Height() - static_cast<int>(covered.y) + SHADOW, top, foot);
            strips = {{0, top}, {bottom, foot}};
        }
        RowStreaks worst;
        const size_t row = static_cast<size_t>(picture.Width()) * 4;
        for (const auto& [from, to] : strips) {
            Bitmap strip(picture.Width(), to - from);
            std::copy_n(picture.Bytes().begin() + static_cast<std::ptrdiff_t>(from * row), (to - from) * row,
                        strip.Bytes().begin());
            const RowStreaks streaks = RowStreaks::Of(strip);
            if (streaks.bright > worst.bright)
                worst.bright = streaks.bright, worst.brightRow = streaks.brightRow + from;
            if (streaks.edge > worst.edge) worst.edge = streaks.edge, worst.edgeRow = streaks.edgeRow + from;
        }
        return worst;
    }

    /// The frames with the brightest streak and the hardest edge across the water, of those looked at.
    struct Streakiest {
        RowStreaks bright, edge;
        int brightFrame = -1, edgeFrame = -1, frames = 0;
        Bitmap picture;      ///< Of the frame with the brightest streak.
        Bitmap edgePicture;  ///< Of the frame with the hardest edge.

        void Look(const Bitmap& frame, int index, int foot) {
            const RowStreaks streaks = WaterStreaks(frame, foot);
            ++frames;
            if (streaks.bright > bright.bright || brightFrame < 0) {
                bright = streaks, brightFrame = index;
                picture = frame;
            }
            if (streaks.edge > edge.edge || edgeFrame < 0) {
                edge = streaks, edgeFrame = index;
                edgePicture = frame;
            }
        }
    };
};

}  // namespace

// The view climbs after the fish out of the tank into a run, the tank's water held up with it and then let go to go on
// above itself: no frame of that climb, nor of the run's first seconds, shows a straight bright streak across the
// window, nor the climb a band's hard edge, in an upright, a wide or a tablet's window, at a quick or a slow pace.
TEST_F(LaunchClimbJourney, TheClimbFromTheHomeIntoARunDrawsNoStraightLineAcrossTheWindow) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        for (const double frame : {1.0 / 60, 1.0 / 20}) {
            const std::string name = fmt::format("{}x{}at{}", width, height, int(std::lround(1 / frame)));
            SCOPED_TRACE(name);
            OpenTheHome(width, height);
            // From the view that the player has dragged to one end, the stirrers that lay the zone's inks are laid
            // out about the run's view again as it climbs.
            PanTheHomeToItsEnd(width > height ? 1 : -1);
            const float tankTop = Game::Aquarium()->GetBounds().Max().y;
            SetFrameSeconds(frame);
            Tap("homeScreen/go");
            // The climb, and the run's first second and a half.
            std::array<Streakiest, 2> worst;
            int frames = 0, inTheRun = 0;
            const int runFrames = static_cast<int>(std::lround(1.5 / frame));
            for (; frames < 600 && inTheRun < runFrames; ++frames) {
                Bitmap picture = DrawFrame();
                const bool running = State() == GameStateNormalGame::ID;
                inTheRun += running ? 1 : 0;
                // The home's buttons and counters leave as the fish sets off, and the view climbs past the tank's
                // walls, floor and clam: all of those have straight edges of their own. Only the water above the tank
                // is looked at.
                if (IsVisible("homeScreen/go") || IsVisible("homeScreen/topBar")) continue;
                const int tankRow = picture.Height() - static_cast<int>(ScreenPointOf(Vec3(0, tankTop, 0)).y);
                // A climb that shows the water over too few rows to tell a line across it is left to the next frame.
                if (tankRow < picture.Height() / 4) continue;
                worst[running ? 1 : 0].Look(picture, frames, tankRow - 8);
            }
            ASSERT_EQ(inTheRun, runFrames) << "the run never began";
            for (size_t phase = 0; phase < 2; ++phase) {
                const Streakiest& seen = worst[phase];
                const char* what = phase == 0 ? "climb" : "run";
                Shots::Save(seen.picture, fmt::format("run/launchClimb/{}/{}Brightest", name, what));
                Shots::Save(seen.edgePicture, fmt::format("run/launchClimb/{}/{}Hardest", name, what));
                std::printf(
                    "%s, the %s over %d frames: at most %.0f %% of a row a bright streak (row %d, frame %d) and "
                    "%.0f %% a hard edge (row %d, frame %d)\n",
                    name.c_str(), what, seen.frames, seen.bright.bright * 100, seen.bright.brightRow, seen.brightFrame,
                    seen.edge.edge * 100, seen.edge.edgeRow, seen.edgeFrame);
                EXPECT_GT(seen.frames, 0) << "no frame of the " << what << " showed water alone";
                EXPECT_LT(seen.bright.bright, 0.25) << "a bright streak across the window in the " << what;
            }
            // Measured at seeds 1 and 7402: bright streaks over at most 13 % of a row, climb or run, in any shape or
            // pace; hard edges in the climb's water over at most 33 %. The run's first seconds read up to 53 %
            // upright, from the zone's curls, whose dark rims lie across the fish's row, and from the fish itself:
            // no line, so the run is held to the bright streak alone.
            EXPECT_LT(worst[0].edge.edge, 0.4) << "a band's hard edge across the window in the climb";
            SetFrameSeconds(FRAME_SECONDS);
            Quit();
        }
    }
}

// However far the player has dragged the home's view, the run opens with the zone's inks laid right across the
// window: no side of it is left nearly bare for the run's first seconds.
TEST_F(LaunchClimbJourney, TheRunFromAnyHomeViewOpensWithTheZonesInkAcrossTheWholeWindow) {
    // The last: an aquarium grown by the volcano's section, dragged along to it, more than half the water's width.
    for (const int way : {-1, 0, 1, 2}) {
        SCOPED_TRACE(way < 0    ? "the home dragged to its left end"
                     : way == 0 ? "left as it opened"
                     : way == 1 ? "to its right end"
                                : "to the volcano");
        OpenTheHome(540, 960);
        if (way == 2) {
            Game::Inventory()->AwardItem("aquariumExpand", 1);
            Game::State()->StateHome()->ResetAquarium();
            RunSeconds(2);
        }
        if (way != 0) PanTheHomeToItsEnd(std::min(way, 1));
        const float atGo = Game::Camera()->Position().x;
        Tap("homeScreen/go");
        WaitUntil([] { return State() == GameStateNormalGame::ID; });
        RunPilot pilot([this](int frames) { RunFrames(frames); });
        // The share of each fifth of the window, left to right, where the zone's own inks (not the fish's) show,
        // looked at once a second.
        std::array<double, 5> inked{};
        int looks = 0;
        for (; looks < 10; ++looks) {
            pilot.Fly(1.0);
            if (!Game::Player() || !Game::Player()->IsSpawned()) break;
            const Rect view = Game::Camera()->GetScreenBounds();
            constexpr int COLUMNS = 45, ROWS = 40;
            for (int column = 0; column < COLUMNS; ++column) {
                for (int row = 0; row < ROWS; ++row) {
                    const Vec2 at = view.Min() + view.Size() * Vec2((column + 0.5f) / COLUMNS, (row + 0.5f) / ROWS);
                    const Color32 ink = Game::Fluid()->GetInkColour(at);
                    if (std::max(ink.g, ink.b) >= 26) inked[size_t(column * 5 / COLUMNS)] += 5.0 / (COLUMNS * ROWS);
                }
            }
            if (looks == 3)
                Screenshot(fmt::format("run/inkAcross/{}", way < 0    ? "left"
                                                           : way == 0 ? "home"
                                                           : way == 1 ? "right"
                                                                      : "volcano"));
        }
        ASSERT_GE(looks, 4) << "the run ended within its first seconds";
        for (double& fifth : inked) fifth /= looks;
        std::printf(
            "home view at %.2f, over %d s of the run: the zone's ink over the fifths %.2f %.2f %.2f %.2f %.2f\n", atGo,
            looks, inked[0], inked[1], inked[2], inked[3], inked[4]);
        // Measured at seeds 1, 7402 and 2121: the thinnest fifth 0.26 to 0.31 from every view, the right one, where
        // the layout itself lays least. Stirrers that kept the home's pan into the run left the left fifth at 0.13 to
        // 0.16 from the aquarium's left end.
        for (size_t fifth = 0; fifth < inked.size(); ++fifth) EXPECT_GT(inked[fifth], 0.24) << "fifth " << fifth;
        Quit();
    }
}
