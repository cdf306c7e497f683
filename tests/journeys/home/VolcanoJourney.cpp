#include "aquarium/Aquarium.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Localisation.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/InterfaceSight.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "level/GameStatePrize.h"
#include "support/LookFigures.h"
#include "ui/localisation/StringTable.h"

namespace {

using HomeState = GameStateHome::HomeState;

class VolcanoJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }
    static std::string SubState() { return Home() ? Home()->GetCurrentHomeState() : ""; }
    static bool IsPlayable() {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" && SubState() == HomeState::NORMAL &&
               !Home()->IsInTransition();
    }
    /// A player whose aquarium has grown once, so the volcano's section stands beside the clam's, and who has won
    /// three fish, so new prizes can be bought.
    /// A long stay at home passes the lesson on choosing a fish, which the two fish given here would bring, and which
    /// would otherwise take the taps whenever the clam comes to speak it.
    void LaunchWithTheVolcano(bool longStay = false) {
        Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
                {"ONBOARDING", longStay
                                   ? R"({"points": ["pressGo", "firstStartup", "prizeScreen", "threeFishEarned",)"
                                     R"( "fishPanelAvailable"]})"
                                   : R"({"points": ["pressGo", "firstStartup", "prizeScreen", "threeFishEarned"]})"}});
        WaitUntil(IsPlayable);
        for (const char* fish : {"koiGold", "pufferSun"}) Game::Inventory()->AwardItem(fish, 1);
        Game::Inventory()->AwardItem("aquariumExpand", 1);
        Home()->ResetAquarium();
        RunFrames(2);
    }
    /// At the volcano, with the shells for a play, taps its crater to pay for one. A shell drifting by over the crater
    /// takes the press, as the home's pickups always do, and the volcano stays shut: the player then taps again.
    void PayForAPlay() {
        Home()->SetCameraTarget(Home()->PrizeVolcano()->GetLaunchPosition(), false);
        RunSeconds(1.5);
        Game::Inventory()->CoinsWon(500);
        for (int taps = 0; taps < 4 && SubState() == HomeState::NORMAL; ++taps) {
            if (taps > 0) RunSeconds(0.5);
            TapAt(ScreenPointOf(Home()->PrizeVolcano()->Owner()->Position() + Vec3(0.6f, 0.6f, 0)));
            RunFrames(2);
        }
    }
    static int ShownOrbs(const Volcano& volcano) {
        int shown = 0;
        for (const Ref<UIPrizeOrb>& orb : volcano.PrizeIcons())
            shown += orb->Owner()->ActiveInHierarchy() && orb->Icon()->Sprite();
        return shown;
    }
};

}  // namespace

TEST_F(VolcanoJourney, TappingTheVolcanoOpensThePrizeMachineWithItsPrizesFloatingOverIt) {
    LaunchWithTheVolcano();
    const Ref<Volcano> volcano = Home()->PrizeVolcano();
    ASSERT_TRUE(volcano);
    EXPECT_FALSE(volcano->IsEventVolcano());
    EXPECT_NEAR(volcano->GetVolcanoTopPos().y - volcano->Owner()->Position().y, 2, 1e-4f);
    EXPECT_FALSE(volcano->Arrow()->Owner()->ActiveSelf()) << "The arrow waits for a launch.";
    Home()->SetCameraTarget(volcano->GetLaunchPosition(), false);
    RunSeconds(1.5);
    EXPECT_GT(ShownOrbs(*volcano), 0) << "The prize machine's prizes float over the crater.";

    TapAt(ScreenPointOf(volcano->Owner()->Position() + Vec3(0.6f, 0.6f, 0)));
    WaitUntil([] { return SubState() == HomeState::PRIZEMACHINE; });
    RunSeconds(1.5);
    Screenshot("home/volcano");
    EXPECT_TRUE(CanTap("homeScreen/lowerBand/prizePanel/mainButtons/play"));
    EXPECT_EQ(TextOf("homeScreen/lowerBand/prizePanel/mainButtons/play"),
              "<sprite=0>" + std::to_string(Game::Offers()->GetPrizeMachineCost()))
        << "The play button shows its price in shells.";

    // Short of gems, a tap for new prizes says so, and nothing else happens: no error, no new prizes.
    ASSERT_FALSE(Game::Inventory()->CanAfford("GM", Game::Offers()->GetPrizeMachineRefreshCost()));
    Tap("homeScreen/lowerBand/prizePanel/mainButtons/refresh");
    WaitFor("dialog/panel/buttons/ok");
    RunSeconds(0.6);
    Tap("dialog/panel/buttons/ok");
    WaitUntilGone("dialog/panel/buttons/ok");
    EXPECT_EQ(SubState(), HomeState::PRIZEMACHINE);

    // New prizes for gems: asked once more, then paid, and they pop up over the volcano.
    Game::Inventory()->PremiumWon(100);
    const int gems = Game::Inventory()->GetCurrency("GM");
    Tap("homeScreen/lowerBand/prizePanel/mainButtons/refresh");
    WaitUntil([] { return CanTap("homeScreen/lowerBand/unblockPanel/confirm"); });
    Tap("homeScreen/lowerBand/unblockPanel/confirm");
    EXPECT_LT(Game::Inventory()->GetCurrency("GM"), gems);
    WaitUntil([] { return SubState() == HomeState::PRIZEMACHINE; });
    EXPECT_FALSE(Game::Offers()->GetPrizes().NeedsRolloverAck()) << "The player has seen the new prizes.";
    EXPECT_GT(ShownOrbs(*volcano), 0);

    // A play is bought and the fish dives into the crater, where the arrow sways until GO.
    Game::Inventory()->CoinsWon(500);
    const int shells = Game::Inventory()->TotalCoins();
    Tap("homeScreen/lowerBand/prizePanel/mainButtons/play");
    WaitUntil([] { return SubState() == HomeState::PRIZEMACHINE_LAUNCH; });
    EXPECT_LT(Game::Inventory()->TotalCoins(), shells) << "The play is paid for.";
    WaitUntil([&] { return volcano->Arrow()->Owner()->ActiveSelf(); });
    RunSeconds(0.8);
    Screenshot("home/volcanoAim");
    Home()->UIPrizeMachineLaunch();
    RunSeconds(0.2);
    EXPECT_FALSE(volcano->Arrow()->Owner()->ActiveSelf()) << "Fired.";
    WaitUntil([] { return Game::State()->CurrentStateID() == "PRIZE"; });
}

// The volcano's panel counts down to the next prizes. Once less than a minute is left, and while new prizes that are
// due wait for the player to come back from the volcano, it says they come soon, never "New prizes in 0m".
TEST_F(VolcanoJourney, ThePanelSaysNewPrizesComeSoonOnceTheirTimeIsUp) {
    LaunchWithTheVolcano();
    PayForAPlay();
    WaitUntil([] { return CanTap("homeScreen/lowerBand/prizePanel/mainButtons/play"); });
    const std::string panel = "homeScreen/lowerBand/prizePanel/mainButtons/";
    RunSeconds(1.5);
    EXPECT_EQ(TextOf(panel + "refreshTimeDescription"), StringTable::Localise("GAME/PRIZE_REFRESH_TIME"));
    EXPECT_NE(TextOf(panel + "refreshTime"), "");
    for (const TimeSpan late : {TimeSpan::FromSeconds(-30), TimeSpan::FromMinutes(5)}) {
        MoveCalendar(Game::Offers()->GetPrizes().GetTimeTillRollover() + late);
        RunSeconds(1.5);
        EXPECT_EQ(SubState(), HomeState::PRIZEMACHINE);
        EXPECT_EQ(TextOf(panel + "refreshTimeDescription"), StringTable::Localise("GAME/PRIZE_REFRESH_SOON"));
        EXPECT_EQ(TextOf(panel + "refreshTime"), "") << "the countdown reads " << TextOf(panel + "refreshTime");
    }
    Screenshot("home/volcanoPrizesSoon");
}

// Paid for, the play's price counts down off the shells before the fish dives in. A player who taps meanwhile, as for
// GO, lands the count on its total, and the aim's GO comes as soon as the fish is in the crater.
TEST_F(VolcanoJourney, ATapWhileThePriceCountsDownBringsTheAimsGoSooner) {
    LaunchWithTheVolcano();
    PayForAPlay();
    WaitUntil([] { return CanTap("homeScreen/lowerBand/prizePanel/mainButtons/play"); });
    RunSeconds(1);
    const int left = Game::Inventory()->TotalCoins() - Game::Offers()->GetPrizeMachineCost();
    Tap("homeScreen/lowerBand/prizePanel/mainButtons/play");
    const double paidAt = Time::Now();
    RunSeconds(0.6);
    TapAt(At(0.5f, 0.12f));
    EXPECT_EQ(TextOf("shells/amount"), std::to_string(left)) << "the count is on its total";
    WaitUntil([] { return CanTap("prizePanel/prizeGo"); });
    EXPECT_LT(Time::Now() - paidAt, 2.8) << "seconds from paying to the aim's GO";
    Screenshot("home/volcanoAimSoon");
    Home()->UIPrizeMachineLaunch();
    WaitUntil([] { return Game::State()->CurrentStateID() == "PRIZE"; });
}

namespace {

using VolcanoAimJourney = InEachShape<VolcanoJourney>;

// With a paid play in hand and the arrow swaying, the back key asks nothing: the aim waits for GO, and GO fires.
TEST_F(VolcanoJourney, TheBackKeyDuringTheAimAsksNothingAndThePaidPlayStillFires) {
    LaunchWithTheVolcano();
    PayForAPlay();
    Tap("homeScreen/lowerBand/prizePanel/mainButtons/play");
    WaitUntil([] { return CanTap("prizePanel/prizeGo"); });
    RunSeconds(0.5);
    PressBack();
    RunSeconds(1);
    EXPECT_FALSE(IsVisible("dialog/no")) << "asked: " << TextOf("dialog/titleText");
    EXPECT_EQ(SubState(), HomeState::PRIZEMACHINE_LAUNCH);
    Tap("prizePanel/prizeGo");
    WaitUntil([] { return Game::State()->CurrentStateID() == "PRIZE"; });
}

}  // namespace

// Paid for, the fish waits in the crater while the arrow sways: GO is where the home's GO was, at the foot of the
// screen where the thumb already is, and nothing of the interface stands over the crater and its arrow.
TEST_P(VolcanoAimJourney, TheAimsGoStandsWhereTheHomesGoStandsAndLeavesTheCraterInSight) {
    ResizeToShape();
    LaunchWithTheVolcano();
    const Rect homeGo = Sight::ScreenBox(*WaitFor("homeScreen/mainPanel/go"));
    PayForAPlay();
    Tap("homeScreen/lowerBand/prizePanel/mainButtons/play");
    WaitUntil([] { return CanTap("prizePanel/prizeGo"); });
    RunSeconds(0.5);
    const Rect go = Sight::ScreenBox(*Find("prizePanel/prizeGo"));
    EXPECT_NEAR(go.Center().x, homeGo.Center().x, homeGo.width * 0.1f);
    EXPECT_NEAR(go.Center().y, homeGo.Center().y, homeGo.height * 0.25f) << "GO is as low as the home's";
    const Vec2 crater = ScreenPointOf(Home()->PrizeVolcano()->GetVolcanoTopPos());
    const Ref<SceneObject> over = InterfaceSight::ClickTargetAt(crater);
    EXPECT_FALSE(over) << (over ? over->Path() : "") << " stands over the crater";
    // Words say what GO does now: the swaying arrow and a button alone leave a new player guessing.
    ASSERT_TRUE(IsVisible("prizePanel/prizeGo/aim")) << "words stand with the aim's GO";
    EXPECT_EQ(TextOf("prizePanel/prizeGo/aim"), Localisation::Translate("GAME/PRIZE_AIM"));
    const Rect words = Sight::ScreenBox(*Find("prizePanel/prizeGo/aim"));
    EXPECT_FALSE(words.Contains(crater)) << "the words stand over the crater";
    EXPECT_TRUE(words.x >= 0 && words.x + words.width <= float(Screen::Width())) << "the words are in the window";
    EXPECT_FALSE(words.Overlaps(go)) << "the words stand clear of GO";
    Screenshot("home/volcanoAim" + ShapeName());
    Tap("prizePanel/prizeGo");
    WaitUntil([] { return Game::State()->CurrentStateID() == "PRIZE"; });
}

INSTANTIATE_TEST_SUITE_P(Windows, VolcanoAimJourney,
                         testing::Values(Vec2Int(540, 960), Vec2Int(720, 1280), Vec2Int(1280, 720)), ShapeTestName);

// A player taps GO as soon as it is there, not once the band has settled: the first tap on it, from the frame it shows
// on as the band comes up, fires.
TEST_F(VolcanoJourney, TheFirstTapOnTheAimsGoFiresAsSoonAsGoShows) {
    LaunchWithTheVolcano();
    PayForAPlay();
    Tap("homeScreen/lowerBand/prizePanel/mainButtons/play");
    WaitFor("prizePanel/prizeGo");
    const Ref<SceneObject> arrow = Home()->PrizeVolcano()->Arrow()->Owner();
    int taps = 0;
    while (arrow->ActiveSelf() && taps < 10) {
        TapAt(Sight::ScreenBox(*Find("prizePanel/prizeGo")).Center());
        ++taps;
        RunFrames(6);
    }
    EXPECT_EQ(taps, 1) << "taps on GO, a tenth of a second apart, before the fish flew";
    WaitUntil([] { return Game::State()->CurrentStateID() == "PRIZE"; });
}

// While the fish aims from the crater, the water takes the fish's own prize colours: a tint of the home's curls, with
// dark water still between them, not a milky wash over the whole tank.
TEST_P(VolcanoAimJourney, AimingTintsTheHomesWaterWithTheFishsColoursWithoutWashingItOut) {
    ResizeToShape();
    SimulateWater();
    LaunchWithTheVolcano(true);
    RunSeconds(40);
    PayForAPlay();
    Tap("homeScreen/lowerBand/prizePanel/mainButtons/play");
    WaitUntil([] { return CanTap("prizePanel/prizeGo"); });
    // Judged over its first six seconds: one look swings by a few points as the curls come and go.
    double lit = 0;
    for (int look = 0; look < 3; ++look) {
        RunSeconds(2);
        const Bitmap shot = Screenshot(fmt::format("home/volcanoWater{}-{}", ShapeName(), look));
        lit += LookFigures::Of(shot).lit / 3;
        EXPECT_GE(WaterLight::Of(shot, 0.1, 0.45).dark, 0.1) << "no dark water between the curls";
    }
    EXPECT_LT(lit, 0.88) << "a wash over the whole tank";
    Tap("prizePanel/prizeGo");
    WaitUntil([] { return Game::State()->CurrentStateID() == "PRIZE"; });
}

// New prizes can come up while the player is at home, and wait there while a lesson is still to be done. The volcano's
// button then shows them rising over the crater and opens the play as it always does: back at the home instead, the
// player's next tap at the screen's foot, meant for the play, met GO and set off a run.
TEST_F(VolcanoJourney, TheVolcanosButtonOpensThePlayAfterShowingNewPrizesThatCameUpMeanwhile) {
    LaunchWithTheVolcano();
    SettleHome();
    Game::Offers()->HurryPrizeRollover();
    RunSeconds(1);
    SettleHome();
    ASSERT_TRUE(Game::Offers()->GetPrizes().NeedsRolloverAck()) << "the lesson keeps the new prizes waiting";
    WaitUntil([] { return CanTap("mainPanel/prizes"); });
    Tap("mainPanel/prizes");
    WaitUntil([] { return SubState() != HomeState::PRIZEMACHINE_OPEN && SubState() != HomeState::NORMAL; }, 15);
    EXPECT_EQ(SubState(), HomeState::PRIZEMACHINE);
    EXPECT_FALSE(Game::Offers()->GetPrizes().NeedsRolloverAck()) << "The player has seen the new prizes.";
    WaitUntil([] { return CanTap("homeScreen/lowerBand/prizePanel/mainButtons/play"); });
    EXPECT_FALSE(CanTap("go"));
    RunSeconds(1);
    Screenshot("home/volcanoAfterNewPrizes");
}

// A paid play stopped before its end (the game closed, or was killed, mid-play) is given back once at the next start,
// and the player is told; a play that ends is paid once, and nothing of it comes back.
TEST_F(VolcanoJourney, APlayCutShortIsGivenBackOnceAndAPlayThatEndsIsPaidOnce) {
    const auto shells = [] { return Game::Inventory()->TotalCoins(); };
    const auto refundTold = [] { return TextOf("dialog/body").find("given back") != std::string::npos; };
    const auto startAPlay = [&] {
        WaitUntil([] { return CanTap("homeScreen/lowerBand/prizePanel/mainButtons/play"); });
        RunSeconds(1);
        const int before = shells();
        Tap("homeScreen/lowerBand/prizePanel/mainButtons/play");
        WaitUntil([] { return CanTap("prizePanel/prizeGo"); });
        EXPECT_EQ(shells(), before - Game::Offers()->GetPrizeMachineCost()) << "the play is paid for";
        Tap("prizePanel/prizeGo");
        WaitUntil([] { return Game::State()->CurrentStateID() == "PRIZE"; });
        return before;
    };
    LaunchWithTheVolcano(true);
    PayForAPlay();
    const int beforePlay = startAPlay();
    RunSeconds(1.5);
    ASSERT_EQ(Game::State()->StatePrize()->GetSubState(), GameStatePrize::SubState::PLAYING) << "cut short mid-play";
    // The shells picked up on the way are the player's already: a run cut short still pays them.
    const int expected = beforePlay + Game::Inventory()->SessionCoins();

    Relaunch();
    WaitUntil([&] { return refundTold() && CanTap("dialog/ok"); }, 20);
    EXPECT_NE(TextOf("dialog/body").find(std::to_string(Game::Offers()->GetPrizeMachineCost()) + "<sprite=0>"),
              std::string::npos)
        << TextOf("dialog/body");
    RunSeconds(1);
    Screenshot("home/volcanoPlayGivenBack");
    EXPECT_EQ(shells(), expected) << "the play's shells are back";
    Tap("dialog/ok");
    WaitUntil([&] { return !refundTold(); });

    Relaunch();
    RunSeconds(4);
    EXPECT_FALSE(refundTold()) << "told once";
    EXPECT_EQ(shells(), expected) << "given back once";

    // A play to its end pays out, and the next start gives nothing back.
    SettleHome();
    WaitUntil(IsPlayable, 30);
    PayForAPlay();
    startAPlay();
    const Ref<GameStatePrize> prize = Game::State()->StatePrize();
    WaitUntil([&] { return prize->GetSubState() == GameStatePrize::SubState::FINISHED; }, 90);
    const int afterEnd = shells();
    Relaunch();
    RunSeconds(4);
    EXPECT_FALSE(refundTold()) << "a play that ended is not given back";
    EXPECT_EQ(shells(), afterEnd);
}
