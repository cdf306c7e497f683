#include <fmt/format.h>

#include "aquarium/Aquarium.h"
#include "aquarium/cards/UIDecoCard.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/collection/UICollectionPanel.h"
#include "aquarium/collection/UIDecoPanel.h"
#include "aquarium/collection/UIFishPanel.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectMask.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/canvas/widgets/TextInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/text/Localisation.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/names/CustomNameManager.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "minigames/achievements/AchievementManager.h"
#include "ui/buttons/UIButtonPelluna.h"

namespace {

using HomeState = GameStateHome::HomeState;

class CollectionJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
    static Ref<UICollectionPanel> Collection() { return Home()->UiHome()->CollectionPanel(); }
    static Ref<UIDecoPanel> Strip() { return Collection()->DecoPanel(); }
    static bool AtHome() {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" &&
               Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    }
    void Boot() {
        LaunchReturning(
            {{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "decoPanelAvailable", "decoSets"]})"}});
        WaitUntil(AtHome, 60);
    }
    /// Into edit mode, browsing the set of that decoration.
    void EditSetOf(const std::string& itemId) {
        Home()->UIToEditMode();
        WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::EDIT && !Home()->IsInTransition(); });
        const ItemSet* itemSet = ItemExtensions::GetSet(Game::Inventory()->GetCatalogItemById(itemId));
        ASSERT_TRUE(itemSet) << itemId;
        const std::string set = itemSet->Id();
        for (int i = 0; i < 12 && Home()->LastBrowsedSet()->Id() != set; ++i) Collection()->OnClickedNextItem();
        ASSERT_EQ(Home()->LastBrowsedSet()->Id(), set) << itemId;
        RunSeconds(1);
    }
    /// A returning player who has flown once and owns a fish and the first box's pipe and coral, `uses` of each.
    void ReturnWithTheFirstBox(int uses, int grown = 0) {
        const auto deco = [uses](const std::string& id) {
            return R"({"ItemId": ")" + id + R"(", "ItemClass": "aquariumDeco", "RemainingUses": )" +
                   std::to_string(uses) + R"(, "ackLevel": 1})";
        };
        // The aquarium grown by that many sections.
        const std::string expansion = grown > 0 ? R"({"ItemId": "aquariumExpand", "ItemClass": "aquariumExpand", )"
                                                  R"("RemainingUses": )" +
                                                      std::to_string(grown) + R"(, "ackLevel": 3}, )"
                                                : "";
        LaunchReturning(
            {{"ONBOARDING", grown > 0 ? R"({"points": ["firstStartup", "pressGo", "volcano", "prizeScreen"]})"
                                      : R"({"points": ["firstStartup", "pressGo"]})"},
             {"OWNED_ITEMS",
              R"({"Items": [{"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 3}, )" +
                  expansion + deco("pipeBend") + ", " + deco("coralFan") + "]}"}});
    }
    /// Hears the clam out on the decorations and follows its hint into the collection, to the lesson's first drag.
    void OnToTheDecorationsLesson() {
        WaitFor("homeScreen/clamPanel/chat/bubble", 60);
        HearOutTheClam();
        WaitFor("hints/decoPanelAvailable/bubble");
        Tap("mainPanel/collection");
        WaitFor("hints/decoDrag/bubble");
    }
    /// Where the drawing of this object is cut off: the window, and each mask above it, up to the canvas that draws it.
    static Rect ClipOf(const SceneObject& object) {
        Rect clip = Rect::FromMinMax(Vec2(0), Screen::Size());
        for (const SceneObject* at = &object; at; at = at->Parent()) {
            if (at != &object && at->GetComponent<RectMask>()) {
                const Rect mask = Sight::ScreenBox(*at);
                clip = Rect::FromMinMax(glm::max(clip.Min(), mask.Min()), glm::min(clip.Max(), mask.Max()));
            }
            const Ref<Canvas> canvas = at->GetComponent<Canvas>();
            if (canvas && canvas->Enabled() && canvas->SortsItself()) break;
        }
        return clip;
    }
    static bool Within(const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.Max().x <= outer.Max().x + 1 &&
               inner.Max().y <= outer.Max().y + 1;
    }
    static bool Apart(const Rect& a, const Rect& b) {
        return a.Max().x <= b.x + 1 || b.Max().x <= a.x + 1 || a.Max().y <= b.y + 1 || b.Max().y <= a.y + 1;
    }
    /// Every card of the strip is whole where the player can see it, and none stands on another: the stacks side by
    /// side; a closed stack's tiers tucked behind its card, straight above it, each top peeking out higher; an open
    /// one's fanned out above it, apart from the card and from each other.
    static void ExpectTheStripsCardsStandWhole(const std::string& when) {
        SCOPED_TRACE(when);
        std::vector<Rect> seen;
        for (const Ref<UIDecoButton>& stack : Strip()->StackButtons()) {
            const std::string name = stack->CurrentItem()->ItemId;
            const Rect card = Sight::ScreenBox(*stack->Owner());
            EXPECT_TRUE(Within(card, ClipOf(*stack->Owner()))) << name << " is cut by the strip's edges";
            for (const Rect& other : seen) EXPECT_TRUE(Apart(card, other)) << name << " stands on another stack";
            seen.push_back(card);
            Rect below = card;
            for (const Ref<UIDecoButton>& tier : stack->TierButtons()) {
                if (!tier) continue;
                const std::string what = name + " tier " + std::to_string(tier->CurrentItem()->Tier());
                const Rect box = Sight::ScreenBox(*tier->Owner());
                EXPECT_TRUE(Within(box, ClipOf(*tier->Owner()))) << what << " is cut off";
                if (stack->IsOpen()) {
                    EXPECT_TRUE(Apart(box, below) && box.y >= below.Max().y - 1) << what << " is not fanned out above";
                } else {
                    EXPECT_NEAR(box.x, card.x, 1) << what << " is not behind its stack";
                    EXPECT_GT(box.Max().y, below.Max().y + 1) << what << "'s top does not peek out";
                }
                below = box;
            }
        }
    }
    static Ref<UIDecoButton> StackOf(const std::string& itemId) {
        for (const Ref<UIDecoButton>& stack : Strip()->StackButtons()) {
            if (stack->CurrentItem()->ItemId == itemId) return stack;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(CollectionJourney, AFishOfNoSetJustWonLeavesTheFishPageOpeningOnASetOfThePlayers) {
    LaunchReturning({{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "fishSets", "fishPanelAvailable"]})"}});
    WaitUntil(AtHome, 60);
    Game::Inventory()->AwardItem("magicRandom");
    ASSERT_FALSE(ItemExtensions::GetSet(Game::Inventory()->GetOwnedItem("magicRandom")));
    Home()->UIToFishSelect();
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::FISH_SELECT && !Home()->IsInTransition(); });
    RunSeconds(1);
    ASSERT_TRUE(Home()->LastBrowsedSet()) << "the page opened onto no set";
    EXPECT_EQ(Home()->LastBrowsedSet()->ItemClass(), InventoryPelluna::ITEM_CLASS_FISH);
    EXPECT_FALSE(Home()->LastBrowsedSet()->OwnedItems().empty());
    EXPECT_FALSE(Collection()->SetName()->Text().empty());
    Screenshot("collection/fishPageAfterAFishOfNoSet");
}

// Browsing a fish set, each place of its constellation that no fish of the player's fills yet shows a dot, where the
// fish still to find would swim: one for each of the set's fish but the one the player owns.
TEST_F(CollectionJourney, TheFishPageMarksEachEmptyPlaceOfTheSetWithADot) {
    LaunchReturning(
        {{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "fishSets", "fishPanelAvailable"]})"},
         {"OWNED_ITEMS",
          R"({"Items": [{"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 3}]})"}});
    WaitUntil(AtHome, 60);
    Home()->UIToFishSelect();
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::FISH_SELECT && !Home()->IsInTransition(); });
    const ItemSet* koi = ItemExtensions::GetSet(Game::Inventory()->GetCatalogItemById("koiBlue"));
    ASSERT_TRUE(koi);
    for (int i = 0; i < 12 && Home()->LastBrowsedSet()->Id() != koi->Id(); ++i) Collection()->OnClickedNextItem();
    ASSERT_EQ(Home()->LastBrowsedSet()->Id(), koi->Id());
    RunSeconds(2);
    const Ref<SceneObject> page = Find("collectionPanel/fishPage");
    ASSERT_TRUE(page);
    std::vector<Rect> dots;
    for (int i = 0; i < page->ChildCount(); ++i) {
        const Ref<SceneObject> child = page->GetChild(i);
        // The dots are copies of the page's hidden template.
        if (child->Name() != "hint" && child->ActiveInHierarchy()) dots.push_back(Sight::ScreenBox(*child));
    }
    EXPECT_EQ(static_cast<int>(dots.size()), koi->GetNumItemsInSet() - 1);
    // In the aquarium above the band, in the window, and no two on one place.
    const float band = Sight::ScreenBox(*Find("collectionPanel/tabs")).Max().y;
    for (size_t i = 0; i < dots.size(); ++i) {
        EXPECT_GT(dots[i].y, band) << "dot " << i << " stands on the band";
        EXPECT_LT(dots[i].Max().y, float(Screen::Height())) << "dot " << i;
        EXPECT_GT(dots[i].x, 0) << "dot " << i;
        EXPECT_LT(dots[i].Max().x, float(Screen::Width())) << "dot " << i;
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(dots[i].Overlaps(dots[j])) << "dots " << j << " and " << i;
    }
    Screenshot("collection/fishPageEmptyPlaces");
}

TEST_F(CollectionJourney, ADecorationDraggedUpOutOfTheStripSnapsToASlotOfItsSizeAndIsThereAfterARelaunch) {
    Boot();
    Game::Inventory()->AwardItem("pipeStack", 1);
    EditSetOf("pipeStack");
    EXPECT_EQ(Collection()->CurrentSubPanel(), UICollectionPanel::CollectionSubPanel::DECO);
    EXPECT_FALSE(Collection()->SetName()->Text().empty());
    EXPECT_FALSE(Collection()->ActiveDots().empty()) << "a dot a set";
    const Ref<UIDecoButton> arch = StackOf("pipeStack");
    ASSERT_TRUE(arch);
    EXPECT_EQ(arch->DecoCount()->Text(), "1");
    Screenshot("collection/decoStrip");

    const Ref<AquariumPlacement> slot = FreeSlotInView(AquariumPlacementType::SMALL);
    ASSERT_TRUE(slot) << "a free small slot in view";
    PullOntoSlot(arch, slot, "collection/decoHeld");
    ASSERT_TRUE(slot->GetDeco()) << "it snapped to the slot it was dropped on";
    EXPECT_EQ(slot->GetDeco()->Item()->ItemId, "pipeStack");
    EXPECT_EQ(StackOf("pipeStack")->DecoCount()->Text(), "0") << "no copy is left to place";
    Screenshot("collection/decoPlaced");

    // Another pull of the same card finds no copy left, and takes nothing out.
    Press(StackOf("pipeStack")->Rect()->ScreenRect().Center());
    for (int step = 1; step <= 6; ++step)
        MoveTo(StackOf("pipeStack")->Rect()->ScreenRect().Center() + Vec2(0, 20.0f * step));
    EXPECT_FALSE(Home()->HeldDecoration());
    Release();

    const std::string slotId = slot->Id();
    Collection()->OnClickedBackButton();
    WaitUntil(AtHome);
    Relaunch();
    WaitUntil(AtHome, 60);
    const Ref<AquariumPlacement> again = Game::Aquarium()->FindPlacement(slotId);
    ASSERT_TRUE(again && again->GetDeco());
    EXPECT_EQ(again->GetDeco()->Item()->ItemId, "pipeStack");
}

TEST_F(CollectionJourney, TheNewBadgeOfALargeCardShowsWholeInTheStrip) {
    Boot();
    Game::Inventory()->AwardItem("pipeArch", 1);
    EditSetOf("pipeArch");
    const Ref<UIDecoButton> arch = StackOf("pipeArch");
    ASSERT_TRUE(arch);
    const Ref<SceneObject> image = arch->Owner()->Find("image");
    ASSERT_TRUE(image && !image->Children().empty()) << "a decoration not yet placed wears the badge";
    const Ref<RectTransform> sash = RectTransform::Of(Ref<SceneObject>(image->Children().front()));
    const Rect strip = RectTransform::Of(Find("decoPage/strip"))->ScreenRect(), badge = sash->ScreenRect();
    EXPECT_LE(badge.y + badge.height, strip.y + strip.height) << "the strip cuts the top off the badge";
    EXPECT_GE(badge.y, strip.y);
    Screenshot("collection/newLargeCard");
}

TEST_F(CollectionJourney, AStripDraggedSidewaysScrollsAndADecorationDroppedInOpenWaterGoesBack) {
    Boot();
    for (const char* id : {"pipeBend", "pipeStack"}) Game::Inventory()->AwardItem(id, 2);
    EditSetOf("pipeBend");
    ASSERT_GE(Strip()->StackButtons().size(), 2u);
    const Vec2 from = Strip()->StackButtons().front()->Rect()->ScreenRect().Center();
    Press(from);
    for (int step = 1; step <= 8; ++step) MoveTo(from + Vec2(-25.0f * step, 0));
    EXPECT_EQ(Strip()->CurrentDragTrigger(), UIDecoPanel::DragTrigger::HORIZONTAL);
    EXPECT_FALSE(Home()->HeldDecoration()) << "a sideways drag scrolls and takes nothing out";
    Release();
    RunSeconds(1);  // the short strip springs back

    const int placed = Game::Aquarium()->GetNumDecosPlaced();
    const Ref<UIDecoButton> bend = StackOf("pipeBend");
    const Vec2 start = bend->Rect()->ScreenRect().Center();
    Press(start);
    for (int step = 1; step <= 6; ++step) MoveTo(start + Vec2(0, 20.0f * step));
    ASSERT_TRUE(Home()->HeldDecoration());
    // High up in open water, far from any slot.
    for (int step = 1; step <= 10; ++step)
        MoveTo(glm::mix(start + Vec2(0, 120), Vec2(Screen::Size().x / 2, Screen::Size().y * 0.1f), step / 10.0f));
    Release();
    RunSeconds(0.5);
    EXPECT_FALSE(Home()->HeldDecoration());
    EXPECT_EQ(Game::Aquarium()->GetNumDecosPlaced(), placed) << "back into the collection";
    EXPECT_EQ(StackOf("pipeBend")->DecoCount()->Text(), "2");
}

TEST_F(CollectionJourney, ThreeCopiesOfferAnEvolveWhosePageShowsTheNextTierAndItsShells) {
    Boot();
    Game::Inventory()->AwardItem("pipeBend", 3);
    EditSetOf("pipeBend");
    const Ref<UIDecoButton> bend = StackOf("pipeBend");
    ASSERT_TRUE(bend);
    EXPECT_FALSE(Strip()->ReadyToEvolve().empty()) << "a stack that can evolve shakes for attention";
    Tap(bend->Owner());
    RunSeconds(0.6);
    ASSERT_TRUE(Collection()->EvolveButtonHolder()->ActiveSelf()) << "its evolve button pops up";
    Screenshot("collection/evolveButton");
    Tap(Collection()->EvolveButton()->Owner());
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::EVOLVE && !Home()->IsInTransition(); });
    RunSeconds(1);
    const Ref<UIEvolve> page = Find("homeScreen")->GetComponentInChildren<UIEvolve>();
    ASSERT_TRUE(page && page->Target());
    EXPECT_EQ(page->Target()->ItemId, "pipeBend");
    EXPECT_EQ(page->Cost()->Text(), "<sprite=0>" + std::to_string(Game::Inventory()->GetEvolveCost(0)));
    Screenshot("collection/evolvePage");
}

TEST_F(CollectionJourney, ADecorationOfTheToyBoxIsWonBrowsedOnItsOwnPageAndSetInTheTank) {
    Boot();
    Game::Inventory()->AwardItem("toyBalloons", 1);
    EditSetOf("toyBalloons");
    const Ref<UIDecoButton> balloons = StackOf("toyBalloons");
    ASSERT_TRUE(balloons) << "the toy box's page of the strip holds it";
    const Ref<AquariumPlacement> slot = FreeSlotInView(AquariumPlacementType::SMALL);
    ASSERT_TRUE(slot) << "a free small slot in view";
    PullOntoSlot(balloons, slot, "");
    ASSERT_TRUE(slot->GetDeco()) << "it snapped to the slot it was dropped on";
    EXPECT_EQ(slot->GetDeco()->Item()->ItemId, "toyBalloons");
    RunSeconds(1);
    Screenshot("collection/toyBoxPlaced");
}

TEST_F(CollectionJourney, TheMoreSetsHintLiftsTheArrowItPointsAtAndGoesWithTheNextSet) {
    LaunchReturning({{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "decoPanelAvailable"]})"},
                     {"OWNED_ITEMS", R"({"Items": [
                         {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                         {"ItemId": "pipeBend", "ItemClass": "aquariumDeco", "RemainingUses": 1, "ackLevel": 2},
                         {"ItemId": "coralFan", "ItemClass": "aquariumDeco", "RemainingUses": 1, "ackLevel": 2}]})"}});
    WaitUntil(AtHome, 60);
    HearOutTheClam();
    Home()->UIToEditMode();
    WaitFor("decoSets/bubble");
    RunSeconds(0.6);
    Screenshot("home/decoSetsHint");
    Tap("collectionPanel/sets/next");
    WaitUntilGone("decoSets/bubble");
    EXPECT_TRUE(Game::Onboarding().HasTriggered("decoSets"));
}

// The hint on the fish's sets waits for its arrow, but need not: a tap anywhere else puts it away and leaves the page
// free, and as the lesson is not learned yet, it is back the next time the page opens.
TEST_F(CollectionJourney, TheHintOnTheFishSetsGoesWithATapElsewhereAndComesBackWithThePage) {
    LaunchReturning({{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "decoPanelAvailable", "decoSets",
                                                   "fishPanelAvailable"]})"},
                     {"OWNED_ITEMS", R"({"Items": [
                         {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 3},
                         {"ItemId": "crabRed", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 1}]})"}});
    WaitUntil(AtHome, 60);
    HearOutTheClam();
    Home()->UIToFishSelect();
    WaitFor("fishSets/bubble");
    RunSeconds(0.6);
    Screenshot("home/fishSetsHint");
    TapAt(At(0.5f, 0.35f));
    WaitUntilGone("fishSets/bubble", 2);
    EXPECT_FALSE(Game::Onboarding().HasTriggered("fishSets"));
    Tap("collectionPanel/back");
    WaitUntil(AtHome);
    Home()->UIToFishSelect();
    WaitFor("fishSets/bubble");
    // Its arrow is still the way on.
    RunSeconds(0.6);
    Tap("collectionPanel/sets/next");
    WaitUntil([] { return Game::Onboarding().HasTriggered("fishSets"); }, 5);
}

TEST_F(CollectionJourney, ASetRenamedInItsHeaderKeepsTheNameThereAndAfterARelaunch) {
    Boot();
    for (const char* id : {"pipeBend", "pipeStack"}) Game::Inventory()->AwardItem(id, 1);
    EditSetOf("pipeBend");
    const std::string key = Home()->LastBrowsedSet()->DisplayName();
    const std::string before = TextOf("sets/name/text");
    EXPECT_EQ(before, Collection()->SetNameField()->Text());
    Tap("sets/name");
    PressKey(Key::SELECT_ALL);
    Type("Pipe Dreams");
    PressKey(Key::ENTER);
    RunFrames(2);
    EXPECT_EQ(Game::CustomNameManager().GetCustomSetNameIfExists(key), "Pipe Dreams");
    EXPECT_EQ(TextOf("sets/name/text"), "Pipe Dreams");
    Screenshot("collection/setRenamed");
    // Back after a relaunch, the header shows the player's name.
    Relaunch();
    WaitUntil(AtHome, 60);
    EXPECT_EQ(Game::CustomNameManager().GetCustomSetNameIfExists(key), "Pipe Dreams");
    EditSetOf("pipeBend");
    EXPECT_EQ(TextOf("sets/name/text"), "Pipe Dreams");
}

TEST_F(CollectionJourney, ATabThatIsNotOpenYetSaysWhatOpensItWhenTapped) {
    Boot();
    Game::Inventory()->AwardItem("coralFan", 1);
    EditSetOf("coralFan");
    ASSERT_TRUE(Collection()->FishButton()->IsDisabled()) << "one fish: the fish page is not open yet";
    const std::string state = Home()->GetCurrentHomeState();
    Tap("collectionPanel/tabs/fish");
    const Ref<SceneObject> tip = WaitFor("tabs/fish/lockedTip", 1);
    EXPECT_EQ(TextOf("tabs/fish/lockedTip"), Localisation::Translate("GAME/COLLECTION_LOCKED_FISH"));
    const Rect box = Sight::ScreenBox(*tip);
    EXPECT_TRUE(box.x >= 0 && box.x + box.width <= float(Screen::Width())) << "in the window";
    EXPECT_EQ(Home()->GetCurrentHomeState(), state) << "and opens nothing";
    Screenshot("collection/lockedTab");
    WaitUntilGone("tabs/fish/lockedTip", 4);
    // A tab that is open shows no tip.
    Tap("collectionPanel/tabs/deco");
    RunSeconds(0.3);
    EXPECT_FALSE(IsVisible("tabs/deco/lockedTip"));
}

namespace {

using LockedTipJourney = InEachShape<CollectionJourney>;

}  // namespace

// The achievements stand above the band, where a locked tab's tip rises: the tip is drawn over the page's list, not
// hidden behind it with only its tail showing.
TEST_P(LockedTipJourney, ALockedTabsTipOnTheAchievementsPageShowsOverTheList) {
    BootInShape();
    Game::Achievements()->OnCustomUnlock(AchievementDefinition::ACHIEVEMENT_TYPE::PELLUNA_RENAME, 1);
    // The collection opens on the prize waiting to be claimed.
    Home()->UIToCollection();
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::ACHIEVEMENT && !Home()->IsInTransition(); });
    RunSeconds(0.5);
    for (const std::string tab : {"fish", "leagues"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(IsVisible("achievementPage/list"));
        Tap("collectionPanel/tabs/" + tab);
        const Ref<SceneObject> tip = WaitFor("tabs/" + tab + "/lockedTip", 1);
        RunSeconds(0.4);
        const Rect box = Sight::ScreenBox(*tip);
        ASSERT_TRUE(box.Overlaps(Sight::ScreenBox(*Find("achievementPage/list")))) << "it rises over the list";
        const std::string shot = fmt::format("collection/lockedTip-{}-{}", tab, ShapeName());
        EXPECT_GT(Sight::PaleShare(Screenshot(shot), box), 0.4f) << "the bubble is seen, not the list's rows";
        EXPECT_EQ(Home()->GetCurrentHomeState(), HomeState::ACHIEVEMENT) << "and the page stays";
        WaitUntilGone("tabs/" + tab + "/lockedTip", 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LockedTipJourney, testing::Values(Vec2Int(540, 960), Vec2Int(1280, 720)),
                         ShapeTestName);

// The decorations' lesson is learned once they are all in, so it comes back at each return home; but the clam tells it
// once. After that its hint alone points at the collection, and the clam does not seem to have missed the decoration
// just placed.
TEST_F(CollectionJourney, TheClamTellsTheDecorationsLessonOnceAndThenOnlyItsHintPointsTheWay) {
    ReturnWithTheFirstBox(3);
    OnToTheDecorationsLesson();
    const Ref<AquariumPlacement> slot = FreeSlotInView(AquariumPlacementType::SMALL);
    ASSERT_TRUE(slot) << "a free small slot in view";
    PullOntoSlot(StackOf("pipeBend"), slot, "");
    ASSERT_TRUE(slot->GetDeco()) << "the pipe is in";
    ASSERT_FALSE(Game::Onboarding().HasTriggered("decoPanelAvailable")) << "more decorations are still to go in";

    Tap("collectionPanel/back");
    bool toldAgain = false;
    WaitUntil([&] {
        toldAgain = toldAgain || IsVisible("homeScreen/clamPanel/chat/bubble");
        return IsVisible("hints/decoPanelAvailable/bubble");
    });
    EXPECT_FALSE(toldAgain) << "the clam told the lesson a second time";
    RunSeconds(0.6);
    Screenshot("home/decoLessonReminder");
    EXPECT_TRUE(CanTap("mainPanel/collection")) << "the way the hint points is open";
}

// The lesson asks for every decoration of the first box, whose pipes and corals lie on two pages. Once the page it
// opens on is all in, its hint points at the arrow to the rest, on the spot and whenever the page opens again, and the
// next page asks for a drag again.
TEST_F(CollectionJourney, TheDecorationsLessonLeadsOnToTheNextPageOnceItsPageIsAllIn) {
    ReturnWithTheFirstBox(1);
    OnToTheDecorationsLesson();
    ASSERT_TRUE(StackOf("pipeBend")) << "the lesson opens on the pipes";
    const Ref<AquariumPlacement> slot = FreeSlotInView(AquariumPlacementType::SMALL);
    ASSERT_TRUE(slot) << "a free small slot in view";
    PullOntoSlot(StackOf("pipeBend"), slot, "");
    ASSERT_TRUE(slot->GetDeco()) << "the pipe is in";
    ASSERT_FALSE(Game::Onboarding().HasTriggered("decoPanelAvailable")) << "the coral is still to go in";
    WaitFor("hints/decoSets/bubble", 2);
    EXPECT_FALSE(IsVisible("hints/decoDrag/bubble")) << "it still asks for a drag from an empty page";
    RunSeconds(0.6);
    Screenshot("collection/decoLessonPointsOn");

    // Put away and opened again on the same page, the lesson points the same way.
    TapAt(At(0.5f, 0.3f));
    WaitUntilGone("hints/decoSets/bubble", 2);
    Collection()->OnClickedBackButton();
    WaitUntil(AtHome);
    Tap("mainPanel/collection");
    WaitFor("hints/decoSets/bubble");
    EXPECT_FALSE(IsVisible("hints/decoDrag/bubble"));

    Tap("collectionPanel/sets/next");
    WaitFor("hints/decoDrag/bubble");
    ASSERT_TRUE(StackOf("coralFan")) << "the next page holds the coral";
    const Ref<AquariumPlacement> other = FreeSlotInView(AquariumPlacementType::SMALL);
    ASSERT_TRUE(other) << "another free small slot in view";
    PullOntoSlot(StackOf("coralFan"), other, "");
    WaitFor("hints/decoBack/bubble", 2);
    EXPECT_TRUE(Game::Onboarding().HasTriggered("decoPanelAvailable")) << "all in, the lesson is learned";
}

namespace {

using DecoLessonJourney = InEachShape<CollectionJourney>;

}  // namespace

// Grown by the volcano's section, the tank reaches beyond an upright window, and the first box holds more than the
// slots in sight take. The lesson is learned once the player has filled what they can see: it ends there, and neither
// the collection nor the home asks for it again.
TEST_P(DecoLessonJourney, TheDecorationsLessonEndsOnceTheSlotsInSightAreFilledThoughTheTankHoldsMoreOutOfSight) {
    ResizeToShape();
    ReturnWithTheFirstBox(3, 2);
    OnToTheDecorationsLesson();
    // The pipes first, then the corals of the next page, as the lesson leads.
    for (int placed = 0; const Ref<AquariumPlacement> slot = FreeSlotInView(AquariumPlacementType::SMALL); ++placed) {
        ASSERT_FALSE(Game::Onboarding().HasTriggered("decoPanelAvailable")) << "learned with a slot free in sight";
        const Ref<UIDecoButton> pipes = StackOf("pipeBend");
        if (pipes && pipes->DecoCount()->Text() == "0") {
            Tap("collectionPanel/sets/next");
            WaitFor("hints/decoDrag/bubble");
        }
        const Ref<UIDecoButton> stack = placed < 3 ? StackOf("pipeBend") : StackOf("coralFan");
        ASSERT_TRUE(stack) << "decoration " << placed + 1;
        PullOntoSlot(stack, slot, "");
        ASSERT_TRUE(slot->GetDeco()) << "decoration " << placed + 1 << " is in";
    }
    const auto outOfSight = [] {
        return std::ranges::any_of(Game::Aquarium()->Placements(), [](const Ref<AquariumPlacement>& slot) {
            const float x = ScreenPointOf(slot->Owner()->Position()).x;
            return slot->Owner()->ActiveInHierarchy() && slot->IsVacant() && !slot->IsBlocked() &&
                   (x < 0 || x > float(Screen::Width()));
        });
    };
    // A wide window holds the whole tank; an upright one leaves the grown section's slots beyond its edge.
    if (Upright()) ASSERT_TRUE(outOfSight()) << "the tank still has a free slot beyond the window";
    WaitFor("hints/decoBack/bubble", 2);
    EXPECT_FALSE(IsVisible("hints/decoDrag/bubble")) << "it still asks for a drag with no slot in sight";
    EXPECT_TRUE(Game::Onboarding().HasTriggered("decoPanelAvailable")) << "the lesson is learned";
    RunSeconds(0.6);
    Screenshot("collection/decoLessonDoneInSight" + ShapeName());

    Collection()->OnClickedBackButton();
    WaitUntil(AtHome);
    RunSeconds(3);
    EXPECT_FALSE(IsVisible("hints/decoPanelAvailable/bubble")) << "the home points at the collection again";
    Tap("mainPanel/collection");
    WaitUntil([] { return !Home()->IsInTransition() && Home()->GetCurrentHomeState() != HomeState::NORMAL; });
    RunSeconds(1.5);
    EXPECT_FALSE(IsVisible("hints/decoDrag/bubble")) << "the collection asks for the lesson again";
}

INSTANTIATE_TEST_SUITE_P(Windows, DecoLessonJourney, testing::Values(Vec2Int(540, 960), Vec2Int(1280, 720)),
                         ShapeTestName);

// A desktop window already wide when the collection opens for editing, then made upright: the page, its lesson and
// the edit mode stay, rather than GO and the counters coming back over them while the home is still editing, where
// GO cannot start a run and the page cannot be left.
TEST_F(CollectionJourney, AWindowMadeUprightWhileEditingKeepsThePage) {
    ReturnWithTheFirstBox(1);
    Resize(1280, 720);
    OnToTheDecorationsLesson();
    for (const Vec2& shape : {Vec2(720, 1280), Vec2(1280, 720)}) {
        SCOPED_TRACE(shape.x);
        Resize(static_cast<int>(shape.x), static_cast<int>(shape.y));
        RunSeconds(1);
        EXPECT_EQ(Home()->GetCurrentHomeState(), HomeState::EDIT);
        EXPECT_TRUE(IsVisible("collectionPanel/back")) << "the page went";
        EXPECT_FALSE(IsVisible("mainPanel/go")) << "GO came back over the page";
    }
    Screenshot("collection/editAfterResizes");
    Tap("collectionPanel/back");
    WaitUntil(AtHome);
    EXPECT_TRUE(IsVisible("mainPanel/go"));
}

// The player met it after an evolve: the new tier hidden behind its stack, its top cut off by the strip. Closed, a
// stack keeps its tiers tucked behind its card with their tops in sight; open, they stand whole above it, over the
// band's header, and a tap on one shows its card. So it stays through a change of the window's shape and a new
// decoration arriving.
TEST_F(CollectionJourney, AfterAnEvolveTheNewTierStandsWholeBehindItsStackAndFannedOutAboveIt) {
    Boot();
    InventoryPelluna& inventory = *Game::Inventory();
    const OwnedItemPtr fans = inventory.AwardItem("coralFan", 5);
    inventory.AwardItem("coralTube", 1);
    inventory.CoinsWon(5000);
    EditSetOf("coralFan");
    Tap(StackOf("coralFan")->Owner());
    RunSeconds(0.6);
    Tap(Collection()->EvolveButton()->Owner());
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::EVOLVE && !Home()->IsInTransition(); });
    RunSeconds(1);
    Tap("evolvePanel/buy");
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::EDIT && !Home()->IsInTransition(); });
    RunSeconds(1);
    const OwnedItemPtr golden = inventory.GetOwnedItem(ItemExtensions::GetTieredItemId(fans->GetCatalogItem(), 1));
    ASSERT_TRUE(golden);
    const Ref<UIDecoButton> stack = StackOf("coralFan");
    ASSERT_TRUE(stack && stack->TierButtons()[0]) << "the new tier joins its stack";
    EXPECT_TRUE(stack->IsOpen()) << "the stack tapped for the evolve is still fanned out";
    Screenshot("collection/evolvedStackOpen");
    ExpectTheStripsCardsStandWhole("just evolved");

    // Its own tap shows its own card.
    Tap(stack->TierButtons()[0]->Owner());
    RunSeconds(0.5);
    EXPECT_EQ(Game::Ui()->ItemCardDeco()->CurrentItem(), golden) << "the golden tier's card";

    // Closed by a tap on the water, the tier peeks out from behind.
    TapAt(At(0.08f, 0.75f));
    WaitUntil([] { return !Home()->UiHome()->IsDecoCardShowing(); }, 3);
    RunSeconds(0.5);
    EXPECT_FALSE(stack->IsOpen());
    Screenshot("collection/evolvedStackClosed");
    ExpectTheStripsCardsStandWhole("closed");

    // Two tiers behind one card, in every shape of window, open and closed.
    inventory.AwardItem(fans->GetCatalogItem(), 1, 2);
    Tap("collectionPanel/back");
    WaitUntil(AtHome);
    EditSetOf("coralFan");
    for (const auto& [width, height] : {std::pair{1280, 720}, {720, 1280}, {960, 540}, {540, 960}}) {
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        Resize(width, height);
        RunSeconds(1);
        ASSERT_TRUE(StackOf("coralFan")->TierButtons()[1]) << shape;
        ExpectTheStripsCardsStandWhole(shape + " closed");
        Screenshot("collection/twoTiersClosed" + shape);
        Tap(StackOf("coralFan")->Owner());
        RunSeconds(0.6);
        ASSERT_TRUE(StackOf("coralFan")->IsOpen()) << shape;
        ExpectTheStripsCardsStandWhole(shape + " open");
        Screenshot("collection/twoTiersOpen" + shape);
        TapAt(At(0.08f, 0.75f));
        RunSeconds(0.6);
    }
    // And when the window changes its shape while the stack stands open.
    Tap(StackOf("coralFan")->Owner());
    RunSeconds(0.6);
    Resize(1280, 720);
    RunSeconds(1);
    ASSERT_TRUE(StackOf("coralFan")->IsOpen());
    ExpectTheStripsCardsStandWhole("made wide while open");
    Screenshot("collection/twoTiersOpenMadeWide");
}

// A tap beside the decoration's card on something that has nothing to do in the edit, such as the clam, puts the card
// away as a tap on open water does.
TEST_F(CollectionJourney, ATapBesideTheDecorationsCardOnWhatHasNothingToDoPutsItAway) {
    Boot();
    Game::Inventory()->AwardItem("coralFan", 2);
    EditSetOf("coralFan");
    for (const auto& [width, height] : {std::pair{540, 960}, {1280, 720}}) {
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        Resize(width, height);
        RunSeconds(1);
        Tap(StackOf("coralFan")->Owner());
        RunSeconds(1.2);
        ASSERT_TRUE(Home()->UiHome()->IsDecoCardShowing()) << shape;
        Screenshot("collection/cardBesideTheClam" + shape);
        TapAt(ScreenPointOf(Game::Aquarium()->Clam()->Owner()->Position()));
        WaitUntil([] { return !Home()->UiHome()->IsDecoCardShowing(); }, 3);
        EXPECT_EQ(Home()->GetCurrentHomeState(), HomeState::EDIT) << shape;
        RunSeconds(0.5);
        Screenshot("collection/cardPutAway" + shape);
    }
}

// A tier fanned out above its stack is pulled up into the aquarium as its card is.
TEST_F(CollectionJourney, AFannedOutTierIsPulledIntoTheAquariumLikeAStack) {
    Boot();
    InventoryPelluna& inventory = *Game::Inventory();
    const OwnedItemPtr fans = inventory.AwardItem("coralFan", 1);
    const OwnedItemPtr golden = inventory.AwardItem(fans->GetCatalogItem(), 1, 1);
    EditSetOf("coralFan");
    Tap(StackOf("coralFan")->Owner());
    RunSeconds(0.6);
    const Ref<UIDecoButton> tier = StackOf("coralFan")->TierButtons()[0];
    ASSERT_TRUE(tier);
    const Ref<AquariumPlacement> slot = FreeSlotInView(AquariumPlacementType::SMALL);
    ASSERT_TRUE(slot);
    PullOntoSlot(tier, slot);
    ASSERT_TRUE(slot->GetDeco()) << "it snapped to the slot it was dropped on";
    EXPECT_EQ(slot->GetDeco()->Item(), golden);
    RunSeconds(0.5);
    Screenshot("collection/tierPlaced");
}
