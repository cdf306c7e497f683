#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/ClamPearl.h"
#include "economy/inventory/AwardRecord.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/PurchaseResult.h"
#include "economy/offers/OfferManager.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIAwardPanel.h"
#include "home/ui/UIHome.h"
#include "home/ui/UINoAdvertMissionChangePanel.h"
#include "home/ui/UIOffer.h"
#include "home/ui/UIPrizeLaunchPanel.h"
#include "journeys/harness/InterfaceSight.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "minigames/missions/MissionInstance.h"
#include "minigames/missions/MissionManager.h"
#include "platform/adverts/AdNetwork.h"
#include "platform/consent/ConsentService.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/adverts/AdSpace.h"
#include "services/consent/ConsentFeature.h"
#include "ui/effects/UISpinner.h"

namespace {

class HomePanelsJourney : public Journey {
protected:
    void SetUp() override {
        LaunchReturning();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && Current() == "HOME"; });
        WaitFor("homeScreen/go");
        m_home = Find("homeScreen")->GetComponent<UIHome>();
    }
    static std::string Current() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    /// Presents an award as the home's sequences do, and tells when it is over.
    void Present(AwardRecord award, const CatalogItemDefinition* offer = nullptr, Action<bool> result = {},
                 Vec2 position = Vec2(0, 0)) {
        m_presenting = Game::Instance()->StartSequence(m_home->ShowAwardPanel(award, offer, position, result));
    }
    bool Presenting() const { return m_presenting.IsRunning(); }
    /// Once an advert is at hand, offers extra shells for it and says yes; `watched` is told how it went.
    void AcceptAnAdvertOffer(std::optional<bool>& watched) {
        auto* adverts = Game::GetFeature<AdProviderFeature>();
        WaitUntil([adverts] { return adverts->GetAdSpace(AdOfferTypes::REWARDED); });
        Game::Onboarding().AcknowledgePoint(OnboardingTriggers::READY_FOR_ADVERTS);
        adverts->PrepareAllAds();
        WaitUntil([adverts] { return adverts->IsReadyToShow(AdOfferTypes::REWARDED); }, 60);
        // As the home offers it after a run: one offer, out of the portal.
        Present({"adOfferExtraShells", 1, AwardType::ADVERT_CURRENCY},
                Game::Inventory()->GetCatalogItemById("adOfferExtraShells"),
                {&m_scope, [&watched](bool result) { watched = result; }},
                Game::State()->StateHome()->GetAquarium()->GetWormholePos());
        Tap("adPanel/card/yes");
    }

    Ref<UIHome> m_home;
    SequenceHandle m_presenting;
};

TEST_F(HomePanelsJourney, ThePrizeMachineAsksShellsForAPlayAndGemsForARefresh) {
    const Ref<UIPrizeLaunchPanel> panel = m_home->PrizePanel();
    m_home->ToPrizeMode();
    RunSeconds(1);
    panel->Show();
    panel->ToMainButtons();
    const auto text = [&](const char* path) { return panel->Owner()->Find(path)->GetComponent<Label>()->Text(); };
    EXPECT_EQ(text("mainButtons/play/label"), "<sprite=0>" + std::to_string(Game::Offers()->GetPrizeMachineCost()));
    EXPECT_EQ(text("mainButtons/refresh/label"),
              "<sprite=1>" + std::to_string(Game::Offers()->GetPrizeMachineRefreshCost()));
    Screenshot("home/prizePanel");
}

// The panel must not stop the tweens of other panels, whose completions would then never come.
TEST_F(HomePanelsJourney, TheMissionChangeOfferLeavesOtherTweensAlone) {
    bool otherFinished = false;
    const Ref<SceneObject> shells = Find("homeScreen/shells");
    Tween::Scale(shells, Vec3(1.1f), 0.5f).OnComplete({&m_scope, [&] { otherFinished = true; }});
    m_home->ShowNoAdNewMissionPanel("koiBlue");
    RunSeconds(0.6);
    EXPECT_TRUE(otherFinished);
    Screenshot("home/missionChange");
    // The five seconds are checked on each second's tick, so it may take up to one more.
    RunSeconds(6);
    EXPECT_FALSE(Find("homeScreen/missionChange")) << "left alone, it hides after five seconds";

    // Pressed, it rolls to a new mission for the fish. The roll's end hides the panel 1.9 s after the swap has
    // ended; offered again before that, it stays.
    const std::string fish = Game::Instance()->GetSelectedCharacter();
    const auto before = Game::Missions()->GetMissionByFish(fish);
    ASSERT_TRUE(before) << "the starting fish has a mission";
    const std::string was = before->definition;
    m_home->ShowNoAdNewMissionPanel(fish);
    Tap("homeScreen/missionChange");
    EXPECT_TRUE(m_home->IsSwappingMission());
    RunSeconds(1);
    Screenshot("home/missionChangeRoll");
    WaitUntil([&] { return !m_home->IsSwappingMission(); }, 5);
    EXPECT_NE(Game::Missions()->GetMissionByFish(fish)->definition, was);
    RunSeconds(1);
    m_home->ShowNoAdNewMissionPanel(fish);
    RunSeconds(1.5);
    EXPECT_TRUE(Find("homeScreen/missionChange")) << "the old hide was this panel's own, and is gone";
}

TEST_F(HomePanelsJourney, AnEvolvePurchaseThatFailsLetsTheButtonBePressedAgain) {
    m_home->OnClickedEvolvePurchase();
    EXPECT_FALSE(m_home->IsEvolving()) << "only while evolving";

    m_home->ParentState()->SetHomeState(GameStateHome::HomeState::EVOLVE);
    for (const auto result : {PurchaseResult::ResultType::INSUFFICIENT_VIRTUAL_CURRENCY,
                              PurchaseResult::ResultType::ERROR, PurchaseResult::ResultType::NONE}) {
        m_home->OnClickedEvolvePurchase();
        EXPECT_TRUE(m_home->IsEvolving()) << "set before the purchase runs";
        m_home->OnEvolvePurchaseResult(PurchaseResult{result, {}});
        EXPECT_FALSE(m_home->IsEvolving()) << int(result);
    }
    m_home->OnClickedEvolvePurchase();
    m_home->OnEvolvePurchaseResult(PurchaseResult{PurchaseResult::ResultType::SUCCESS, {}});
    EXPECT_TRUE(m_home->IsEvolving()) << "the evolve sequence clears it when it ends";
}

TEST_F(HomePanelsJourney, ACurrencyAwardPopsUpAndWaitsForATap) {
    Present({"GM", 12, AwardType::CURRENCY});
    WaitFor("awardPanel/tapToContinue");
    EXPECT_EQ(TextOf("awardPanel/award/amount"), "12");
    EXPECT_EQ(TextOf("awardPanel/award/name"), "Gems");
    EXPECT_TRUE(CanTap("homeScreen/shells") || Find("homeScreen/shells")) << "the counters stay in sight";
    EXPECT_FALSE(Game::Instance()->IsInExitState()) << "the back key offers no quitting over an award";
    Screenshot("home/awardGems");
    RunSeconds(1);
    EXPECT_TRUE(Presenting());
    TapAt(At(0.5f, 0.5f));
    WaitUntil([&] { return !Presenting(); });
    EXPECT_FALSE(m_home->IsAwardPanelShowing());
    EXPECT_TRUE(Game::Instance()->IsInExitState());
}

// An award rises from where it was won, which may be as low as the clam's pearls: its amount stays clear of the
// "Tap to continue" beneath it.
TEST_F(HomePanelsJourney, AnAwardWonLowDownKeepsItsAmountAboveTheTapToContinue) {
    const Vec2 clam = Game::State()->StateHome()->Clam()->Owner()->Position2D();
    for (const Vec2& wonAt : {clam + Vec2(0, 1), clam, clam - Vec2(0, 2)}) {
        SCOPED_TRACE(wonAt.y);
        m_presenting = Game::Instance()->StartSequence(
            m_home->ShowAwardPanel({"ST", 250, AwardType::CURRENCY}, nullptr, wonAt, {}));
        WaitFor("awardPanel/tapToContinue");
        RunSeconds(0.5);
        const Rect amount = RectTransform::Of(Find("awardPanel/award/amount"))->ScreenRect();
        const Rect tap = RectTransform::Of(Find("awardPanel/tapToContinue"))->ScreenRect();
        EXPECT_GT(amount.y, tap.y + tap.height) << "the amount's foot is at " << amount.y;
        EXPECT_LT(amount.y + amount.height, Screen::Size().y);
        if (wonAt == clam) Screenshot("home/awardFromThePearls");
        TapAt(At(0.5f, 0.5f));
        WaitUntil([&] { return !Presenting(); });
    }
}

TEST_F(HomePanelsJourney, EventTokensWithNoEventShowOnlyTheirAmount) {
    Present({"GM", 12, AwardType::CURRENCY});
    WaitFor("awardPanel/tapToContinue");
    TapAt(At(0.5f, 0.5f));
    WaitUntil([&] { return !Presenting(); });

    Present({"EV", 7, AwardType::CURRENCY});
    WaitFor("awardPanel/tapToContinue");
    EXPECT_EQ(TextOf("awardPanel/award/amount"), "7");
    EXPECT_EQ(TextOf("awardPanel/award/name"), "") << "not the gems' name";
    EXPECT_FALSE(Find("awardPanel/award/icon")) << "nor their icon";
    TapAt(At(0.5f, 0.5f));
    WaitUntil([&] { return !Presenting(); });
}

// Every advert offer says what watching brings, in words that fit its card.
TEST_F(HomePanelsJourney, EachAdvertOfferSaysWhatItBrings) {
    m_home->ShowAdPanel();
    const Ref<UIOffer> card = WaitFor("adPanel/card")->GetComponent<UIOffer>();
    for (const char* offer : {"adOfferSecondPearl", "adOfferGoOnline", "adOfferExtraShells", "adOfferExtraShells2",
                              "adOfferExtraShells3", "adOfferInterstitial", "postGameRewardedGems"}) {
        SCOPED_TRACE(offer);
        card->SetItem(Game::Inventory()->GetCatalogItemById(offer));
        RunSeconds(0.5);
        EXPECT_NE(TextOf("adPanel/card/description"), "");
        EXPECT_EQ(InterfaceSight::SpillingLabels(), std::vector<std::string>{});
    }
    Screenshot("home/offerSecondPearl");
}

// With no advert to show, accepting must fail the offer rather than leave it waiting for ever.
TEST_F(HomePanelsJourney, AnAdvertOfferWithNoAdvertsFailsAndReportsFalseAfterBack) {
    // The advert network has nothing to show.
    AdNetwork::Instance().SetBehaviour(AdNetwork::Format::REWARDED, {.load = AdNetwork::Behaviour::Load::FAIL,
                                                                     .show = AdNetwork::Behaviour::Show::FAIL});
    std::optional<bool> watched;
    Present({"adOfferExtraShells", 0, AwardType::ADVERT_CURRENCY},
            Game::Inventory()->GetCatalogItemById("adOfferExtraShells"),
            {&m_scope, [&](bool result) { watched = result; }});
    Tap("adPanel/card/yes");
    WaitFor("adPanel/card/failBack");
    EXPECT_EQ(m_home->AwardPanel()->AdResult(), UIAwardPanel::ShowAddResult::COMPLETE_FAIL);
    Screenshot("home/offerFailed");
    EXPECT_FALSE(watched);
    Tap("adPanel/card/failBack");
    WaitUntil([&] { return !Presenting(); });
    EXPECT_EQ(watched, false);
}

// While the advert comes and plays, the offer's seconds left count down inside the turning spinner, and stay upright
// to be read.
TEST_F(HomePanelsJourney, AnAdvertsCountdownStandsUprightInsideItsSpinner) {
    std::optional<bool> watched;
    AcceptAnAdvertOffer(watched);
    WaitFor("adPanel/card/loading/timer");
    const Ref<SceneObject> card = Find("adPanel/card"), timer = Find("adPanel/card/loading/timer");
    const Ref<UISpinner> turning = Find("adPanel/card/loading")->GetComponentInChildren<UISpinner>();
    ASSERT_TRUE(turning);
    const Ref<SceneObject> spinner = turning->Owner();
    const auto turnedFromTheCard = [&card](const Ref<SceneObject>& object) {
        return glm::degrees(std::acos(std::clamp(glm::dot(object->Up(), card->Up()), -1.0f, 1.0f)));
    };
    float timerTurned = 0, spinnerTurned = 0;
    for (int frame = 0; frame < 60 && timer->ActiveInHierarchy(); ++frame) {
        RunFrames();
        timerTurned = std::max(timerTurned, turnedFromTheCard(timer));
        spinnerTurned = std::max(spinnerTurned, turnedFromTheCard(spinner));
        if (frame == 20) Screenshot("home/offerCountdown");
    }
    EXPECT_GT(spinnerTurned, 90) << "the spinner turns";
    EXPECT_LT(timerTurned, 0.5f) << "the seconds left stay upright";
}

TEST_F(HomePanelsJourney, AnAdvertOfferWatchedToTheEndReportsTrue) {
    std::optional<bool> watched;
    AcceptAnAdvertOffer(watched);
    WaitFor("advertPlaceholder");
    EXPECT_FALSE(watched) << "nothing is reported while the advert plays";
    WaitUntil([&] { return m_home->AwardPanel()->AdResult() == UIAwardPanel::ShowAddResult::COMPLETE_SUCCESS; });
    WaitUntil([&] { return watched.has_value(); });
    EXPECT_EQ(watched, true);
}

// Thanked for watching, the card slides away and the home waits for a tap: its "Tap to continue" is written where the
// card stood, so it comes only once the card has gone, in an upright window and in a wide one. The shells won stand
// over it, in the window, for the tap to close.
TEST_F(HomePanelsJourney, TheTapToContinueAfterAWatchedAdvertWaitsForTheCardToHaveGone) {
    for (const Vec2Int& size : {Vec2Int(1280, 720), Vec2Int(540, 960)}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Resize(size.x, size.y);
        RunSeconds(1);
        std::optional<bool> watched;
        AcceptAnAdvertOffer(watched);
        WaitUntil([&] { return m_home->AwardPanel()->AdResult() == UIAwardPanel::ShowAddResult::COMPLETE_SUCCESS; });
        int together = 0;
        EveryFrame([&together] {
            const Ref<SceneObject> card = Find("adPanel/card");
            const Ref<SceneObject> prompt = Find("awardPanel/tapToContinue");
            if (card && prompt &&
                RectTransform::Of(card)->ScreenRect().Overlaps(RectTransform::Of(prompt)->ScreenRect()))
                ++together;
        });
        WaitFor("awardPanel/tapToContinue", 10);
        RunSeconds(0.5);
        EveryFrame({});
        EXPECT_EQ(together, 0) << "frames with the prompt over the sliding card";
        const Rect prompt = RectTransform::Of(Find("awardPanel/tapToContinue"))->ScreenRect();
        for (const char* part : {"awardPanel/award/icon", "awardPanel/award/amount"}) {
            SCOPED_TRACE(part);
            const Ref<SceneObject> found = Find(part);
            ASSERT_TRUE(found) << "what was won is shown";
            const Rect box = Sight::ScreenBox(*found);
            EXPECT_GT(box.width, 4.0f) << "at its full size";
            EXPECT_GE(box.x, 0.0f);
            EXPECT_LE(box.x + box.width, float(size.x));
            EXPECT_GT(box.y, prompt.y + prompt.height) << "above the prompt";
            EXPECT_LE(box.y + box.height, float(size.y));
        }
        EXPECT_EQ(TextOf("awardPanel/award/amount"), "50");
        EXPECT_EQ(TextOf("awardPanel/award/name"), "Shells");
        Screenshot(fmt::format("home/advertThanked{}x{}", size.x, size.y));
        TapAt(At(0.5f, 0.3f));
        WaitUntil([&] { return !Presenting(); });
        EXPECT_EQ(watched, true);
    }
}

// In the European economic area, before the player has answered the consent form, the game asks about personalised
// adverts before it shows one; the answer is kept and the advert plays after it.
TEST_F(HomePanelsJourney, AnAdvertAcceptedBeforeConsentIsAskedForFirstThenPlays) {
    ConsentService::Instance().SetGdprOverride(true);
    ConsentService::Instance().RequestInfoUpdate(false, [](std::optional<ConsentService::Error>) {});
    RunFrames(2);
    ASSERT_TRUE(GameOrvex::Consent()->IsPromptRequiredTargettedAds());
    std::optional<bool> watched;
    AcceptAnAdvertOffer(watched);
    WaitFor("dialogAdvertisingConsent/panel/buttons/ok");
    RunSeconds(0.6);
    EXPECT_EQ(TextOf("dialogAdvertisingConsent/titleText"), "Adverts");
    // Its question and answers speak of adverts, not of the play reports of the other consent.
    EXPECT_EQ(TextOf("dialogAdvertisingConsent/question"), "Do you allow this?");
    EXPECT_EQ(TextOf("dialogAdvertisingConsent/answers/yesText"), "Yes: adverts chosen for you");
    EXPECT_FALSE(IsVisible("advertPlaceholder")) << "no advert before the answer";
    Screenshot("home/advertConsent");
    Tap("dialogAdvertisingConsent/panel/buttons/ok");
    WaitUntilGone("dialogAdvertisingConsent");
    EXPECT_EQ(GameOrvex::Consent()->CurrentAdvertisingState(), ConsentStateType::YES);
    WaitFor("advertPlaceholder");
    WaitUntil([&] { return watched.has_value(); });
    EXPECT_EQ(watched, true);
}

TEST_F(HomePanelsJourney, ADeclinedOfferReportsFalse) {
    std::optional<bool> watched;
    Present({"adOfferExtraShells", 0, AwardType::ADVERT_CURRENCY},
            Game::Inventory()->GetCatalogItemById("adOfferExtraShells"),
            {&m_scope, [&](bool result) { watched = result; }});
    WaitFor("adPanel/card/no");
    Screenshot("home/offer");
    Tap("adPanel/card/no");
    WaitUntil([&] { return !Presenting(); });
    EXPECT_EQ(watched, false);
}

}  // namespace

namespace {

TEST_F(HomePanelsJourney, TheAquariumsGrowthCountsTheNewFishInAndWaitsForATap) {
    const SequenceHandle growing = Game::Instance()->StartSequence(m_home->ShowAquariumExpand());
    WaitFor("awardPanel/expansion/count");
    RunSeconds(2.5);
    Screenshot("home/expansion");
    EXPECT_TRUE(growing.IsRunning());
    WaitFor("awardPanel/tapToContinue");
    TapAt(At(0.5f, 0.3f));
    WaitUntil([&] { return !growing.IsRunning(); });
    EXPECT_FALSE(m_home->IsAwardPanelShowing());
}

}  // namespace

namespace {

using HomeState = GameStateHome::HomeState;

class HomeOffersJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }
    static bool IsPlayable() {
        return Game::State()->CurrentStateID() == "HOME" && Home()->GetCurrentHomeState() == HomeState::NORMAL &&
               !Home()->IsInTransition();
    }
};

}  // namespace

// Coming home with something won, once the after-run offer is due and an advert is at hand, the home offers shells
// for watching it, and pays them only when it was watched.
TEST_F(HomeOffersJourney, AfterAnAwardTheDueAdvertOfferPaysItsShellsWhenWatched) {
    // A player who has opened the clam before, so that its next pearl is hours away once it is started.
    Launch({{"stats", R"({"m_keys": ["sessionsTotal", "luckySessions"], "m_values": [3, 3]})"},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "readyForAdverts", "shells", "prizeScreen"]})"}});
    WaitUntil(IsPlayable);
    auto* adverts = Game::GetFeature<AdProviderFeature>();
    WaitUntil([adverts] { return adverts->GetAdSpace(AdOfferTypes::REWARDED); });
    RunSeconds(61);  // the after-run offer's first wait
    adverts->PrepareAllAds();
    WaitUntil([adverts] { return adverts->IsReadyToShow(AdOfferTypes::REWARDED); }, 60);

    const int shells = Game::Inventory()->TotalCoins();
    // The clam is busy with its next pearl, so that the return home has nothing else to show first.
    Game::Offers()->GetClamPrize().StartHatching();
    Home()->AddSessionReward({"ST", 5, AwardType::CURRENCY});
    Home()->SetHomeState(HomeState::ENTRY_SEQUENCE);
    int taps = 0;
    while (!IsVisible("adPanel/card/yes") && taps++ < 10) {
        WaitUntil([] { return IsVisible("tapToContinue") || IsVisible("adPanel/card/yes"); });
        if (IsVisible("tapToContinue")) TapAt(At(0.5f, 0.3f));
        RunSeconds(0.5);
    }
    WaitFor("adPanel/card/yes");
    Screenshot("home/advertOffer");
    EXPECT_EQ(Game::Inventory()->TotalCoins(), shells) << "The award was the player's already; the offer pays later.";
    Tap("adPanel/card/yes");
    WaitUntil([shells] { return Game::Inventory()->TotalCoins() > shells; });
    Screenshot("home/advertPaid");
    // Its card gone, the home waits for a tap before it goes on, and says so rather than seeming stuck.
    WaitUntil([] { return !IsVisible("adPanel/card"); }, 5);
    RunSeconds(2);
    EXPECT_TRUE(IsVisible("tapToContinue")) << "the home waits for a tap with nothing to say so";
    EXPECT_FALSE(IsPlayable());
    Screenshot("home/advertPaidWaits");
    TapAt(At(0.5f, 0.3f));  // on, past the paid offer
    WaitUntil(IsPlayable);
    EXPECT_FALSE(IsVisible("tapToContinue"));
}

// The clam's second pearl, offered for an advert, is the advert of its return home: the run after it comes home to
// no other offer straight away, even where the after-run offer was due.
TEST_F(HomeOffersJourney, AnAdvertOfferedForTheClamsSecondPearlHoldsTheNextAfterRunOfferBack) {
    Launch({{"stats", R"({"m_keys": ["sessionsTotal", "luckySessions"], "m_values": [3, 3]})"},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "readyForAdverts", "shells", "prizeScreen",
                                          "notifications"]})"},
            {"CLAM", R"({"hatchingStart": 1000})"}});
    WaitUntil([] { return Home() && Home()->GetCurrentHomeState() == HomeState::CLAM_READY; });
    auto* adverts = Game::GetFeature<AdProviderFeature>();
    WaitUntil([adverts] { return adverts->GetAdSpace(AdOfferTypes::REWARDED); });
    RunSeconds(61);  // the after-run offer's first wait
    adverts->PrepareAllAds();
    WaitUntil([adverts] { return adverts->IsReadyToShow(AdOfferTypes::REWARDED); }, 60);

    // The player opens the clam, picks a pearl, and says no to a second one for an advert.
    TapAt(At(0.5f, 0.5f));
    const Ref<AquariumClam> clam = Home()->Clam();
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/info"); });
    RunSeconds(0.6);
    Ref<ClamPearl> pearl;
    for (int i = 0; i < 3 && !(pearl && pearl->Owner()->ActiveInHierarchy()); ++i)
        pearl = clam->GetActivePearlByIndex(i);
    ASSERT_TRUE(pearl);
    TapAt(ScreenPointOf(pearl->Owner()->Position()));
    WaitUntil([] { return IsVisible("tapToContinue") || IsVisible("adPanel/card/no"); });
    if (IsVisible("tapToContinue")) TapAt(At(0.5f, 0.3f));
    WaitFor("adPanel/card/no");
    Tap("adPanel/card/no");
    WaitUntil(IsPlayable);

    // A run later, the player comes home with something won.
    Home()->AddSessionReward({"ST", 5, AwardType::CURRENCY});
    Home()->SetHomeState(HomeState::ENTRY_SEQUENCE);
    RunFrames(2);
    for (int taps = 0; taps < 10 && !IsPlayable(); ++taps) {
        WaitUntil([] { return IsPlayable() || IsVisible("tapToContinue") || IsVisible("adPanel/card/no"); });
        ASSERT_FALSE(IsVisible("adPanel/card/no")) << "another advert is offered straight after the second pearl's";
        if (IsVisible("tapToContinue")) TapAt(At(0.5f, 0.3f));
        RunSeconds(0.5);
    }
    WaitUntil(IsPlayable);
    EXPECT_FALSE(IsVisible("adPanel/card"));
}
