#include <cstdio>

#include <fmt/format.h>

#include "engine/render/Screen.h"
#include "engine/window/Window.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "world/fish/Fish.h"
#include "world/fish/FishWorld.h"

namespace {

/// A player who has had the first run.
const char* const RETURNING = R"({"points": ["firstStartup", "pressGo"]})";

/// The mouse in a desktop window, steering as a finger on a phone does.
class SteeringJourney : public Journey {
protected:
    static Ref<GameStateNormalGame> Run() { return Game::State()->StateNormal(); }

    /// How far the fish goes, as a share of the play field, for the mouse held low on the screen and slid by that
    /// share of the window's width in a third of a second, then held still until the fish has stopped.
    float FieldCrossedBy(float slide) {
        // Nothing in the way: only the steering is measured.
        EveryFrame([] { Run()->Level()->ClearAllHazards(); });
        const float startX = 0.5f - slide / 2;
        Press(At(startX, 0.1f));
        RunSeconds(0.3);
        const float before = Game::Player()->GetCenteredPos().x;
        MoveTo(At(startX + slide, 0.1f), 1.0 / 3);
        RunSeconds(1.5);
        const float after = Game::Player()->GetCenteredPos().x;
        Release();
        EveryFrame({});
        std::printf("slide %.2f of %d px at %.0f dpi: fish %.2f -> %.2f of %.1f\n", slide, Screen::Width(),
                    Screen::Dpi(), before, after, FishWorld::PlayWidth());
        return (after - before) / FishWorld::PlayWidth();
    }
};

}  // namespace

// A slide of a fifth of the window moves the fish by a fifth to two fifths of the field, in every upright shape, back
// and forth: the window stands for a phone's screen, whatever the monitor.
TEST_F(SteeringJourney, AFifthOfTheWindowMovesTheFishAFifthToTwoFifthsOfTheField) {
    for (const Vec2Int& size : {Vec2Int(540, 960), Vec2Int(720, 1280), Vec2Int(540, 1200), Vec2Int(1080, 1920)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        MoveToNewDevice();
        SetDisplay({.width = size.x, .height = size.y, .dpi = Window::PhoneDensity(size)});
        LaunchReturning({{"ONBOARDING", RETURNING}});
        SettleHome();
        Tap("go");
        WaitUntil([] { return Game::State()->CurrentStateID() == GameStateNormalGame::ID && Run()->CanPause(); });
        const float right = FieldCrossedBy(0.2f);
        const float left = FieldCrossedBy(-0.2f);
        EXPECT_GE(right, 0.2f);
        EXPECT_LE(right, 0.4f);
        EXPECT_LE(left, -0.2f);
        EXPECT_GE(left, -0.4f);
        if (size == Vec2Int(540, 960)) Screenshot("run/steeredAFifth");
    }
}

// A window made larger keeps the feel: its density follows its size, so the same share of it steers alike.
TEST_F(SteeringJourney, AResizedWindowSteersAlikeForTheSameShareOfIt) {
    SetDisplay({.width = 540, .height = 960, .dpi = Window::PhoneDensity({540, 960})});
    LaunchReturning({{"ONBOARDING", RETURNING}});
    SettleHome();
    Tap("go");
    WaitUntil([] { return Game::State()->CurrentStateID() == GameStateNormalGame::ID && Run()->CanPause(); });
    const float small = FieldCrossedBy(0.2f);
    SetDisplay({.width = 720, .height = 1280, .dpi = Window::PhoneDensity({720, 1280})});
    RunSeconds(0.5);
    const float large = FieldCrossedBy(-0.2f);
    EXPECT_NEAR(-large, small, 0.05f);
}
