#include <algorithm>
#include <cmath>

#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/ClamPearl.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "level/GameStateNormalGame.h"
#include "level/ui/UIMission.h"
#include "minigames/missions/MissionInstance.h"
#include "minigames/missions/MissionManager.h"
#include "platform/adverts/AdNetwork.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/adverts/UIAdvertPowerup.h"
#include "support/Shots.h"
#include "world/fish/Fish.h"

namespace {

/// A returning player who has settled in, so that adverts are on, at home with the pre-run offer due.
class AdvertPowerupJourney : public Journey {
protected:
    void LaunchWithOfferDue() {
        Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
                {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "readyForAdverts"]})"}});
        WaitUntil([] { return Adverts() && Adverts()->IsReadyToShow(AdOfferTypes::REWARDED); }, 60);
        // The offer's first 30 seconds.
        WaitUntil([] { return Adverts()->IsOfferDue("offerPreGame"); }, 40);
        WaitFor("go");
        RunSeconds(1);
    }
    static AdProviderFeature* Adverts() { return Game::GetFeature<AdProviderFeature>(); }
    static Ref<UIAdvertPowerup> Card() { return Game::Ui()->AdvertPowerup(); }
    static Ref<GameStateNormalGame> Run() { return Game::State()->StateNormal(); }
};

TEST_F(AdvertPowerupJourney, AWatchedAdvertDropsThePowerupAndTheRunGoesOn) {
    LaunchWithOfferDue();
    Tap("go");
    WaitFor("advertPowerup/watch");
    // The opening does not wait for the offer: the mission's card comes up beside it.
    EXPECT_TRUE(Game::Ui()->Mission()->IsShowing()) << "the opening waited for the offer before the mission";
    RunSeconds(0.6);
    EXPECT_FALSE(Run()->CanPause()) << "no pausing while the card shows";
    Screenshot("services/adverts/powerupOffer");
    Tap("advertPowerup/watch");
    WaitFor("advertPlaceholder");
    WaitUntilGone("advertPlaceholder", 10);
    WaitUntil([] { return !Card()->IsShowing(); }, 10);
    EXPECT_TRUE(Card()->WasSuccessful());
    // Pausing is allowed again with the run's screen, which comes once the opening has shown the mission.
    EXPECT_FALSE(Run()->CanPause());
    WaitUntil([] { return Run()->CanPause(); }, 10);
    // The powerup drops from where the card was and finds the fish.
    WaitUntil(
        [] {
            using Offer = UIAdvertPowerup::PickupOffers;
            switch (Card()->Chosen()) {
                case Offer::PICKUP_FRENZY: return Run()->FrenzyPowerupActive();
                case Offer::PICKUP_MULTIPLIER: return Run()->MultiplierPowerupActive();
                case Offer::PICKUP_SHIELD: return Run()->ShieldPowerupActive();
                case Offer::PICKUP_MAGNET: return Run()->MagnetPowerupActive();
            }
            return false;
        },
        10);
    EXPECT_FALSE(Adverts()->IsOfferDue("offerPreGame")) << "pushed back once shown";
}

// The card comes up just as the player takes hold of the fish to steer it: it stands clear of the fish, of the
// mission's card and of the bottom of the screen, where the finger goes down, in every shape of window.
TEST_F(AdvertPowerupJourney, TheOfferStandsClearOfTheFishTheMissionAndTheSteeringFinger) {
    for (const Vec2Int& shape : {Vec2Int(540, 960), Vec2Int(1280, 720), Vec2Int(540, 1200)}) {
        const std::string name = fmt::format("{}x{}", shape.x, shape.y);
        SCOPED_TRACE(name);
        Resize(shape.x, shape.y);
        LaunchWithOfferDue();
        Tap("go");
        WaitFor("advertPowerup/watch");
        RunSeconds(0.6);
        Screenshot("services/adverts/powerupOffer" + name);
        const Rect card = RectTransform::Of(Find("advertPowerup/card"))->ScreenRect();
        const Ref<Fish> fish = Game::Player();
        ASSERT_TRUE(fish && fish->Body());
        const Bounds body = fish->Body()->WorldBounds();
        const Rect seen = Rect::FromMinMax(ScreenPointOf(body.Min()), ScreenPointOf(body.Max()));
        EXPECT_FALSE(card.Overlaps(seen)) << "the card hides the fish";
        ASSERT_TRUE(IsVisible("mission/card"));
        EXPECT_FALSE(card.Overlaps(RectTransform::Of(Find("mission/card"))->ScreenRect())) << "over the mission";
        const Rect watch = RectTransform::Of(Find("advertPowerup/watch"))->ScreenRect();
        EXPECT_GT(watch.y, seen.Max().y) << "the button lies under the fish, where a finger goes down to steer";
        Quit();
    }
}

TEST_F(AdvertPowerupJourney, AnAdvertThatFailsShowsTheCrossAndGivesNothing) {
    LaunchWithOfferDue();
    AdNetwork::Instance().SetBehaviour(AdNetwork::Format::REWARDED, {.show = AdNetwork::Behaviour::Show::FAIL});
    Tap("go");
    WaitFor("advertPowerup/watch");
    RunSeconds(0.6);
    Tap("advertPowerup/watch");
    WaitFor("advertPowerup/cross");
    WaitUntil([] { return !Card()->IsShowing(); }, 10);
    EXPECT_FALSE(Card()->WasSuccessful());
    WaitUntil([] { return Run()->CanPause(); }, 10);
}

// However the advert ends, the card hears of it once, the run goes on and it can be paused again. A close that
// beats the network's "opened", and an advert the network never speaks of again, while the run stands paused.
TEST_F(AdvertPowerupJourney, AnAdvertThatEndsBeforeItOpensOrNeverAnswersStillLetsTheRunGoOn) {
    struct Case {
        const char* name;
        AdNetwork::Behaviour::Show show;
        bool closeAtOnce;
    };
    for (const Case& each : {Case{"closed at once", AdNetwork::Behaviour::Show::WATCH, true},
                             Case{"silent", AdNetwork::Behaviour::Show::SILENT, false}}) {
        SCOPED_TRACE(each.name);
        LaunchWithOfferDue();
        AdNetwork::Instance().SetBehaviour(AdNetwork::Format::REWARDED, {.show = each.show});
        int completions = 0;
        const Tracked listening;
        Adverts()->ListenForGameFeatureEvent(GameFeatureEventTypes::Ads::OnAdComplete,
                                             {&listening, [&](const std::string&, EventSender, GameFeatureArgs& args) {
                                                  const auto* offer = args.GetArgsAsValidType<AdInfo::AdOfferArgs>();
                                                  if (offer && offer->adOfferType == AdOfferTypes::REWARDED)
                                                      ++completions;
                                              }});
        Tap("go");
        WaitFor("advertPowerup/watch");
        RunSeconds(0.6);
        Tap("advertPowerup/watch");
        if (each.closeAtOnce) {
            // Before the network has said the advert opened.
            const std::optional<Vec2> close = Sight::TouchPoint(Sight::Match("advertPlaceholder/close"));
            ASSERT_TRUE(close) << Tappable();
            TapAt(*close);
        }
        // Nothing was watched of either: an advert closed at once, or one that never came up however long the player
        // waited for it, shows the cross and drops no powerup.
        WaitFor("advertPowerup/cross", 60);
        WaitUntil([] { return !Card()->IsShowing(); }, 10);
        EXPECT_FALSE(Card()->WasSuccessful());
        EXPECT_FALSE(IsVisible("advertPlaceholder"));
        EXPECT_EQ(Time::Scale(), 1.0f) << "the run goes on";
        WaitUntil([] { return Run()->CanPause(); }, 10);
        if (!each.closeAtOnce) EXPECT_TRUE(TookError("state OPENING timed out"));
        RunSeconds(2);
        EXPECT_EQ(completions, 1);
        Quit();
    }
}

TEST_F(AdvertPowerupJourney, AFullScreenAdvertCoversThePearlsThatStandInFrontOfTheButtons) {
    Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "prizeScreen", "readyForAdverts"]})"},
            {"CLAM", R"({"hatchingStart": 1000})"}});
    WaitUntil([] {
        const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
        return home && home->GetCurrentHomeState() == GameStateHome::HomeState::CLAM_READY;
    });
    WaitUntil([] { return Adverts()->IsReadyToShow(AdOfferTypes::REWARDED); }, 60);
    RunSeconds(1.2);
    TapAt(At(0.5f, 0.5f));
    const Ref<AquariumClam> clam = Game::State()->StateHome()->Clam();
    WaitUntil([&] { return clam->State() == AquariumClam::ClamState::OPEN; });
    RunSeconds(1);
    // As for the second pick, which an advert pays for, the pearl comes out in front of the home's buttons.
    const Ref<ClamPearl> pearl = clam->GetActivePearlByIndex(1);
    ASSERT_TRUE(pearl);
    pearl->BringToFront();

    Adverts()->ShowAd(AdOfferTypes::REWARDED);
    WaitFor("advertPlaceholder/stage");
    RunSeconds(0.5);
    const Vec2 centre = ScreenPointOf(pearl->Owner()->Position());
    const Rect box{centre.x - 20, centre.y - 20, 40, 40};
    const Bitmap covered = Screenshot("services/adverts/overThePearls");
    pearl->Owner()->SetActive(false);
    const Bitmap without = Shots::Draw();
    pearl->Owner()->SetActive(true);
    float difference = 0;
    int pixels = 0;
    for (int y = std::max(0, int(box.y)); y < std::min(covered.Height(), int(box.y + box.height)); ++y) {
        for (int x = std::max(0, int(box.x)); x < std::min(covered.Width(), int(box.x + box.width)); ++x, ++pixels) {
            const int row = covered.Height() - 1 - y;
            const Color a = covered.Pixel(x, row), b = without.Pixel(x, row);
            difference += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3;
        }
    }
    ASSERT_GT(pixels, 0);
    EXPECT_LT(difference / float(pixels), 0.01f) << "The pearl shows through the advert.";
}

TEST_F(AdvertPowerupJourney, TheRollPicksThePowerupByInclusiveQuarters) {
    using Offer = UIAdvertPowerup::PickupOffers;
    const std::pair<int, Offer> rolls[] = {{0, Offer::PICKUP_FRENZY},      {25, Offer::PICKUP_FRENZY},
                                           {26, Offer::PICKUP_MULTIPLIER}, {50, Offer::PICKUP_MULTIPLIER},
                                           {75, Offer::PICKUP_SHIELD},     {76, Offer::PICKUP_MAGNET},
                                           {100, Offer::PICKUP_MAGNET}};
    for (const auto& [roll, offer] : rolls) EXPECT_EQ(UIAdvertPowerup::ChoosePowerup(roll), offer) << roll;
}

}  // namespace

namespace {

using MissionSwapJourney = AdvertPowerupJourney;

TEST_F(MissionSwapJourney, AWatchedAdvertSwapsTheSelectedFishsMission) {
    LaunchWithOfferDue();
    const std::string fish = Game::Instance()->GetSelectedCharacter();
    const auto before = Game::Missions()->GetMissionByFish(fish);
    ASSERT_TRUE(before) << "the starting fish has a mission";
    const std::string was = before->definition;
    const Ref<UIHome> home = Game::State()->StateHome()->UiHome();
    home->ShowAdNewMissionPanel(fish, Adverts()->GetNextAdOffer("missionChange"));
    WaitFor("homeScreen/missionChangeAdvert");
    RunSeconds(0.6);
    Screenshot("services/adverts/missionOffer");
    Tap("homeScreen/missionChangeAdvert");
    WaitFor("advertPlaceholder");
    WaitUntilGone("advertPlaceholder", 10);
    WaitUntil([&] { return !home->IsSwappingMission(); }, 10);
    const auto after = Game::Missions()->GetMissionByFish(fish);
    ASSERT_TRUE(after);
    EXPECT_NE(after->definition, was);
    WaitUntilGone("homeScreen/missionChangeAdvert", 5);
}

}  // namespace
