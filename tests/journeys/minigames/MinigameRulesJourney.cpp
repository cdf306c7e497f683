/*
 * Checks rules of the minigames that a game played through seldom reaches: late catches, the last
 * memory round, cut blocks, overhangs, quill collisions, the challenge banner and the handover
 * between games. Some tests play through the screen, while others call a game's methods directly
 * or place prefabs with Make() at exact positions. Each launches first, so that the game is
 * running before anything is made or called. The suite is the plain MinigameJourney under another
 * name, so its pilots are written in place.
 */
#include <algorithm>
#include <cmath>

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/volcano/Volcano.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/WorldLabel.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Sight.h"
#include "journeys/minigames/MinigameJourney.h"
#include "level/results/UIResultsMinigame.h"
#include "level/ui/UIMinigameChallenge.h"
#include "minigames/MinigameManager.h"
#include "minigames/MinigameTappable.h"
#include "minigames/badge/UIDecoMinigameScoreBadge.h"
#include "minigames/balance/MinigameBalanceItem.h"
#include "minigames/food/MinigameFood.h"
#include "minigames/food/MinigameFoodDrop.h"
#include "minigames/food/MinigameFoodThrow.h"
#include "minigames/hackysack/MinigameHackySack.h"
#include "minigames/knifeball/KnifeArcCollision.h"
#include "minigames/knifeball/KnifeBallItem.h"
#include "minigames/memory/MinigameMemory.h"
#include "minigames/stack/MinigameStackItem.h"

namespace {

using MinigameRulesJourney = MinigameJourney;

// Creates a prefab instance at a world position and leaves it in the scene. The loops over cases
// therefore destroy the tested object at the end of a turn, so that one case cannot meet
// another's.
template <class T>
Ref<T> Make(const std::string& name, Vec3 at) {
    const Ref<T> made = Instantiate(Resources::Require<T>(name));
    made->Owner()->SetPosition(at);
    return made;
}

}  // namespace

TEST_F(MinigameRulesJourney, AGameWithNoScoreEndsAtOnceWithoutResultsAndATapMeanwhileIsIgnored) {
    LaunchWith("decoSetMG3");
    StartGame(0.1);
    EXPECT_FALSE(::Game::Instance()->IsInExitState()) << "The back key offers no quitting while a game runs.";
    const Ref<MinigameFoodDrop> drop = Game().As<MinigameFoodDrop>();
    // The settle of 0.1 s ends before the game's own start, 0.4 s after the tap, so this second
    // activation falls while the first is still pending.
    drop->Activate();
    RunSeconds(2);
    ASSERT_TRUE(drop->IsStarted());
    // The first berry lands on whichever hand is not its own.
    Play([&] {
        if (!drop->IsStarted() || drop->LiveFood().empty()) return;
        const Ref<MinigameFood> food = drop->LiveFood().front();
        const bool leftLane = food->Owner()->Position().x < drop->Owner()->Position().x;
        const bool matches = (leftLane == drop->IsRedLeft()) == (food->Type() == MinigameFood::FoodType::RED);
        // The reverse of a player's choice: a swap only when the berry would land on its own hand,
        // so the first catch is wrong and the score stays 0.
        if (matches) TapAt(At(0.5f, 0.6f));
    });
    EXPECT_EQ(drop->Score(), 0);
    EXPECT_FALSE(Find("resultsMinigame")) << "No photo and no results for nothing.";
    WaitUntil(IsPlayable);
    EXPECT_EQ(Ends(), 1);
    EXPECT_TRUE(GameOrvex::Stats().HasStatPersistent("FoodDrop")) << "The statistic is still written.";
    RunSeconds(2.5);
    EXPECT_EQ(BadgeBest(), "0") << "The final score shows for two seconds, then the best comes back.";
}

// Calls EatFood() directly, with food made 20 units above the decoration and so away from the
// mouth. One good catch scores, the first burr stops the game, and the catches after it must leave
// both the score of 1 and the count of endings as they are.
TEST_F(MinigameRulesJourney, FoodThatTouchesTheMouthAfterTheGameHasStoppedCountsForNothing) {
    LaunchWith("decoSetMG5");
    StartGame();
    const Ref<MinigameFoodThrow> game = Game().As<MinigameFoodThrow>();
    const Ref<MinigameFoodArm> mouth = game->Mouth()->GetComponent<MinigameFoodArm>();
    const Ref<MinigameFood> snack = Make<MinigameFood>("foodGood", game->Owner()->Position() + Vec3(0, 20, 0));
    const Ref<MinigameFood> burr = Make<MinigameFood>("foodBad", game->Owner()->Position() + Vec3(0, 20, 0));
    game->EatFood(mouth.Get(), snack.Get());
    EXPECT_EQ(game->Score(), 1);
    game->EatFood(mouth.Get(), burr.Get());
    EXPECT_FALSE(game->IsStarted());
    const Ref<MinigameFood> late = Make<MinigameFood>("foodGood", game->Owner()->Position() + Vec3(0, 20, 0));
    game->EatFood(mouth.Get(), late.Get());
    game->EatFood(mouth.Get(), burr.Get());
    EXPECT_EQ(game->Score(), 1);
    FinishGame("minigames/foodThrow/afterStop");
    EXPECT_EQ(Ends(), 1) << "A second bad catch starts no second ending.";
    EXPECT_TRUE(TookError("Minigame ID not found.FoodThrow"));
}

TEST_F(MinigameRulesJourney, FoodThatLandsOnAnArmAfterTheGameHasStoppedCountsForNothing) {
    LaunchWith("decoSetMG3");
    StartGame();
    const Ref<MinigameFoodDrop> game = Game().As<MinigameFoodDrop>();
    WaitUntil([&] { return game->IsStarted(); }, 5);
    const Ref<MinigameFoodArm> redArm = Find("decoSetMG3/arms/red/arm")->GetComponent<MinigameFoodArm>();
    ASSERT_EQ(redArm->EatsType(), MinigameFood::FoodType::RED);
    const Vec3 above = game->Owner()->Position() + Vec3(0, 20, 0);
    // The game is running by now, so a berry may already have scored; later checks compare with
    // this value instead of with 0.
    const int before = game->Score();
    game->EatFood(redArm.Get(), Make<MinigameFood>("foodRed", above).Get());
    ASSERT_EQ(game->Score(), before + 1);
    game->EatFood(redArm.Get(), Make<MinigameFood>("foodBlue", above).Get());
    EXPECT_FALSE(game->IsStarted());
    // The rest of the rain still lands while the ending plays.
    game->EatFood(redArm.Get(), Make<MinigameFood>("foodRed", above).Get());
    game->EatFood(redArm.Get(), Make<MinigameFood>("foodBlue", above).Get());
    EXPECT_EQ(game->Score(), before + 1);
    FinishGame("minigames/foodDrop/afterStop");
    EXPECT_EQ(Ends(), 1) << "A second wrong catch starts no second ending.";
}

TEST_F(MinigameRulesJourney, AfterTheHundredthRoundTheFinalePlaysWithoutInputAndEndsTheGameOnce) {
    LaunchWith("decoSetMG2");
    StartGame(0.1);
    const Ref<MinigameMemory> memory = Game().As<MinigameMemory>();
    RunSeconds(0.5);
    const auto& order = memory->MemoryOrder();
    // Starts at the third entry so that both earlier ones exist. A run of two, such as 1, 1, 2,
    // passes; 1, 1, 1 does not.
    for (size_t i = 2; i < order.size(); ++i) {
        ASSERT_FALSE(order[i] == order[i - 1] && order[i] == order[i - 2]) << "No bulb three times running, at " << i;
    }
    // Straight to round 100, whose tune the player then repeats in full.
    for (int round = memory->CurrentRound(); round < MinigameMemory::MAX_ROUNDS - 1; ++round) memory->NewRound();
    WaitUntil([&] { return memory->AllowInput(); }, 90);
    const auto& bulbs = memory->Bulbs();
    // CurrentBulbID() is read again for each tap, because a right tap moves it on to the next bulb
    // of the tune.
    for (int tap = 0; tap < MinigameMemory::MAX_ROUNDS - 1; ++tap)
        memory->OnTapBulb(*bulbs[static_cast<size_t>(memory->CurrentBulbID())]);
    EXPECT_FALSE(memory->AllowInput()) << "The finale takes no taps.";
    const int wrong = (memory->CurrentBulbID() + 1) % static_cast<int>(bulbs.size());
    memory->OnTapBulb(*bulbs[static_cast<size_t>(wrong)]);
    RunSeconds(2);
    EXPECT_FALSE(memory->Results()->IsShowing()) << "A wrong tap in the finale ends nothing.";
    WaitFor("resultsMinigame/tapToContinue", 30);
    FinishGame("minigames/memory/finale");
    EXPECT_EQ(Ends(), 1);
}

// Two blocks are made afresh for each case, and the value returned is the width that stays. At
// offset -0.6 the block spans -1.6 to 0.4 and the one below -1 to 1, so they share -1 to 0.4:
// width 1.4, centre -0.3. An offset of 0.05 is within the allowance and snaps to 0 at full width.
// At 1.85 nothing stays, and the block ends at 2, just beside the one below.
TEST_F(MinigameRulesJourney, ADroppedBlockSnapsIsCutOrFallsByHowFarItOverhangs) {
    LaunchWith("decoSetMG0");
    struct Case {
        float offset, width;
        float expectedX;
    };
    // The blocks are two wide and the allowance is 0.1.
    for (const Case& c : {Case{0.05f, 2, 0}, Case{-0.6f, 1.4f, -0.3f}, Case{0.5f, 1.5f, 0.25f}, Case{1.85f, 0, 2},
                          Case{-2.5f, 0, -2.5f}}) {
        const Ref<MinigameStackItem> below = Make<MinigameStackItem>("stackBlock", {0, 0, 0});
        const Ref<MinigameStackItem> block = Make<MinigameStackItem>("stackBlock", {c.offset, 0.5f, 0});
        EXPECT_NEAR(block->PlaceWithPrevious(*below, 3), c.width, 1e-4f) << "offset " << c.offset;
        EXPECT_NEAR(block->Owner()->Position().x, c.expectedX, 1e-4f) << "offset " << c.offset;
        // The offcut is checked only for a cut block: a snap leaves width 2 and a fall leaves 0.
        if (c.width > 0 && c.width < 2) {
            EXPECT_TRUE(block->Offcut()->Owner()->ActiveSelf());
            EXPECT_EQ(block->Offcut()->Owner()->LocalPosition().x > 0, c.offset > 0)
                << "The offcut hangs where it overshot.";
        }
        Destroy(below->Owner());
        Destroy(block->Owner());
    }
}

// The overhang is the distance between centres over the width: 0.9 / 1.2 = 0.75. The two small
// distances, 0.1 and -0.119, come to less than a tenth of the width and must read as 0.
TEST_F(MinigameRulesJourney, OverhangsCountFromMinusOneAtTheLeftEndToOneAtTheRight) {
    LaunchWith("decoSetMG6");
    const Ref<MinigameBalanceItem> below = Make<MinigameBalanceItem>("balanceItem", {0, 0, 0});
    struct Case {
        float x, overhang;
    };
    // Both are 1.2 wide, so they just touch 1.2 apart.
    for (const Case& c :
         {Case{-1.2f, -1}, Case{-0.6f, -0.5f}, Case{0.1f, 0}, Case{-0.119f, 0}, Case{0.9f, 0.75f}, Case{1.2f, 1}}) {
        const Ref<MinigameBalanceItem> item = Make<MinigameBalanceItem>("balanceItem", {c.x, 0.7f, 0});
        EXPECT_NEAR(item->GetOverhangPercent(*below), c.overhang, 1e-4f) << "at " << c.x;
        Destroy(item->Owner());
    }
}

// The stuck quill sits straight below the centre, at -90 degrees. Half of 0.32 against a radius of
// 1.5 spans asin(0.16 / 1.5), about 6.1 degrees, and two such halves make 12.2. So -102, 12
// degrees off, collides, and -76, 14 degrees off, does not.
TEST_F(MinigameRulesJourney, AQuillLandingWithinTheirTwoHalfWidthsOfAStuckOneCollides) {
    LaunchWith("decoSetMG4");
    const Vec3 centre(0, 5, 0);
    const Ref<KnifeBallItem> planet = Make<KnifeBallItem>("knifePlanet", centre);
    const auto at = [&](float degrees) {
        const float r = glm::radians(degrees);
        return centre + Vec3(std::cos(r), std::sin(r), 0) * 2.25f;
    };
    const Ref<KnifeArcCollision> stuck = Make<KnifeArcCollision>("knife", at(-90));
    stuck->Owner()->SetParent(planet->Body(), true);
    // Two quills 0.32 wide on a rim of radius 1.5 keep about 12.2 degrees apart.
    struct Case {
        float degrees;
        bool collides;
    };
    for (const Case& c :
         {Case{-90, true}, Case{-80, true}, Case{-102, true}, Case{-76, false}, Case{-110, false}, Case{90, false}}) {
        const Ref<KnifeArcCollision> incoming = Make<KnifeArcCollision>("knife", at(c.degrees));
        EXPECT_EQ(planet->CheckBlockerColliding(*incoming), c.collides) << "at " << c.degrees;
        Destroy(incoming->Owner());
    }
}

TEST_F(MinigameRulesJourney, TheShareButtonKeepsTheResultsAndTheBackKeyTakesThePlayerOn) {
    LaunchWith("decoSetMG1");
    StartGame();
    const Ref<Minigame> game = Game();
    Play([&] {
        // Taps only until the score is 1 and then leaves the ball to fall, a short way to a game
        // that has results.
        if (game->Score() == 0) TapWorld(game.As<MinigameHackySack>()->Ball()->Owner()->Position());
    });
    WaitFor("resultsMinigame/tapToContinue");
    RunSeconds(0.5);
    EXPECT_NEAR(game->Results()->GetCurrentPercentageCheck(), 0.9f, 1e-6f);
    GameOrvex::Stats().SetStat("challengePercentageJugglipop", 0.5f, true);
    EXPECT_NEAR(game->Results()->GetCurrentPercentageCheck(), 0.5f, 1e-6f) << "Once stored, the stored value is kept.";
    // Above the photo, out of the way of the tap that goes on.
    EXPECT_GE(Sight::ScreenBox(*Find("resultsMinigame/share/button")).y,
              Sight::ScreenBox(*Find("resultsMinigame/photo/frame")).Max().y);
    Tap("resultsMinigame/share/button");
    RunSeconds(0.5);
    EXPECT_TRUE(game->Results()->IsShowing()) << "The share button does not end the results.";
    PressBack();
    WaitUntil(IsPlayable);
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(BadgeBest(), "1");
}

// Each pause is measured against the banner's own hide, three seconds after it arrives. The first
// Hide() comes after 1 s, and the waits that follow reach 4.5 s from Show(), past the moment when
// the delayed hide would act. The last part hides after 0.2 s, during the slide in, and then waits
// long enough for both the slide and the delayed hide to have run out.
TEST_F(MinigameRulesJourney, TheChallengeBannerLeavesEarlyWhenHiddenAndItsDelayedHideThenDoesNothing) {
    LaunchWith("decoSetMG3");
    const Ref<UIMinigameChallenge> banner = Game()->Challenge();
    ASSERT_TRUE(banner);
    banner->Owner()->SetActive(true);
    banner->Show();
    RunSeconds(1);
    EXPECT_FALSE(banner->IsOffscreen());
    const Ref<RectTransform> window = RectTransform::Of(banner->Owner()->Find("banner"));
    EXPECT_NEAR(window->AnchoredPosition().y, UIMinigameChallenge::ONSCREEN_POS.y, 0.5f);
    banner->Hide();
    RunSeconds(0.5);
    EXPECT_TRUE(banner->IsOffscreen());
    EXPECT_NEAR(window->AnchoredPosition().y, UIMinigameChallenge::OFFSCREEN_POS.y, 0.5f);
    RunSeconds(3);
    EXPECT_NEAR(window->AnchoredPosition().y, UIMinigameChallenge::OFFSCREEN_POS.y, 0.5f)
        << "The late hide moves nothing.";
    banner->Show();
    RunSeconds(3.6);
    EXPECT_TRUE(banner->IsOffscreen()) << "Shown again, it leaves by itself three seconds after it arrives.";

    // A game over while it is still sliding in sends it away for good.
    banner->Show();
    RunSeconds(0.2);
    banner->Hide();
    RunSeconds(4);
    EXPECT_TRUE(banner->IsOffscreen());
    EXPECT_NEAR(window->AnchoredPosition().y, UIMinigameChallenge::OFFSCREEN_POS.y, 0.5f)
        << "The slide in does not pull it back.";
}

TEST_F(MinigameRulesJourney, ADecorationShownOnACardTakesItsResultsScreenWithItWhenItGoes) {
    LaunchWith("decoSetMG3");
    const Ref<Minigame> preview = Instantiate(Resources::Require<Minigame>("Decorations/decoSetMG3"));
    // Held across the destruction below: a Ref tests false once its object is gone, so the last
    // check can see whether the screen went with the decoration.
    const Ref<UIResultsMinigame> results = preview->Results();
    ASSERT_TRUE(results);
    Destroy(preview->Owner());
    RunFrames(2);
    EXPECT_FALSE(results) << "No screen is left behind in the scene.";
}

// TapDeco() is called directly, so nothing on the screen can take a tap for itself. After End()
// the test looks at 0.3 s, when the first game still holds its place, and at 0.8 s, past the 0.6 s
// limit, when the second may start.
TEST_F(MinigameRulesJourney, OnlyOneGameRunsAtATimeUntilTheFirstHasHandedTheHomeBack) {
    LaunchWith("decoSetMG3", "decoSetMG1");
    const Ref<MinigameManager> manager = ::Game::MinigameManager();
    const Ref<Minigame> first = Game();
    Ref<Minigame> second;
    for (const Ref<AquariumDecorationBase>& deco : ::Game::Aquarium()->Decorations()) {
        if (deco && deco->Name() == "decoSetMG1") second = deco->Minigame();
    }
    ASSERT_TRUE(second);
    first->Decoration()->TapDeco(first->Owner()->Position2D());
    second->Decoration()->TapDeco(second->Owner()->Position2D());
    EXPECT_EQ(manager->CurrentGame().Get(), first.Get()) << "The second tap is ignored.";
    RunSeconds(2);
    first->End();
    RunSeconds(0.3);
    second->Decoration()->TapDeco(second->Owner()->Position2D());
    EXPECT_EQ(manager->CurrentGame().Get(), first.Get()) << "Until 0.6 s after the end, the first is still current.";
    RunSeconds(0.5);
    EXPECT_FALSE(manager->IsMinigameRunning());
    EXPECT_EQ(Ends(), 1);
    second->Decoration()->TapDeco(second->Owner()->Position2D());
    EXPECT_EQ(manager->CurrentGame().Get(), second.Get());
}

// Counts the active orbs three times: before the game, straight after TakeScreenshot(), where none
// may show, and five frames later, when the first count must be back. A count above 0 is required
// at the start, or the comparison would prove nothing.
TEST_F(MinigameRulesJourney, ThePrizeVolcanosOrbsStayOutOfAGamesPhotoAndComeBackAfterIt) {
    LaunchWith("decoSetMG5");
    const Ref<Volcano> volcano = ::Game::State()->StateHome()->PrizeVolcano();
    ASSERT_TRUE(volcano);
    const auto orbsShown = [&] {
        return std::ranges::count_if(volcano->PrizeIcons(), [](const auto& orb) { return orb->Owner()->ActiveSelf(); });
    };
    const auto before = orbsShown();
    ASSERT_GT(before, 0) << "the machine has prizes to show";
    StartGame();
    const Ref<MinigameFoodThrow> game = Game().As<MinigameFoodThrow>();
    game->EatFood(game->Mouth()->GetComponent<MinigameFoodArm>().Get(),
                  Make<MinigameFood>("foodGood", game->Owner()->Position() + Vec3(0, 20, 0)).Get());
    ASSERT_EQ(game->Score(), 1);
    game->TakeScreenshot();
    EXPECT_EQ(orbsShown(), 0);
    RunFrames(5);
    EXPECT_EQ(orbsShown(), before);
}
