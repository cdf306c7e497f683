#include "aquarium/cards/UIFishCard.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "game/ui/hints/UIHint.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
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
    // The ring and its arrow point at the fish; a tail on the bubble, where it shows, ends on that fish too.
    if (const Ref<SceneObject> tail = Find("fishSelect/bubble/tail"); tail && Sight::IsVisible(*tail)) {
        const Rect box = Sight::ScreenBox(*tail);
        EXPECT_LT(glm::distance(Vec2(box.Center().x, box.y), ScreenPointOf(fish->Owner()->Position())), 60.0f)
            << "the bubble's tail ends on the fish";
    }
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

namespace {

using FishBackLessonJourney = InEachShape<FishHintJourney>;

}  // namespace

// Once a fish is chosen, the lesson that shows the way back to the aquarium points up at the back button from the
// fish page below it, which stands empty then: the fish that was picked, and the others of its set, stay in sight on
// their stars, clear of the bubble and of the fish's card, in a window of any shape.
TEST_P(FishBackLessonJourney, TheWayBackLeavesTheChosenFishInSight) {
    ResizeToShape();
    LaunchReturning({{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "decoPanelAvailable", "decoSets",
                                                   "fishSets"]})"},
                     {"OWNED_ITEMS", R"({"Items": [
                         {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 3},
                         {"ItemId": "koiGold", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 1}]})"}});
    // The clam tells of the second fish, and its lesson sends the player to the collection.
    WaitFor("homeScreen/clamPanel/chat/bubble", 60);
    HearOutTheClam();
    WaitUntil([] { return In(HomeState::NORMAL); });
    ASSERT_TRUE(Game::Onboarding().ShouldTrigger("fishPanelAvailable"));
    Tap("homeScreen/collection");
    WaitUntil([] { return In(HomeState::FISH_SELECT); });
    const Ref<SceneObject> tracker = WaitFor("fishSelect/tracker");
    const Ref<Fish> chosen = tracker->GetComponent<Tracker>()->Target()->GetComponent<Fish>();
    ASSERT_TRUE(chosen);
    RunSeconds(3);
    Tap(chosen->Owner());
    WaitFor("hints/fishBack/bubble");
    RunSeconds(1.5);
    Screenshot("home/fishBackLesson" + ShapeName());
    const Rect bubble = Sight::ScreenBox(*Find("hints/fishBack/bubble"));
    // The fish's card stands above the formation in an upright window and beside it in a wide one.
    const Ref<UIFishCard> card = Game::Ui()->ItemCardFish();
    ASSERT_TRUE(card && card->IsOn());
    const Ref<SceneObject> face = Find("fishCard/spinner/front");
    ASSERT_TRUE(face);
    const Rect cardBox = Sight::ScreenBox(*face);
    for (const Ref<Fish>& fish : Home()->FishFormation()->ActiveFish()) {
        if (!fish || !fish->GetItem() || !fish->Body()) continue;
        // Its body, not its glow or the trail that it leaves.
        const Rect body = Sight::ScreenBox(*fish->Body()->Owner());
        const std::string which = fish->GetItem()->ItemId + (fish == chosen ? ", the chosen fish," : "");
        EXPECT_FALSE(bubble.Overlaps(body)) << "the bubble covers " << which << " at " << body.x << ", " << body.y
                                            << " (" << body.width << " by " << body.height << ")";
        EXPECT_FALSE(cardBox.Overlaps(body)) << "the card covers " << which << " at " << body.x << ", " << body.y;
    }
    // Turned the other way while the card shows, the window keeps the whole card.
    Resize(Shape().y, Shape().x);
    RunSeconds(1);
    const Rect turned = Sight::ScreenBox(*face);
    EXPECT_TRUE(turned.x >= 0 && turned.y >= 0 && turned.x + turned.width <= Screen::Width() &&
                turned.y + turned.height <= Screen::Height())
        << "the card stands at " << turned.x << ", " << turned.y << " (" << turned.width << " by " << turned.height
        << ") in a window of " << Screen::Width() << " by " << Screen::Height();
    Screenshot("home/fishBackLesson" + ShapeName() + "-turned");
    ResizeToShape();
    RunSeconds(1);
    EXPECT_EQ(WhatABubbleCovers("hints/fishBack/bubble"), "");
    const Ref<SceneObject> pointedAt = Find("hints/fishBack")->GetComponent<UIHint>()->PointedAt();
    EXPECT_TRUE(pointedAt && pointedAt == Find("collectionPanel/back")) << "its tail points at the way back";
    Tap("collectionPanel/back");
    WaitUntil([] { return In(HomeState::NORMAL); });
}

INSTANTIATE_TEST_SUITE_P(Windows, FishBackLessonJourney,
                         testing::Values(Vec2Int(540, 960), Vec2Int(720, 1280), Vec2Int(1280, 720)), ShapeTestName);
