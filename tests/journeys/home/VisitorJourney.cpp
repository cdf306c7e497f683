/*
 * Each test here plays two launches in a row. The first seeds a profile, grows the aquarium,
 * saves, and writes a remote configuration file. The second starts from that saved state and finds
 * one visitor active in the home. The test then turns the camera to the visitor, taps it, and
 * declines the dialog that the tap opens.
 */
#include <fstream>

#include "aquarium/Aquarium.h"
#include "aquarium/visitors/Monkey.h"
#include "aquarium/visitors/Nimbrel.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/flow/GameFlowTesting.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "platform/Platform.h"

namespace {

using HomeState = GameStateHome::HomeState;

class VisitorJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }
    /// What remote configuration will have said by the next launch.
    static void WriteGameFlow(const std::string& json) {
        // The value of game_flow is itself JSON held in a string, so callers pass its inner quotes
        // already escaped: {\"showNimbrelPromo\": false} lands between the outer quotes as it
        // stands. The temporary stream closes at the end of the statement, so the file is whole
        // before a relaunch.
        std::ofstream(Platform::ProfileFolder() / "remoteConfig.json") << R"({"game_flow": ")" << json << R"("})";
    }
    static bool IsPlayable() {
        // The state is tested before Home() is dereferenced, since polling can begin while there
        // is no state yet.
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
    // Both visitors exist in the home even when neither is out; ActiveSelf tells whether one is
    // showing.
    ASSERT_TRUE(monkey && Home()->GetNimbrel());
    EXPECT_FALSE(monkey->Owner()->ActiveSelf()) << "Not before the aquarium has grown.";
    Game::Inventory()->AwardItem("aquariumExpand", 2);
    // The award has to be saved before the relaunch, which starts from the stored profile.
    Game::Instance()->SaveGame(true);
    // Remote configuration says that the flyer's promotion is over.
    WriteGameFlow(R"({\"showNimbrelPromo\": false})");
    Relaunch();
    WaitUntil(IsPlayable);
    const Ref<Monkey> visitor = Home()->GetMonkey();
    ASSERT_TRUE(visitor->Owner()->ActiveSelf());
    const Rect bounds = Game::Aquarium()->GetBounds();
    const float x = visitor->Owner()->Position().x;
    EXPECT_TRUE(std::abs(x - bounds.x) < 0.5f || std::abs(x - bounds.Max().x) < 0.5f) << "It comes in from an edge.";
    // Two truths are compared: at the left edge the velocity must be positive, at the right edge
    // it must not be.
    EXPECT_EQ(visitor->Velocity() > 0, std::abs(x - bounds.x) < 0.5f) << "and drifts inward.";

    // Near the view it tumbles as it drifts.
    Home()->SetCameraTarget(visitor->Owner()->Position2D(), false);
    RunSeconds(0.5);
    const float turned = visitor->Owner()->LocalEulerAngles().z;
    RunSeconds(2);
    // The remainder folds the difference into -180 to 180 degrees, so a wrap past 360 is not taken
    // for a big turn: from 359.8 to 0.2 counts as 0.4, which is too little to pass.
    EXPECT_GT(std::abs(std::remainder(visitor->Owner()->LocalEulerAngles().z - turned, 360.0f)), 1.0f);
    Screenshot("home/monkey");

    // The position is read afresh for the tap, because the monkey has drifted since the camera was
    // set.
    TapAt(ScreenPointOf(visitor->Owner()->Position() + Vec3(0, 0.3f, 0)));
    WaitFor("dialogXpromoTavro");
    RunSeconds(0.5);
    Screenshot("home/monkeyAsks");
    Tap("dialogXpromoTavro/panel/buttons/no");
    WaitUntilGone("dialogXpromoTavro");
}

TEST_F(VisitorJourney, WhileItsPromotionRunsTheFlyerSometimesComesInsteadWithItsTrailAndATapAsksToVisitItsGame) {
    Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "prizeScreen"]})"}});
    WaitUntil(IsPlayable);
    // Checked before the configuration is written, so it shows the setting the game starts with.
    ASSERT_TRUE(Game::FlowTesting()->ShowNimbrelPromo()) << "the content runs the promotion";
    Game::Inventory()->AwardItem("aquariumExpand", 2);
    Game::Instance()->SaveGame(true);
    // Remote configuration gives every visit to the flyer.
    WriteGameFlow(R"({\"showNimbrelPromo\": true, \"nimbrelPromoChance\": 100})");
    Relaunch();
    WaitUntil(IsPlayable);
    const Ref<Nimbrel> flyer = Home()->GetNimbrel();
    ASSERT_TRUE(flyer->Owner()->ActiveSelf());
    EXPECT_FALSE(Home()->GetMonkey()->Owner()->ActiveSelf()) << "one visitor at a time";
    Home()->SetCameraTarget(flyer->Owner()->Position2D(), false);
    RunSeconds(2.5);
    Screenshot("home/flyer");

    TapAt(ScreenPointOf(flyer->Owner()->Position()));
    WaitFor("dialogXpromoNimbrel");
    RunSeconds(0.5);
    Screenshot("home/flyerAsks");
    Tap("dialogXpromoNimbrel/panel/buttons/no");
    WaitUntilGone("dialogXpromoNimbrel");
}
