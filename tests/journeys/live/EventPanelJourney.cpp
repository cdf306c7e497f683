#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/ClamPearl.h"
#include "aquarium/decorations/AquariumSkin.h"
#include "aquarium/volcano/Volcano.h"
#include "aquarium/wormhole/Wormhole.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/shop/UIShop.h"
#include "economy/shop/UIShopItem.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateShop.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/InterfaceSight.h"
#include "journeys/harness/Sight.h"
#include "journeys/live/LiveJourney.h"
#include "level/GameStatePrize.h"
#include "level/prize/PrizeLevel.h"
#include "live/events/LiveEventDefinitionPelluna.h"
#include "live/events/LiveEventPelluna.h"
#include "ui/buttons/UIButtonBase.h"
#include "world/fish/Fish.h"

// The home's event panel against the local server: the running event's card, a play of the event volcano bought
// with tokens or gems, and a hidden-object quest that the clam pays out.

namespace {

using EventStateType = LiveEventState::EventStateType;
using HomeState = GameStateHome::HomeState;

class EventPanelJourney : public LiveJourney {
protected:
    /// Boots with the event running since midnight, and lets its intro go by.
    void StartEvent(const std::string& definition, const std::string& bundle,
                    const std::string& morePoints = R"(, "prizeScreen", "shopAvailable", "eventGo")") {
        WriteContent("news.json", "{}");
        WriteContent("gifts.json", "{}");
        WriteContent("events/schedule.json",
                     fmt::format(R"({{"events": [{{"definition": "{}", "bundle": "{}", "day": 0, "hour": 0}}]}})",
                                 definition, bundle));
        Boot(ReadyForEvents(morePoints));
        WaitFor("dialogEvent", 20);
        PressEventOk();
        WaitUntil([] { return Events().IsEventActive(); });
        // An event with a volcano of its own raises its section first; the clam speaks once it is in place.
        WaitUntil([] { return !Home()->IsInTransition() || IsVisible("homeScreen/clamPanel/chat/bubble"); }, 30);
    }
    void PressEventOk() {
        PressDialog("dialogEvent/ok");
        WaitUntilGone("dialogEvent");
    }

    /// Taps through whatever the clam has to say, and returns its lines' count.
    int ListenToTheClam() {
        int lines = 0;
        for (int taps = 0; taps < 40 && !(SubState() == HomeState::NORMAL && !Home()->IsInTransition() &&
                                          !IsVisible("homeScreen/clamPanel"));
             ++taps) {
            if (IsVisible("homeScreen/clamPanel/chat/bubble")) ++lines;
            // A ready clam that the talk has opened waits for a pearl to be picked.
            const Ref<AquariumClam> clam = Game::Aquarium()->Clam();
            const Ref<ClamPearl> pearl = clam ? clam->GetActivePearlByIndex(0) : nullptr;
            if (pearl && IsVisible("homeScreen/clamPanel/info")) {
                TapAt(ScreenPointOf(pearl->Owner()->Position()));
                RunSeconds(0.8);
                continue;
            }
            // High in the water, clear of the clam, the rocks and whatever else stands on the aquarium's floor.
            TapAt(At(0.5f, 0.7f));
            RunSeconds(0.8);
        }
        return lines;
    }
    static LiveEventPelluna& Events() { return *Game::LiveEvents(); }
    static Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
    static std::string SubState() { return Home() ? Home()->GetCurrentHomeState() : ""; }
    /// The time left reads as one piece: its heading stands just over the clock, starting where the clock does.
    static void ExpectTheHeadingOverTheClock(const std::string& clock) {
        const std::optional<Rect> heading = InterfaceSight::ScreenBox(*Find("eventPanel/endsHeading"));
        const std::optional<Rect> icon = InterfaceSight::ScreenBox(*Find(clock));
        ASSERT_TRUE(heading && icon);
        EXPECT_NEAR(heading->x, icon->x, 2);
        EXPECT_GE(heading->y, icon->y + icon->height - 1);
        EXPECT_LT(heading->y, icon->y + icon->height + 12);
    }
};

TEST_F(EventPanelJourney, TheEventPanelSellsAnEventVolcanoPlayForTokens) {
    StartEvent("prizeMachine", "eventPrizeMachine");
    RunSeconds(2);
    ListenToTheClam();
    ASSERT_TRUE(Events().CurrencyCollect(25));

    Tap("homeScreen/events");
    WaitUntil([] { return SubState() == HomeState::EVENT_MACHINE; });
    WaitFor("eventPanel/popup/title");
    RunSeconds(1);
    Screenshot("events/panelPrizeMachine");
    EXPECT_EQ(TextOf("eventPanel/popup/title"), "Lantern Prizes");
    EXPECT_EQ(TextOf("eventPanel/mainButtons/play/price"), "20");
    EXPECT_EQ(TextOf("eventPanel/mainButtons/balance/amount"), "25");
    EXPECT_TRUE(TextOf("eventPanel/mainButtons/timer").starts_with("6d 12h 0m"));
    EXPECT_EQ(TextOf("eventPanel/endsHeading"), "Ends in");
    ExpectTheHeadingOverTheClock("eventPanel/mainButtons/timerIcon");
    EXPECT_FALSE(IsVisible("eventPanel/questButtons"));

    Tap("eventPanel/mainButtons/play");
    WaitUntil([] { return SubState() == HomeState::EVENT_MACHINE_LAUNCH; });
    EXPECT_EQ(Events().GetCurrency(), 5);
    EXPECT_EQ(Events().GetNumPrizePlays(), 1);
    WaitFor("eventPanel/eventGo");
    EXPECT_FALSE(IsVisible("eventPanel/endsHeading")) << "it goes with the clock";
    EXPECT_FALSE(IsVisible("eventPanel/back")) << "GO stands alone, over no half-hidden \"Not now\"";
    Screenshot("events/eventVolcanoAiming");
    Tap("eventPanel/eventGo");
    WaitUntil([] { return Game::State()->CurrentStateID() == "PRIZE"; });
    EXPECT_TRUE(Game::State()->StatePrize()->WasLastSessionEventcano()) << "the run came out of the event volcano";
}

// The first look at the event volcano points at its play: the play takes a tap through the hint's darkness, and the
// lesson is learned with it.
TEST_F(EventPanelJourney, TheFirstLookAtTheEventVolcanoPointsAtItsPlay) {
    StartEvent("prizeMachine", "eventPrizeMachine", R"(, "prizeScreen", "shopAvailable")");
    RunSeconds(2);
    ListenToTheClam();
    ASSERT_TRUE(Events().CurrencyCollect(25));
    Tap("homeScreen/events");
    WaitFor("hints/eventGo");
    RunSeconds(1);
    Screenshot("events/eventGoHint");
    Tap("eventPanel/mainButtons/play");
    WaitUntil([] { return SubState() == HomeState::EVENT_MACHINE_LAUNCH; });
    EXPECT_TRUE(Game::Onboarding().HasTriggered("eventGo"));
    EXPECT_FALSE(IsVisible("hints/eventGo"));
}

using EventVolcanoIntroJourney = InEachShape<EventPanelJourney>;

// While the clam introduces the event's volcano, the event's own prizes stand over it, each wholly in the window.
TEST_P(EventVolcanoIntroJourney, TheClamShowsTheEventVolcanoWithItsOwnPrizesWhollyInSight) {
    const Vec2Int window = GetParam();
    Resize(window.x, window.y);
    // Every lesson of the home learned but the event's.
    KeepHomeLessons();
    StartEvent("prizeMachine", "eventPrizeMachine",
               R"(, "prizeScreen", "shopAvailable", "volcano", "expansion1", "expansion2", "expansion3", "expansion4",
                  "expansion5", "expansion6", "quests", "premium", "pearls", "grower", "rocks", "leagueFish1",
                  "leagueFish2", "leagueFish3", "leagueChamp", "evolve", "notifications", "refresh", "minigameWon",
                  "minigamePlayed", "longTimeReward")");
    WaitUntil([] { return TextOf("homeScreen/clamPanel/chat/bubble").find("volcano of its own") != std::string::npos; },
              40);
    RunSeconds(2);
    SimulateWater();
    RunSeconds(0.5);
    Screenshot(fmt::format("events/volcanoIntro{}x{}", window.x, window.y));

    const Ref<Volcano> volcano = Game::Aquarium()->EventVolcano();
    ASSERT_TRUE(volcano && volcano->Owner()->ActiveInHierarchy());
    // The lantern event's two decorations and its gems, and its rare lamp.
    size_t shown = 0;
    for (const Ref<UIPrizeOrb>& orb : volcano->PrizeIcons()) {
        if (!orb->Owner()->ActiveInHierarchy()) continue;
        const Ref<SpriteRenderer> icon = orb->Owner()->Find("icon")->GetComponent<SpriteRenderer>();
        EXPECT_TRUE(icon->Sprite()) << orb->Owner()->Path() << " is an empty bubble";
        if (icon->Sprite()) ++shown;
        const Bounds bubble = orb->Owner()->Find("bubble")->GetComponent<SpriteRenderer>()->WorldBounds();
        for (const Vec3& corner : {bubble.Min(), bubble.Max()}) {
            const Vec2 at = ScreenPointOf(corner);
            EXPECT_TRUE(at.x >= 0 && at.x <= float(Screen::Width()) && at.y >= 0 && at.y <= float(Screen::Height()))
                << orb->Owner()->Path() << " is cut by the window's edge";
        }
    }
    EXPECT_EQ(shown, 4u);

    // A tap on one of them, upright, opens the event's machine.
    if (window.x > window.y) return;
    ListenToTheClam();
    // The last of them, clear of the lesson that points at the event's button.
    Ref<UIPrizeOrb> last;
    for (const Ref<UIPrizeOrb>& orb : volcano->PrizeIcons()) {
        if (orb->Owner()->ActiveInHierarchy()) last = orb;
    }
    ASSERT_TRUE(last);
    TapAt(ScreenPointOf(last->Owner()->Position()));
    WaitUntil([] { return SubState() == HomeState::EVENT_MACHINE; }, 5);
}

INSTANTIATE_TEST_SUITE_P(Windows, EventVolcanoIntroJourney, testing::Values(Vec2Int(540, 960), Vec2Int(1280, 720)),
                         ShapeTestName);

TEST_F(EventPanelJourney, TheEventVolcanoPlaysTheLanternMachineWhoseLanternsStayLitAndTheHomeLooksBackAtIt) {
    StartEvent("prizeMachine", "eventPrizeMachine");
    RunSeconds(2);
    ListenToTheClam();
    ASSERT_TRUE(Events().CurrencyCollect(40));
    const auto playTheEventVolcano = [this] {
        // Whatever the clam has to say first is heard out.
        ListenToTheClam();
        WaitUntil([] { return SubState() == HomeState::NORMAL && !Home()->IsInTransition(); }, 60);
        Tap("homeScreen/events");
        WaitUntil([] { return SubState() == HomeState::EVENT_MACHINE; });
        Tap("eventPanel/mainButtons/play");
        Tap("eventPanel/eventGo");
        WaitUntil([] { return Game::State()->CurrentStateID() == "PRIZE"; });
    };
    playTheEventVolcano();

    // The bundle's own machine, with its warp gate in the event's colours and the lantern bonus behind it.
    PrizeLevel& level = *Game::State()->StatePrize()->Level();
    PrizeLevelSection& machine = *level.MainSection();
    EXPECT_EQ(machine.m_gameObject->Name(), "lanternMachine");
    EXPECT_TRUE(level.HasEventBonusSection()) << "the rare prize is still to be won";
    ASSERT_TRUE(machine.m_wormholeStart);
    EXPECT_EQ(machine.m_wormholeStart->DestinationIcon(), Events().GetEmblem());
    const auto lantern = [&machine] {
        const auto found = std::ranges::find(machine.m_levelPlacements, std::string("triggerLantern0"),
                                             &PrizeLevelPlacement::PlacementId);
        return found != machine.m_levelPlacements.end() ? *found : nullptr;
    };
    ASSERT_TRUE(lantern());
    EXPECT_EQ(lantern()->m_triggeredSession, PrizeLevelPlacement::TriggerStatus::UNTRIGGERED);
    lantern()->Trigger();
    const Ref<Fish> fish = Game::State()->StatePrize()->Player();
    WaitUntil([&] { return !fish || fish->Position().y > machine.m_gameObject->Position().y + 22; }, 30);
    SimulateWater();
    RunSeconds(0.5);
    Screenshot("events/lanternMachine");
    SimulateWater(false);

    // The play ends; back home, the camera looks at the volcano that fired the fish.
    const Ref<GameStatePrize> prize = Game::State()->StatePrize();
    WaitUntil([&] { return prize->GetSubState() == GameStatePrize::SubState::FINISHED; }, 90);
    RunSeconds(0.3);
    TapAt(At(0.5f, 0.5f));
    WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });
    const Ref<Volcano> volcano = Game::Aquarium()->EventVolcano();
    ASSERT_TRUE(volcano);
    // A window wider than the aquarium has it all in view already, from its middle.
    const Rect bounds = Game::Aquarium()->GetBounds();
    const bool whole = bounds.width < Game::Camera()->GetWorldSize().x;
    EXPECT_NEAR(Home()->GetCameraTarget()->Position().x, whole ? bounds.Center().x : volcano->GetLaunchPosition().x,
                0.01f);
    // Taps for what the home presents, and none into the aquarium once it has come back to free play: that would open
    // the volcano under the finger.
    for (int taps = 0; taps < 20 && !(SubState() == HomeState::NORMAL && !Home()->IsInTransition()); ++taps) {
        if (SubState() != HomeState::NORMAL) TapAt(At(0.5f, 0.3f));
        RunSeconds(0.6);
    }

    // The next play finds the lantern still lit.
    playTheEventVolcano();
    ASSERT_EQ(Game::State()->StatePrize()->Level()->MainSection(), &machine);
    EXPECT_EQ(lantern()->m_triggeredSession, PrizeLevelPlacement::TriggerStatus::TRIGGERED);
}

// With the event's bundle on top, the shop's list is taller than its window. A finger that lands on the bundle and
// slides up carries the list with it, as on a phone, and lifting it buys nothing: the bundle holds its button while
// the finger travels and gives it back once it is lifted.
TEST_F(EventPanelJourney, AFingerSlidUpFromTheEventsBundleScrollsTheShopAndBuysNothing) {
    StartEvent("prizeMachine", "eventPrizeMachine");
    RunSeconds(2);
    ListenToTheClam();
    WaitUntil([] { return SubState() == HomeState::NORMAL && !Home()->IsInTransition(); }, 60);
    Game::Inventory()->CoinsWon(2000);
    Tap("homeScreen/shop");
    const auto shop = [] { return Game::State()->GetState<GameStateShop>()->UIShop(); };
    WaitUntil([&] { return Game::State()->CurrentStateID() == "SHOP" && shop()->IsSettled(); }, 20);
    const Ref<UIShopItem> offer = shop()->EventBundleButton();
    ASSERT_TRUE(offer);
    const Ref<ScrollView> list = shop()->UIScroller();
    const Ref<UIButtonBase> button = offer->Owner()->GetComponent<UIButtonBase>();
    RunSeconds(0.5);
    ASSERT_GT(list->Content()->Size().y, list->Viewport()->Size().y) << "the list is taller than its window";
    ASSERT_GT(list->VerticalNormalizedPosition(), 0.99f) << "and opens at its top";
    const int shells = Game::Inventory()->GetCurrency("ST"), gems = Game::Inventory()->GetCurrency("GM");

    // Up the screen, which is up in its positions too.
    const std::optional<Vec2> from = Sight::TouchPoint({offer->Owner()});
    ASSERT_TRUE(from);
    Press(*from);
    MoveTo(*from + Vec2(0, Screen::Size().y * 0.25f), 0.3);
    EXPECT_FALSE(button->Interactable()) << "a travelling finger holds the bundle's button";
    Release();
    RunSeconds(1);
    EXPECT_LT(list->VerticalNormalizedPosition(), 0.8f) << "the list went down with the finger";
    EXPECT_TRUE(button->Interactable()) << "and the button is given back";
    EXPECT_FALSE(IsVisible("dialogPurchase")) << "no purchase is asked about";
    EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), shells);
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems);
    Screenshot("shop/scrolledByAFinger");

    // Back up by a finger, and a tap on the bundle asks to buy it.
    const Vec2 down = Sight::ScreenBox(*list->Owner()).Center();
    Press(down);
    MoveTo(down - Vec2(0, Screen::Size().y * 0.4f), 0.3);
    Release();
    RunSeconds(1);
    EXPECT_GT(list->VerticalNormalizedPosition(), 0.99f);
    Tap(offer->Owner());
    WaitFor("dialogPurchase/ok");
}

TEST_F(EventPanelJourney, TheShopSellsTheEventsGemPouchOnceUnderTheEventsBanner) {
    StartEvent("prizeMachine", "eventPrizeMachine");
    RunSeconds(2);
    ListenToTheClam();
    Game::Inventory()->CoinsWon(2000);
    const auto shop = [] { return Game::State()->GetState<GameStateShop>()->UIShop(); };
    const auto openShop = [&] {
        ListenToTheClam();
        WaitUntil([] { return SubState() == HomeState::NORMAL && !Home()->IsInTransition(); }, 60);
        Tap("homeScreen/shop");
        WaitUntil([&] { return Game::State()->CurrentStateID() == "SHOP" && shop()->IsSettled(); }, 20);
    };
    openShop();
    const Ref<UIShopItem> offer = shop()->EventBundleButton();
    ASSERT_TRUE(offer) << "the event has its bundle on sale";
    EXPECT_EQ(offer->Item()->ItemId, "eventGemOffer");
    EXPECT_EQ(offer->ValueText()->Text(), "60");
    EXPECT_EQ(offer->CostText()->Text(), "900");
    EXPECT_EQ(TextOf("eventBundleBanner/title"), "Lantern Prizes");
    RunSeconds(1.2);
    EXPECT_TRUE(TextOf("eventBundleBanner/timer").starts_with("Ends in")) << TextOf("eventBundleBanner/timer");
    Screenshot("shop/eventBundle");

    const int shells = Game::Inventory()->GetCurrency("ST"), gems = Game::Inventory()->GetCurrency("GM");
    Tap(offer->Owner());
    WaitFor("dialogPurchase/ok");
    RunSeconds(1);
    Tap("dialogPurchase/ok");
    WaitUntil([&] { return Game::Inventory()->GetCurrency("GM") == gems + 60; });
    EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), shells - 900);
    EXPECT_FALSE(Events().IsSpecialOfferAvailable(LiveEventDefinitionPelluna::SpecialOfferType::TAILORED_GEM_OFFER))
        << "the event sells its bundle once";

    // Gone from the shop, also after a relaunch.
    RelaunchWithServer();
    WaitUntil([] { return Events().IsEventActive(); }, 20);
    RunSeconds(2);
    ListenToTheClam();
    openShop();
    EXPECT_FALSE(shop()->EventBundleButton());
    EXPECT_FALSE(IsVisible("eventBundleBanner"));
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems + 60);
}

TEST_F(EventPanelJourney, HoursIntoTheEventTheClamTellsOfTheTokensItsPresentPearlHolds) {
    StartEvent("prizeMachine", "eventPrizeMachine");
    RunSeconds(2);
    ListenToTheClam();
    RelaunchWithServer(TimeSpan::FromHours(2.5));
    WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });
    WaitUntil(
        [] { return TextOf("homeScreen/clamPanel/chat/bubble/text").find("Lantern tokens") != std::string::npos; }, 30);
    RunSeconds(2.5);
    Screenshot("events/clamGift");
    EXPECT_TRUE(Events().AreAssetsReady());
    EXPECT_EQ(Game::Aquarium()->CurrentSkin(), Events().GetSkin().Get()) << "still dressed after the relaunch";
    for (int taps = 0; taps < 10 && SubState() != HomeState::CLAM_READY; ++taps) {
        TapAt(At(0.5f, 0.25f));
        RunSeconds(0.8);
    }
    ASSERT_EQ(SubState(), HomeState::CLAM_READY);

    const int tokens = Events().GetCurrency();
    const Ref<AquariumClam> clam = Game::Aquarium()->Clam();
    RunSeconds(1.2);
    TapAt(ScreenPointOf(clam->Owner()->Position()));
    EXPECT_EQ(SubState(), HomeState::CLAM_OPENING);
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/info"); });  // "Choose a pearl"
    const Ref<ClamPearl> present = clam->PresentPearl();
    ASSERT_TRUE(present && present->Owner()->ActiveInHierarchy()) << "a present pearl, and no choice";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(clam->GetActivePearlByIndex(i)) << i;
    TapAt(ScreenPointOf(present->Owner()->Position()));
    WaitUntil([] { return IsVisible("homeScreen/awardPanel"); }, 10);
    RunSeconds(1);
    Screenshot("events/clamGiftAward");
    EXPECT_EQ(Events().GetCurrency(), tokens + 5) << "the present holds the event's tokens";
    EXPECT_EQ(TextOf("homeScreen/awardPanel/award/name"), "Lantern tokens");
}

TEST_F(EventPanelJourney, WithTokensShortThePlayIsOfferedForGemsAndTheEventsClamHasItsSay) {
    StartEvent("prizeMachine", "eventPrizeMachine");
    // The event's clam says its piece when the home next settles.
    RelaunchWithServer();
    WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); }, 20);
    RunSeconds(1.5);
    Screenshot("events/clamLanternIntro");
    EXPECT_GT(ListenToTheClam(), 0);
    ASSERT_TRUE(Events().CurrencyCollect(5));

    Tap("homeScreen/events");
    WaitUntil([] { return SubState() == HomeState::EVENT_MACHINE; });
    Tap("eventPanel/mainButtons/play");
    PressDialog("dialog/no");
    WaitUntilGone("dialog/no");
    EXPECT_EQ(SubState(), HomeState::EVENT_MACHINE) << "saying no leaves the panel as it was";

    Game::Inventory()->PremiumWon(30);
    const int gems = Game::Inventory()->GetCurrency("GM");
    Tap("eventPanel/mainButtons/play");
    WaitFor("dialog/ok");
    Screenshot("events/panelPlayForGems");
    // The gems pay for the whole play, however many tokens are short, and the tokens stay.
    EXPECT_EQ(TextOf("dialog/titleText"), "Not enough tokens!");
    EXPECT_NE(TextOf("dialog/body").find("for it instead?"), std::string::npos) << TextOf("dialog/body");
    PressDialog("dialog/ok");
    WaitUntil([] { return SubState() == HomeState::EVENT_MACHINE_LAUNCH; });
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems - 10);
    EXPECT_EQ(Events().GetCurrency(), 5) << "a play for gems leaves the tokens";
    EXPECT_EQ(Events().GetNumPrizePlays(), 0) << "and is not counted as a play for tokens";
}

// A play of the event volcano stopped mid-play (the game closed, or was killed) is given back once at the next start,
// in what paid for it: the event's tokens, or the gems that stood in for them.
TEST_F(EventPanelJourney, AnEventVolcanoPlayCutShortIsGivenBackOnceInWhatPaidForIt) {
    StartEvent("prizeMachine", "eventPrizeMachine");
    RunSeconds(2);
    ListenToTheClam();
    const auto told = [](const std::string& words) {
        return TextOf("dialog/body").find("given back: " + words) != std::string::npos;
    };
    const auto playAndCutShort = [&](bool forGems, const std::string& words, const std::string& shot) {
        ListenToTheClam();
        WaitUntil([] { return SubState() == HomeState::NORMAL && !Home()->IsInTransition(); }, 60);
        Tap("homeScreen/events");
        WaitUntil([] { return SubState() == HomeState::EVENT_MACHINE; });
        Tap("eventPanel/mainButtons/play");
        if (forGems) PressDialog("dialog/ok");
        WaitUntil([] { return SubState() == HomeState::EVENT_MACHINE_LAUNCH; });
        Tap("eventPanel/eventGo");
        WaitUntil([] { return Game::State()->CurrentStateID() == "PRIZE"; });
        RunSeconds(1.5);
        ASSERT_EQ(Game::State()->StatePrize()->GetSubState(), GameStatePrize::SubState::PLAYING);
        RelaunchWithServer();
        WaitUntil([&] { return told(words) && CanTap("dialog/ok"); }, 20);
        RunSeconds(1);
        Screenshot(shot);
        Tap("dialog/ok");
        WaitUntil([&] { return !told(words); });
    };

    // Short of tokens, gems pay for the play, and gems come back; the tokens are as they were.
    const int tokens = Events().GetCurrency();
    ASSERT_LT(tokens, 20);
    Game::Inventory()->PremiumWon(30);
    const int gems = Game::Inventory()->GetCurrency("GM");
    playAndCutShort(true, "10<sprite=1>", "events/playGivenBackGems");
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems) << "the gems are back";
    EXPECT_EQ(Events().GetCurrency(), tokens);

    ASSERT_TRUE(Events().CurrencyCollect(25));
    // The event names its own tokens.
    playAndCutShort(false, "20 Lantern tokens", "events/playGivenBackTokens");
    EXPECT_EQ(Events().GetCurrency(), tokens + 25) << "the tokens are back";
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems);

    RelaunchWithServer();
    RunSeconds(4);
    EXPECT_FALSE(told("")) << "given back once";
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems);
    EXPECT_EQ(Events().GetCurrency(), tokens + 25);
}

TEST_F(EventPanelJourney, TheBackButtonLeavesThePanelAndTheHomeIsAsItWas) {
    StartEvent("prizeMachine", "eventPrizeMachine");
    RunSeconds(2);
    // The event's clam has its news once the event's volcano has come in.
    EXPECT_GT(ListenToTheClam(), 0);
    EXPECT_TRUE(Game::Onboarding().HasTriggered("eventLanternIntro"));
    Tap("homeScreen/events");
    WaitUntil([] { return SubState() == HomeState::EVENT_MACHINE; });
    Tap("eventPanel/back");
    WaitUntilGone("eventPanel/popup");
    // Back at the normal home, as it was: the clam says its news only once.
    WaitUntil([] { return SubState() == HomeState::NORMAL && !Home()->IsInTransition(); }, 20);
    EXPECT_EQ(ListenToTheClam(), 0);
    EXPECT_TRUE(IsVisible("homeScreen/go"));
}

TEST_F(EventPanelJourney, HiddenCreaturesShowTheirCountAndTheClamPaysTheQuestInTwoSuccessiveEvents) {
    // The same quest comes again later under another name.
    std::ifstream original(std::filesystem::path(PELLUNA_SERVER_CONTENT) / "events" / "hiddenObjects.json");
    WriteContent("events/hiddenObjectsAgain.json", std::string(std::istreambuf_iterator<char>(original), {}));
    StartEvent("hiddenObjects", "eventHiddenObjects");
    RunSeconds(2);
    ListenToTheClam();
    // With no prize machine, the home's event button counts what was found, under the event's emblem.
    ASSERT_TRUE(Events().GetEmblem());
    EXPECT_EQ(TextOf("homeScreen/events/tokens/count"), "0");
    EXPECT_EQ(WaitFor("homeScreen/events/tokens/token")->GetComponent<Image>()->Sprite(), Events().GetEmblem());
    Tap("homeScreen/events");
    WaitUntil([] { return SubState() == HomeState::EVENT_MACHINE; });
    WaitFor("eventPanel/questButtons/found/ofTotal");
    RunSeconds(1);
    Screenshot("events/panelHiddenObjects");
    ExpectTheHeadingOverTheClock("eventPanel/questButtons/timerIcon");
    EXPECT_EQ(TextOf("eventPanel/questButtons/found/count"), "0");
    EXPECT_EQ(TextOf("eventPanel/questButtons/found/ofTotal/total"), "3");
    EXPECT_EQ(Find("eventPanel/questButtons/found/icon")->GetComponent<Image>()->Sprite(), Events().GetEmblem());
    EXPECT_FALSE(IsVisible("eventPanel/mainButtons"));
    Tap("eventPanel/back");
    RunSeconds(2);
    ListenToTheClam();

    const std::string firstEvent = Events().CurrentEvent()->id;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int gems = Game::Inventory()->GetCurrency("GM");
        // The jelly hides on the home screen, the crab in a nook of the shop; the snail is found in the options.
        WaitFor("homeScreen/hiddenJelly");
        Tap("homeScreen/hiddenJelly");
        WaitUntilGone("homeScreen/hiddenJelly");
        Tap("homeScreen/shop");
        WaitFor("shopScreen/hiddenCrab/hiddenCrab");
        RunSeconds(1);
        if (round == 0) Screenshot("events/crabInTheShop");
        Tap("shopScreen/hiddenCrab/hiddenCrab");
        WaitUntilGone("shopScreen/hiddenCrab/hiddenCrab");
        Tap("shopScreen/close");
        RunSeconds(1);
        ListenToTheClam();  // it heard the first one
        Events().AddUniqueCollectible("hiddenSnail");
        ASSERT_TRUE(Events().HasCompletedQuestCollectibles());
        EXPECT_FALSE(Events().HasGivenQuestPrize()) << "every event starts its quest unpaid";
        // The home calls the clam, which says its piece and hands over the quest's gems.
        WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); }, 20);
        RunSeconds(1);
        Screenshot(round == 0 ? "events/clamPaysQuest" : "events/clamPaysSecondQuest");
        ListenToTheClam();
        WaitUntil([] { return Events().HasGivenQuestPrize(); });
        WaitUntil([&] { return Game::Inventory()->GetCurrency("GM") == gems + 15; });
        // Then the event ends through its outro; a clam that has come ready meanwhile is opened first, as the home
        // waits on it.
        WaitUntil([] { return IsVisible("dialogEvent/alert") || IsVisible("homeScreen/clamPanel/info"); }, 30);
        if (!IsVisible("dialogEvent/alert")) OpenTheClam();
        WaitFor("dialogEvent/alert", 30);
        EXPECT_EQ(TextOf("dialogEvent/alert"), "The event is over");
        PressEventOk();
        WaitUntil([] { return Events().State().eventState == EventStateType::COMPLETED; }, 30);
        if (round == 1) break;

        // The server moves on to the next event.
        WriteContent("events/schedule.json", R"({"events": [{"definition": "hiddenObjectsAgain",
                                                              "bundle": "eventHiddenObjects", "day": 0, "hour": 0}]})");
        Client().ForceServerUpdate();
        WaitUntil(
            [&] {
                if (IsVisible("dialogEvent/ok")) PressEventOk();
                return Events().IsEventActive() && Events().CurrentEvent()->id != firstEvent;
            },
            60);
        EXPECT_EQ(Events().GetQuestHiddenObjectNumberFound(), 0) << "the new event's creatures are all hidden again";
        RunSeconds(2);
        ListenToTheClam();
    }
}

}  // namespace

namespace {

TEST_F(EventPanelJourney, TheEventBundleBannerCountsDownFromItsFirstTickInTheEventsColours) {
    StartEvent("prizeMachine", "eventPrizeMachine");
    RunSeconds(2);
    ListenToTheClam();
    Tap("homeScreen/shop");
    const Ref<SceneObject> panel = WaitFor("shopScreen/screen/panel");
    const Ref<SceneObject> banner = Instantiate(Resources::Require<SceneObject>("shop/eventBundleBanner"), panel);
    banner->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(TextOf("eventBundleBanner/title"), "Lantern Prizes");
    EXPECT_EQ(TextOf("eventBundleBanner/timer"), "") << "the countdown waits for the first tick";
    EXPECT_EQ(banner->GetComponentInChildren<Image>()->GetColor(), Events().GetBackingColor());
    RunSeconds(1.2);
    EXPECT_TRUE(TextOf("eventBundleBanner/timer").starts_with("Ends in 6d 11h 5")) << TextOf("eventBundleBanner/timer");
    Screenshot("events/bundleBanner");
}

}  // namespace
