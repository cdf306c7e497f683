#include "aquarium/Aquarium.h"
#include "aquarium/visitors/Monkey.h"
#include "aquarium/visitors/Nimbrel.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"

namespace {

using HomeState = GameStateHome::HomeState;

class VisitorJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }
    static bool IsPlayable() {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" &&
               Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    }
};

}  // namespace

TEST_F(VisitorJourney, EveryThirdRunAMonkeyTumblesThroughAGrownAquariumAndATapAsksToVisitItsGame) {
    // Three runs played, and an aquarium grown twice: the monkey's turn.
    Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "prizeScreen"]})"}});
    WaitUntil(IsPlayable);
    const Ref<Monkey> monkey = Home()->GetMonkey();
    ASSERT_TRUE(monkey && Home()->GetNimbrel());
    EXPECT_FALSE(monkey->Owner()->ActiveSelf()) << "Not before the aquarium has grown.";
    Game::Inventory()->AwardItem("aquariumExpand", 2);
    Game::Instance()->SaveGame(true);
    Relaunch();
    WaitUntil(IsPlayable);
    const Ref<Monkey> visitor = Home()->GetMonkey();
    ASSERT_TRUE(visitor->Owner()->ActiveSelf());
    const Rect bounds = Game::Aquarium()->GetBounds();
    const float x = visitor->Owner()->Position().x;
    EXPECT_TRUE(std::abs(x - bounds.x) < 0.5f || std::abs(x - bounds.Max().x) < 0.5f) << "It comes in from an edge.";
    EXPECT_EQ(visitor->Velocity() > 0, std::abs(x - bounds.x) < 0.5f) << "and drifts inward.";

    // Near the view it tumbles as it drifts.
    Home()->SetCameraTarget(visitor->Owner()->Position2D(), false);
    RunSeconds(0.5);
    const float turned = visitor->Owner()->LocalEulerAngles().z;
    RunSeconds(2);
    EXPECT_GT(std::abs(std::remainder(visitor->Owner()->LocalEulerAngles().z - turned, 360.0f)), 1.0f);
    Screenshot("home/monkey");

    TapAt(ScreenPointOf(visitor->Owner()->Position() + Vec3(0, 0.3f, 0)));
    WaitFor("dialogXpromoTavro");
    RunSeconds(0.5);
    Screenshot("home/monkeyAsks");
    Tap("dialogXpromoTavro/panel/buttons/no");
    WaitUntilGone("dialogXpromoTavro");
}
