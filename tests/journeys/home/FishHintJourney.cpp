#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/RectTransform.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "journeys/harness/Journey.h"
#include "world/effects/Trails.h"
#include "world/fish/Fish.h"

// The first look at the fish collection: a ring points out a fish that has never been on a run.

namespace {

using HomeState = GameStateHome::HomeState;

class FishHintJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
    static bool In(const std::string& state) {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" && Home()->GetCurrentHomeState() == state &&
               !Home()->IsInTransition();
    }
};

}  // namespace

TEST_F(FishHintJourney, TheFishSelectHintRingsAFishNotYetPlayedWhereverItSwims) {
    LaunchReturning(
        {{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "decoPanelAvailable", "decoSets", "fishSets"]})"}});
    WaitUntil([] { return In(HomeState::NORMAL); }, 60);
    Game::Inventory()->AwardItem("koiGold");
    RunSeconds(2);
    ASSERT_TRUE(Game::Onboarding().ShouldTrigger("fishPanelAvailable"));

    Home()->UIToFishSelect();
    WaitUntil([] { return In(HomeState::FISH_SELECT); });
    const Ref<SceneObject> tracker = WaitFor("fishSelect/tracker");
    const Ref<SceneObject> target = tracker->GetComponent<Tracker>()->Target();
    ASSERT_TRUE(target);
    const Ref<Fish> fish = target->GetComponent<Fish>();
    ASSERT_TRUE(fish && fish->GetItem());
    EXPECT_LT(fish->GetItem()->ackLevel, AcknowledgeLevel::USED) << "the ring is on a fish never taken on a run";
    RunSeconds(1);
    EXPECT_LT(glm::distance(Vec2(tracker->GetComponent<RectTransform>()->ScreenRect().Center()),
                            ScreenPointOf(fish->Owner()->Position())),
              30.0f)
        << "and stays over it on the screen";
    Screenshot("home/fishSelectHint");
    EXPECT_TRUE(CanTap(fish->Owner()->Path())) << "nothing of the hint stands between the finger and the fish";
}

// On a slow machine the frames are long, and the fish that swim to their stars as the page opens must still stop on
// them rather than drift on past, out of the window or under the page.
TEST_F(FishHintJourney, InLongFramesTooTheFishOfThePageStopOnTheirStars) {
    LaunchReturning({{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "decoPanelAvailable", "decoSets",
                                                   "fishSets", "fishPanelAvailable"]})"},
                     {"OWNED_ITEMS", R"({"Items": [
                         {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 3},
                         {"ItemId": "koiGold", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 3}]})"}});
    WaitUntil([] { return In(HomeState::NORMAL); }, 60);
    for (const double frame : {1.0 / 60, 1.0 / 15, 0.1}) {
        SCOPED_TRACE(frame);
        SetFrameSeconds(frame);
        Home()->UIToFishSelect();
        WaitUntil([] { return In(HomeState::FISH_SELECT); });
        std::vector<std::pair<Ref<Fish>, Vec2>> stars;
        for (const Ref<Fish>& fish : Home()->FishFormation()->ActiveFish()) {
            if (fish && fish->MoveTarget()) stars.emplace_back(fish, *fish->MoveTarget());
        }
        ASSERT_EQ(stars.size(), 2u) << "both fish of the set head for their stars";
        RunSeconds(5);
        for (const auto& [fish, star] : stars) {
            EXPECT_LT(glm::distance(fish->Position(), star), 0.6f)
                << fish->Owner()->Name() << (fish->MoveTarget() ? " is still on its way" : " drifted on")
                << " from its star";
        }
        if (frame == 0.1) Screenshot("home/fishPageInLongFrames");
        Tap("collectionPanel/back");
        WaitUntil([] { return In(HomeState::NORMAL); });
        RunSeconds(3);
    }
}
