#include <set>

#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/collection/UIDecoPanel.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "aquarium/volcano/UIPrizeOrb.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/scene/Layers.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "game/ui/hints/UIHint.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"

#include <algorithm>
#include <map>

namespace {

class HomeHintsJourney : public Journey {
protected:
    /// How far two boxes overlap, or nothing: a sprite's clear margin and a bubble's rounded corner may touch, and a
    /// few pixels of overlap are nothing.
    static std::string Overlap(const Rect& a, const Rect& b) {
        const float across = std::min(a.Max().x, b.Max().x) - std::max(a.x, b.x);
        const float up = std::min(a.Max().y, b.Max().y) - std::max(a.y, b.y);
        return across > 4 && up > 4 ? fmt::format("{:.0f} x {:.0f} px", across, up) : std::string();
    }
    /// A player on their fourth visit, who has had one lucky one, at home.
    Ref<GameStateHome> LaunchAReturningPlayer() {
        LaunchReturning({{"stats", R"({"m_keys": ["sessionsTotal", "luckySessions"], "m_values": [3, 1]})"}});
        WaitUntil(AtHome);
        return Game::State()->StateHome();
    }
    /// A player whose aquarium has grown once, so that the volcano is open, at home with the lower band shown.
    Ref<GameStateHome> LaunchWithTheVolcanoOpen() {
        LaunchReturning({{"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "shells", "prizeScreen"]})"}});
        WaitUntil(AtHome);
        const Ref<GameStateHome> state = Game::State()->StateHome();
        Game::Inventory()->AwardItem("aquariumExpand", 1);
        state->ResetAquarium();
        RunFrames(2);
        state->UiHome()->ShowLowerPanel();
        RunSeconds(1);
        return state;
    }
    /// The clam's shell and lid, the volcano's cone and each of its prizes, by name.
    static std::vector<std::pair<std::string, Ref<SceneObject>>> ClamAndVolcano(const AquariumClam& clam,
                                                                                const Volcano& volcano) {
        std::vector<std::pair<std::string, Ref<SceneObject>>> parts{
            {"the clam's shell", clam.Owner()->Find("body/bottom")},
            {"the clam's lid", clam.Owner()->Find("body/topClosed")},
            {"the cone", volcano.Owner()->Find("body")}};
        for (const Ref<UIPrizeOrb>& orb : volcano.PrizeIcons())
            parts.emplace_back("a prize", orb->Owner()->Find("bubble"));
        return parts;
    }
    /// How many points of a lesson's tail, sampled across the narrowing strip from its base to its tip, lie well inside
    /// a box: its clear edge and a few pixels of the box's rim apart.
    static int TailPointsOver(const std::string& hint, const Rect& box) {
        const Ref<RectTransform> tail = RectTransform::Of(Find("hints/" + hint + "/bubble/tail"));
        const std::array<Vec3, 4> corners = tail->WorldCorners();
        const Ref<Camera> camera = tail->RootCanvas()->WorldCamera();
        const Vec2 tip = camera->WorldToScreenPoint((corners[0] + corners[3]) * 0.5f);
        const Vec2 left = camera->WorldToScreenPoint(corners[1]), right = camera->WorldToScreenPoint(corners[2]);
        const Rect inner{box.x + 4, box.y + 4, box.width - 8, box.height - 8};
        int over = 0;
        for (float a = 0; a <= 1; a += 0.05f) {
            for (float b = 0; a + b <= 1; b += 0.05f)
                over += inner.Contains(tip + (left - tip) * a + (right - tip) * b);
        }
        return over;
    }
    /// Whether the tip of a hint's tail stands over a control, just above it, or just below it for a tail that points
    /// up. The tip is the middle of the tail's lower edge, wherever the tail is turned.
    static void ExpectPointsAt(const std::string& hint, const std::string& control) {
        SCOPED_TRACE(hint);
        const Ref<SceneObject> shown = Find("hints/" + hint + "/bubble/tail");
        ASSERT_TRUE(shown) << "its tail shows";
        const Ref<RectTransform> tail = RectTransform::Of(shown);
        const std::array<Vec3, 4> corners = tail->WorldCorners();
        const Ref<Camera> camera = tail->RootCanvas()->WorldCamera();
        const Vec2 tip = camera->WorldToScreenPoint((corners[0] + corners[3]) * 0.5f);
        const Vec2 base = camera->WorldToScreenPoint((corners[1] + corners[2]) * 0.5f);
        const Rect target = RectTransform::Of(Find(control))->ScreenRect();
        EXPECT_GT(tip.x, target.x);
        EXPECT_LT(tip.x, target.x + target.width);
        // A tail that slants comes down across the gap beside its control: it ends well on the control, not on its
        // corner, where it would seem to point into the gap.
        if (std::abs(tip.x - base.x) > std::abs(tip.y - base.y) * 0.4f) {
            EXPECT_GT(tip.x, target.x + target.width * 0.1f);
            EXPECT_LT(tip.x, target.Max().x - target.width * 0.1f);
            EXPECT_GT(tip.y, target.y + target.height * 0.1f);
            EXPECT_LT(tip.y, target.Max().y - target.height * 0.1f);
        }
        // And the first control past the tip is that one, not a gap beside it.
        const Ref<SceneObject> tipOn = Find("hints/" + hint)->GetComponent<UIHint>()->PointedAtByTail();
        const Ref<SceneObject> aimed = Find(control);
        EXPECT_TRUE(tipOn && (tipOn == aimed || tipOn->IsChildOf(aimed.Get())))
            << "the tail ends on " << (tipOn ? tipOn->Path() : "nothing");
        // Screen y grows upwards: the tip is over the control's half nearest the bubble, and less than half a control
        // beyond it.
        if (tip.y > base.y) {
            EXPECT_LT(tip.y, target.Center().y);
            EXPECT_GT(tip.y, target.y - target.height * 0.5f);
        } else {
            EXPECT_GT(tip.y, target.Center().y);
            EXPECT_LT(tip.y, target.y + target.height * 1.5f);
        }
    }
};

// The home goes back to its main panel with the onboarding point it has just dealt with. Some points have a
// bubble of their own on the home screen; others were only the clam's chat or a dialog, and show nothing more.
TEST_F(HomeHintsJourney, BackToTheMainPanelAPointShowsItsBubbleOnlyWhenTheHomeHasOne) {
    LaunchReturning({{"stats", R"({"m_keys": ["sessionsTotal", "luckySessions"], "m_values": [3, 1]})"}});
    WaitUntil([] {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" && Game::State()->StateHome()->UiHome();
    });
    const Ref<UIHome> home = Game::State()->StateHome()->UiHome();
    for (const auto& [point, bubble] :
         {std::pair{"rateGame", false}, std::pair{"notifications", false}, std::pair{"shopAvailable", true}}) {
        SCOPED_TRACE(point);
        Game::Instance()->StartSequence(home->ToNormalMode(point));
        RunSeconds(2);
        EXPECT_EQ(Game::Ui()->ShowingHint(), bubble);
        home->HideAllHints();
    }
}

// A lesson's bubble points down at the button it is about, which stays in reach: the tip of its tail stands over that
// button, just above it.
TEST_F(HomeHintsJourney, EachLessonOnTheLowerBandPointsAtItsButton) {
    const Ref<GameStateHome> state = LaunchAReturningPlayer();
    const Ref<UIHome> home = state->UiHome();
    std::string shape;
    const auto look = [&](const char* hint, const char* control) {
        home->ShowHint(hint);
        RunSeconds(0.5);
        ExpectPointsAt(hint, control);
        EXPECT_TRUE(CanTap(control)) << hint << ": what it points at can be tapped";
        EXPECT_EQ(WhatABubbleCovers(std::string("hints/") + hint + "/bubble"), "") << hint << " covers it";
        // A lesson on a corner button stands clear of GO beside it, whose top edge and rim stay in sight: the bubble's
        // outline and GO's lip reach a little past their boxes, so the boxes keep a gap between them.
        if (std::set<std::string>{"prizeScreen", "morePrizes", "fishPanelAvailable", "decoPanelAvailable",
                                  "profileScreen"}
                .contains(hint)) {
            const Rect bubble = Sight::ScreenBox(*Find(std::string("hints/") + hint + "/bubble"));
            const Rect go = Sight::ScreenBox(*Find("mainPanel/go"));
            const float CLEAR = float(Screen::Height()) / 60;  // 16 pixels in a window 960 high
            EXPECT_GT(bubble.y - go.Max().y, CLEAR) << hint << " lies on GO's top edge";
        }
        Screenshot(std::string("home/lesson-") + hint + shape);
        home->HideAllHints();
    };
    home->ShowLowerPanel();
    // Each lesson is looked at in each shape of window, upright and wide.
    const auto inEachShape = [&](const auto& body) {
        for (const auto& [width, height] :
             {std::pair{540, 960}, std::pair{720, 1280}, std::pair{1280, 720}, std::pair{960, 540}}) {
            SCOPED_TRACE(fmt::format("{}x{}", width, height));
            shape = fmt::format("-{}x{}", width, height);
            Resize(width, height);
            RunSeconds(1);
            body();
        }
    };
    RunSeconds(1);
    inEachShape([&] {
        for (const auto& [hint, button] :
             {std::pair{"pressGo", "mainPanel/go"}, std::pair{"fishPanelAvailable", "mainPanel/collection"},
              std::pair{"decoPanelAvailable", "mainPanel/collection"},
              std::pair{"profileScreen", "mainPanel/collection"}, std::pair{"prizeScreen", "mainPanel/prizes"},
              std::pair{"morePrizes", "mainPanel/prizes"}, std::pair{"shopAvailable", "mainPanel/shop"},
              std::pair{"largeDecoShopSpecial", "mainPanel/shop"}, std::pair{"minigameShopSpecial", "mainPanel/shop"},
              std::pair{"events", "mainPanel/events"}, std::pair{"eventCalendar", "mainPanel/events"},
              std::pair{"eventMachine", "mainPanel/events"}}) {
            look(hint, button);
        }
    });
    // The collection's way back to the aquarium, from its decorations and from its fish, and the lesson that asks
    // for a decoration to be pulled up into the aquarium, which leaves its slots in sight.
    state->UIToEditMode();
    WaitUntil(
        [&] { return state->GetCurrentHomeState() == GameStateHome::HomeState::EDIT && !state->IsInTransition(); });
    inEachShape([&] {
        look("decoBack", "collectionPanel/back");
        look("fishBack", "collectionPanel/back");

        home->ShowHint("decoDrag");
        RunSeconds(0.5);
        EXPECT_EQ(WhatABubbleCovers("hints/decoDrag/bubble"), "") << "decoDrag covers it";
        // A tail, if it shows one, ends on a decoration's card, not on the clam below the bubble.
        if (const Ref<SceneObject> tail = Find("hints/decoDrag/bubble/tail")) {
            const Ref<SceneObject> tipOn = Find("hints/decoDrag")->GetComponent<UIHint>()->PointedAtByTail();
            EXPECT_TRUE(tipOn && tipOn->GetComponentInParent<UIDecoButton>())
                << "its tail ends on " << (tipOn ? tipOn->Path() : "nothing");
        }
        const Rect bubble = RectTransform::Of(Find("hints/decoDrag/bubble"))->ScreenRect();
        for (const Ref<AquariumPlacement>& slot : Game::Aquarium()->Placements()) {
            const Vec2 at = ScreenPointOf(slot->Owner()->Position());
            if (slot->IsVacant() && at.x > 0 && at.x < Screen::Size().x && at.y > 0 && at.y < Screen::Size().y)
                EXPECT_FALSE(bubble.Contains(at)) << "the slot " << slot->Owner()->Name() << " is under the bubble";
        }
        // Nor does the clam's name plaque stand over a place beside the clam: its ring shows whole.
        const Ref<SceneObject> plaque = Game::Aquarium()->Clam()->Owner()->Find("labels/plaque");
        for (const Ref<AquariumPlacement>& slot : Game::Aquarium()->Placements()) {
            const Ref<SceneObject> marker = slot->Owner()->Find("marker");
            if (!slot->IsVacant() || !plaque || !marker || !Sight::IsVisible(*marker)) continue;
            EXPECT_EQ(Overlap(Sight::ScreenBox(*marker), Sight::ScreenBox(*plaque)), "")
                << "the plaque stands over the slot " << slot->Owner()->Name();
        }
        Screenshot("home/decoDragLesson" + shape);
        home->HideAllHints();
    });
}

}  // namespace

// GO stands right under the clam, so the tail of the lesson that points at it must pass the clam's name plaque by,
// not cut through its letters.
TEST_F(HomeHintsJourney, TheLessonOnGoPointsPastTheClamsNamePlaque) {
    const Ref<UIHome> home = LaunchAReturningPlayer()->UiHome();
    home->ShowLowerPanel();
    RunSeconds(1);
    home->ShowHint("pressGo");
    RunSeconds(0.5);
    const Bounds plaque =
        Game::Aquarium()->Clam()->Owner()->Find("labels/plaque")->GetComponent<SpriteRenderer>()->WorldBounds();
    const Vec2 low = ScreenPointOf(plaque.Min()), high = ScreenPointOf(plaque.Max());
    const Rect shown = Rect::FromMinMax(low, high);
    ASSERT_TRUE(shown.x > 0 && shown.x + shown.width < Screen::Size().x) << "the plaque is in view";
    // However the tail is turned, no point of it lies on the plaque, a few pixels of its clear edge apart.
    EXPECT_EQ(TailPointsOver("pressGo", shown), 0) << "the tail crosses the plaque";
    ExpectPointsAt("pressGo", "mainPanel/go");
    Screenshot("home/pressGoLesson");
}

// "Play the volcano here!" points at the band's gold button, so that button wears a volcano: were it the present that
// stands for gifts between players, a new player would not look for the volcano behind it. No two buttons of the band
// share a picture, nor with the gifts.
TEST_F(HomeHintsJourney, TheVolcanoLessonPointsAtAButtonThatWearsTheVolcano) {
    const Ref<UIHome> home = LaunchAReturningPlayer()->UiHome();
    home->ShowLowerPanel();
    RunSeconds(1);
    home->ShowHint("prizeScreen");
    RunSeconds(0.5);
    ExpectPointsAt("prizeScreen", "mainPanel/prizes");
    std::map<const Sprite*, std::string> worn{{Resources::Require<Sprite>("ui/icon/gift").Get(), "the gifts"}};
    for (const std::string button : {"collection", "shop", "prizes"}) {
        const Ref<Sprite> icon = Find("mainPanel/" + button + "/icon")->GetComponent<Image>()->Sprite();
        ASSERT_TRUE(icon) << button;
        const auto [wearer, added] = worn.emplace(icon.Get(), button);
        EXPECT_TRUE(added) << button << " wears the picture of " << wearer->second;
    }
    Screenshot("home/volcanoLesson");
}

// A lesson that any tap closes takes a tap at the foot of the screen as "go on": GO under that tap starts no run, and
// the volcano's button that the lesson points at still opens the volcano. Under the lesson on GO, GO starts the run.
TEST_F(HomeHintsJourney, ATapThatClosesALessonActsOnlyOnWhatTheLessonPointsAt) {
    const Ref<GameStateHome> state = LaunchWithTheVolcanoOpen();
    const Ref<UIHome> home = state->UiHome();
    const auto sub = [&] { return state->GetCurrentHomeState(); };

    home->ShowHint("morePrizes");
    RunSeconds(0.5);
    Screenshot("home/volcanoLessonBeforeTap");
    Tap("mainPanel/go");
    RunSeconds(0.5);
    EXPECT_FALSE(Game::Ui()->ShowingHint()) << "the tap closed the lesson";
    EXPECT_EQ(sub(), GameStateHome::HomeState::NORMAL) << "and started no run";

    home->ShowHint("morePrizes");
    RunSeconds(0.5);
    Tap("mainPanel/prizes");
    WaitUntil([&] { return sub() != GameStateHome::HomeState::NORMAL; });
    EXPECT_NE(sub(), GameStateHome::HomeState::STARTING_NORMALGAME) << "the volcano's button opened the volcano";
    EXPECT_FALSE(Game::Ui()->ShowingHint());
    Tap("prizePanel/mainButtons/back");
    WaitUntil([&] { return sub() == GameStateHome::HomeState::NORMAL && !state->IsInTransition(); });

    home->ShowHint("pressGo");
    RunSeconds(0.5);
    Tap("mainPanel/go");
    WaitUntil([&] { return sub() == GameStateHome::HomeState::STARTING_NORMALGAME; });
}

// A lesson that leaves the home live is put away by any tap, and a tap beside its words also does what it touches, as
// the volcano in the aquarium: the player's first tap is not lost on the lesson. A tap on its words does nothing more.
TEST_F(HomeHintsJourney, ATapBesideALessonAlsoReachesTheAquariumButATapOnItsWordsOnlyPutsItAway) {
    const Ref<GameStateHome> state = LaunchWithTheVolcanoOpen();
    const Ref<UIHome> home = state->UiHome();
    const auto sub = [&] { return state->GetCurrentHomeState(); };

    for (const char* lesson : {"optionsHint", "eventCalendar"}) {
        SCOPED_TRACE(lesson);
        state->SetCameraTarget(state->PrizeVolcano()->GetLaunchPosition(), false);
        RunSeconds(1.5);
        const Vec3 crater = state->PrizeVolcano()->Owner()->Position() + Vec3(0.6f, 0.6f, 0);
        const Vec2 volcano = ScreenPointOf(crater);
        // A shell that drifted down onto the crater takes a tap there for itself: the player picks it up first.
        for (int taps = 0; taps < 5 && state->TapTest(Vec2(crater), {Layers::LayerIds::Pickup}); ++taps) {
            TapAt(volcano);
            RunSeconds(0.6);
        }
        home->ShowHint(lesson);
        RunSeconds(0.5);
        ASSERT_FALSE(
            RectTransform::Of(Find(std::string("hints/") + lesson + "/bubble"))->ScreenRect().Contains(volcano));
        // A home fish swimming across the crater takes the tap for itself: the player taps once it has passed.
        WaitUntil([&] { return !state->TapTest(Vec2(crater), {Layers::LayerIds::Player, Layers::LayerIds::Pickup}); });
        TapAt(volcano);
        WaitUntil([&] { return sub() == GameStateHome::HomeState::PRIZEMACHINE; }, 3);
        EXPECT_FALSE(Game::Ui()->ShowingHint());
        Tap("prizePanel/mainButtons/back");
        WaitUntil([&] { return sub() == GameStateHome::HomeState::NORMAL && !state->IsInTransition(); });

        home->ShowHint(lesson);
        RunSeconds(0.5);
        TapAt(RectTransform::Of(Find(std::string("hints/") + lesson + "/bubble"))->ScreenRect().Center());
        RunSeconds(1);
        EXPECT_FALSE(Game::Ui()->ShowingHint());
        EXPECT_EQ(sub(), GameStateHome::HomeState::NORMAL);
    }
}

// The lessons that send the player to a button of the home once the clam has spoken stay until the player takes a way
// out of free play or taps their words: a tap too many at the end of the clam's words, or on the open water, leaves
// them pointing. The button opens as ever and puts the lesson away, which is gone once the player is back.
TEST_F(HomeHintsJourney, ALessonThatSendsThePlayerToAButtonOutlastsStrayTapsAndGoesWithTheWayTaken) {
    LaunchReturning({{"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "shells", "volcano", "prizeScreen",
                                                   "fishNickname", "fishPanelAvailable", "shopAvailable"]})"},
                     {"OWNED_ITEMS", R"({"Items": [
                         {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                         {"ItemId": "koiGold", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2}]})"}});
    WaitUntil(AtHome);
    const Ref<GameStateHome> state = Game::State()->StateHome();
    const Ref<UIHome> home = state->UiHome();
    const struct {
        const char* lesson;
        const char* button;
        const char* back;
    } LESSONS[] = {{"prizeScreen", "homeScreen/prizes", "prizePanel/mainButtons/back"},
                   {"fishPanelAvailable", "homeScreen/collection", "collectionPanel/back"},
                   {"shopAvailable", "homeScreen/shop", "shopScreen/screen/panel/close"}};
    for (const auto& [lesson, button, back] : LESSONS) {
        SCOPED_TRACE(lesson);
        const std::string bubble = std::string("hints/") + lesson + "/bubble";
        Game::Instance()->StartSequence(home->ToNormalMode(lesson));
        WaitFor(bubble);
        RunSeconds(0.5);
        // Where the clam's words were, as to make sure it is done, and on the open water above the aquarium.
        for (const Vec2& at : {At(0.5f, 0.5f), At(0.5f, 0.8f), At(0.3f, 0.75f)}) {
            TapAt(at);
            RunSeconds(0.4);
        }
        EXPECT_TRUE(IsVisible(bubble)) << "stray taps put the lesson away";
        ASSERT_EQ(state->GetCurrentHomeState(), GameStateHome::HomeState::NORMAL);
        Screenshot(std::string("home/lessonOutlastsTaps-") + lesson);
        Tap(button);
        RunSeconds(1);
        EXPECT_FALSE(IsVisible(bubble)) << "the way taken left the lesson up";
        EXPECT_TRUE(Game::State()->CurrentStateID() != "HOME" ||
                    state->GetCurrentHomeState() != GameStateHome::HomeState::NORMAL)
            << "the button opened nothing";
        Tap(back);
        WaitUntil([&] { return AtHome() && !state->IsInTransition(); });
        RunSeconds(1);
        EXPECT_FALSE(Game::Ui()->ShowingHint()) << "back home the lesson showed again";
    }
    // A tap on its words puts it away, and reaches nothing behind them.
    Game::Instance()->StartSequence(home->ToNormalMode("shopAvailable"));
    WaitFor("hints/shopAvailable/bubble");
    RunSeconds(0.5);
    TapAt(Sight::ScreenBox(*Find("hints/shopAvailable/bubble")).Center());
    RunSeconds(0.5);
    EXPECT_FALSE(Game::Ui()->ShowingHint()) << "a tap on its words left it up";
    EXPECT_EQ(state->GetCurrentHomeState(), GameStateHome::HomeState::NORMAL);
}

// A corner lesson stands just above GO: in a wide window the collection's lesson, over its button, reaches over GO's
// end. A tap on GO's top edge, right under the lesson's lower rim, still starts the run, which the lesson's way out of
// free play takes with it.
TEST_F(HomeHintsJourney, ATapOnGosTopEdgeUnderACornerLessonStartsTheRun) {
    Resize(1280, 720);
    LaunchReturning({{"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "shells", "volcano", "prizeScreen",
                                                   "fishNickname", "fishPanelAvailable"]})"},
                     {"OWNED_ITEMS", R"({"Items": [
                         {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                         {"ItemId": "koiGold", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2}]})"}});
    WaitUntil(AtHome);
    const Ref<GameStateHome> state = Game::State()->StateHome();
    Game::Instance()->StartSequence(state->UiHome()->ToNormalMode("fishPanelAvailable"));
    WaitFor("hints/fishPanelAvailable/bubble");
    WaitUntil([&] { return AtHome() && !state->IsInTransition(); });
    RunSeconds(0.5);
    const Rect bubble = RectTransform::Of(Find("hints/fishPanelAvailable/bubble"))->ScreenRect();
    const Rect go = RectTransform::Of(Find("homeScreen/go"))->ScreenRect();
    // Screen y grows upwards: GO's top edge, a pixel inside it, where it and the bubble overlap side to side.
    const float x = std::max(bubble.x, go.x) + 20;
    ASSERT_LT(x, std::min(bubble.x + bubble.width, go.x + go.width));
    ASSERT_GT(bubble.y, go.y + go.height) << "the lesson stands over GO itself";
    Screenshot("home/lessonOverGosEdge");
    TapAt(Vec2(x, go.y + go.height - 1));
    RunFrames(2);
    EXPECT_EQ(state->GetCurrentHomeState(), GameStateHome::HomeState::STARTING_NORMALGAME)
        << "a tap on GO's top edge only put the lesson away";
    EXPECT_FALSE(Game::Ui()->ShowingHint());
}

// A lesson that stands on its own in the middle of the window leaves the clam and the volcano in sight: it rises over
// the cone and the row of prizes, at the clam and at the volcano, upright and wide.
TEST_F(HomeHintsJourney, ALessonOnItsOwnLeavesTheClamTheConeAndThePrizesInSight) {
    const Ref<GameStateHome> state = LaunchWithTheVolcanoOpen();
    const Ref<UIHome> home = state->UiHome();
    const Ref<AquariumClam> clam = Game::Aquarium()->Clam();
    const Ref<Volcano> volcano = state->PrizeVolcano();
    ASSERT_TRUE(clam && volcano);
    const std::vector<std::pair<std::string, Ref<SceneObject>>> scenery = ClamAndVolcano(*clam, *volcano);
    const auto expectClear = [&](const std::string& lesson, const std::string& shot) {
        SCOPED_TRACE(lesson);
        home->ShowHint(lesson);
        RunSeconds(0.5);
        const Rect over = Sight::ScreenBox(*Find("hints/" + lesson + "/bubble"));
        for (const auto& [what, part] : scenery) {
            if (!part || !Sight::IsVisible(*part)) continue;
            const Rect box = Sight::ScreenBox(*part);
            // A tail's tip and a sprite's clear margin may touch: a few pixels of overlap are nothing.
            const float across = std::min(box.Max().x, over.Max().x) - std::max(box.x, over.x);
            const float up = std::min(box.Max().y, over.Max().y) - std::max(box.y, over.y);
            EXPECT_FALSE(across > 4 && up > 4) << "it covers " << what << " by " << across << " x " << up << " px";
        }
        Screenshot("home/lessonClearOfTheScenery-" + lesson + shot);
        home->HideAllHints();
        RunSeconds(0.3);
    };
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{1280, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Resize(width, height);
        RunSeconds(1);
        for (const bool atTheVolcano : {false, true}) {
            state->SetCameraTarget(atTheVolcano ? volcano->GetLaunchPosition() : clam->GetCameraTarget(), false);
            RunSeconds(1.5);
            const std::string shot = fmt::format("-{}-{}x{}", atTheVolcano ? "volcano" : "clam", width, height);
            for (const char* lesson : {"volcano", "expansion1", "leagues"}) expectClear(lesson, shot);
        }
    }
}

// The first time the volcano rises the clam tells of it with the volcano and its prizes in sight, and the speaker in
// sight too: its shell and its name whole in the window, so that the bubble's tail points at someone, upright, wide and
// on a tablet's shape.
TEST_F(HomeHintsJourney, TheClamTellsOfTheVolcanoWithItselfAndItsNameWhollyInSight) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        const std::string shape = fmt::format("{}x{}", width, height);
        SCOPED_TRACE(shape);
        const Ref<GameStateHome> state = LaunchWithTheVolcanoOpen();
        Resize(width, height);
        RunSeconds(1);
        const Ref<AquariumClam> clam = Game::Aquarium()->Clam();
        const Ref<Volcano> volcano = state->PrizeVolcano();
        ASSERT_TRUE(clam && volcano);
        const float fieldOfView = Game::Camera()->GetFOV();
        // The lesson comes as the home looks at the volcano that has just risen.
        state->SetCameraTarget(volcano->GetLaunchPosition(), false);
        RunSeconds(1.5);
        Game::Instance()->StartSequence(state->HasClamDialog("prizeScreen"));
        WaitFor("homeScreen/clamPanel/chat/bubble");
        RunSeconds(2);
        // The name, where it stands under the clam whenever its prize is ready, whether or not it shows now.
        const Bounds plaque = clam->NamePlaque()->GetComponent<SpriteRenderer>()->WorldBounds();
        const float nameLeft = ScreenPointOf(plaque.Min()).x, nameRight = ScreenPointOf(plaque.Max()).x;
        EXPECT_TRUE(nameLeft >= 0 && nameRight <= static_cast<float>(Screen::Width()))
            << "the clam's name stands out of the window: " << nameLeft << " to " << nameRight;
        for (const auto& [what, part] : ClamAndVolcano(*clam, *volcano)) {
            ASSERT_TRUE(part) << what;
            EXPECT_TRUE(Sight::IsVisible(*part)) << what << " is not drawn";
            const Rect box = Sight::ScreenBox(*part);
            EXPECT_TRUE(box.x >= 0 && box.Max().x <= static_cast<float>(Screen::Width()))
                << what << " stands out of the window: " << box.x << " to " << box.Max().x << " of " << Screen::Width();
        }
        Screenshot("home/clamTellsOfTheVolcano-" + shape);
        // Told, the view comes near again.
        for (int taps = 0; taps < 6 && IsVisible("homeScreen/clamPanel/chat/bubble"); ++taps) {
            TapAt(At(0.5f, 0.2f));
            RunSeconds(1);
        }
        RunSeconds(1);
        EXPECT_FALSE(IsVisible("homeScreen/clamPanel/chat/bubble"));
        EXPECT_FLOAT_EQ(Game::Camera()->GetFOV(), fieldOfView) << "the view stays stood back";
        Quit();
    }
}

// The clam's shell and its name plaque stay in sight whatever stands over the band, and wherever along the tank the
// view looks: the band's buttons upright, and every lesson that the home can show, in both shapes of window, at
// either end of a new player's tank and of one grown to the volcano, whose cone the lessons leave in sight as well.
// A lesson about a button that has moved off them still points at that button. (The clam's own lesson on its first
// pearl stands over it on purpose, with the clam brought to the front.)
TEST_F(HomeHintsJourney, AtEitherEndOfTheTankNoLessonNorButtonHidesTheClamOrItsName) {
    const Ref<GameStateHome> state = LaunchAReturningPlayer();
    const Ref<UIHome> home = state->UiHome();
    const Ref<AquariumClam> clam = Game::Aquarium()->Clam();
    ASSERT_TRUE(clam);
    const std::vector<std::pair<std::string, std::string>> LESSONS{{"pressGo", "mainPanel/go"},
                                                                   {"fishPanelAvailable", "mainPanel/collection"},
                                                                   {"decoPanelAvailable", "mainPanel/collection"},
                                                                   {"profileScreen", "mainPanel/collection"},
                                                                   {"prizeScreen", "mainPanel/prizes"},
                                                                   {"morePrizes", "mainPanel/prizes"},
                                                                   {"shopAvailable", "mainPanel/shop"},
                                                                   {"largeDecoShopSpecial", "mainPanel/shop"},
                                                                   {"minigameShopSpecial", "mainPanel/shop"},
                                                                   {"events", "mainPanel/events"},
                                                                   {"eventCalendar", "mainPanel/events"},
                                                                   {"eventMachine", "mainPanel/events"},
                                                                   {"volcano", ""},
                                                                   {"expansion1", ""},
                                                                   {"expansion6", ""},
                                                                   {"leagues", ""},
                                                                   {"optionsHint", ""}};
    const auto lookAlongTheTank = [&](const std::string& tank) {
        for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}}) {
            Resize(width, height);
            RunSeconds(1);
            home->ShowLowerPanel();
            // The tank's two ends, and where the home looks at the clam and at the volcano.
            std::vector<std::pair<std::string, Vec2>> views{
                {"left", {-1000, 0}}, {"right", {1000, 0}}, {"clam", clam->GetCameraTarget()}};
            if (const Ref<Volcano> volcano = state->PrizeVolcano(); volcano && volcano->Owner()->ActiveInHierarchy())
                views.emplace_back("volcano", volcano->GetLaunchPosition());
            for (const auto& [view, at] : views) {
                const std::string where = fmt::format("{} {}x{} {}", tank, width, height, view);
                SCOPED_TRACE(where);
                state->SetCameraTarget(at, false);
                RunSeconds(1.5);
                // Where they stand now: the clam's lid lifts and settles as it sleeps, so it is measured again as
                // each lesson is.
                const auto sceneryNow = [&] {
                    std::vector<std::pair<std::string, Rect>> scenery;
                    // Its shell, closed, and its name: the bubbles a sleeping clam breathes out may be covered.
                    for (const char* part : {"body/bottom", "body/topClosed", "labels/plaque"}) {
                        const Ref<SceneObject> drawn = clam->Owner()->Find(part);
                        if (drawn && Sight::IsVisible(*drawn)) scenery.emplace_back(part, Sight::ScreenBox(*drawn));
                    }
                    if (const Ref<Volcano> volcano = state->PrizeVolcano();
                        volcano && volcano->Owner()->ActiveInHierarchy())
                        scenery.emplace_back("the volcano's cone", Sight::ScreenBox(*volcano->Owner()->Find("body")));
                    return scenery;
                };
                const std::vector<std::pair<std::string, Rect>> scenery = sceneryNow();
                for (const char* button : {"events", "shop", "collection", "prizes", "go"}) {
                    const Rect face = Sight::ScreenBox(*Find(std::string("mainPanel/") + button));
                    for (const auto& [what, box] : scenery) {
                        if (what == "the volcano's cone") continue;
                        const std::string by = Overlap(face, box);
                        EXPECT_EQ(by, "") << button << " covers the clam's " << what;
                    }
                }
                for (const auto& [lesson, button] : LESSONS) {
                    SCOPED_TRACE(lesson);
                    home->ShowHint(lesson);
                    RunSeconds(0.5);
                    const std::string path = "hints/" + lesson + "/bubble";
                    const Rect over = Sight::ScreenBox(*Find(path));
                    for (const auto& [what, box] : sceneryNow()) {
                        const std::string by = Overlap(over, box);
                        EXPECT_EQ(by, "") << "it covers " << what;
                    }
                    const Ref<SceneObject> tail = Find(path + "/tail");
                    // Where the home looks, at the clam and at the volcano, a lesson about a button points at it.
                    if (!button.empty() && (view == "clam" || view == "volcano"))
                        EXPECT_TRUE(tail && Sight::IsVisible(*tail)) << "it stands without its tail";
                    if (!button.empty() && tail && Sight::IsVisible(*tail)) {
                        const Ref<SceneObject> tipOn =
                            Find("hints/" + lesson)->GetComponent<UIHint>()->PointedAtByTail();
                        const Ref<SceneObject> aimed = Find(button);
                        EXPECT_TRUE(tipOn && (tipOn == aimed || tipOn->IsChildOf(aimed.Get())))
                            << "its tail ends on " << (tipOn ? tipOn->Path() : "nothing");
                        // On its way down it passes the band's other buttons by, as GO beside the volcano's.
                        for (const char* other : {"events", "shop", "collection", "prizes", "go"}) {
                            const std::string otherPath = std::string("mainPanel/") + other;
                            if (otherPath == button) continue;
                            EXPECT_EQ(TailPointsOver(lesson, Sight::ScreenBox(*Find(otherPath))), 0)
                                << "its tail crosses " << other;
                        }
                    }
                    if (lesson == "pressGo" || lesson == "prizeScreen" || lesson == "fishPanelAvailable")
                        Screenshot(fmt::format("home/clamInSight-{}-{}-{}x{}-{}", tank, lesson, width, height, view));
                    home->HideAllHints();
                }
            }
        }
    };
    lookAlongTheTank("new");
    Game::Inventory()->AwardItem("aquariumExpand", 1);
    state->ResetAquarium();
    RunFrames(2);
    lookAlongTheTank("grown");
}

// A decoration the player has just placed beside the clam stays in sight under the home's lessons about its buttons,
// as the clam does, wherever the view looks and in either shape of window: the bubble moves past it or over it, its
// tail still on its button.
TEST_F(HomeHintsJourney, ALessonAboutAButtonLeavesADecorationPlacedBesideTheClamInSight) {
    const Ref<GameStateHome> state = LaunchAReturningPlayer();
    const Ref<UIHome> home = state->UiHome();
    const Ref<AquariumClam> clam = Game::Aquarium()->Clam();
    ASSERT_TRUE(clam);
    // The open slot for a small decoration nearest the clam on its left, where the collection's lessons stand upright.
    const float clamAt = clam->Owner()->Position2D().x;
    Ref<AquariumPlacement> slot;
    for (const Ref<AquariumPlacement>& each : Game::Aquarium()->Placements()) {
        const float x = each->Owner()->Position2D().x;
        if (each->IsVacant() && !each->IsBlocked() && each->GetPlacementType() == AquariumPlacementType::SMALL &&
            x < clamAt && (!slot || x > slot->Owner()->Position2D().x))
            slot = each;
    }
    ASSERT_TRUE(slot) << "no open slot left of the clam";
    const Ref<AquariumDecorationBase> pipe = Game::Aquarium()->AddDecoration(Game::Inventory()->AwardItem("pipeBend"));
    ASSERT_TRUE(pipe);
    slot->PlaceDeco(pipe, true);
    RunSeconds(0.5);
    const std::vector<std::pair<std::string, std::string>> LESSONS{{"fishPanelAvailable", "mainPanel/collection"},
                                                                   {"decoPanelAvailable", "mainPanel/collection"},
                                                                   {"profileScreen", "mainPanel/collection"},
                                                                   {"prizeScreen", "mainPanel/prizes"},
                                                                   {"pressGo", "mainPanel/go"},
                                                                   {"shopAvailable", "mainPanel/shop"},
                                                                   {"events", "mainPanel/events"}};
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}}) {
        Resize(width, height);
        RunSeconds(1);
        home->ShowLowerPanel();
        for (const auto& [view, at] : std::vector<std::pair<std::string, Vec2>>{
                 {"left", {-1000, 0}}, {"right", {1000, 0}}, {"clam", clam->GetCameraTarget()}}) {
            SCOPED_TRACE(fmt::format("{}x{} {}", width, height, view));
            state->SetCameraTarget(at, false);
            RunSeconds(1.5);
            // The pipe as taps find it: its sprite's box stands well out round the bend.
            const Bounds body = pipe->Owner()->GetComponent<Collider2D>()->WorldBounds();
            const Rect placed = Rect::FromMinMax(ScreenPointOf(body.Min()), ScreenPointOf(body.Max()));
            for (const auto& [lesson, button] : LESSONS) {
                SCOPED_TRACE(lesson);
                home->ShowHint(lesson);
                RunSeconds(0.5);
                const std::string path = "hints/" + lesson + "/bubble";
                EXPECT_EQ(Overlap(Sight::ScreenBox(*Find(path)), placed), "") << "it covers the pipe";
                // Where the home looks at the clam it points at its button; at the tank's ends, where it shows its
                // tail.
                const Ref<SceneObject> tail = Find(path + "/tail");
                const bool pointing = tail && Sight::IsVisible(*tail);
                if (view == "clam") EXPECT_TRUE(pointing) << "it stands without its tail";
                if (pointing) {
                    const Ref<SceneObject> tipOn = Find("hints/" + lesson)->GetComponent<UIHint>()->PointedAtByTail();
                    const Ref<SceneObject> aimed = Find(button);
                    EXPECT_TRUE(tipOn && (tipOn == aimed || tipOn->IsChildOf(aimed.Get())))
                        << "its tail ends on " << (tipOn ? tipOn->Path() : "nothing");
                }
                if (lesson == "decoPanelAvailable")
                    Screenshot(fmt::format("home/decorationInSight-{}-{}x{}-{}", lesson, width, height, view));
                home->HideAllHints();
            }
        }
    }
}
