/*
 * Runs the zone and powerup cards inside a launched game and checks their frame colour, place
 * number, photo, icons and stars. The fixture waits for the game's interface because the tests
 * reach the cards and the inventory through the global Game. A card object keeps its parts between
 * calls, so the card tests fill the same card more than once and check that each filling replaces
 * what the last one showed.
 */
#include <gtest/gtest.h>

#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/files/FileManager.h"
#include "game/ui/UI.h"
#include "journeys/harness/Journey.h"
#include "level/cards/UIPowerupCard.h"
#include "level/cards/UIZoneCard.h"
#include "level/generator/LevelZone.h"

namespace {

class ItemCardsOfTheRunTest : public Journey {
protected:
    // The order of the conditions matters: each one guards the next, so nothing is asked of a game
    // or an interface that does not exist yet. The tests then use the zone card without a null
    // check.
    void SetUp() override {
        LaunchReturning();
        WaitUntil([] {
            return Game::Instance() && Game::Instance()->IsInited() && Game::Ui() && Game::Ui()->ItemCardZone();
        });
    }
    // False both for a part that is hidden, by itself or through a parent, and for a name the card
    // does not have.
    static bool Active(const Ref<UICardBase>& card, const std::string& name) {
        const Ref<SceneObject> part = card->Owner()->FindDescendant(name);
        return part && part->ActiveInHierarchy();
    }
};

}  // namespace

// Only the hue carries over, at full strength: the dark #002000 over black gives a frame of (0, 1,
// 0). Grey has no hue and counts as hue 0, which is red. The white that ends each inkC leaves the
// expected frames unchanged.
TEST_F(ItemCardsOfTheRunTest, AZoneFrameTakesTheHueOfItsWaterAndGreyWaterGivesRed) {
    const struct {
        const char* inkB;
        const char* inkC;
        Color frame;
    } waters[] = {
        {"#404040", "#202020", Color(1, 0, 0, 0.5f)},
        {"#000040", "#000080", Color(0, 0, 1, 0.5f)},
        {"#002000", "#000000", Color(0, 1, 0, 0.5f)},
    };
    for (const auto& water : waters) {
        SCOPED_TRACE(water.inkB);
        // Doubled braces are literal ones to fmt, while {0} and {1} take the two inks. Every pass
        // redefines the same id, so the zone has to be fetched after this call.
        AddData("testZoneWater", fmt::format(R"({{"type": "LevelZone", "fluidParams": {{
            "inkB": [[0, "{0}"], [1, "{0}"]], "inkC": [[0, "{1}"], [1, "#ffffff"]]}}}})",
                                             water.inkB, water.inkC));
        const Ref<LevelZone> zone = Resources::Require<LevelZone>("testZoneWater");
        const Color frame = UIZoneCard::FrameColor(*zone);
        EXPECT_NEAR(frame.r, water.frame.r, 1e-3f);
        EXPECT_NEAR(frame.g, water.frame.g, 1e-3f);
        EXPECT_NEAR(frame.b, water.frame.b, 1e-3f);
        EXPECT_FLOAT_EQ(frame.a, 0.5f);
    }
}

TEST_F(ItemCardsOfTheRunTest, AZoneIsNumberedByItsPlaceAmongTheCataloguesZones) {
    // Places count from 1; 0 is the answer for an id that is no zone.
    EXPECT_EQ(UIZoneCard::ZoneNumber("zoneReef"), 1);
    EXPECT_EQ(UIZoneCard::ZoneNumber("zoneIce"), 3);
    EXPECT_EQ(UIZoneCard::ZoneNumber("koiBlue"), 0);
}

TEST_F(ItemCardsOfTheRunTest, AZoneWithoutAPhotoShowsNoneRatherThanTheLastZonesPhoto) {
    const Ref<UIZoneCard> card = Game::Ui()->ItemCardZone();
    ASSERT_TRUE(Game::GameFileManager().WriteZoneScreenshot("zoneIce", Texture::White()));
    const Ref<RawImage> photo = card->Owner()->FindDescendant("photo")->GetComponent<RawImage>();

    // This filling puts a photo on the card, so that the next one has something to clear.
    card->SetInfo(Game::Inventory()->AwardItem("zoneIce"));
    EXPECT_TRUE(photo->Enabled());
    EXPECT_TRUE(photo->Texture());
    // The home has no run's level: the card is shown untinted, and says so.
    EXPECT_TRUE(TookError("No zone zoneIce in the level"));

    card->SetInfo(Game::Inventory()->AwardItem("zoneTrench"));
    EXPECT_TRUE(TookError("No image found on item zoneTrench"));
    EXPECT_TRUE(TookError("No zone zoneTrench in the level"));
    EXPECT_FALSE(photo->Enabled());
    EXPECT_FALSE(photo->Texture()) << "not the ice shelf's photo";
    EXPECT_EQ(card->Owner()->FindDescendant("order")->GetComponent<Label>()->Text(), "2");
}

TEST_F(ItemCardsOfTheRunTest, APowerupCardShowsOnlyItsOwnIconAndAStarForEachOneHeld) {
    const Ref<UIPowerupCard> card = Game::Ui()->PowerupCard();
    card->SetInfo(Game::Inventory()->AwardItem("powerupMagnet", 2));
    EXPECT_TRUE(Active(card, "magnet"));
    for (const char* other : {"shield", "multiplier", "frenzy"}) EXPECT_FALSE(Active(card, other)) << other;
    card->SetupPowerupIcon("notAPowerup");
    EXPECT_TRUE(Active(card, "magnet")) << "an unknown id leaves the icons as they were";

    const struct {
        int count;
        int stars;
    } counts[] = {{0, 0}, {2, 2}, {9, 5}};
    // Stars stop at five, so 9 held still light five, and at 0 the count itself is hidden.
    for (const auto& held : counts) {
        SCOPED_TRACE(held.count);
        card->SetInfo(Game::Inventory()->GetOwnedItem("powerupMagnet"));
        card->SetCount(Game::Inventory()->GetOwnedItem("powerupMagnet"), held.count, false);
        int stars = 0;
        for (const char* star : {"one", "two", "three", "four", "five"}) stars += Active(card, star);
        EXPECT_EQ(stars, held.stars);
        EXPECT_EQ(Active(card, "count"), held.count > 0);
    }
    EXPECT_EQ(card->Owner()->FindDescendant("order")->GetComponent<Label>()->Text(), "4 of 4");
}
