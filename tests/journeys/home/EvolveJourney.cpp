#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/render/Sprite.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"

namespace {
using HomeState = GameStateHome::HomeState;
}  // namespace

class EvolveJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }
};

TEST_F(EvolveJourney, BuyingAnEvolveTurnsThreeCopiesIntoOneOfTheNextTierAndTakesTheSurplusOffTheFloor) {
    Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup"]})"}});
    WaitUntil([] {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" &&
               Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    });
    InventoryPelluna& inventory = *Game::Inventory();
    const OwnedItemPtr fans = inventory.AwardItem("coralFan", 3);
    const Ref<Aquarium> tank = Game::Aquarium();
    // Two of the three stand in the aquarium.
    for (const char* slot : {"clamSmall1", "clamSmall2"}) {
        const Ref<AquariumDecorationBase> deco = tank->AddDecoration(fans);
        tank->FindPlacement(slot)->PlaceDeco(deco, true);
    }
    ASSERT_EQ(tank->GetNumPlaced(fans->ItemId), 2);
    inventory.CoinsWon(5000);
    const int shells = inventory.TotalCoins();

    Home()->UIToEditMode();
    ASSERT_EQ(Home()->GetCurrentHomeState(), HomeState::EDIT);
    Home()->UIToEvolve(fans);
    ASSERT_EQ(Home()->GetCurrentHomeState(), HomeState::EVOLVE);
    Home()->UiHome()->OnClickedEvolvePurchase();
    Home()->UiHome()->OnClickedEvolvePurchase();
    // The two placed copies leave the floor as cards and the third comes out of the strip; the three gather.
    const Ref<SceneObject> cards = Home()->UiHome()->GetEvolveHolder();
    WaitUntil([&] { return cards->ChildCount() == 3; });
    RunSeconds(0.5);
    Screenshot("home/evolveCards");
    EXPECT_TRUE(Game::Ui()->ShouldIgnoreBackKey()) << "no way out halfway";
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::EDIT; });
    RunSeconds(0.5);
    Screenshot("home/evolved");
    EXPECT_EQ(cards->ChildCount(), 0) << "the cards have become the new one";
    EXPECT_FALSE(Home()->UiHome()->IsEvolving());
    EXPECT_LT(inventory.TotalCoins(), shells) << "Paid once.";
    EXPECT_EQ(fans->RemainingUses, 0) << "The three copies are spent.";
    EXPECT_EQ(tank->GetNumPlaced(fans->ItemId), 0) << "and none of them stays on the floor.";
    const OwnedItemPtr evolved = inventory.GetOwnedItem(ItemExtensions::GetTieredItemId(fans->GetCatalogItem(), 1));
    ASSERT_TRUE(evolved) << "One of the next tier is owned.";
    EXPECT_EQ(evolved->RemainingUses, 1);
}

// The first time enough alike are owned, the clam says so, dreams of it in a thought (three little fans swirling into
// one grand one), and then says how to do it.
TEST_F(EvolveJourney, TheClamDreamsOfThreeAlikeBecomingOneWhenTheFirstEvolveIsReady) {
    Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup"]})"}});
    WaitUntil(AtHome);
    Game::Onboarding().UnAcknowledgePoint("evolve");
    Game::Inventory()->AwardItem("coralFan", InventoryPelluna::NUM_DECOS_FOR_MERGE_ONBOARDING);
    // The clam picks its lesson as the home opens to the player: here, at the next visit.
    Game::Instance()->SaveGame(true);
    Relaunch();
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); });
    ASSERT_EQ(Home()->CurrentOnboardingPoint(), "evolve");
    // The first line, to its end.
    for (int taps = 0; taps < 4 && !IsVisible("homeScreen/clamPanel/thought"); ++taps) {
        RunSeconds(0.8);
        TapAt(At(0.5f, 0.2f));
    }
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/thought/cloud"); });
    const Ref<Image> dream = Find("homeScreen/clamPanel/thought")->FindDescendant("dream")->GetComponent<Image>();
    RunSeconds(1.4);
    Screenshot("home/clamDreamsOfEvolving");
    EXPECT_FALSE(IsVisible("homeScreen/clamPanel/chat/bubble")) << "a dream is a thought, not a word";
    ASSERT_TRUE(dream->Sprite());
    EXPECT_EQ(dream->Sprite(), Resources::Load<Sprite>("Dream/evolve0"));
    EXPECT_GT(dream->GetColor().a, 0.95f) << "faded in";
    // Without a finger held down the picture stays its three seconds, then the clam speaks again.
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); }, 6);
    EXPECT_FALSE(IsVisible("homeScreen/clamPanel/thought"));
    RunSeconds(2);
    EXPECT_NE(TextOf("homeScreen/clamPanel/chat/bubble/text").find("edit mode"), std::string::npos);
    HearOutTheClam();
    WaitUntil(AtHome);
    EXPECT_TRUE(Game::Onboarding().HasTriggered("evolve"));
}
