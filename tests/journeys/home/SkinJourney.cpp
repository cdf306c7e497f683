#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumSkin.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"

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
