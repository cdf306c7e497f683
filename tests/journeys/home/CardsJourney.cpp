#include "aquarium/cards/UIDecoCard.h"
#include "aquarium/cards/UIFishCard.h"
#include "aquarium/collection/UICollectionPanel.h"
#include "aquarium/collection/UIDecoPanel.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "economy/inventory/AwardRecord.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "game/Game.h"
#include "game/files/FileManager.h"
#include "game/names/CustomNameManager.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "level/GameStateNormalGame.h"
#include "level/cards/UIPowerupCard.h"
#include "level/cards/UIZoneCard.h"
#include "world/entities/EntityExtensions.h"
#include "world/fish/Fish.h"

namespace {

using HomeState = GameStateHome::HomeState;

class CardsJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
    static Ref<UICollectionPanel> Collection() { return Home()->UiHome()->CollectionPanel(); }
    static bool AtHome() {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" &&
               Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    }
    void Boot() {
        LaunchReturning(
            {{"ONBOARDING",
              R"({"points": ["firstStartup", "pressGo", "decoPanelAvailable", "decoSets", "fishSets", "fishPanelAvailable", "mailboxAppear", "mailboxTutorial", "eventCalendar"]})"}});
        WaitUntil(AtHome, 60);
    }
    /// Into edit mode, browsing the set of that decoration.
    void EditSetOf(const std::string& setId) {
        Home()->UIToEditMode();
        WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::EDIT && !Home()->IsInTransition(); });
        for (int i = 0; i < 8 && Home()->LastBrowsedSet()->Id() != setId; ++i) Collection()->OnClickedNextItem();
        ASSERT_EQ(Home()->LastBrowsedSet()->Id(), setId);
        RunSeconds(1);
    }
    /// In the fish page, the card of that fish, tapped as a player would pick it.
    Ref<UIFishCard> ShowCardOf(const std::string& itemId) {
        Home()->FishFormation()->InitPlaceholders(Home()->GetAquarium());
        Home()->FishFormation()->EnterFromMenu();
        Home()->UIToFishSelect();
        WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::FISH_SELECT && !Home()->IsInTransition(); });
        RunSeconds(2);
        Ref<Fish> chosen;
        WaitUntil([&] {
            for (const Ref<Fish>& fish : Home()->FishFormation()->ActiveFish())
                if (EntityExtensions::NotNullOrDespawned(fish) && fish->GetItem() && fish->GetItem()->ItemId == itemId)
                    chosen = fish;
            return static_cast<bool>(chosen);
        });
        Home()->SelectFish(chosen, false, false);
        const Ref<UIFishCard> card = Game::Ui()->ItemCardFish();
        WaitUntil([&] { return card->IsOn(); });
        RunSeconds(1);
        return card;
    }
    static Ref<UIDecoButton> StackOf(const std::string& itemId) {
        for (const Ref<UIDecoButton>& stack : Collection()->DecoPanel()->StackButtons()) {
            if (stack->CurrentItem()->ItemId == itemId) return stack;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(CardsJourney, ATappedDecorationStackShowsItsCardWithALiveModelAndTheBackButtonPutsItAway) {
    Boot();
    Game::Inventory()->AwardItem("coralFan", 3);
    EditSetOf("reefGarden");
    const Ref<UIDecoButton> stack = StackOf("coralFan");
    ASSERT_TRUE(stack);
    TapAt(stack->Rect()->ScreenRect().Center());
    const Ref<UIDecoCard> card = Game::Ui()->ItemCardDeco();
    WaitUntil([&] { return card->IsOn(); });
    RunSeconds(0.5);
    ASSERT_TRUE(card->CurrentItem());
    EXPECT_EQ(card->CurrentItem()->ItemId, "coralFan");
    ASSERT_TRUE(card->DecoObject()) << "the decoration stands on its card";
    EXPECT_EQ(card->DecoObject()->Owner()->Name(), "coralFan");
    Screenshot("cards/decoCard");

    // The same stack again changes nothing; the back button, once the card has settled, hides it.
    const Ref<AquariumDecorationBase> model = card->DecoObject();
    TapAt(stack->Rect()->ScreenRect().Center());
    RunFrames(3);
    EXPECT_EQ(card->DecoObject().Get(), model.Get());
    RunSeconds(1.2);
    Collection()->OnClickedBackButton();
    WaitUntil([&] { return !card->IsOn(); });
    EXPECT_FALSE(card->DecoObject()) << "the model goes with the card";
    WaitUntil(AtHome);
}

TEST_F(CardsJourney, ATappedFishInTheFishPageShowsItsCardWithItsAncestor) {
    Boot();
    Game::Inventory()->AwardItem("koiGold");
    const Ref<UIFishCard> card = ShowCardOf("koiGold");
    ASSERT_TRUE(card->CurrentItem());
    EXPECT_EQ(card->CurrentItem()->ItemId, "koiGold");
    EXPECT_EQ(TextOf("fishCard/ancestor"), "Descended from the <color=#FFFFFF>golden koi</color>");
    Screenshot("cards/fishCard");
    Home()->UICloseFishSelect();
    WaitUntil([&] { return !card->IsOn(); });
}

TEST_F(CardsJourney, AFishNamedOnItsCardKeepsTheNameWithoutPunctuationAfterARelaunch) {
    Boot();
    const Ref<UIFishCard> card = ShowCardOf("koiBlue");
    const std::string key = card->GetItemName();
    Tap("fishCard/nameField");
    EXPECT_EQ(TextOf("fishCard/nameField/text"), "Blue Koi");
    PressKey(Key::SELECT_ALL);
    Type("Goldie!");
    EXPECT_EQ(TextOf("fishCard/nameField/text"), "Goldie");
    PressKey(Key::ENTER);
    RunFrames(2);
    EXPECT_EQ(Game::CustomNameManager().GetCustomSetNameIfExists(key), "Goldie");
    Screenshot("cards/fishNamed");
    Home()->UICloseFishSelect();
    WaitUntil([&] { return !card->IsOn(); });
    Relaunch();
    WaitUntil(AtHome, 60);
    EXPECT_EQ(Game::CustomNameManager().GetCustomSetNameIfExists(key), "Goldie");
}

namespace {

/// Awards the items through the shop, as a purchase would, and comes home to have them presented.
void PresentFromTheShop(const std::vector<AwardRecord>& awards) {
    Game::State()->SwitchState("SHOP");
    for (const AwardRecord& award : awards) {
        Game::Inventory()->AwardItem(award.identifier, award.amount);
        Game::State()->StateHome()->AddSessionReward(award);
    }
    Game::State()->PopCurrentState();
}

}  // namespace

TEST_F(CardsJourney, AnAwardedPowerupCardSpinsInShowsItsCountAndFliesToTheGoButton) {
    Boot();
    PresentFromTheShop({AwardRecord("powerupShield", 3, AwardType::ITEM)});
    const Ref<UIPowerupCard> card = Game::Ui()->PowerupCard();
    WaitUntil([&] { return card->IsOn(); });
    RunSeconds(0.4);
    Screenshot("cards/powerupSpinning");
    WaitFor("awardPanel/tapToContinue");
    EXPECT_TRUE(IsVisible("powerupCard/count")) << "three of them: the count pops in after landing";
    EXPECT_EQ(TextOf("powerupCard/count/number"), "3");
    EXPECT_TRUE(IsVisible("powerupCard/icons/shield"));
    EXPECT_FALSE(IsVisible("powerupCard/icons/magnet"));
    EXPECT_EQ(TextOf("powerupCard/order"), "1 of 4");
    Screenshot("cards/powerupLanded");
    TapAt(At(0.5f, 0.2f));
    RunSeconds(0.9);
    Screenshot("cards/powerupFlyingToGo");
    WaitUntil([&] { return !card->IsOn(); });
    EXPECT_FALSE(card->CurrentItem());
    WaitUntil(AtHome);
}

TEST_F(CardsJourney, AZonePhotographedInARunComesHomeOnItsCard) {
    Boot();
    WaitUntil([] { return CanTap("go"); });
    Tap("go");
    WaitUntil([] { return Game::State()->CurrentStateID() == GameStateNormalGame::ID; });
    WaitUntil([] { return Game::State()->StateNormal()->CanPause(); });
    Game::State()->StateNormal()->CollectZoneScreenShot("zoneIce");
    RunFrames(3);
    Game::Player()->Die();
    WaitUntil([] { return CanTap("resultsScreen/continue"); });
    Tap("resultsScreen/continue");
    // The run's shells come first; the zone's card after them.
    const Ref<UIZoneCard> card = Game::Ui()->ItemCardZone();
    WaitUntil(
        [&] {
            if (!card->IsOn() && IsVisible("awardPanel/tapToContinue")) TapAt(At(0.5f, 0.2f));
            return card->IsOn() && IsVisible("awardPanel/tapToContinue");
        },
        60);
    ASSERT_TRUE(card->CurrentItem());
    EXPECT_EQ(card->CurrentItem()->ItemId, "zoneIce");
    EXPECT_EQ(TextOf("zoneCard/order"), std::to_string(UIZoneCard::ZoneNumber("zoneIce")));
    EXPECT_NE(UIZoneCard::ZoneNumber("zoneIce"), 0);
    EXPECT_TRUE(Find("zoneCard/photo")->GetComponent<RawImage>()->Enabled()) << "the photo of the run";
    Screenshot("cards/zoneCard");
    TapAt(At(0.5f, 0.2f));
    WaitUntil([&] { return !card->IsOn(); });
}

TEST_F(CardsJourney, WithFiveFishTheirCardShowsOnceHowToNameThem) {
    Boot();
    for (const char* id : {"koiGold", "crabRed", "pufferSun", "jellyRose", "mantaTeal"})
        Game::Inventory()->AwardItem(id);
    Home()->FishFormation()->InitPlaceholders(Home()->GetAquarium());
    Home()->FishFormation()->EnterFromMenu();
    Home()->UIToFishSelect();
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::FISH_SELECT && !Home()->IsInTransition(); });
    ASSERT_TRUE(Game::Onboarding().ShouldTrigger("fishNickname"));
    Ref<Fish> fish;
    WaitUntil([&] {
        for (const Ref<Fish>& candidate : Home()->FishFormation()->ActiveFish())
            if (EntityExtensions::NotNullOrDespawned(candidate) && candidate->GetItem()) fish = candidate;
        return static_cast<bool>(fish);
    });
    Home()->SelectFish(fish, false, false);
    WaitFor("hints/fishNickname");
    EXPECT_FALSE(Game::Onboarding().ShouldTrigger("fishNickname")) << "said once";
    RunSeconds(0.5);
    Screenshot("cards/fishNicknameHint");
    // The bubble leaves the fish in sight, on its card and in the water, and points at the name it speaks of.
    const Rect bubble = Sight::ScreenBox(*Find("hints/fishNickname/bubble"));
    EXPECT_FALSE(bubble.Overlaps(Sight::ScreenBox(*Find("fishCard/art")))) << "over the fish's picture";
    EXPECT_FALSE(bubble.Overlaps(Sight::ScreenBox(*fish->Owner()))) << "over the fish";
    EXPECT_FALSE(bubble.Overlaps(Sight::ScreenBox(*Find("fishCard/nameField")))) << "over the name";
    // Done as the lesson says, the tap on the name puts the hint away and opens the name for typing.
    Tap("fishCard/nameField");
    RunSeconds(0.5);
    EXPECT_FALSE(IsVisible("hints/fishNickname"));
    EXPECT_TRUE(Input::IsTextInputActive()) << "the name is open for typing";
}

TEST_F(CardsJourney, TheFifthFishAwardedFliesInOnItsCardAndShowsHowToNameIt) {
    Boot();
    for (const char* id : {"koiGold", "crabRed", "pufferSun", "jellyRose"}) Game::Inventory()->AwardItem(id);
    PresentFromTheShop({AwardRecord("mantaTeal", 1, AwardType::ITEM)});
    const Ref<UIFishCard> card = Game::Ui()->ItemCardFish();
    WaitUntil([&] { return card->IsOn() && IsVisible("awardPanel/tapToContinue"); });
    EXPECT_EQ(card->CurrentItem()->ItemId, "mantaTeal");
    TapAt(At(0.5f, 0.2f));
    WaitFor("hints/fishNicknameHomePanel");
    EXPECT_TRUE(card->IsOn()) << "the hint points at the card's name";
    Screenshot("cards/fishAwardNickname");
    RunSeconds(0.6);
    // Done as the lesson says, it makes way for the name being typed, and the card waits to be sent on.
    Tap("fishCard/nameField");
    RunSeconds(0.5);
    EXPECT_FALSE(IsVisible("hints/fishNicknameHomePanel"));
    EXPECT_TRUE(card->IsOn());
    const std::string key = card->GetItemName();
    PressKey(Key::SELECT_ALL);
    Type("Manny");
    EXPECT_EQ(TextOf("fishCard/nameField/text"), "Manny");
    PressKey(Key::ENTER);
    RunSeconds(0.5);
    TapAt(At(0.5f, 0.2f));
    WaitUntil([&] { return !card->IsOn(); });
    EXPECT_EQ(Game::CustomNameManager().GetCustomSetNameIfExists(key), "Manny");
    EXPECT_TRUE(Game::Onboarding().HasTriggered("fishNickname"));
    WaitUntil(AtHome);
}
