#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "world/fish/Fish.h"
#include "world/fish/FishTrail.h"
#include "world/fish/FishWorld.h"

namespace {

/// A player who has had the first run.
const char* const RETURNING = R"({"points": ["firstStartup", "pressGo"]})";

/// The mouse in a desktop window, steering as a finger on a phone does.
class SteeringJourney : public Journey {
protected:
    static Ref<GameStateNormalGame> Run() { return Game::State()->StateNormal(); }

    /// A returning player's run in a window of that size, from GO to the fish under the player's finger.
    void SetOffInTheWindow(int width, int height) {
        PlayInTheWindow(width, height);
        LaunchReturning({{"ONBOARDING", RETURNING}});
        SettleHome();
        Tap("go");
        WaitUntil([] { return Game::State()->CurrentStateID() == GameStateNormalGame::ID && Run()->CanPause(); });
    }

    /// How far the fish goes, as a share of the play field, for the mouse held low on the screen and slid by that
    /// share of the field's width on the screen in a third of a second, then held still until the fish has stopped.
    float FieldCrossedBy(float slide) {
        // Nothing in the way: only the steering is measured.
        EveryFrame([] { Run()->Level()->ClearAllHazards(); });
        const float y = Game::Player()->Owner()->Position().y;
        const float centre = FishWorld::PlayColumnCentre(), width = FishWorld::PlayWidth();
        const float left = ScreenPointOf(Vec3(centre - width / 2, y, 0)).x;
        const float right = ScreenPointOf(Vec3(centre + width / 2, y, 0)).x;
        const float startX = (left + right) / 2 - slide * (right - left) / 2;
        Press({startX, At(0, 0.1f).y});
        RunSeconds(0.3);
        const float before = Game::Player()->GetCenteredPos().x;
        MoveTo({startX + slide * (right - left), At(0, 0.1f).y}, 1.0 / 3);
        RunSeconds(1.5);
        const float after = Game::Player()->GetCenteredPos().x;
        Release();
        EveryFrame({});
        std::printf("slide %.2f of a field %.0f px wide in %d x %d px at %.0f dpi: fish %.2f -> %.2f of %.1f\n", slide,
                    right - left, Screen::Width(), Screen::Height(), Screen::Dpi(), before, after, width);
        return (after - before) / width;
    }
};

}  // namespace

// A slide of a fifth of the field moves the fish by a fifth to two fifths of it, in every shape of window, back and
// forth: the field stands for an upright phone's screen, whatever the monitor. In a tall window the field is as wide
// as the window; in a wide one it stands in the middle, as high as the window.
TEST_F(SteeringJourney, AFifthOfTheFieldMovesTheFishAFifthToTwoFifthsOfItInEveryWindow) {
    for (const Vec2Int& size : {Vec2Int(540, 960), Vec2Int(720, 1280), Vec2Int(540, 1200), Vec2Int(1080, 1920),
                                Vec2Int(1280, 720), Vec2Int(960, 540), Vec2Int(800, 1000)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        MoveToNewDevice();
        SetOffInTheWindow(size.x, size.y);
        const float right = FieldCrossedBy(0.2f);
        const float left = FieldCrossedBy(-0.2f);
        EXPECT_GE(right, 0.2f);
        EXPECT_LE(right, 0.4f);
        EXPECT_LE(left, -0.2f);
        EXPECT_GE(left, -0.4f);
        if (size == Vec2Int(540, 960)) Screenshot("run/steeredAFifth");
        if (size == Vec2Int(1280, 720)) Screenshot("run/steeredAFifthWide");
    }
}

// A window made larger keeps the feel: its density follows its size, so the same share of it steers alike.
TEST_F(SteeringJourney, AResizedWindowSteersAlikeForTheSameShareOfIt) {
    SetOffInTheWindow(540, 960);
    const float small = FieldCrossedBy(0.2f);
    Resize(720, 1280);
    RunSeconds(0.5);
    const float large = FieldCrossedBy(-0.2f);
    EXPECT_NEAR(-large, small, 0.05f);
}

// Held and wiggled evenly about one point, the mouse keeps the fish about where it was, at sixty frames a second and
// at the dozen of a window drawn without a graphics card.
TEST_F(SteeringJourney, AnEvenWiggleAboutOnePointLeavesTheFishWhereItWasHoweverSlowTheFrames) {
    SetOffInTheWindow(540, 960);
    EveryFrame([] { Run()->Level()->ClearAllHazards(); });
    const Vec2 point = At(0.5f, 0.1f);
    for (const double frame : {FRAME_SECONDS, 1.0 / 12}) {
        SCOPED_TRACE(fmt::format("{:.0f} frames a second", 1 / frame));
        SetFrameSeconds(frame);
        Press(point);
        RunSeconds(0.5);
        const float before = Game::Player()->GetCenteredPos().x;
        float furthest = 0;
        for (int swing = 0; swing < 12; ++swing) {
            MoveTo(point + Vec2(60, 0), 0.12);
            MoveTo(point - Vec2(60, 0), 0.24);
            MoveTo(point, 0.12);
            furthest = std::max(furthest, std::abs(Game::Player()->GetCenteredPos().x - before));
        }
        RunSeconds(1);
        const float after = Game::Player()->GetCenteredPos().x;
        if (frame != FRAME_SECONDS) Screenshot("run/wiggledSlowly");
        Release();
        EXPECT_NEAR(after, before, 0.05f * FishWorld::PlayWidth());
        EXPECT_LT(furthest, 0.2f * FishWorld::PlayWidth());
    }
    SetFrameSeconds(FRAME_SECONDS);
    EveryFrame({});
}

// Steered to and fro as a player weaves between hazards, the fish's ribbons bend round in a curve: no two of their
// pieces meet at a corner that the eye reads as a kink.
TEST_F(SteeringJourney, TheFishsRibbonsBendRoundSmoothlyAsItWeaves) {
    SetOffInTheWindow(540, 960);
    float sharpest = 0;  // degrees between neighbouring pieces of a ribbon, as drawn
    EveryFrame([&] {
        Run()->Level()->ClearAllHazards();
        if (!Game::Player()) return;
        for (const Ref<FishTrail>& trail : Game::Player()->Trails()) {
            if (!trail->Tail() || trail->Tail() == trail->Head()) continue;
            int points = 1;
            for (const FishTrail::TrailPoint* p = trail->Tail(); p != trail->Head(); p = p->m_next) ++points;
            // The drawn pairs from the head's to the tail's, past the caps at either end; the piece at the head is
            // still growing and the tail's shrinking.
            const std::vector<Vec3>& drawn = trail->DrawnMesh().Vertices();
            const int pairs = int(drawn.size()) / 2;
            const int steps = (pairs - 1) / (trail->GetTotalAllocatedPoints() - 1);
            std::vector<Vec3> centre;
            for (int k = 2 * steps; k <= (points - 1) * steps; ++k)
                centre.push_back((drawn[2 * k] + drawn[2 * k + 1]) / 2.0f);
            for (size_t k = 1; k + 1 < centre.size(); ++k) {
                const Vec2 older = Vec2(centre[k] - centre[k - 1]), newer = Vec2(centre[k + 1] - centre[k]);
                if (Math::Length(older) < 1e-3f || Math::Length(newer) < 1e-3f) continue;
                sharpest = std::max(sharpest, std::abs(Math::SignedAngle(older, newer)));
            }
        }
    });
    const Vec2 point = At(0.5f, 0.1f);
    Press(point);
    RunSeconds(0.5);
    for (int swing = 0; swing < 6; ++swing) {
        MoveTo(point + Vec2(90, 0), 0.25);
        if (swing == 3) Screenshot("run/weaving");
        MoveTo(point - Vec2(90, 0), 0.5);
        MoveTo(point, 0.25);
    }
    Release();
    EveryFrame({});
    std::printf("sharpest bend between the ribbons' pieces: %.1f degrees\n", sharpest);
    EXPECT_LT(sharpest, 20.0f);
}
