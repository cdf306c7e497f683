#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/quality/Quality.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"
#include "world/fluid/FluidSimulation.h"

namespace {

using WaterJourney = Journey;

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
