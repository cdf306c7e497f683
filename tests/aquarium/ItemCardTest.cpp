/*
 * Shows decorations and fish on the game's own item cards and reads back what the player would
 * see. Items are really awarded to the inventory, handed to the card through ShowCard or
 * ShowAward, and given frames or seconds to settle before parts of the card are looked up by name.
 * The cards belong to the game's UI and are used again for one item after another, so several
 * tests check that nothing of the previous item stays behind. Others cover the hide delay, the
 * flight of an award, the scaling of models and the use of random numbers.
 */
#include <gtest/gtest.h>

#include "aquarium/cards/UIDecoCard.h"
#include "aquarium/cards/UIFishCard.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "economy/catalog/CatalogItemCustomData.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/defines/ColorDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/PlayerOptions.h"
#include "game/Game.h"
#include "game/options/UIToggleSlider.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"

namespace {

// Starts a returning player's game and offers shortcuts to the two cards, the inventory and the
// parts of a card.
class ItemCardTest : public Journey {
protected:
    void SetUp() override {
        LaunchReturning();
        WaitUntil(
            [] {
                // The state machine may not exist yet while the game starts, so a null counts as
                // not ready. The home must also have come to rest, or its own transition could
                // interfere with the cards.
                const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
                return home && Game::State()->CurrentStateID() == "HOME" &&
                       home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition();
            },
            60);
    }
    static Ref<UIDecoCard> DecoCard() { return Game::Ui()->ItemCardDeco(); }
    static Ref<UIFishCard> FishCard() { return Game::Ui()->ItemCardFish(); }
    static OwnedItemPtr Own(const std::string& id, int count = 1) { return Game::Inventory()->AwardItem(id, count); }
    /// A part of the card by its name, with a path below it if need be: "feature/text".
    static Ref<SceneObject> Part(const Ref<UICardBase>& card, const std::string& path) {
        // For "feature/text" this finds "feature" among the descendants and then "text" below it.
        // Without a slash, substr takes the whole path and the first find is the answer.
        const size_t slash = path.find('/');
        const Ref<SceneObject> first = card->Owner()->FindDescendant(path.substr(0, slash));
        return first && slash != std::string::npos ? first->Find(path.substr(slash + 1)) : first;
    }
    // A part that does not exist counts as inactive, so a false answer alone does not prove that
    // the name is right.
    static bool Active(const Ref<UICardBase>& card, const std::string& path) {
        const Ref<SceneObject> part = Part(card, path);
        return part && part->ActiveInHierarchy();
    }
    // Only for parts that exist and carry a Label, since neither lookup is checked.
    static std::string Text(const Ref<UICardBase>& card, const std::string& path) {
        return Part(card, path)->GetComponent<Label>()->Text();
    }
};

}  // namespace

TEST_F(ItemCardTest, TheCardFacesTheCameraWithItsFrontUntilItsSpinnerTurnsAround) {
    const Ref<UIDecoCard> card = DecoCard();
    card->ShowCard(Own("coralFan"), false);
    RunFrames(2);
    const Ref<Canvas> front = Part(card, "front")->GetComponent<Canvas>();
    const Ref<Canvas> back = Part(card, "back")->GetComponent<Canvas>();
    EXPECT_TRUE(front->Enabled());
    EXPECT_FALSE(back->Enabled());
    ASSERT_TRUE(card->DecoObject());
    EXPECT_TRUE(card->DecoObject()->Owner()->ActiveSelf());

    // Turns the spinner by hand instead of waiting for an animation. The card reacts to the angle
    // in its next frame, hence the single frame before the checks.
    Part(card, "spinner")->SetLocalEulerAngles({0, 180, 0});
    RunFrames(1);
    EXPECT_FALSE(front->Enabled());
    EXPECT_TRUE(back->Enabled());
    EXPECT_FALSE(card->DecoObject()->Owner()->ActiveSelf()) << "the model stands on the front only";
}

TEST_F(ItemCardTest, ShowingTheSameItemAgainNeitherReplaysTheCardNorRestartsItsHideDelay) {
    const Ref<UIDecoCard> card = DecoCard();
    const OwnedItemPtr fan = Own("coralFan");
    card->ShowCard(fan, true);
    // Long enough for the pop-in to reach full size, yet within the hide delay of one second.
    RunSeconds(0.6);
    const Ref<AquariumDecorationBase> model = card->DecoObject();
    card->ShowCard(fan, true);
    // Read without running a frame in between, so a pop-in started over by the second call would
    // show as a scale other than 1.
    EXPECT_EQ(Part(card, "holder")->LocalScale().x, 1.0f) << "no pop-in again";
    // Comparing the pointers proves that the model was kept and not built anew.
    EXPECT_EQ(card->DecoObject().Get(), model.Get());
    // Now 1.1 s have passed since the first call but only 0.5 s since the second, so a restarted
    // delay would still be running.
    RunSeconds(0.5);
    EXPECT_FALSE(card->IsHideDelay()) << "the first delay of 1 s ran on";

    // During the delay the home leaves the card alone; afterwards it hides it, and the model goes with it.
    card->ShowCard(Own("coralTube"), true);
    RunFrames(1);
    Game::State()->StateHome()->UiHome()->HideDecoCard(false);
    EXPECT_TRUE(card->IsOn());
    // The same call that was ignored during the delay now takes effect. The half second after it
    // leaves time for the card to finish hiding.
    RunSeconds(1.1);
    Game::State()->StateHome()->UiHome()->HideDecoCard(false);
    RunSeconds(0.5);
    EXPECT_FALSE(card->IsOn());
    EXPECT_FALSE(card->DecoObject());
    EXPECT_FALSE(card->CurrentItem());
}

TEST_F(ItemCardTest, ARareCardIsDressedInGoldAndTheNextCommonOneInItsPatternsAgain) {
    const Ref<UIDecoCard> card = DecoCard();
    card->ShowCard(Own("decoSetMG0"), false);
    RunFrames(1);
    EXPECT_TRUE(Active(card, "rare"));
    EXPECT_FALSE(Active(card, "commonBorder"));
    EXPECT_FALSE(Active(card, "commonTop"));
    EXPECT_EQ(Part(card, "frame")->GetComponent<Image>()->GetColor(), ColorDefines::HIGHLIGHT_COLOR);
    EXPECT_EQ(Text(card, "feature/text"), "Minigame");
    RunSeconds(1);
    Screenshot("cards/decoRare");

    // The card is not turned off in between, so each gold part has to be undone by showing the
    // common item itself.
    card->ShowCard(Own("coralFan"), false);
    RunFrames(1);
    EXPECT_FALSE(Active(card, "rare"));
    EXPECT_TRUE(Active(card, "commonBorder"));
    EXPECT_TRUE(Active(card, "commonTop"));
    EXPECT_TRUE(Active(card, "commonBottom"));
    EXPECT_EQ(Part(card, "frame")->GetComponent<Image>()->GetColor(), Color::WHITE);
    EXPECT_EQ(Text(card, "feature/text"), "Wiggles");
    EXPECT_EQ(Text(card, "order"), "1 of 7");
}

TEST_F(ItemCardTest, ADecorationWithoutAFeatureSaysSoAndHidesItsFeatureRow) {
    // A decoration whose catalogue entry forgot what it does.
    const OwnedItemPtr bend = Own("pipeBend");
    // This is the catalogue's own data and not a copy, so the change reaches everyone who reads
    // the item until it is undone.
    auto* data = const_cast<CatalogItemCustomDataDeco*>(ItemExtensions::GetCustomData<CatalogItemCustomDataDeco>(bend));
    ASSERT_TRUE(data);
    // Empties the list and keeps the old one in a single step. The check above comes first, so a
    // failure there leaves nothing altered.
    const std::vector<std::string> features = std::exchange(data->features, {});
    const Ref<UIDecoCard> card = DecoCard();
    card->ShowCard(bend, false);
    // Put back right after the card has read it and before any check, so the catalogue is whole
    // again for whatever runs next.
    data->features = features;
    EXPECT_TRUE(TookError("Bad or missing feature on deco: pipeBend Fix in Inventory."));
    RunFrames(1);
    EXPECT_FALSE(Active(card, "feature"));
}

TEST_F(ItemCardTest, TheCountOfCopiesShowsOnTheCollectionCardAndOnlyAfterAnAwardOfMoreThanOne) {
    const Ref<UIDecoCard> card = DecoCard();
    card->ShowCard(Own("coralFan", 2), false);
    RunFrames(1);
    EXPECT_TRUE(Active(card, "count"));
    EXPECT_EQ(Text(card, "count/number"), "2");
    card->TurnOff();

    const struct {
        int count;
        bool shown;
    } awards[] = {{1, false}, {3, true}};
    for (const auto& award : awards) {
        SCOPED_TRACE(award.count);
        // The count goes in as an argument of its own besides the item, and the card is to show it
        // only when it is above one: an award of 1 shows nothing, one of 3 does.
        const SequenceHandle flight =
            Game::Instance()->StartSequence(card->ShowAward(Own("coralTube"), {0, 0}, award.count));
        RunSeconds(1.0);
        // One second in, the card is still on its way. The number is looked for again only after
        // the sequence has ended and another second has passed.
        EXPECT_FALSE(Active(card, "count")) << "nothing is counted while the card flies in";
        WaitUntil([&] { return !flight.IsRunning(); });
        RunSeconds(1.0);
        EXPECT_EQ(Active(card, "count"), award.shown);
        card->TurnOff();
    }
}

TEST_F(ItemCardTest, ACardsSpinAndItsModelLeaveTheSeededGamesRandomnessAlone) {
    const Ref<UIDecoCard> card = DecoCard();
    const OwnedItemPtr fan = Own("coralFan");
    RunFrames(1);
    // The state is compared as a whole, so a single number drawn for the spin or the model would
    // show up. Such a draw would shift every later result of a seeded game.
    const Random::State before = Random::GetState();
    card->SetInfo(fan);
    // It runs at once up to its first wait, having started the spin.
    const SequenceHandle flight = Game::Instance()->StartSequence(card->ShowAward(fan, {0, 0}, 1));
    EXPECT_TRUE(flight.IsRunning());
    EXPECT_EQ(Random::GetState(), before);
    // The sequence is still waiting at this point and would otherwise carry on with a card that
    // has been turned off.
    flight.Stop();
    card->TurnOff();
}

TEST_F(ItemCardTest, ADecorationModelIsScaledToTheCardAndStandsLowerTheTallerItIs) {
    // The expected scales fit the smaller of 100 and 280 / height: a height of 3 gives 93.3, while
    // 2 would give 140 and is held at 100. The expected y is -25 up to a height of 1 and drops by
    // 22.5 for each unit above it, so 2 gives -47.5 and 3 gives -70.
    const struct {
        float height, scale, y;
    } models[] = {{3, 280 / 3.0f, -70}, {1, 100, -25}, {2, 100, -47.5f}, {0.5f, 100, -25}};
    for (const auto& model : models) {
        SCOPED_TRACE(model.height);
        EXPECT_FLOAT_EQ(UIDecoCard::ModelScale(model.height), model.scale);
        EXPECT_FLOAT_EQ(UIDecoCard::ModelHeight(model.height), model.y);
    }
}

TEST_F(ItemCardTest, AFishCardNamesItsAncestorAndShowsOurDrawingOfIt) {
    const Ref<UIFishCard> card = FishCard();
    card->ShowCard(Own("crabRed"), false);
    RunFrames(1);
    EXPECT_EQ(Text(card, "ancestor"), "Descended from the <color=#FFFFFF>red rock crab</color>");
    EXPECT_EQ(Text(card, "credit"), "Drawn for Pelluna");
    EXPECT_TRUE(Part(card, "porthole/photo")->GetComponent<Image>()->Enabled());
    // GetItemName returns the key of the text, and GetItemNameLocalised what the player reads.
    EXPECT_EQ(card->GetItemName(), "ITEMS/CRABRED");
    EXPECT_EQ(card->GetItemNameLocalised(), "Red Crab");
    EXPECT_FALSE(Active(card, "changee")) << "only the changeable fish has the switch";
    card->ShowCard(Own("squidViolet"), false);
    RunSeconds(1);
    EXPECT_TRUE(Active(card, "rare"));
    Screenshot("cards/fishRare");
}

TEST_F(ItemCardTest, TheChangeeSwitchIsThePlayersOption) {
    const Ref<UIFishCard> card = FishCard();
    card->ShowCard(Own("koiGold"), false);
    const Ref<UIToggleSlider> toggle = Part(card, "changee/switch")->GetComponent<UIToggleSlider>();
    // With both values tried, at least one pass has to change the option, whatever it was at the
    // start.
    for (const bool on : {true, false}) {
        // Moves the slider without its callback, so the handler runs just once per pass, through
        // the direct call below.
        toggle->SetValueWithoutNotify(on ? 1.0f : 0.0f);
        card->OnChangeeToggle();
        EXPECT_EQ(GameOrvex::PlayerOptions().GetCustomOption("CHANGEE_ENABLED"), on);
        EXPECT_EQ(Part(card, "changee/switchText")->GetComponent<Label>()->Text(),
                  on ? "Feeling changeable" : "Having a rest");
    }
}
TEST_F(ItemCardTest, AnEvolvedDecorationShowsAStarForEachTierItHasReachedAndItsOwnModel) {
    const Ref<UIDecoCard> card = DecoCard();
    const CatalogItemDefinition* stack = Game::Inventory()->GetCatalogItemById("pipeStack");
    ASSERT_TRUE(stack);
    const struct {
        int tier;
        int stars;
    } tiers[] = {{0, 1}, {1, 2}, {2, 3}};
    for (const auto& tier : tiers) {
        SCOPED_TRACE(tier.tier);
        // Awards the same catalogue item directly at the wanted tier, with no need to collect and
        // merge copies.
        const OwnedItemPtr item = Game::Inventory()->AwardItem(stack, 1, tier.tier);
        ASSERT_TRUE(item);
        card->ShowCard(item, false);
        RunFrames(1);
        int stars = 0;
        // Each active star adds one. Tier numbers start at 0, so tier 0 has one star and tier 2
        // has three.
        for (const char* star : {"one", "two", "three"}) stars += Active(card, "tiers/" + std::string(star));
        EXPECT_EQ(stars, tier.stars);
        ASSERT_TRUE(card->DecoObject());
        EXPECT_EQ(card->DecoObject()->Owner()->Name(), item->ItemId);
    }
    Screenshot("cards/decoTier2");
}
