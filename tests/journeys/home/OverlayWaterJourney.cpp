#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"
#include "world/fluid/Fluid.h"

// The screens that stand over the home, the shop and the options among them, hide its water while they are up. The
// home's eddies rest meanwhile, and the player comes back to the water that was left, not to a wiped or faded one
// that takes a minute to fill again.

namespace {

using OverlayWaterJourney = Journey;

/// The share of the view under which the home's inks (sets B and C) show.
float InkShown() {
    constexpr int COLUMNS = 24, ROWS = 40;
    // A faint film counts for nothing: a player sees a curl at about a tenth of the ramp.
    constexpr int SHOWS = 26;
    const Rect view = Game::Camera()->GetScreenBounds();
    int inked = 0;
    for (int column = 0; column < COLUMNS; ++column) {
        for (int row = 0; row < ROWS; ++row) {
            const Color32 ink = Game::Fluid()->GetInkColour(
                view.Min() + view.Size() * Vec2((column + 0.5f) / COLUMNS, (row + 0.5f) / ROWS));
            if (std::max(ink.g, ink.b) >= SHOWS) ++inked;
        }
    }
    return float(inked) / (COLUMNS * ROWS);
}

std::string Current() { return Game::State() ? Game::State()->CurrentStateID() : ""; }

/// A screen over the home: its state, the button that opens it, and the one that closes it.
struct Overlay {
    const char* state;
    const char* open;
    const char* close;
};

}  // namespace

TEST_F(OverlayWaterJourney, TheHomesWaterIsAsAliveAfterAVisitToTheShopOrTheOptionsAsBefore) {
    LaunchReturning({{"stats", R"({"m_keys": ["sessionsTotal", "pachinkoSessions"], "m_values": [3, 2]})"},
                     {"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "shopAvailable"]})"}});
    SettleHome();
    SimulateWater();
    SetFrameSeconds(1.0 / 30);
    RunSeconds(40);
    for (const Overlay overlay : {Overlay{"SHOP", "homeScreen/shop", "shopScreen/screen/panel/close"},
                                  Overlay{"OPTIONS", "homeScreen/topBar/options", "optionsScreen/close"}}) {
        SettleHome();
        const float before = InkShown();
        Tap(overlay.open);
        WaitUntil([&] { return Current() == overlay.state; });
        RunSeconds(45);
        Tap(overlay.close);
        WaitUntil([] { return Current() == "HOME"; });
        RunSeconds(0.5);
        const float after = InkShown();
        Screenshot(fmt::format("home/water/after-{}", overlay.state));
        std::printf("the ink shows under %.2f of the view before the %s, %.2f after it\n", before, overlay.state,
                    after);
        EXPECT_GT(before, 0.5f) << "the home's water was filled before the " << overlay.state;
        EXPECT_GE(after, 0.85f * before) << fmt::format(
            "after the {} the ink shows under {:.2f} of the view, before under {:.2f}", overlay.state, after, before);
    }
}
