#include <cstdio>

#include <fmt/format.h>

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumSkin.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "support/LookFigures.h"
#include "world/fluid/Fluid.h"

// The aquarium's own skin: its water turns round the colour wheel through the day, and the scenery follows it.

namespace {

class SkinJourney : public Journey {
protected:
    void WaitForNormalHome() {
        WaitUntil([] {
            const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
            return home && Game::State()->CurrentStateID() == "HOME" &&
                   home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition();
        });
    }
    static float InkBHue() { return Game::Aquarium()->CurrentSkin()->FluidParams().m_inkB.Evaluate(1).ToHsv().x; }

    /// Of the points over the upper half of the view, the shares where ink B and where ink C lies thicker than the
    /// other: curls of the hour's first hue and of its second.
    static std::pair<float, float> OwnHueShares() {
        constexpr int COLUMNS = 30, ROWS = 20;
        // A faint film counts for nothing: a player sees a curl at about a tenth of the ramp.
        constexpr int SHOWS = 26;
        const Rect view = Game::Camera()->GetScreenBounds();
        int b = 0, c = 0;
        for (int column = 0; column < COLUMNS; ++column) {
            for (int row = 0; row < ROWS; ++row) {
                const Vec2 at =
                    view.Min() + view.Size() * Vec2((column + 0.5f) / COLUMNS, 0.5f + 0.5f * (row + 0.5f) / ROWS);
                const Color32 ink = Game::Fluid()->GetInkColour(at);
                if (ink.g >= SHOWS && ink.g > ink.b) ++b;
                if (ink.b >= SHOWS && ink.b > ink.g) ++c;
            }
        }
        constexpr float POINTS = COLUMNS * ROWS;
        return {b / POINTS, c / POINTS};
    }

    /// Of the points over the upper-left quarter of the view, the share where ink B has piled to the end of its ramp
    /// or past it: every amount there shows the same colour, so such ink reads as one flat field without curls.
    static float PiledUpperLeft() {
        constexpr int COLUMNS = 15, ROWS = 20;
        const Rect view = Game::Camera()->GetScreenBounds();
        int piled = 0;
        for (int column = 0; column < COLUMNS; ++column) {
            for (int row = 0; row < ROWS; ++row) {
                const Vec2 at = view.Min() +
                                view.Size() * Vec2(0.5f * (column + 0.5f) / COLUMNS, 0.5f + 0.5f * (row + 0.5f) / ROWS);
                if (Game::Fluid()->GetInkColour(at).g == 255) ++piled;
            }
        }
        return float(piled) / (COLUMNS * ROWS);
    }
};

}  // namespace

TEST_F(SkinJourney, TheHomeWaterAtNoonAndInTheEveningHasTheColoursOfTheHour) {
    LaunchReturning();
    WaitForNormalHome();
    SimulateWater();
    RunSeconds(4);
    Screenshot("home/skinNoon");
    EXPECT_NEAR(InkBHue(), 0.5f, 1e-3f) << "at noon the water is teal";

    Relaunch(TimeSpan::FromHours(9));
    WaitForNormalHome();
    SimulateWater();
    RunSeconds(4);
    Screenshot("home/skinEvening");
    EXPECT_NEAR(InkBHue(), 0.875f, 1e-3f) << "at nine in the evening it has turned to magenta";
}

TEST_F(SkinJourney, TheHomeWaterShowsBothOfTheHoursHuesInCurlsOfTheirOwn) {
    // The upper water is not one hue over all: the eddies lay the hour's two inks apart, each in curls of its own, and
    // the first does not pile into one flat field over the left. The curls come and go, so the shares are taken over a
    // minute.
    LaunchReturning();
    WaitForNormalHome();
    SimulateWater();
    SetFrameSeconds(1.0 / 30);
    float b = 0, c = 0, piled = 0;
    constexpr int MOMENTS = 3;
    for (int moment = 0; moment < MOMENTS; ++moment) {
        RunSeconds(20);
        const auto [first, second] = OwnHueShares();
        b += first / MOMENTS;
        c += second / MOMENTS;
        piled += PiledUpperLeft() / MOMENTS;
    }
    // The open water between the top bar and the scenery lies in bright curls with dark water between them, as in the
    // mock-up's home, where about 0.4 of it is dark, and not a flat wash over all of it.
    const WaterLight water = WaterLight::Of(Screenshot("home/skinBothHues"), 0.1, 0.55);
    EXPECT_GE(water.dark, 0.1) << fmt::format("the open water is a flat wash, only {:.2f} of it dark", water.dark);
    EXPECT_GT(b, 0.1f) << fmt::format("the first ink is the thicker over {:.2f} of the upper water", b);
    EXPECT_GT(c, 0.1f) << fmt::format("the second ink is the thicker over {:.2f} of the upper water", c);
    std::printf("upper water: ink B the thicker over %.2f, ink C over %.2f; upper left %.2f piled\n", b, c, piled);
    EXPECT_LT(piled, 0.5f) << "the first ink piles past its ramp's end over much of the upper left, one flat field";
}
