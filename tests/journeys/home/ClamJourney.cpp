#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/ClamPearl.h"
#include "aquarium/volcano/UIPrizeOrb.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "ui/OrvexUI.h"
#include "world/fish/Fish.h"
#include "world/particles/ParticleManager.h"

namespace {

using HomeState = GameStateHome::HomeState;
using ClamState = AquariumClam::ClamState;

constexpr const char* RETURNING = R"({"m_keys": ["sessionsTotal"], "m_values": [3]})";
constexpr const char* PAST_THE_FIRST_LOOK = R"({"points": ["pressGo", "firstStartup"]})";

class ClamJourney : public Journey {
protected:
    /// A mission done, the clam not opened yet: the point "shells" is due, and its dialogue leads to the first pearl.
    void TakeTheFirstPearl() {
        Launch({{"stats", R"({"m_keys": ["sessionsTotal", "missionsCompleted"], "m_values": [2, 1]})"},
                {"ONBOARDING", PAST_THE_FIRST_LOOK}});
        WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); });
        RunSeconds(1.5);
        Screenshot("home/clamFirstWords");
        for (int presses = 0; SubState() != HomeState::CLAM_READY && presses < 12; ++presses) {
            TapAt(At(0.5f, 0.2f));
            RunSeconds(0.6);
        }
        ASSERT_EQ(SubState(), HomeState::CLAM_READY);
        EXPECT_TRUE(Game::Onboarding().HasTriggered("shells")) << "Said once, the dialogue is not asked for again.";
        RunSeconds(0.8);
        // The lesson darkens the rest of the home, but not the clam's own prompt.
        const Bitmap lesson = Screenshot("home/clamFirstLesson");
        EXPECT_GT(Brightest(lesson, RectTransform::Of(Find("homeScreen/clamPanel/info"))->ScreenRect()), 0.9f);
        TapAt(At(0.5f, 0.5f));
        WaitUntil([] { return IsVisible("homeScreen/clamPanel/info"); });
        TapAt(ScreenPointOf(Clam()->GetActivePearlByIndex(0)->Owner()->Position()));
        // Through the pearl's award to free play, or to the clam's next lesson when the test keeps it.
        const auto settled = [] { return IsPlayable() || Home()->CurrentOnboardingPoint() == "volcano"; };
        for (int taps = 0; !settled() && taps < 20; ++taps) {
            TapAt(At(0.5f, 0.3f));
            RunSeconds(0.6);
        }
        WaitUntil(settled);
    }
    /// The lightest grey in a part of the picture, 0 to 1; a screen rectangle counts up from the bottom.
    static float Brightest(const Bitmap& shot, const Rect& area) {
        float brightest = 0;
        for (int y = std::max(0, int(area.y)); y < std::min(shot.Height(), int(area.y + area.height)); ++y) {
            for (int x = std::max(0, int(area.x)); x < std::min(shot.Width(), int(area.x + area.width)); ++x) {
                const Color pixel = shot.Pixel(x, shot.Height() - 1 - y);
                brightest = std::max(brightest, (pixel.r + pixel.g + pixel.b) / 3);
            }
        }
        return brightest;
    }
    static Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }
    static std::string SubState() { return Home() ? Home()->GetCurrentHomeState() : ""; }
    static bool IsPlayable() {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" && SubState() == HomeState::NORMAL &&
               !Home()->IsInTransition();
    }
    static Ref<AquariumClam> Clam() { return Home() ? Home()->Clam() : nullptr; }
    /// Where a finger lands on the clam's shell.
    static Vec2 OnTheClam() { return ScreenPointOf(Clam()->Owner()->Position() + Vec3(0, 1.2f, 0)); }

    /// A player whose clam has been ready for a while, and who has seen the prize machine.
    static Preferences WithAReadyClam() {
        return {{"stats", RETURNING},
                {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "prizeScreen"]})"},
                {"CLAM", R"({"hatchingStart": 1000})"}};
    }
    /// Launches with a ready clam, opens it with a touch and waits until its three pearls ask to be chosen.
    Ref<AquariumClam> OpenAReadyClam() {
        Launch(WithAReadyClam());
        WaitUntil([] { return SubState() == HomeState::CLAM_READY; });
        RunSeconds(1.2);
        TapAt(At(0.5f, 0.5f));
        const Ref<AquariumClam> clam = Clam();
        WaitUntil([&] { return clam->State() == ClamState::OPEN; });
        WaitUntil([] { return IsVisible("homeScreen/clamPanel/info"); });  // "Choose a pearl"
        return clam;
    }
};

}  // namespace

// The clam's words and the first pearl's lesson stand near the clam in every window shape, never over its eyes.
TEST_F(ClamJourney, TheFirstPearlsLessonLeavesTheClamsEyesInSightInEveryShape) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{960, 540}}) {
        Resize(width, height);
        Launch({{"stats", R"({"m_keys": ["sessionsTotal", "missionsCompleted"], "m_values": [2, 1]})"},
                {"ONBOARDING", PAST_THE_FIRST_LOOK}});
        WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); });
        RunSeconds(0.8);
        Screenshot(fmt::format("home/clamFirstWords-{}x{}", width, height));
        EXPECT_EQ(WhatABubbleCovers("homeScreen/clamPanel/chat/bubble"), "") << width << "x" << height;
        for (int presses = 0; SubState() != HomeState::CLAM_READY && presses < 12; ++presses) {
            TapAt(At(0.5f, 0.2f));
            RunSeconds(0.6);
        }
        ASSERT_EQ(SubState(), HomeState::CLAM_READY);
        WaitUntil([] { return IsVisible("homeScreen/hints/shells/bubble"); });
        RunSeconds(0.8);
        Screenshot(fmt::format("home/clamFirstLesson-{}x{}", width, height));
        EXPECT_EQ(WhatABubbleCovers("homeScreen/hints/shells/bubble"), "") << width << "x" << height;
        Quit();
    }
}

// A window that changes shape while the clam speaks, either way, leaves its words clear of its eyes too.
TEST_F(ClamJourney, ItsWordsFindTheirPlaceAgainWhenTheWindowChangesShapeWhileItSpeaks) {
    Launch({{"stats", R"({"m_keys": ["sessionsTotal", "missionsCompleted"], "m_values": [2, 1]})"},
            {"ONBOARDING", PAST_THE_FIRST_LOOK}});
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); });
    RunSeconds(0.8);
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{960, 540}, std::pair{540, 960}}) {
        Resize(width, height);
        RunSeconds(1.5);
        ASSERT_TRUE(IsVisible("homeScreen/clamPanel/chat/bubble")) << "the clam is still speaking";
        Screenshot(fmt::format("home/clamWordsResized-{}x{}", width, height));
        EXPECT_EQ(WhatABubbleCovers("homeScreen/clamPanel/chat/bubble"), "") << width << "x" << height;
    }
}

TEST_F(ClamJourney, TheClamSitsInTheMiddleAndEachQuickTapHopsItHigherWithoutLeavingItBusy) {
    Launch({{"stats", RETURNING}, {"ONBOARDING", PAST_THE_FIRST_LOOK}});
    WaitUntil(IsPlayable);
    const Ref<AquariumClam> clam = Clam();
    ASSERT_TRUE(clam) << "The aquarium makes its clam.";
    // A nap or a wake-up that chance has begun takes about a second and a half to settle.
    WaitUntil([&] { return clam->State() == ClamState::DEFAULT || clam->State() == ClamState::SLEEPING; });
    const ClamState before = clam->State();
    // It naps and wakes by chance once a second, which would change what it goes back to; here it keeps to one.
    if (before == ClamState::SLEEPING) {
        clam->SetAsleep(false);
    } else {
        clam->SetAwake(false);
    }
    EXPECT_EQ(clam->GetNumPearls(), 3);
    EXPECT_FALSE(clam->GetActivePearlByIndex(0)) << "The pearls stay inside until it opens.";
    Screenshot("home/clam");

    TapAt(OnTheClam());
    EXPECT_EQ(clam->State(), ClamState::ANIMATING);
    RunSeconds(0.05);
    const float first = clam->Body()->LocalPosition().y;
    TapAt(OnTheClam());
    RunSeconds(0.1);
    EXPECT_GT(clam->Body()->LocalPosition().y, first) << "A tap during a hop rises from where the body is.";
    Screenshot("home/clamHop");
    RunSeconds(2);
    EXPECT_EQ(clam->State(), before) << "However often it was tapped, the clam goes back to what it was doing.";
    EXPECT_NEAR(clam->Body()->LocalPosition().y, 0, 1e-3f);
}

TEST_F(ClamJourney, AHardLandingSaysOuchInThePlainHomeOnlyAndNeverCutsIntoAnotherScreen) {
    Launch({{"stats", RETURNING}, {"ONBOARDING", PAST_THE_FIRST_LOOK}});
    WaitUntil(IsPlayable);
    Home()->UIToEditMode();
    ASSERT_EQ(SubState(), HomeState::EDIT);
    Home()->DoClamFall();
    RunSeconds(2);
    EXPECT_EQ(SubState(), HomeState::EDIT) << "The edit screen stays open under a landing.";
    EXPECT_FALSE(IsVisible("homeScreen/clamPanel/chat/bubble"));
    Home()->UIEndEditMode();
    WaitUntil(IsPlayable);

    Home()->DoClamFall();
    EXPECT_TRUE(Home()->IsInTransition()) << "In the plain home the clam complains.";
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); });
    Home()->DoClamFall();  // A second landing while it talks starts no second complaint.
    for (int taps = 0; !IsPlayable() && taps < 12; ++taps) {
        TapAt(At(0.5f, 0.2f));
        RunSeconds(0.6);
    }
    WaitUntil(IsPlayable);
    RunSeconds(1);
    EXPECT_TRUE(IsPlayable()) << "Its one complaint said, the home is free again.";
    ExpectTheFishSwimsOn();
}

TEST_F(ClamJourney, AReadyClamOpensOnATouchPaysThePickedPearlOnceAndStartsItsTimerAgain) {
    Launch(WithAReadyClam());
    WaitUntil([] { return SubState() == HomeState::CLAM_READY; });
    const Ref<AquariumClam> clam = Clam();
    RunSeconds(1.2);
    EXPECT_EQ(clam->State(), ClamState::READY_TO_OPEN);
    EXPECT_TRUE(IsVisible("homeScreen/clamPanel/info")) << "Tap to open.";
    Screenshot("home/clamReady");

    const Ref<SceneObject> face = clam->Owner()->Find("body/face");
    ASSERT_TRUE(face);
    const Vec3 faceAtRest = face->LocalPosition();
    const int shells = Game::Inventory()->TotalCoins(), gems = Game::Inventory()->GetCurrency("GM");
    TapAt(At(0.5f, 0.5f));
    EXPECT_EQ(SubState(), HomeState::CLAM_OPENING) << "A touch anywhere opens it.";
    WaitUntil([&] { return clam->State() == ClamState::OPEN; });
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/info"); });  // "Choose a pearl"
    const Ref<ClamPearl> pearl = clam->GetActivePearlByIndex(2);
    ASSERT_TRUE(pearl && clam->GetActivePearlByIndex(0) && clam->GetActivePearlByIndex(1)) << "Three pearls wait.";
    Screenshot("home/clamPearls");

    TapAt(ScreenPointOf(pearl->Owner()->Position()));
    EXPECT_TRUE(pearl->Selected());
    RunSeconds(2.4);
    Screenshot("home/clamPaid");
    int tapped = 0;
    while (!IsPlayable() && tapped++ < 20) {
        // Through the award's own panel, as a player taps on.
        TapAt(At(0.5f, 0.3f));
        RunSeconds(0.6);
    }
    WaitUntil(IsPlayable);
    const int won = Game::Inventory()->TotalCoins() - shells + Game::Inventory()->GetCurrency("GM") - gems;
    EXPECT_GT(won, 0) << "The picked pearl paid.";
    EXPECT_FALSE(Game::Offers()->GetClamPrize().IsReadyToOpen()) << "Its countdown starts again.";
    EXPECT_EQ(Game::Stats().GetStatPersistent("luckySessions"), 1);
    // Closed again; while the new missions were shown off it may have dozed, or be nodding off.
    EXPECT_TRUE(clam->State() == ClamState::DEFAULT || clam->State() == ClamState::SLEEPING ||
                clam->State() == ClamState::ANIMATING)
        << static_cast<int>(clam->State());
    EXPECT_EQ(Home()->LastClamAction(), ClamDialogManager::Action::NONE);
    EXPECT_EQ(face->LocalPosition(), faceAtRest) << "The face is back on the closed shell, not sunk under it.";

    RunSeconds(3);
    EXPECT_EQ(Game::Inventory()->TotalCoins() - shells + Game::Inventory()->GetCurrency("GM") - gems, won) << "Once.";
    Relaunch();
    WaitUntil(IsPlayable);
    EXPECT_EQ(Game::Inventory()->TotalCoins() - shells + Game::Inventory()->GetCurrency("GM") - gems, won) << "Kept.";
    EXPECT_NE(SubState(), HomeState::CLAM_READY) << "The clam is not ready again after a relaunch.";
    EXPECT_FALSE(Game::Offers()->GetClamPrize().IsReadyToOpen());
}

// Each pearl takes a touch anywhere within half the design's least touch (88 units) of its middle, in every shape a
// player holds, and a touch between two pearls takes the one it is nearer.
using ClamInEachShape = InEachShape<ClamJourney>;
TEST_P(ClamInEachShape, EachPearlTakesATouchAsWideAsAFingerNeedsAndNoneTakesItsNeighboursTouch) {
    ResizeToShape();
    const Ref<AquariumClam> clam = OpenAReadyClam();
    const std::vector<Ref<ClamPearl>> pearls = {clam->GetActivePearlByIndex(0), clam->GetActivePearlByIndex(1),
                                                clam->GetActivePearlByIndex(2)};
    ASSERT_TRUE(pearls[0] && pearls[1] && pearls[2]) << "Three pearls wait.";

    const float unit = std::min(float(Shape().x) / 720, float(Shape().y) / 1280);
    const float reach = 44 * unit;
    const auto centre = [](const Ref<ClamPearl>& pearl) { return ScreenPointOf(pearl->Owner()->Position()); };
    const auto pickedAt = [](Vec2 screen) { return Home()->PearlUnder(Game::Camera()->GetWorldPosFromScreen(screen)); };
    const Rect art = Sight::ScreenBox(*pearls[1]->Owner()->Find("front"));
    std::printf("%s: a pearl drawn %.1f px across, a finger's touch %.1f px, pearls %.1f px apart\n",
                ShapeName().c_str(), art.width, 2 * reach, glm::distance(centre(pearls[0]), centre(pearls[1])));
    for (size_t i = 0; i < pearls.size(); ++i) {
        const Vec2 middle = centre(pearls[i]);
        for (int step = 0; step < 16; ++step) {
            const float angle = float(step) * glm::pi<float>() / 8;
            const Vec2 touch = middle + reach * Vec2(std::cos(angle), std::sin(angle));
            EXPECT_EQ(pickedAt(touch), pearls[i])
                << "pearl " << i << ", touched " << reach << " px off at " << step * 22.5f << " degrees";
        }
    }
    // Just to one side of the middle of two neighbours, the nearer one takes the touch.
    for (size_t i = 0; i + 1 < pearls.size(); ++i) {
        const Vec2 a = centre(pearls[i]), b = centre(pearls[i + 1]);
        EXPECT_EQ(pickedAt(glm::mix(a, b, 0.45f)), pearls[i]);
        EXPECT_EQ(pickedAt(glm::mix(a, b, 0.55f)), pearls[i + 1]);
    }
    Screenshot("home/clamPearls-" + ShapeName());
}

/// In pixels: round the lines of a label as they are set in its rectangle, else round the whole rectangle.
Rect DrawnBox(const Ref<SceneObject>& object) {
    const Rect box = Sight::ScreenBox(*object);
    const Ref<Label> label = object->GetComponent<Label>();
    const Ref<RectTransform> rect = RectTransform::Of(object);
    if (!label || !rect || rect->Rect().width <= 0 || rect->Rect().height <= 0) return box;
    const Vec2 scale = box.Size() / rect->Rect().Size();
    return Rect::FromMinMax(box.Min() + label->Layout().Min() * scale, box.Min() + label->Layout().Max() * scale);
}

// What a pearl pays rises over the pearls that were not picked, whose own prizes show through them: its name, its icon
// and its amount stand clear of every one of them, whichever pearl was picked and in every shape.
TEST_P(ClamInEachShape, ThePickedPearlsAwardStandsClearOfThePearlsBesideIt) {
    ResizeToShape();
    for (int picked = 0; picked < 3; ++picked) {
        SCOPED_TRACE(picked);
        const Ref<AquariumClam> clam = OpenAReadyClam();
        TapAt(ScreenPointOf(clam->GetActivePearlByIndex(picked)->Owner()->Position()));
        WaitFor("awardPanel/tapToContinue");
        RunSeconds(0.7);  // the others' prizes have shown through
        for (int other = 0; other < 3; ++other) {
            const Ref<ClamPearl> pearl = clam->GetActivePearlByIndex(other);
            if (other == picked || !pearl) continue;
            const Rect besides = Sight::ScreenBox(*pearl->Owner()->Find("front"));
            for (const char* part : {"name", "icon", "amount"}) {
                const Rect words = DrawnBox(Find(std::string("awardPanel/award/") + part));
                EXPECT_FALSE(words.Overlaps(besides))
                    << part << " at " << words.x << "," << words.y << " " << words.width << "x" << words.height
                    << " over pearl " << other << " at " << besides.x << "," << besides.y << " " << besides.width << "x"
                    << besides.height;
            }
        }
        const Rect name = DrawnBox(Find("awardPanel/award/name"));
        EXPECT_LT(name.y + name.height, Sight::ScreenBox(*Find("homeScreen/topBar/shells")).y) << "under the shells";
        Screenshot(fmt::format("home/clamAward{}-{}", picked, ShapeName()));
        Quit();
    }
}
INSTANTIATE_TEST_SUITE_P(Windows, ClamInEachShape,
                         testing::Values(Vec2Int(540, 960), Vec2Int(1280, 720), Vec2Int(720, 1280), Vec2Int(960, 540),
                                         Vec2Int(768, 1024)),
                         ShapeTestName);

// The pearls are drawn in front of the home's interface, so that a lesson's shade leaves them bright; a dialog that
// comes while they are out, as the word that the save is failing may, still stands whole over them.
TEST_F(ClamJourney, ADialogThatComesWhileThePearlsAreOutStandsOverThem) {
    const Ref<AquariumClam> clam = OpenAReadyClam();
    TapAt(ScreenPointOf(clam->GetActivePearlByIndex(0)->Owner()->Position()));
    WaitFor("awardPanel/tapToContinue");
    GameOrvex::OrvexUI()->DialogManager().ShowDialogOk("SAVE/FAILING_TITLE", "SAVE/FAILING_BODY");
    WaitUntil([] { return CanTap("dialog/ok"); });
    RunSeconds(1);
    const Rect panel = Sight::ScreenBox(*Find("dialog/panel"));
    std::vector<Ref<ClamPearl>> beside;
    for (int index : {1, 2}) {
        const Ref<ClamPearl> pearl = clam->GetActivePearlByIndex(index);
        ASSERT_TRUE(pearl) << "pearl " << index << " shows its prize";
        ASSERT_TRUE(Sight::ScreenBox(*pearl->Owner()->Find("front")).Overlaps(panel)) << "pearl " << index;
        beside.push_back(pearl);
    }
    // The dialog's panel is opaque: with the pearls taken away, not a pixel of it changes.
    const Bitmap with = Screenshot("home/clamPearlsUnderADialog");
    for (const Ref<ClamPearl>& pearl : beside) pearl->Owner()->SetActive(false);
    const Bitmap without = Screenshot("home/clamPearlsUnderADialogTakenAway");
    for (const Ref<ClamPearl>& pearl : beside) pearl->Owner()->SetActive(true);
    int changed = 0;
    for (int y = int(panel.y) + 8; y < int(panel.y + panel.height) - 8; ++y) {
        for (int x = int(panel.x) + 8; x < int(panel.x + panel.width) - 8; ++x) {
            const Color a = with.Pixel(x, with.Height() - 1 - y), b = without.Pixel(x, without.Height() - 1 - y);
            changed += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 0.1f;
        }
    }
    EXPECT_EQ(changed, 0) << "pixels of the dialog that the pearls changed";
}

TEST_F(ClamJourney, ATouchThatADialogTakesLeavesAReadyClamShut) {
    Launch(WithAReadyClam());
    WaitUntil([] { return SubState() == HomeState::CLAM_READY; });
    RunSeconds(1.2);
    PressBack();
    WaitFor("dialog/no");
    RunSeconds(0.6);
    // Held a while on the button first, as a thumb does.
    Press(PointOf("dialog/no"));
    RunSeconds(0.3);
    Release();
    WaitUntilGone("dialog/no");
    RunSeconds(0.5);
    EXPECT_EQ(SubState(), HomeState::CLAM_READY) << "The dialog's \"No\" is no touch on the home.";
    EXPECT_EQ(Clam()->State(), ClamState::READY_TO_OPEN);

    TapAt(At(0.5f, 0.5f));
    EXPECT_EQ(SubState(), HomeState::CLAM_OPENING) << "The next touch on the home opens it.";
}

TEST_F(ClamJourney, AClamWithSomethingToSayShowsItsBubbleAndTalksLineByLineEvenAfterRapidTaps) {
    Launch({{"stats", RETURNING}, {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "shopAvailable"]})"}});
    WaitUntil(IsPlayable);
    const Ref<AquariumClam> clam = Clam();
    // Quick taps first: the clam hops and must still be free to chat afterwards.
    for (int i = 0; i < 4; ++i) {
        TapAt(OnTheClam());
        RunSeconds(0.08);
    }
    RunSeconds(2.5);
    // The clam has something to say a few minutes after the game starts.
    MoveCalendar(TimeSpan::FromMinutes(9));
    WaitUntil([&] { return clam->State() == ClamState::READY_TO_CHAT; });
    EXPECT_TRUE(clam->ChatIcon()->ActiveSelf()) << "A bubble over the clam invites a chat.";
    Screenshot("home/clamWantsToChat");

    TapAt(OnTheClam());
    WaitUntil([&] { return clam->State() == ClamState::CHATTING; });
    EXPECT_FALSE(clam->ChatIcon()->ActiveSelf());
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); });
    RunSeconds(1.5);
    Screenshot("home/clamChat");
    // A chat may hold a dream, four pictures of three seconds each that no tap hurries: the taps go on for as long as
    // the longest chat takes.
    int presses = 0;
    while (!IsPlayable() && presses++ < 40) {
        TapAt(At(0.5f, 0.2f));
        RunSeconds(0.6);
    }
    EXPECT_TRUE(IsPlayable()) << "After its last line the home is the player's again.";
    ExpectTheFishSwimsOn();
    EXPECT_FALSE(IsVisible("homeScreen/clamPanel"));
    EXPECT_NE(clam->State(), ClamState::CHATTING);
    EXPECT_NE(clam->State(), ClamState::READY_TO_CHAT);
    // Free again, the clam may be in a hop or a nap of its own (ANIMATING) on some draws; it comes to rest.
    WaitUntil([&] { return clam->State() == ClamState::DEFAULT || clam->State() == ClamState::SLEEPING; });
    EXPECT_FALSE(Game::Offers()->IsReadyForClamChat()) << "The next chat waits some minutes.";
}

// The clam's dream of being a pebble is four pictures in a thought, each faded in for its three seconds, over music
// of its own; then the clam says how restful it was.
TEST_F(ClamJourney, TheClamTellsOfItsDreamInFourPicturesAndThenSaysHowRestfulItWas) {
    Launch({{"stats", RETURNING}, {"ONBOARDING", PAST_THE_FIRST_LOOK}});
    WaitUntil(IsPlayable);
    const std::vector<ClamDialogManager::DialogRandom>& chats = Home()->ClamDialog()->RandomDialogs();
    const auto dream = std::ranges::find(chats, std::string("dream"), &ClamDialogManager::DialogRandom::id);
    ASSERT_NE(dream, chats.end());
    // As the clam's pick of a chat when the player taps it.
    Game::Instance()->StartSequence(Home()->SequenceClamChat(dream->lines));
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); });
    for (int taps = 0; taps < 4 && !IsVisible("homeScreen/clamPanel/thought"); ++taps) {
        RunSeconds(0.8);
        TapAt(At(0.5f, 0.2f));
    }
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/thought/cloud"); });
    const Ref<Image> picture = Find("homeScreen/clamPanel/thought")->FindDescendant("dream")->GetComponent<Image>();
    for (int slide = 0; slide < 4; ++slide) {
        const Ref<Sprite> expected = Resources::Load<Sprite>("Dream/clamDream" + std::to_string(slide));
        ASSERT_TRUE(expected) << "picture " << slide << " is drawn";
        WaitUntil([&] { return picture->Sprite() == expected && picture->GetColor().a > 0.95f; }, 8);
        RunSeconds(1);
        Screenshot("home/clamDream" + std::to_string(slide));
    }
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); }, 8);
    EXPECT_FALSE(IsVisible("homeScreen/clamPanel/thought"));
    RunSeconds(2);
    EXPECT_NE(TextOf("homeScreen/clamPanel/chat/bubble/text").find("Nobody asked me for pearls"), std::string::npos);
}

namespace {

/// The live clam of a home in normal play, for its own steps.
class ClamSteps : public ClamJourney {
protected:
    void SetUp() override {
        Launch({{"stats", RETURNING}, {"ONBOARDING", PAST_THE_FIRST_LOOK}});
        WaitUntil(IsPlayable);
        m_clam = Clam();
        ASSERT_TRUE(m_clam);
    }
    static int Playing(const std::string& particle) {
        for (const SimpleEntityClass& pool : Game::Particles()->ParticlePools()) {
            if (pool.EntityId() == particle) return static_cast<int>(pool.ActiveEntities().size());
        }
        return -1;
    }
    Ref<AquariumClam> m_clam;
};

}  // namespace

TEST_F(ClamSteps, ReadyTwiceIsReadyOnceAndNapsAndWakeUpsOnlyChangeTheStateTheyAreFor) {
    m_clam->SetAwake(true);
    Game::Instance()->StartSequence(m_clam->FallAsleep(false));
    RunSeconds(3);
    ASSERT_EQ(m_clam->State(), ClamState::SLEEPING);
    EXPECT_FALSE(m_clam->AllowsRandomNaps());
    Game::Instance()->StartSequence(m_clam->FallAsleep(true));
    RunFrames(2);
    EXPECT_EQ(m_clam->State(), ClamState::SLEEPING) << "A sleeping clam is left alone.";
    EXPECT_FALSE(m_clam->AllowsRandomNaps());

    m_clam->SetAwake(false);
    Game::Instance()->StartSequence(m_clam->WakeUp(true));
    RunFrames(2);
    EXPECT_FALSE(m_clam->AllowsRandomNaps()) << "Waking an awake clam keeps its nap flag.";

    m_clam->ToReady();
    m_clam->ToReady();
    RunSeconds(1);
    EXPECT_EQ(m_clam->State(), ClamState::READY_TO_OPEN);
    EXPECT_EQ(Playing("clamReady"), 1) << "One glow, however often it is made ready.";
    EXPECT_TRUE(m_clam->IsHopping());
}

TEST_F(ClamSteps, ATapWhileTheClamNodsOffLeavesTheStateToTheNapAndItStillFallsAsleep) {
    m_clam->SetAwake(true);
    Game::Instance()->StartSequence(m_clam->FallAsleep(true));
    // Late in its nodding off, so that the hops land after the clam has gone to sleep.
    RunSeconds(1.1);
    ASSERT_EQ(m_clam->State(), ClamState::ANIMATING);
    m_clam->ReactNotReady();
    RunSeconds(0.1);
    m_clam->ReactNotReady();
    RunSeconds(3);
    EXPECT_EQ(m_clam->State(), ClamState::SLEEPING) << "Never stuck in ANIMATING.";
}

TEST_F(ClamSteps, AShuffleNeverLeavesTheFirstPearlWhereItWasAndAllMoveWhenAskedTo) {
    const auto& slots = m_clam->PearlPositions();
    const Vec2 clam = m_clam->Owner()->Position2D();
    const auto slotOf = [&](int pearl) {
        const Vec2 at = m_clam->GetActivePearlByIndex(pearl)->Owner()->Position2D() - clam;
        for (int s = 0; s < 3; ++s) {
            if (glm::distance(at, slots[static_cast<size_t>(s)]) < 0.01f) return s;
        }
        return -1;
    };
    Game::Instance()->StartSequence(m_clam->Open(false));
    WaitUntil([&] { return m_clam->State() == ClamState::OPEN; });
    for (const bool all : {false, true}) {
        for (int round = 0; round < 12; ++round) {
            // From the slots in order, every time.
            for (int i = 0; i < 3; ++i) {
                m_clam->GetActivePearlByIndex(i)->Owner()->SetPosition2D(clam + slots[static_cast<size_t>(i)]);
            }
            m_clam->ShufflePearls(all);
            RunSeconds(0.3);
            const int a = slotOf(0), b = slotOf(1), c = slotOf(2);
            EXPECT_NE(a, 0) << "round " << round;
            EXPECT_TRUE(a >= 0 && b >= 0 && c >= 0 && a != b && b != c && a != c) << "a permutation";
            if (all) EXPECT_TRUE(b != 1 && c != 2) << "all move";
        }
    }
}

TEST_F(ClamSteps, TheSpinBeforeASecondPickEndsWithThePearlsOnTheirOwnHalvesOrSwappedAndKeepsTheirRewards) {
    Game::Instance()->StartSequence(m_clam->Open(false));
    WaitUntil([&] { return m_clam->State() == ClamState::OPEN; });
    RewardList rewards;
    rewards.AddItemAward({"ST", 50, AwardType::CURRENCY});
    rewards.AddItemAward({"ST", 100, AwardType::CURRENCY});
    rewards.AddItemAward({"GM", 5, AwardType::CURRENCY});
    m_clam->SetPearlRewards(rewards);
    m_clam->GetActivePearlByIndex(1)->SetSelected();
    Game::Instance()->StartSequence(m_clam->CenterUnpickedPearls());
    RunSeconds(0.6);
    const Ref<ClamPearl> left = m_clam->GetActivePearlByIndex(0), right = m_clam->GetActivePearlByIndex(2);
    const auto& halves = m_clam->PearlPositions2();
    Game::Instance()->StartSequence(m_clam->ShuffleUnpickedPearls());
    RunSeconds(3.2);
    const Vec2 l = Vec2(left->Owner()->LocalPosition()), r = Vec2(right->Owner()->LocalPosition());
    const bool stayed = glm::distance(l, halves[0]) < 0.05f && glm::distance(r, halves[1]) < 0.05f;
    // Seven and a half turns about the middle slot: each ends where the other's half lies, mirrored through the slot.
    const Vec2 centre = m_clam->PearlPositions()[AquariumClam::INDEX_MIDDLE_PEARL];
    const bool swapped =
        glm::distance(l, 2.0f * centre - halves[0]) < 0.05f && glm::distance(r, 2.0f * centre - halves[1]) < 0.05f;
    EXPECT_TRUE(stayed || swapped) << l.x << "," << l.y << " " << r.x << "," << r.y;
    EXPECT_EQ(left->RewardText(), "50");
    EXPECT_EQ(right->RewardText(), "5");
}

TEST_F(ClamJourney, AfterTheFirstMissionTheClamWakesToTalkAndGivesItsFirstPearl) {
    TakeTheFirstPearl();
    EXPECT_EQ(Game::Stats().GetStatPersistent("luckySessions"), 1) << "The first pearl was given.";
    EXPECT_GT(Game::Inventory()->TotalCoins() + Game::Inventory()->GetCurrency("GM"), 0);
}

TEST_F(ClamJourney, WithItsFirstPearlGivenTheClamFeelsTheVolcanoComingTheAquariumGrowsAndTheClamTellsWhatItIsFor) {
    KeepHomeLessons();
    TakeTheFirstPearl();
    // The return to free play after the pearl is the volcano's lesson.
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); });
    EXPECT_EQ(Home()->CurrentOnboardingPoint(), "volcano");
    RunSeconds(1.5);
    Screenshot("home/clamFeelsTheVolcano");
    // Between its lines and as its next chat's bubble comes up, the bubble never shows the arrow to go on without a
    // line beside it.
    int emptyLinesToGoOn = 0;
    const auto watchTheArrow = [&] {
        if (IsVisible("clamPanel/chat/bubble/next") && !IsVisible("clamPanel/chat/bubble/text")) ++emptyLinesToGoOn;
    };
    for (int frame = 0; frame < 1200 && IsVisible("homeScreen/clamPanel/chat/bubble"); ++frame) {
        if (frame % 40 == 39) TapAt(At(0.5f, 0.2f));
        RunFrames();
        watchTheArrow();
    }
    // The sea floor stirs and the volcano's section rises; then the clam tells what the volcano is for.
    WaitUntil(
        [&] {
            watchTheArrow();
            return Game::Onboarding().HasTriggered("volcano") && Home()->CurrentOnboardingPoint() == "prizeScreen" &&
                   IsVisible("homeScreen/clamPanel/chat/bubble");
        },
        60);
    EXPECT_EQ(emptyLinesToGoOn, 0) << "frames of the arrow to go on in an empty bubble";
    EXPECT_GT(Game::Aquarium()->GetExpansionLevel(), 0) << "the aquarium grew";
    RunSeconds(1.5);
    Screenshot("home/clamTellsOfTheVolcano");
    // In a window of a phone's width, the volcano it speaks of is in sight beside it.
    const auto seen = [](Vec3 at) {
        const float x = ScreenPointOf(at).x;
        return x > 0 && x < float(Screen::Width());
    };
    const Ref<Volcano> volcano = Game::Aquarium()->NormalVolcano();
    EXPECT_TRUE(seen(volcano->GetVolcanoTopPos())) << "the volcano is in sight";
    // So is every prize over it that the words speak of, wholly: there is not room for all of them and all of the
    // clam, so the clam leans in from the side, its face in sight.
    for (const Ref<UIPrizeOrb>& orb : volcano->PrizeIcons()) {
        if (!orb->Owner()->ActiveInHierarchy()) continue;
        const Bounds bubble = orb->Owner()->Find("bubble")->GetComponent<SpriteRenderer>()->WorldBounds();
        EXPECT_TRUE(seen(bubble.Min()) && seen(bubble.Max())) << orb->Owner()->Path() << " is cut by the window's side";
    }
    EXPECT_TRUE(seen(Game::Aquarium()->Clam()->Owner()->Find("body/face/glasses")->Position() + Vec3(0.4f, 0, 0)))
        << "the clam's eyes are in sight";
    HearOutTheClam();
    WaitUntil(IsPlayable, 60);
    EXPECT_TRUE(Game::Onboarding().HasTriggered("prizeScreen"));
    RunSeconds(1);
    Screenshot("home/afterTheVolcanoLessons");
}

// In a wide window the clam's words stand off the prizes over the volcano beside it, their tail still on the clam.
TEST_F(ClamJourney, InAWideWindowTheClamsWordsLeaveThePrizesOverTheVolcanoInSight) {
    Resize(1280, 720);
    Launch({{"stats", RETURNING},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "shells", "volcano", "prizeScreen",
                                          "fishNickname"]})"},
            {"OWNED_ITEMS", R"({"Items": [
                {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                {"ItemId": "koiGold", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2}]})"}});
    WaitUntil([] { return TextOf("homeScreen/clamPanel/chat/bubble").find("Two fish!") != std::string::npos; }, 40);
    RunSeconds(1.5);
    Screenshot("home/clamBesideThePrizes");
    const Rect words = RectTransform::Of(Find("homeScreen/clamPanel/chat/bubble"))->ScreenRect();
    int inSight = 0;
    for (const Ref<UIPrizeOrb>& orb : Game::Aquarium()->NormalVolcano()->PrizeIcons()) {
        if (!orb->Owner()->ActiveInHierarchy()) continue;
        const Bounds bubble = orb->Owner()->Find("bubble")->GetComponent<SpriteRenderer>()->WorldBounds();
        const Rect prize = Rect::FromMinMax(ScreenPointOf(bubble.Min()), ScreenPointOf(bubble.Max()));
        if (prize.x < 0 || prize.Max().x > float(Screen::Width())) continue;
        ++inSight;
        EXPECT_FALSE(words.Overlaps(prize)) << orb->Owner()->Path() << " is under the clam's words";
    }
    EXPECT_GT(inSight, 0) << "the volcano's prizes are in the window";
    const Rect tail = RectTransform::Of(Find("homeScreen/clamPanel/chat/bubble/tail"))->ScreenRect();
    const float clam = ScreenPointOf(Clam()->Owner()->Position()).x;
    EXPECT_LT(std::abs(tail.Center().x - clam), 60.0f) << "the tail comes down to the clam";
}

TEST_F(ClamJourney, AChampionOfTheTopLeagueIsGivenTheChampionsFishOnceAndItIsPresented) {
    KeepHomeLessons();
    Launch({{"stats", R"({"m_keys": ["sessionsTotal", "leagueChamp"], "m_values": [3, 1]})"},
            {"ONBOARDING", PAST_THE_FIRST_LOOK}});
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); });
    EXPECT_EQ(Home()->CurrentOnboardingPoint(), "leagueChamp");
    RunSeconds(1.5);
    Screenshot("home/clamHailsTheChampion");
    HearOutTheClam();
    // The next return home presents the fish, as any award.
    bool presented = false;
    for (int taps = 0; !IsPlayable() && taps < 20; ++taps) {
        if (!presented && IsVisible("awardPanel/tapToContinue")) {
            presented = true;
            RunSeconds(0.5);
            Screenshot("home/championsFish");
        }
        TapAt(At(0.5f, 0.3f));
        RunSeconds(0.6);
    }
    WaitUntil(IsPlayable, 60);
    EXPECT_TRUE(presented) << "the fish came out to be seen";
    EXPECT_EQ(Game::Inventory()->GetOwnedItemById("leagueFish")->RemainingUses, 1);
    // Asked again, the clam does not give it twice. Lessons that wait to be done come first, told already, so their
    // hints alone come back: each is put by until the champion's turn.
    Game::Onboarding().UnAcknowledgePoint("leagueChamp");
    Home()->ResetNormalState();
    WaitUntil([] {
        if (IsVisible("homeScreen/clamPanel/chat/bubble")) return true;
        const std::string point = Home()->CurrentOnboardingPoint();
        if (point.empty() || point == "leagueChamp" || !AtHome()) return false;
        Game::Onboarding().AcknowledgePoint(point, true, false);
        Home()->ResetNormalState();
        return false;
    });
    EXPECT_EQ(Home()->CurrentOnboardingPoint(), "leagueChamp");
    HearOutTheClam();
    WaitUntil(IsPlayable, 60);
    EXPECT_EQ(Game::Inventory()->GetOwnedItemById("leagueFish")->RemainingUses, 1);
}

// The clam's prize comes ready while a lesson sends the player to a button: the clam does not call over the lesson,
// which would put the button away, but waits until the player has been where it points.
TEST_F(ClamJourney, APrizeThatComesReadyWhileALessonPointsAtAButtonWaitsForTheWayToBeTaken) {
    Launch({{"stats", RETURNING},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "prizeScreen", "shopAvailable"]})"}});
    WaitUntil(IsPlayable);
    ASSERT_FALSE(Game::Offers()->GetClamPrize().IsReadyToOpen());
    Game::Instance()->StartSequence(Home()->UiHome()->ToNormalMode("shopAvailable"));
    WaitFor("hints/shopAvailable/bubble");
    WaitUntil(IsPlayable);
    MoveCalendar(Game::Offers()->GetClamPrize().GetTimeTillClamHatch(true) + TimeSpan::FromSeconds(1));
    RunSeconds(2);
    ASSERT_TRUE(Game::Offers()->GetClamPrize().IsReadyToOpen());
    EXPECT_TRUE(IsVisible("hints/shopAvailable/bubble")) << "the clam put the lesson and its button away";
    EXPECT_EQ(SubState(), HomeState::NORMAL);
    Screenshot("home/clamWaitsForTheLesson");
    Tap("homeScreen/shop");
    Tap("shopScreen/screen/panel/close");
    WaitUntil([] { return SubState() == HomeState::CLAM_READY; });
}

// The fish that the clam calls up for a chat swims to it as a fish does: its ink and its trails draw the way it went,
// and that way bends. No stretch of it, three units long, is a ruled line up the water.
TEST_F(ClamJourney, TheFishCalledUpForAChatSwimsInABendAndNotOnARuledLine) {
    Launch({{"stats", RETURNING}, {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "shopAvailable"]})"}});
    SimulateWater();
    WaitUntil(IsPlayable);
    const Ref<AquariumClam> clam = Clam();
    MoveCalendar(TimeSpan::FromMinutes(9));
    WaitUntil([&] { return clam->State() == ClamState::READY_TO_CHAT; });
    TapAt(OnTheClam());
    WaitUntil([&] { return clam->State() == ClamState::CHATTING; });
    // The fish swims low by the clam, as a new fish does when it has just come out to it.
    const Ref<Fish> fish = Home()->GetSelectedFish();
    ASSERT_TRUE(fish);
    fish->SetPosition(Vec2(clam->Owner()->Position()) + Vec2(2.5f, 0.5f));
    fish->InitPos();
    std::vector<Vec2> way{fish->Position()};
    for (int frame = 0; frame < 180; ++frame) {
        RunFrames();
        if (glm::distance(fish->Position(), way.back()) > 0.02f) way.push_back(fish->Position());
        if (frame == 60) Screenshot("home/clamCallsTheFishUp");
    }
    float travelled = 0;
    for (size_t i = 1; i < way.size(); ++i) travelled += glm::distance(way[i - 1], way[i]);
    ASSERT_GT(travelled, 3) << "the fish swam up to the clam";
    // The longest stretch of the way that a ruler laid from its start to its end would cover: none of it stands more
    // than a fifth of a unit off that line, which is about the fish's own sway.
    constexpr float RULER = 0.2f;
    std::vector<float> at{0};
    for (size_t i = 1; i < way.size(); ++i) at.push_back(at.back() + glm::distance(way[i - 1], way[i]));
    float ruled = 0;
    for (size_t from = 0; from < way.size(); ++from) {
        for (size_t to = way.size() - 1; to > from && at[to] - at[from] > ruled; --to) {
            const Vec2 chord = way[to] - way[from];
            bool straight = true;
            for (size_t k = from + 1; k < to && straight; ++k) {
                const Vec2 d = way[k] - way[from];
                straight = std::abs(chord.x * d.y - chord.y * d.x) / glm::length(chord) <= RULER;
            }
            if (straight) ruled = at[to] - at[from];
        }
    }
    std::printf("the way up: %.1f units, its longest ruled stretch %.1f units\n", travelled, ruled);
    EXPECT_LT(ruled, 5) << "the fish's way up is a ruled line";
}

// In a wide window the clam's bubble lies over the volcano's prizes. The presses that take the clam through its words,
// the last one too, and those that come while the bubble goes are the words' own: they open nothing under it. Once the
// home is the player's again, a tap on a prize opens the volcano as it always does.
TEST_F(ClamJourney, TapsThroughTheClamsWordsOpenNothingUnderThemAndAfterwardsThePrizesAnswer) {
    Resize(1280, 720);
    Launch({{"stats", RETURNING},
            {"ONBOARDING",
             R"({"points": ["pressGo", "firstStartup", "prizeScreen", "threeFishEarned", "shopAvailable"]})"}});
    WaitUntil(IsPlayable);
    for (const char* fish : {"koiGold", "pufferSun"}) Game::Inventory()->AwardItem(fish, 1);
    Game::Inventory()->AwardItem("aquariumExpand", 1);
    Home()->ResetAquarium();
    RunFrames(2);
    WaitUntil(IsPlayable);
    const Ref<AquariumClam> clam = Clam();
    MoveCalendar(TimeSpan::FromMinutes(9));
    WaitUntil([&] { return clam->State() == ClamState::READY_TO_CHAT; });
    TapAt(OnTheClam());
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); });
    const auto aPrize = [] {
        for (const Ref<UIPrizeOrb>& orb : Home()->PrizeVolcano()->PrizeIcons()) {
            const Vec2 at = ScreenPointOf(orb->Owner()->Position());
            if (orb->Owner()->ActiveInHierarchy() && at.x > 0 && at.x < Screen::Size().x) return at;
        }
        return Vec2(-1, -1);
    };
    ASSERT_GT(aPrize().x, 0) << "a prize is in sight beside the clam";
    RunSeconds(1.5);
    Screenshot("home/clamWordsOverThePrizes");
    bool opened = false;
    for (int presses = 0; IsVisible("homeScreen/clamPanel") && presses < 40; ++presses) {
        TapAt(aPrize());
        for (int frame = 0; frame < 12; ++frame) {
            RunFrames();
            opened |= SubState() == HomeState::PRIZEMACHINE || SubState() == HomeState::PRIZEMACHINE_OPEN;
        }
    }
    EXPECT_FALSE(IsVisible("homeScreen/clamPanel"));
    EXPECT_FALSE(opened) << "a press that the clam's words took opened the volcano";
    WaitUntil(IsPlayable);
    TapAt(aPrize());
    WaitUntil([] { return SubState() == HomeState::PRIZEMACHINE_OPEN || SubState() == HomeState::PRIZEMACHINE; });
}
