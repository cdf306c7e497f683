#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/text/Localisation.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "game/ui/hints/UIHint.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "minigames/achievements/AchievementManager.h"
#include "support/LookFigures.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "world/fluid/Fluid.h"

namespace {

class HomeScreenJourney : public Journey {
protected:
    /// A player who has been here before comes home after the splash.
    void Boot(int sessions = 3) {
        Launch({{"stats", fmt::format(R"({{"m_keys": ["sessionsTotal"], "m_values": [{}]}})", sessions)}});
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && Current() == "HOME"; });
    }
    /// ... and waits until the home stands still, with GO up and no transition under way.
    void BootToAStillHome() {
        Boot();
        WaitFor("homeScreen/go");
        WaitUntil([] {
            const Ref<GameStateHome> home = Game::State()->StateHome();
            return home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition();
        });
    }
    void EachLockedButtonSaysWhatOpensIt(const std::string& shots);
    void ALockedTipWaitsForADialogThatComesUpOverIt(const std::string& shots);
    static std::string Current() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static Ref<UIHome> Home() { return Find("homeScreen")->GetComponent<UIHome>(); }
    /// The ink's grid is laid out for the screen's shape: it spans the camera's whole view, not a band of it.
    static bool WaterFillsTheScreen() {
        const Vec2 water = Game::Fluid()->RenderSize(), view = Game::Camera()->GetWorldSize();
        return water.x >= view.x * 0.99f && water.y >= view.y * 0.99f;
    }
};

TEST_F(HomeScreenJourney, TheHomeShowsTheCountersAndTheMainButtonsAndItsOptionsButtonOpensTheOptions) {
    Boot();
    WaitFor("homeScreen/go");
    WaitFor("homeScreen/shells");
    RunSeconds(1);
    Screenshot("home/hud");
    EXPECT_EQ(TextOf("homeScreen/shells/amount"), std::to_string(Game::Inventory()->TotalCoins()));
    Tap("homeScreen/options");
    WaitFor("optionsScreen/close");
}

// A held button shrinks a little under the finger; a finger that stays put on its very edge still clicks it.
TEST_F(HomeScreenJourney, AStillTapOnTheVeryEdgeOfAButtonThatShrinksWhileHeldClicksIt) {
    BootToAStillHome();
    RunSeconds(1);
    const Rect options = RectTransform::Of(Find("homeScreen/options"))->ScreenRect();
    TapAt(Vec2(options.Center().x, options.y + options.height - 2));
    RunSeconds(1);
    EXPECT_TRUE(IsVisible("optionsScreen/close")) << "a tap on the options button's top edge opened nothing";
}

TEST_F(HomeScreenJourney, TheOptionsButtonWaitsForTheSecondSessionAndStaysOffWhileTheScreenHoldsItOff) {
    Boot();
    WaitFor("homeScreen/go");
    const Ref<UIButtonPelluna> options = Home()->GetOptionButton();
    Game::Stats().SetStat("sessionsTotal", 1, true);
    Home()->UpdateButtonAvailability();
    EXPECT_TRUE(options->IsDisabled()) << "it looks locked";
    EXPECT_TRUE(options->Interactable()) << "but takes a tap, to say when it opens";
    Game::Stats().SetStat("sessionsTotal", 2, true);
    Home()->UpdateButtonAvailability();
    EXPECT_FALSE(options->IsDisabled());
    EXPECT_TRUE(options->Interactable());

    Home()->DisableOptionsButton();
    Home()->EnableLowerPanelInput();
    EXPECT_FALSE(options->Interactable());
    Home()->ShowTopBar();
    EXPECT_TRUE(options->Interactable());
}

TEST_F(HomeScreenJourney, AButtonThatIsNotOpenYetLooksDisabledOnceTheBandIsNoLongerBlocked) {
    Boot();
    WaitFor("homeScreen/go");
    ASSERT_EQ(Game::Inventory()->GetNumOwnedPelluna(), 1) << "With one fish the collection is not open yet.";
    const Ref<UIButtonPelluna> collection = Home()->GetCollectionButton();
    Home()->DisableLowerPanelInput();
    Home()->EnableLowerPanelInput();
    EXPECT_TRUE(collection->IsDisabled()) << "It would look like a button that answers, and not answer.";
    EXPECT_TRUE(collection->Interactable()) << "It takes a tap, to say what opens it.";
    EXPECT_TRUE(Home()->GetGoButton()->Interactable());

    // Pressed, it gives under the finger and springs back, but opens nothing.
    const Vec2 on = PointOf("homeScreen/collection");
    const float resting = collection->Owner()->LocalScale().x;
    Press(on);
    RunFrames(2);
    EXPECT_LT(collection->Owner()->LocalScale().x, resting * 0.97f);
    Release();
    RunFrames(2);
    EXPECT_FLOAT_EQ(collection->Owner()->LocalScale().x, resting);
    RunSeconds(1);
    EXPECT_EQ(Game::State()->StateHome()->GetCurrentHomeState(), GameStateHome::HomeState::NORMAL);
}

/// Each of the home's buttons that is not open yet says, when tapped, what opens it, in a tip that keeps clear of
/// the other buttons, and opens nothing.
void HomeScreenJourney::EachLockedButtonSaysWhatOpensIt(const std::string& shots) {
    BootToAStillHome();
    // Only one run has ended, so the options are not open yet either.
    Game::Stats().SetStat("sessionsTotal", 1, true);
    Home()->UpdateButtonAvailability();
    // What each tip keeps clear of. The collection's stands over the events button, which stays locked as long as the
    // collection does: the first lesson stands over GO, and leaves no other room beside the collection.
    const struct {
        const char* button;
        const char* term;
        std::vector<std::string> clearOf;
    } LOCKED[] = {
        {"collection", "GAME/HOME_LOCKED_COLLECTION", {"prizes", "shop", "go", "options"}},
        {"prizes", "GAME/HOME_LOCKED_PRIZES", {"collection", "shop", "events", "go", "options"}},
        {"shop", "GAME/HOME_LOCKED_SHOP", {"collection", "prizes", "events", "go", "options"}},
        {"events", "GAME/HOME_LOCKED_EVENTS", {"collection", "prizes", "shop", "go", "options"}},
        {"options", "GAME/HOME_LOCKED_OPTIONS", {"topBar/shells", "topBar/gems", "collection", "prizes", "go"}}};
    for (const auto& locked : LOCKED) {
        SCOPED_TRACE(locked.button);
        const std::string path = std::string("homeScreen/") + locked.button;
        ASSERT_TRUE(Find(path)->GetComponent<UIButtonPelluna>()->IsDisabled()) << "a new player's is not open yet";
        // Dimmed, a many-coloured icon still passes for a live button: the padlock tells them apart.
        EXPECT_TRUE(IsVisible(path + "/lock")) << "a locked button shows its padlock";
        Tap(path);
        const Ref<SceneObject> tip = WaitFor(path + "/lockedTip", 1);
        EXPECT_EQ(TextOf(path + "/lockedTip"), Localisation::Translate(locked.term));
        RunSeconds(0.4);
        const Rect box = RectTransform::Of(tip)->ScreenRect();
        EXPECT_TRUE(box.x >= 0 && box.x + box.width <= float(Screen::Width())) << "in the window";
        EXPECT_TRUE(box.y >= 0 && box.y + box.height <= float(Screen::Height())) << "in the window";
        // The bubble is seen whole: not drawn behind the aquarium, nor under the buttons beside its own.
        EXPECT_GT(Sight::PaleShare(Screenshot(shots + locked.button), box), 0.4f);
        // Nor does it hide another of the buttons for its few seconds: a tenth of one, its edge, may be under it.
        const auto covers = [&box](const Rect& under) {
            const float across = std::min(box.Max().x, under.Max().x) - std::max(box.x, under.x);
            const float up = std::min(box.Max().y, under.Max().y) - std::max(box.y, under.y);
            return across > under.width * 0.1f && up > under.height * 0.1f;
        };
        for (const std::string& other : locked.clearOf) {
            const Ref<SceneObject> button = Find("homeScreen/" + other);
            if (other.starts_with("topBar/")) EXPECT_TRUE(button) << "the counter " << other << " shows";
            if (button && Sight::IsVisible(*button))
                EXPECT_FALSE(covers(Sight::ScreenBox(*button))) << "the tip covers " << other;
        }
        // Nor does the lesson that stands then hide the tip's words, or the tip the lesson's.
        if (const Ref<UIHint> lesson = Home()->ShowingHint()) {
            const Rect words = Sight::ScreenBox(*Find("hints/" + lesson->Owner()->Name() + "/bubble"));
            const float across = std::min(box.Max().x, words.Max().x) - std::max(box.x, words.x);
            const float up = std::min(box.Max().y, words.Max().y) - std::max(box.y, words.y);
            EXPECT_FALSE(across > 0 && up > 0) << "the tip and the lesson " << lesson->Owner()->Name() << " overlap";
        }
        RunSeconds(0.1);
        EXPECT_EQ(Game::State()->StateHome()->GetCurrentHomeState(), GameStateHome::HomeState::NORMAL)
            << "and opens nothing";
        WaitUntilGone(path + "/lockedTip", 4);
    }
    // One that is open shows none.
    Game::Inventory()->AwardItem("crabRed", 1);
    Home()->UpdateButtonAvailability();
    ASSERT_FALSE(Home()->GetCollectionButton()->IsDisabled());
    EXPECT_FALSE(IsVisible("homeScreen/collection/lock")) << "an open button has no padlock";
    Tap("homeScreen/collection");
    RunSeconds(0.3);
    EXPECT_FALSE(IsVisible("homeScreen/collection/lockedTip"));
}

/// A dialog that comes up as a locked button is tapped, as a gift from the reef does on a new player's first visit,
/// would shade the tip that says what opens it: the tip waits, and comes back whole once the dialog is answered.
void HomeScreenJourney::ALockedTipWaitsForADialogThatComesUpOverIt(const std::string& shots) {
    BootToAStillHome();
    Game::Stats().SetStat("sessionsTotal", 1, true);
    Home()->UpdateButtonAvailability();
    Tap("homeScreen/options");
    WaitFor("homeScreen/options/lockedTip", 1);
    Game::Ui()->DialogManager().ShowDialogOk("GAME/ERROR", "GAME/GIFT_ERROR_OFFLINE");
    WaitFor("dialog/panel/buttons/ok");
    RunSeconds(0.5);
    Screenshot(shots);
    EXPECT_FALSE(IsVisible("homeScreen/options/lockedTip")) << "the tip stands dimmed under the dialog's shade";
    // Read for longer than the tip's moment, the dialog is answered.
    RunSeconds(3);
    Tap("dialog/panel/buttons/ok");
    WaitUntilGone("dialog");
    const Ref<SceneObject> tip = WaitFor("homeScreen/options/lockedTip", 1);
    RunSeconds(0.4);
    EXPECT_EQ(TextOf("homeScreen/options/lockedTip"), "Opens after your second run");
    EXPECT_GT(Sight::PaleShare(Screenshot(shots + "-after"), RectTransform::Of(tip)->ScreenRect()), 0.4f)
        << "the tip is seen whole once the dialog has gone";
    WaitUntilGone("homeScreen/options/lockedTip", 4);
}

// Two locked buttons tapped one after the other: the second's tip takes the place of the first, rather than the two
// standing over each other.
TEST_F(HomeScreenJourney, ATipForASecondLockedButtonTakesThePlaceOfTheFirst) {
    BootToAStillHome();
    Game::Stats().SetStat("sessionsTotal", 1, true);
    Home()->UpdateButtonAvailability();
    Tap("homeScreen/prizes");
    WaitFor("homeScreen/prizes/lockedTip", 1);
    RunSeconds(0.4);
    Tap("homeScreen/shop");
    WaitFor("homeScreen/shop/lockedTip", 1);
    RunSeconds(0.4);
    Screenshot("home/locked/secondTip");
    EXPECT_FALSE(IsVisible("homeScreen/prizes/lockedTip"));
}

TEST_F(HomeScreenJourney, ALockedButtonsTipThatADialogComesUpOverShowsClearOnceTheDialogIsAnswered) {
    ALockedTipWaitsForADialogThatComesUpOverIt("home/locked/underADialog");
}

TEST_F(HomeScreenJourney, InAWideWindowALockedButtonsTipThatADialogComesUpOverShowsClearOnceItIsAnswered) {
    PlayInTheWindow(1280, 720);
    ALockedTipWaitsForADialogThatComesUpOverIt("home/locked/wide-underADialog");
}

TEST_F(HomeScreenJourney, EachMainButtonNotOpenYetSaysWhatOpensItWhenTappedAndOpensNothing) {
    EachLockedButtonSaysWhatOpensIt("home/locked/");
}

// A desktop window is often wide: the tips keep clear of the other buttons there too.
TEST_F(HomeScreenJourney, InAWideWindowEachMainButtonNotOpenYetSaysWhatOpensItClearOfTheOthers) {
    PlayInTheWindow(1280, 720);
    EachLockedButtonSaysWhatOpensIt("home/locked/wide-");
}

// And in a larger upright window and a smaller wide one.
TEST_F(HomeScreenJourney, InATallerWindowEachMainButtonNotOpenYetSaysWhatOpensItClearOfTheOthers) {
    PlayInTheWindow(720, 1280);
    EachLockedButtonSaysWhatOpensIt("home/locked/720x1280-");
}

TEST_F(HomeScreenJourney, InAShorterWideWindowEachMainButtonNotOpenYetSaysWhatOpensItClearOfTheOthers) {
    PlayInTheWindow(960, 540);
    EachLockedButtonSaysWhatOpensIt("home/locked/960x540-");
}

}  // namespace

TEST_F(HomeScreenJourney, TheWaterFillsAWindowOfEitherShapeWhetherOrNotTheAquariumMayTurn) {
    BootToAStillHome();
    EXPECT_TRUE(WaterFillsTheScreen());
    // The hint over GO holds the aquarium upright, but a window turns when the player turns it.
    for (const Vec2Int& shape : {Vec2Int(960, 540), Vec2Int(540, 960)}) {
        Resize(shape.x, shape.y);
        RunSeconds(0.5);
        EXPECT_TRUE(WaterFillsTheScreen()) << shape.x << "x" << shape.y << " while the aquarium may not turn";
    }
    TapAt(At(0.5f, 0.35f));
    RunSeconds(0.5);
    for (const Vec2Int& shape : {Vec2Int(960, 540), Vec2Int(540, 960)}) {
        Resize(shape.x, shape.y);
        RunSeconds(1);
        EXPECT_TRUE(WaterFillsTheScreen()) << shape.x << "x" << shape.y;
    }
    WaitFor("homeScreen/go");
}

TEST_F(HomeScreenJourney, ThePhoneTurnedSidewaysShowsTheAquariumAloneUntilItIsUprightAgain) {
    BootToAStillHome();
    // The aquarium does not turn while a hint speaks: the one over GO goes with a tap on the water.
    RunSeconds(0.5);
    TapAt(At(0.5f, 0.35f));
    RunSeconds(0.5);
    SetDisplay({.width = 960, .height = 540, .orientation = DeviceOrientation::LANDSCAPE_LEFT});
    WaitUntilGone("homeScreen/go");
    WaitUntilGone("homeScreen/shells");
    EXPECT_TRUE(Game::Ui()->ShouldIgnoreBackKey()) << "no back key while the buttons are away";
    RunSeconds(1);
    Screenshot("home/landscape");
    SetDisplay({.width = 540, .height = 960});
    WaitFor("homeScreen/go");
    WaitFor("homeScreen/shells");
    EXPECT_FALSE(Game::Ui()->ShouldIgnoreBackKey());
    Tap("homeScreen/options");
    WaitFor("optionsScreen/close");
}

// Turned on its side and left alone, the aquarium is a picture that pans by itself: three still seconds after the turn
// the view starts along the tank at a hundredth of a unit a frame, and turns back at the tank's end.
TEST_F(HomeScreenJourney, TurnedSidewaysAndLeftAloneTheViewPansAlongTheAquariumAndTurnsBackAtItsEnd) {
    BootToAStillHome();
    RunSeconds(0.5);
    TapAt(At(0.5f, 0.35f));
    RunSeconds(0.5);
    const Ref<GameStateHome> home = Game::State()->StateHome();
    // A tank grown to its widest reaches past a sideways tablet's view on both sides.
    Game::Inventory()->AwardItem("aquariumExpand", 3);
    home->ResetAquarium();
    RunSeconds(0.5);
    const auto viewX = [&home] { return home->GetCameraTarget()->Position().x; };
    // A tablet's shape: a phone's wider view holds even the grown tank whole, and has nowhere to pan.
    SetDisplay({.width = 800, .height = 600, .orientation = DeviceOrientation::LANDSCAPE_LEFT});
    RunSeconds(2.5);
    const float still = viewX();
    RunSeconds(0.3);
    EXPECT_EQ(viewX(), still) << "the view waits three seconds after the turn";
    RunSeconds(0.4);
    float from = viewX();
    RunFrames(1);
    const float step = viewX() - from;
    EXPECT_NEAR(std::abs(step), 0.01f, 1e-4f) << "three seconds after the turn the view pans a hundredth a frame";

    // Put just short of the end it is heading for, it reaches it and comes back.
    const Rect tank = home->GetAquarium()->GetBounds();
    const float half = Game::Camera()->GetWorldSize().x / 2;
    ASSERT_GT(tank.width, 2 * half + 0.1f) << "the tank must be wider than the sideways view";
    const float end = step > 0 ? tank.Max().x - half : tank.Min().x + half;
    home->SetCameraTarget({end - (step > 0 ? 0.025f : -0.025f), home->GetCameraTarget()->Position().y}, false);
    RunFrames(6);
    from = viewX();
    RunFrames(1);
    EXPECT_NEAR(viewX() - from, -step, 1e-4f) << "at the end of the tank the pan turns back";
    EXPECT_LE(std::abs(viewX() - end), 0.05f);

    // A finger on the water stops it.
    Swipe(At(0.5f, 0.5f), At(0.45f, 0.5f));
    RunSeconds(2);
    from = viewX();
    RunFrames(10);
    EXPECT_EQ(viewX(), from) << "a drag stops the pan until the view has been still for three seconds again";
}

// The lesson that follows the first run is put away by the first tap anywhere; a tap on a button that is not open yet
// also says what opens it, and on GO it goes.
TEST_F(HomeScreenJourney, ATapOnALockedButtonWhileTheFirstLessonShowsAlsoSaysWhatOpensIt) {
    Launch({{"ONBOARDING", R"({"points": ["firstStartup"]})"}});
    WaitFor("hints/pressGo/bubble");
    RunSeconds(0.5);
    Tap("homeScreen/collection");
    WaitFor("homeScreen/collection/lockedTip", 1);
    EXPECT_FALSE(IsVisible("hints/pressGo/bubble"));
    Screenshot("home/lockedDuringLesson");
}

// One main button hops at a time, the first in the home's order that has something for the player. One that is not open
// yet cannot hop, so it leaves the pulse to the next: an achievement won before the collection opens leaves the
// volcano's button, or else GO, to hop.
TEST_F(HomeScreenJourney, TheButtonThatHopsIsTheFirstOpenOneWithSomethingToShow) {
    Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "shells", "volcano", "prizeScreen"]})"},
            {"currencies", R"({"currencies": [{"m_code": "ST", "localBal": 400}]})"}});
    WaitUntil([] {
        const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
        return home && Game::State()->CurrentStateID() == "HOME" &&
               home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition();
    });
    const auto hopping = [] {
        std::string hops;
        for (const char* button : {"collection", "shop", "events", "prizes", "go"}) {
            const Ref<UIButtonPelluna> found =
                Find(std::string("homeScreen/") + button)->GetComponent<UIButtonPelluna>();
            if (found->IsAttracting()) hops += hops.empty() ? button : std::string(" ") + button;
        }
        return hops;
    };
    ASSERT_TRUE(Home()->GetCollectionButton()->IsDisabled()) << "one fish: the collection is not open yet";
    ASSERT_GE(Game::Inventory()->GetCurrency("ST"), Game::Offers()->GetPrizeMachineCost());
    ASSERT_GT(Game::Offers()->GetPrizes().GetNumAvailable(OfferManager::PrizeSet::NORMAL), 0);
    for (int i = 0; i < 20; ++i)
        Game::Achievements()->OnCustomUnlock(AchievementDefinition::ACHIEVEMENT_TYPE::CUSTOM_DECO_POP, 1);
    ASSERT_TRUE(Game::Achievements()->HasUnclaimedAchievement());

    const struct {
        const char* what;
        std::function<void()> then;
        const char* hops;
    } STEPS[] = {
        {"a play affordable, the collection shut", [] {}, "prizes"},
        {"too few shells for a play", [] { Game::Inventory()->ModifyCurrency("ST", -350); }, "go"},
        {"the collection opened on an unclaimed prize", [] { Game::Inventory()->AwardItem("crabRed", 1); },
         "collection"},
    };
    for (const auto& step : STEPS) {
        SCOPED_TRACE(step.what);
        step.then();
        Home()->UpdateButtonAvailability();
        RunFrames(2);
        EXPECT_EQ(hopping(), step.hops);
        Screenshot(std::string("home/hops-") + step.hops);
    }
}

// The README's pictures of the home (docs/screenshots/home.png and aquarium.png are copies of build/shots/docs/): a
// returning player's home at the clam with its first lesson, and a grown tank's floor set with decorations, in a
// window tall enough that the floor stands clear above the band. Both in the water's own inks, not bare dark water.
TEST_F(HomeScreenJourney, TheReadmesPicturesOfTheHomeShowTheClamAndTheDecorationsInTheWatersInks) {
    SimulateWater();
    LaunchReturning({{"stats", R"({"m_keys": ["sessionsTotal", "luckySessions"], "m_values": [3, 1]})"}});
    WaitUntil(AtHome);
    const Ref<GameStateHome> state = Game::State()->StateHome();
    state->UiHome()->ShowHint("pressGo");
    RunSeconds(9);
    const LookFigures home = LookFigures::Of(Screenshot("docs/home"));
    std::printf("home picture: lit %.1f %%, colourfulness %.1f\n", home.lit * 100, home.colourfulness);
    EXPECT_GE(home.lit, 0.4) << "the home's water is bare";

    state->UiHome()->HideAllHints();
    Resize(540, 1200);
    Game::Inventory()->AwardItem("aquariumExpand", 8);
    state->ResetAquarium();
    RunFrames(2);
    const Ref<Aquarium> tank = Game::Aquarium();
    float left = 1e9f, right = -1e9f;
    for (const auto& [slot, deco] : {std::pair{"kelpSmall1", "treasureChest"}, std::pair{"kelpSmall2", "shipBell"},
                                     std::pair{"gardenSmall1", "shipWheel"}, std::pair{"gardenSmall2", "pipeValve"}}) {
        const Ref<AquariumPlacement> place = tank->FindPlacement(slot);
        ASSERT_TRUE(place) << slot;
        place->PlaceDeco(tank->AddDecoration(Game::Inventory()->AwardItem(deco)), true);
        left = std::min(left, place->Owner()->Position().x), right = std::max(right, place->Owner()->Position().x);
    }
    state->SetCameraTarget({(left + right) / 2, tank->FindPlacement("kelpSmall1")->Owner()->Position().y}, false);
    RunSeconds(20);
    const LookFigures floor = LookFigures::Of(Screenshot("docs/aquarium"));
    std::printf("aquarium picture: lit %.1f %%, colourfulness %.1f\n", floor.lit * 100, floor.colourfulness);
    EXPECT_GE(floor.lit, 0.4) << "the tank's water is bare";
}
