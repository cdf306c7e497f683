#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/ClamPearl.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"

namespace {

using HomeState = GameStateHome::HomeState;
using ClamState = AquariumClam::ClamState;

constexpr const char* RETURNING = R"({"m_keys": ["sessionsTotal"], "m_values": [3]})";
constexpr const char* PAST_THE_FIRST_LOOK = R"({"points": ["pressGo", "firstStartup"]})";

class ClamJourney : public Journey {
protected:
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
};

}  // namespace

TEST_F(ClamJourney, TheClamSitsInTheMiddleAndEachQuickTapHopsItHigherWithoutLeavingItBusy) {
    Launch({{"stats", RETURNING}, {"ONBOARDING", PAST_THE_FIRST_LOOK}});
    WaitUntil(IsPlayable);
    const Ref<AquariumClam> clam = Clam();
    ASSERT_TRUE(clam) << "The aquarium makes its clam.";
    const ClamState before = clam->State();
    ASSERT_TRUE(before == ClamState::DEFAULT || before == ClamState::SLEEPING) << static_cast<int>(before);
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

TEST_F(ClamJourney, AReadyClamOpensOnATouchPaysThePickedPearlOnceAndStartsItsTimerAgain) {
    Launch(WithAReadyClam());
    WaitUntil([] { return SubState() == HomeState::CLAM_READY; });
    const Ref<AquariumClam> clam = Clam();
    RunSeconds(1.2);
    EXPECT_EQ(clam->State(), ClamState::READY_TO_OPEN);
    EXPECT_TRUE(IsVisible("homeScreen/clamPanel/info")) << "Tap to open.";
    Screenshot("home/clamReady");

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
    EXPECT_EQ(clam->State(), ClamState::DEFAULT);
    EXPECT_EQ(Home()->LastClamAction(), ClamDialogManager::Action::NONE);

    RunSeconds(3);
    EXPECT_EQ(Game::Inventory()->TotalCoins() - shells + Game::Inventory()->GetCurrency("GM") - gems, won) << "Once.";
    Relaunch();
    WaitUntil(IsPlayable);
    EXPECT_EQ(Game::Inventory()->TotalCoins() - shells + Game::Inventory()->GetCurrency("GM") - gems, won) << "Kept.";
    EXPECT_NE(SubState(), HomeState::CLAM_READY) << "The clam is not ready again after a relaunch.";
    EXPECT_FALSE(Game::Offers()->GetClamPrize().IsReadyToOpen());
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
    int presses = 0;
    while (!IsPlayable() && presses++ < 12) {
        TapAt(At(0.5f, 0.2f));
        RunSeconds(0.6);
    }
    EXPECT_TRUE(IsPlayable()) << "After its last line the home is the player's again.";
    EXPECT_FALSE(IsVisible("homeScreen/clamPanel"));
    EXPECT_TRUE(clam->State() == ClamState::DEFAULT || clam->State() == ClamState::SLEEPING);
    EXPECT_FALSE(Game::Offers()->IsReadyForClamChat()) << "The next chat waits some minutes.";
}
