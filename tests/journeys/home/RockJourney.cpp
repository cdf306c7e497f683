/*
 * Tests the rock that blocks a slot of the home aquarium: the offer to clear it, the purchase, the
 * lessons around it, and the camera and scenery that go with it. PlayerWithGems supplies the saved
 * player, some tests add owned items or onboarding points, and IsPlayable marks the moments when
 * the home will take the next step. RockSlot finds the placement and Rock reads from it whether
 * the rock still stands. Most checks compare a value noted before a tap with the same value after
 * it, so the order of reading and tapping matters.
 */
#include "aquarium/Aquarium.h"
#include "aquarium/AquariumBackground.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/camera/ICameraTrackable.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "ui/localisation/StringTable.h"
#include "world/effects/Trails.h"

namespace {

using HomeState = GameStateHome::HomeState;

class RockJourney : public Journey {
protected:
    // Just the currency text passes through fmt, so its braces are doubled while the other two
    // strings have plain ones. With 40 it becomes {"currencies": [{"m_code": "GM", "localBal":
    // 40}]}.
    static Preferences PlayerWithGems(int gems) {
        return {{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
                {"ONBOARDING", R"({"points": ["pressGo", "firstStartup"]})"},
                {"currencies", fmt::format(R"({{"currencies": [{{"m_code": "GM", "localBal": {}}}]}})", gems)}};
    }

    static Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }
    // Gives an empty string while there is no home, which matches none of the states the tests
    // compare it with.
    static std::string SubState() { return Home() ? Home()->GetCurrentHomeState() : ""; }
    // The home must have finished its transition as well as being in NORMAL, so a wait on this
    // does not end while the view is still changing.
    static bool IsPlayable() {
        return Game::State()->CurrentStateID() == "HOME" && SubState() == HomeState::NORMAL &&
               !Home()->IsInTransition();
    }

    /// The rock on the clam's section, which a new aquarium always shows.
    static Ref<AquariumPlacement> RockSlot() { return Game::Aquarium()->FindPlacement("rockMiddle"); }
    // Null both when the slot is not found and when it is no longer blocked. A test that expects
    // no rock therefore first shows that there was one, or taps it, before the clearing.
    static Ref<SceneObject> Rock() {
        const Ref<AquariumPlacement> slot = RockSlot();
        return slot && slot->IsBlocked() ? slot->GetDeco()->Owner() : nullptr;
    }
};

}  // namespace

TEST_F(RockJourney, ATappedRockOffersItsClearingAndBuyingItFreesTheSlotForGood) {
    Launch(PlayerWithGems(40));
    WaitUntil(IsPlayable);
    ASSERT_TRUE(Rock()) << "The large slot starts behind its rock.";
    Screenshot("home/rockLocked");

    Tap(Rock());
    EXPECT_EQ(SubState(), HomeState::CLEAR_BLOCKER);
    WaitFor("unblockPanel/confirm");
    RunSeconds(1);
    Screenshot("home/rockOffer");
    const Rect panel = RectTransform::Of(Find("homeScreen/unblockPanel/backing"))->ScreenRect();
    // Screen y grows upwards here, so the panel's top edge is y plus height. With a panel at y 100
    // and 300 high, the rock's point must lie above 400.
    EXPECT_GT(ScreenPointOf(RockSlot()->Owner()->Position()).y, panel.y + panel.height)
        << "The rock asked about stands above the offer, not under it.";

    // Both numbers are read before the tap because the price is taken at once. At a cost of 15,
    // for example, 40 gems must read 25 straight afterwards, while the rock is still breaking.
    const int gems = Game::Inventory()->GetCurrency("GM");
    const int cost = Game::Inventory()->GetDecoSlotCost();
    Tap("unblockPanel/confirm");
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems - cost);
    EXPECT_TRUE(RockSlot()->IsUnblockingInProgress()) << "The rock breaks where it stands.";
    RunSeconds(1.6);
    Screenshot("home/rockBreaking");
    // The home becomes playable again after the break, and by then the slot is free and its id is
    // recorded as unlocked.
    WaitUntil(IsPlayable);
    EXPECT_FALSE(Rock());
    EXPECT_TRUE(Game::Inventory()->IsUnlocked("rockMiddle"));

    // Starts the game again, so the slot's state now has to come from what was saved and not from
    // memory.
    Relaunch();
    WaitUntil(IsPlayable);
    EXPECT_FALSE(Rock()) << "Bought for good.";
}

TEST_F(RockJourney, ClosingTheOfferOrTappingOpenWaterGoesBackAndSpendsNothing) {
    Launch(PlayerWithGems(40));
    WaitUntil(IsPlayable);
    const int gems = Game::Inventory()->GetCurrency("GM");

    // The camera's height is noted before the offer opens, since the offer moves the view. After
    // closing, two more seconds pass before the comparison.
    const float homeView = Game::Camera()->Position().y;
    Tap(Rock());
    Tap("unblockPanel/close");
    WaitUntil(IsPlayable);
    RunSeconds(2);
    EXPECT_NEAR(Game::Camera()->Position().y, homeView, 0.05f) << "The view rises back with the offer gone.";

    Tap(Rock());
    // Asserted because the wait below would otherwise end at once: a home where no offer had
    // opened is already playable.
    ASSERT_EQ(SubState(), HomeState::CLEAR_BLOCKER);
    TapAt(At(0.5f, 0.62f));
    WaitUntil(IsPlayable);
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems);
    EXPECT_TRUE(Rock());
}

// A lesson that waits for its button goes with the rock's offer, which takes the band its button stands on.
TEST_F(RockJourney, ALessonThatWaitsForItsButtonGoesWhenARocksOfferTakesTheBand) {
    Launch(PlayerWithGems(40));
    WaitUntil(IsPlayable);
    // Runs the home's own sequence with the lesson's name, which brings the hint up directly
    // instead of waiting for the game to choose it.
    Game::Instance()->StartSequence(Home()->UiHome()->ToNormalMode("fishPanelAvailable"));
    WaitFor("hints/fishPanelAvailable/bubble");
    // The home counts as playable with this lesson showing, so the rock can still be tapped
    // underneath it.
    WaitUntil(IsPlayable);
    Tap(Rock());
    WaitFor("unblockPanel/confirm");
    RunSeconds(1);
    Screenshot("home/rockOfferOverALesson");
    EXPECT_FALSE(IsVisible("hints/fishPanelAvailable/bubble")) << "the lesson stands over the rock's offer";
    Tap("unblockPanel/close");
    WaitUntil(IsPlayable);
    EXPECT_FALSE(Game::Ui()->ShowingHint());
}

TEST_F(RockJourney, WithTooFewGemsTheRockStaysAndTheOfferWaits) {
    Launch(PlayerWithGems(0));
    WaitUntil(IsPlayable);
    Tap(Rock());
    Tap("unblockPanel/confirm");
    // A second passes so that a clearing started by mistake would have time to show. The rock, the
    // break and the unlock record are then checked separately.
    RunSeconds(1);
    EXPECT_TRUE(Rock());
    EXPECT_FALSE(RockSlot()->IsUnblockingInProgress());
    EXPECT_FALSE(Game::Inventory()->IsUnlocked("rockMiddle"));
}

TEST_F(RockJourney, TheScenerySitsBehindTheAquariumAndTheFullScreenPagesHideBoth) {
    Launch(PlayerWithGems(0));
    WaitUntil(IsPlayable);
    const Ref<AquariumBackground> background = Game::AquariumBackground();
    ASSERT_TRUE(background);
    EXPECT_TRUE(background->Owner()->ActiveInHierarchy());
    SimulateWater();
    RunSeconds(1.5);
    Screenshot("home/background");
    // The seaweed strands are drawn by objects of their own at the world's origin, which must go with the scenery.
    const std::vector<Ref<PolyTrailDropped>> strands = background->GetComponentsInChildren<PolyTrailDropped>();
    // An empty list would make the later comparisons pass as 0 equal to 0, so the test stops here
    // instead.
    ASSERT_FALSE(strands.empty()) << "the scenery has no seaweed";
    // Counts strands that can really be seen: the drawing object exists, is active together with
    // its parents, and the strand has at least three valid points. It is asked again after each
    // change of page.
    const auto strandsDrawn = [&] {
        return std::ranges::count_if(strands, [](const Ref<PolyTrailDropped>& strand) {
            return strand->DrawObject() && strand->DrawObject()->ActiveInHierarchy() && strand->ValidPoints() > 2;
        });
    };
    EXPECT_EQ(strandsDrawn(), std::ssize(strands));

    Home()->UIToProfile();
    // No frame is run between the call and these checks, so the page must put the aquarium, the
    // scenery and the strands away at once.
    EXPECT_EQ(SubState(), HomeState::PROFILE);
    EXPECT_FALSE(background->Owner()->ActiveInHierarchy());
    EXPECT_FALSE(Game::Aquarium()->Owner()->ActiveInHierarchy());
    EXPECT_EQ(strandsDrawn(), 0) << "seaweed floats over the profile page";
    RunSeconds(1);
    Screenshot("home/backgroundPutAway");
    Home()->UIEndProfileMode();
    WaitUntil(IsPlayable);
    EXPECT_TRUE(background->Owner()->ActiveInHierarchy());
    EXPECT_TRUE(Game::Aquarium()->Owner()->ActiveInHierarchy());
    EXPECT_EQ(strandsDrawn(), std::ssize(strands));
}

// The rock lesson comes once the player owns a cleared slot, so the clam speaks of the slot just made, not of clearing
// one.
TEST_F(RockJourney, TheClamsRockLessonFollowsTheFirstClearedRockAndSpeaksOfItsSlot) {
    Launch(PlayerWithGems(40));
    WaitUntil(IsPlayable);
    // Withdrawn after the launch, so the lesson is due whatever the start of the game may have
    // recorded for it.
    Game::Onboarding().UnAcknowledgePoint("rocks");
    Tap(Rock());
    Tap("unblockPanel/confirm");
    const Ref<SceneObject> bubble = WaitFor("homeScreen/clamPanel/chat/bubble");
    EXPECT_FALSE(Rock());
    // The bubble is given five seconds before its text is compared with the whole localised line.
    // The line is looked up by key, so rewording it does not break the test.
    RunSeconds(5);
    EXPECT_EQ(bubble->Find("text")->GetComponent<Label>()->Text(), StringTable::Localise("CLAM/ONBOARDING_ROCKS_1"));
    Screenshot("home/rockLesson");
    // The clam has to be heard to the end first, as the home is playable again after that.
    HearOutTheClam();
    WaitUntil(IsPlayable);
    EXPECT_TRUE(Game::Onboarding().HasTriggered("rocks"));
}

TEST_F(RockJourney, TheCameraGoesToTheBrokenRockOnlyOnceTheCountersHaveFinishedCounting) {
    Launch(PlayerWithGems(40));
    WaitUntil(IsPlayable);
    const Ref<GameStateHome> home = Home();
    // The ends are the camera positions at which the view's edge meets the aquarium's edge. Bounds
    // from -10 to 10 with a half view of 4 give -6 and 6. With a half view of 12, the width 20 is
    // less than 24 and both ends become 0.
    const Rect bounds = Game::Aquarium()->GetBounds();
    const Vec2 half = Game::Camera()->GetWorldSize() * 0.5f;
    // A window wider than the aquarium shows all of it from its middle, with nowhere else to look.
    const bool whole = bounds.width < half.x * 2;
    const float leftmost = whole ? bounds.Center().x : bounds.x + half.x;
    const float rightmost = whole ? leftmost : bounds.x + bounds.width - half.x;
    // The camera starts at the left end, so that a move towards the rock can be told from standing
    // still wherever the aquarium is wider than the view.
    home->SetCameraTarget({leftmost, 0}, false);

    Game::Instance()->StartSequence(home->UiHome()->CoFakeTally(0, 400, "GM"));
    ASSERT_TRUE(home->UiHome()->IsTallying());
    // The slot is cleared directly, without the offer or a purchase, while the counter is running.
    // This leaves the count as the one thing the camera has to wait for.
    RockSlot()->Unblock();
    RunFrames(20);
    // If the count had ended already, an unmoved camera target would say nothing about waiting, so
    // this is asserted before the position is compared.
    ASSERT_TRUE(home->UiHome()->IsTallying()) << "the count takes longer than that";
    EXPECT_FLOAT_EQ(home->GetCameraTarget()->Position().x, leftmost) << "nothing moves while the gems are counted";

    WaitUntil([&] { return !home->UiHome()->IsTallying(); });
    RunFrames(2);
    const float slot = RockSlot()->Position().x;
    // A rock near the edge cannot be centred, so the expected position is held between the ends: a
    // slot at 9 with ends -6 and 6 gives 6. std::clamp needs its lower limit not to exceed the
    // upper one, which the wide-window case above guarantees.
    EXPECT_NEAR(home->GetCameraTarget()->Position().x, std::clamp(slot, leftmost, rightmost), 1e-3f);
    WaitUntil([] { return !RockSlot()->IsUnblockingInProgress(); });
    EXPECT_FALSE(Rock());
}

TEST_F(RockJourney, TheClearingHintForAPlayerWithALargeDecorationLeavesTheOfferFreeToRefuse) {
    // Starts from the usual player and replaces the onboarding points. The owned large decoration
    // is part of what this hint is about.
    Preferences prepared = PlayerWithGems(40);
    prepared["ONBOARDING"] = R"({"points": ["pressGo", "firstStartup", "largeDeco", "decoPanelAvailable"]})";
    prepared["OWNED_ITEMS"] = R"({"Items": [
        {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
        {"ItemId": "pipeArch", "ItemClass": "aquariumDeco", "RemainingUses": 1, "ackLevel": 2}]})";
    Launch(prepared);
    WaitUntil(IsPlayable);
    const int gems = Game::Inventory()->GetCurrency("GM");
    Tap(Rock());
    WaitFor("decoClearBlocker/bubble");
    RunSeconds(0.6);
    Screenshot("home/rockHint");
    // A tail, where it shows, ends on the offer's Clear button, not on the question above it.
    if (const Ref<SceneObject> tail = Find("decoClearBlocker/bubble/tail"); tail && Sight::IsVisible(*tail)) {
        // The point tested is the middle of the tail's lower edge: a box at x 100, y 300 and 20
        // wide gives 110, 300.
        const Rect box = Sight::ScreenBox(*tail);
        EXPECT_TRUE(Sight::ScreenBox(*Find("unblockPanel/confirm")).Contains({box.Center().x, box.y}))
            << "the tail ends at " << box.Center().x << "," << box.y << ", not on the Clear button";
    }
    // Nothing is bought to get past the lesson: the offer can still be closed.
    Tap("unblockPanel/close");
    WaitUntil(IsPlayable);
    EXPECT_FALSE(Game::Ui()->ShowingHint());
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems);
}

TEST_F(RockJourney, TheLessonAboutLargeDecorationsLeavesTheStripAndTheWayBackFree) {
    Preferences prepared = PlayerWithGems(40);
    prepared["ONBOARDING"] =
        R"({"points": ["pressGo", "firstStartup", "largeDeco", "decoPanelAvailable", "decoSets"]})";
    prepared["OWNED_ITEMS"] = R"({"Items": [
        {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
        {"ItemId": "pipeArch", "ItemClass": "aquariumDeco", "RemainingUses": 1, "ackLevel": 2}]})";
    Launch(prepared);
    WaitUntil(IsPlayable);
    Tap("mainPanel/collection");
    Tap("tabs/deco");
    WaitFor("decoLarge/bubble");
    RunSeconds(0.6);
    Screenshot("home/decoLargeHint");
    // It stands clear of the collection's tabs and of the way back, in either shape of window.
    EXPECT_EQ(WhatABubbleCovers("hints/decoLarge/bubble"), "");
    // A tail, where it shows one, ends on a rock to clear, not on the water or the scenery.
    if (const Ref<SceneObject> tail = Find("hints/decoLarge/bubble/tail")) {
        // The tip is the midpoint of corners 0 and 3, worked out in the world and then projected
        // to the screen. Unlike a screen box, this follows the tail when it is turned: corners at
        // 0, 0 and 2, 0 give 1, 0.
        const std::array<Vec3, 4> corners = RectTransform::Of(tail)->WorldCorners();
        const Ref<Camera> camera = RectTransform::Of(tail)->RootCanvas()->WorldCamera();
        const Vec2 tip = camera->WorldToScreenPoint((corners[0] + corners[3]) * 0.5f);
        // One blocked slot under the tip is enough. The blocked test comes first in the condition,
        // so a free slot is not asked for a rock.
        bool onARock = false;
        for (const Ref<AquariumPlacement>& slot : Game::Aquarium()->Placements())
            onARock |= slot->IsBlocked() && Sight::ScreenBox(*slot->GetDeco()->Owner()).Contains(tip);
        EXPECT_TRUE(onARock) << "its tail ends at " << tip.x << ", " << tip.y << ", on no rock";
    }
    // The window changes shape with the lesson standing, so the bubble has to find a clear place
    // again without being reopened.
    Resize(960, 540);
    RunSeconds(1);
    Screenshot("home/decoLargeHintWide");
    EXPECT_EQ(WhatABubbleCovers("hints/decoLarge/bubble"), "") << "in a wide window";
    Resize(540, 960);
    RunSeconds(1);
    // The lesson asks for a rock to be cleared, which may be out of sight: the player can still look at the strip's
    // cards, or leave, while it shows.
    Tap("strip/cards/0");
    WaitUntilGone("decoLarge/bubble");
    Tap("collectionPanel/back");
    WaitUntil(IsPlayable);
    EXPECT_FALSE(Game::Ui()->ShowingHint());

    // Putting the lesson away did not use it up: it appears again on the next visit, and this time
    // it is left standing while the player taps back.
    Tap("mainPanel/collection");
    WaitFor("decoLarge/bubble");
    Tap("collectionPanel/back");
    WaitUntil(IsPlayable);
    EXPECT_FALSE(Game::Ui()->ShowingHint()) << "Leaving the aquarium's edit puts the lesson away.";
}
