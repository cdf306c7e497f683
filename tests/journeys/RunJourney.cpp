#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"
#include "journeys/run/RunPilot.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/ui/UIInGame.h"
#include "world/fish/Fish.h"

namespace {

class RunJourney : public Journey {
protected:
    static std::string State() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static Ref<GameStateNormalGame> Run() { return Game::State()->StateNormal(); }
    RunPilot Pilot(RunPilot::Settings settings = {}) {
        return RunPilot([this](int frames) { RunFrames(frames); }, settings);
    }
};

}  // namespace

TEST_F(RunJourney, FirstPlay) {
    Launch();
    WaitUntil([] { return State() == "IN_GAME"; }, 60);
    RunSeconds(2);
    Screenshot("run/firstPlayStart");
    RunPilot pilot = Pilot();
    const double flown = pilot.Fly(60);
    Screenshot("run/firstPlayLater");
    std::printf("flown %.1f score %d state %s tight %d zone %s\n", flown, Run()->Score().Points(), State().c_str(),
                pilot.TightSpots(), Run()->Level()->GetCurrentZone() ? Run()->Level()->GetCurrentZone()->Id().c_str() : "-");
    RunSeconds(3);
    std::printf("state %s\n", State().c_str());
}
