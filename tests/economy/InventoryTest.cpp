/*
 * Plays the real game on a small catalogue of its own and checks how the owned items and the two
 * currencies, ST and GM, come out of purchases, awards, evolving, relaunches and a cloud merge.
 * Each test begins with Boot, which puts the data in place, launches and waits until the game is
 * inited; Stock and Count read from that running game. Purchases report through callbacks tied to
 * m_scope, and bundled goods are settled with ProcessAllBulkItems before they are counted. A
 * relaunch keeps the saved state, so state carried over from one run to the next can be checked.
 */
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/ui/UI.h"
#include "journeys/harness/Journey.h"

namespace {

class Inventory : public Journey {
protected:
    /// Starts the real game, with a few items of the test's own in place of its fish, beside its decorations (the
    /// shop's daily offers need large ones).
    void Boot(const Preferences& prepared = {}) {
        // The reef has appearanceVersion 1 and the koi have none, which is what lets the update
        // test see the reef as new to a player of version 0.
        AddData(
            "inventory",
            R"({"type": "InventoryPelluna", "catalog": {"Sections": ["Catalog/fish", "Catalog/decorations", "Catalog/special", "Catalog/store"]},
            "fishSets": {"itemSets": [{"id": "koi"}, {"id": "reef", "appearanceVersion": 1}]}, "decoSets": {"itemSets": [{"id": "pipes"}, {"id": "minigames"}]},
            "powerupSets": {"itemSets": [{"id": "powerups"}]}, "zoneSet": {"id": "zones"}})");
        // koiRed gives its CustomData as a string of JSON and the others as an object, so both
        // forms get loaded. The crate costs 100 ST and holds three pipes (the 3 in itemAmounts
        // belongs to the first bundled item), one pipetierB and 5 GM.
        AddData("Catalog/fish", R"({"type": "CatalogSection", "Catalog": [
            {"ItemId": "koiBlue", "ItemClass": "fish", "CustomData": {"setId": "koi"}},
            {"ItemId": "koiRed", "ItemClass": "fish", "CustomData": "{\"setId\": \"koi\"}"},
            {"ItemId": "koiGold", "ItemClass": "fish", "CustomData": {"setId": "koi", "rarity": "RARE"}},
            {"ItemId": "crabRed", "ItemClass": "fish", "CustomData": {"setId": "reef"}},
            {"ItemId": "pipe", "ItemClass": "aquariumDeco", "IsStackable": true, "CustomData": {"setId": "pipes"}},
            {"ItemId": "crate", "ItemClass": "bundle", "PricesSerialised": [["ST", 100]], "CustomData": {"itemAmounts": [3]},
             "CatalogItemBundleInfo": {"BundledItems": ["pipe", "pipetierB"], "BundledCurrencyAmounts": [["GM", 5]]}}]})");
        Launch(prepared);
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        RunFrames(2);
    }
    // Boots with no prepared preferences, so the new run starts from what the last one saved.
    void Reboot() {
        Quit();
        Boot();
    }

    static InventoryPelluna& Stock() { return *Game::Inventory(); }
    // Asks IsUnlocked first, so that an item the player does not own counts as 0 and its owned
    // record is never touched.
    static int Count(const std::string& id) {
        return Stock().IsUnlocked(id) ? Stock().GetOwnedItem(id)->RemainingUses : 0;
    }

    /// The game does not make its interface yet; the dialogs need one.
    static void SetUpInterface() {
        if (!Camera::Main()) SceneObject::Create("camera")->AddComponent<Camera>();
        if (!Game::OrvexUI()) Game::InstanceOrvex()->SetupUI(Instantiate(Resources::Require<UI>("ui")));
    }

    /// A dialog takes its buttons' taps once it has shown itself.
    void Answerable(Where where = Where::current()) {
        WaitFor("dialog/ok", PATIENCE, where);
        RunSeconds(1);
    }

    // Relies on the callback running before PurchaseStoreItem returns: outcome is a local,
    // captured by reference and read straight afterwards.
    PurchaseResult::ResultType Buy(const std::string& id) {
        PurchaseResult outcome;
        Stock().PurchaseStoreItem(Stock().GetCatalogItemById(id),
                                  {&m_scope, [&](const PurchaseResult& result, const auto*) { outcome = result; }});
        return outcome.m_result;
    }
};

}  // namespace

TEST_F(Inventory, ANewSaveHasTheStartingFishAndNoMoney) {
    Boot();
    ASSERT_EQ(Stock().State().Items.size(), 1u);
    EXPECT_EQ(Stock().GetOwnedItem("koiBlue")->ackLevel, AcknowledgeLevel::USED);
    // Both currencies are listed even at zero, and always ST before GM; the other tests compare
    // against the same order.
    EXPECT_THAT(Stock().GetCurrencyState(), testing::ElementsAre(CurrencyAmount{"ST", 0}, CurrencyAmount{"GM", 0}));
    EXPECT_EQ(Game::Onboarding().GetNextAutotriggeredPoint(), "pressGo");
}

TEST_F(Inventory, APurchaseChargesAllOrNothingAndItsGoodsSurviveARelaunch) {
    using enum PurchaseResult::ResultType;
    Boot();
    // One shell short of the crate's 100. The refusal must leave all 99 in place, or the single
    // shell added later would not be enough.
    Stock().CoinsWon(99);
    EXPECT_EQ(Buy("crate"), INSUFFICIENT_VIRTUAL_CURRENCY);
    // koiRed has no price in this catalogue, which gives ERROR and a logged message, not a free
    // fish.
    EXPECT_EQ(Buy("koiRed"), ERROR);
    EXPECT_TRUE(TookError("Price for koiRed not defined"));
    Stock().CoinsWon(1);
    EXPECT_EQ(Buy("crate"), SUCCESS);
    Stock().ProcessAllBulkItems();
    Reboot();
    // 99 + 1 - 100 leaves 0 ST, and the 5 GM are the currency bundled in the crate.
    EXPECT_THAT(Stock().GetCurrencyState(), testing::ElementsAre(CurrencyAmount{"ST", 0}, CurrencyAmount{"GM", 5}));
    EXPECT_EQ(Count("pipe"), 3);
    EXPECT_EQ(Stock().GetOwnedItem("pipetierB")->Tier(), 2);
}

TEST_F(Inventory, ShortOfShellsTheGemPriceIsOfferedAndRefusingChargesNothing) {
    using enum PurchaseResult::ResultType;
    Boot();
    SetUpInterface();
    Stock().CoinsWon(60);
    Stock().PremiumWon(7);
    std::vector<PurchaseResult::ResultType> outcomes;
    const auto flow = [&](Where where = Where::current()) {
        // The callback adds to outcomes instead of overwriting, so that the end of the test can
        // check that each of the three flows reported exactly once.
        Stock().DoPurchaseFlow(
            Stock().GetCatalogItemById("crate"),
            {&m_scope, [&](const PurchaseResult& result, const auto*) { outcomes.push_back(result.m_result); }});
        Answerable(where);
    };

    // 100 shells at the first pack's 20 shells a gem.
    flow();
    // The offer covers the whole price, 100 / 20 = 5 gems, and not just the 40 shells that are
    // missing. That is why the 60 ST stay untouched when it is accepted.
    EXPECT_EQ(TextOf("dialog/titleText"), "Not enough shells");
    EXPECT_THAT(TextOf("dialog/body"), testing::HasSubstr("5"));
    Tap("dialog/no");
    WaitUntilGone("dialog");
    EXPECT_THAT(Stock().GetCurrencyState(), testing::ElementsAre(CurrencyAmount{"ST", 60}, CurrencyAmount{"GM", 7}));

    flow();
    Tap("dialog/ok");
    WaitUntilGone("dialog");
    Stock().ProcessAllBulkItems();
    // Five gems paid, and the crate's own five gems gained.
    EXPECT_THAT(Stock().GetCurrencyState(), testing::ElementsAre(CurrencyAmount{"ST", 60}, CurrencyAmount{"GM", 7}));
    EXPECT_EQ(Count("pipe"), 3);

    // Now the gems fall short too, and the player is told so.
    Stock().ModifyCurrency("GM", -3);
    // Of the seven gems four are left, one short of the five asked, so accepting the offer leads
    // to a second dialog.
    flow();
    Tap("dialog/ok");
    // Both dialogs go by the path "dialog". The second's wait gives the first time to go, so that
    // Answerable does not find the old button.
    RunSeconds(1);
    Answerable();
    EXPECT_EQ(TextOf("dialog/titleText"), "Not enough gems");
    Tap("dialog/ok");
    WaitUntilGone("dialog");
    EXPECT_EQ(outcomes, (std::vector{INSUFFICIENT_VIRTUAL_CURRENCY, SUCCESS, INSUFFICIENT_VIRTUAL_CURRENCY}));
    EXPECT_THAT(Stock().GetCurrencyState(), testing::ElementsAre(CurrencyAmount{"ST", 60}, CurrencyAmount{"GM", 4}));
}

TEST_F(Inventory, AnUpdateBringsItsNewFishSetToThePrizesButAFirstPlayDoesNot) {
    Boot();
    EXPECT_EQ(Stock().GetNewFishSet(), nullptr);
    Quit();
    // A player of the earlier version 0 updates to this one, which brought the reef.
    Boot({{"userInfo", R"({"guid": "someone", "firstPlayedVersion": 0, "lastPlayedVersion": 0})"}});
    // The stored version 0 lies below the reef's appearanceVersion 1. The first play above had the
    // same data and no new set.
    ASSERT_TRUE(Stock().GetNewFishSet());
    EXPECT_EQ(Stock().GetNewFishSet()->Id(), "reef");
    EXPECT_EQ(std::ranges::count(Game::Offers()->PrizesState().prizeSlots, "crabRed"), 1);
    // The set is new for one run only: the next launch no longer reports it.
    Reboot();
    EXPECT_EQ(Stock().GetNewFishSet(), nullptr);
}

TEST_F(Inventory, ThreeDecorationsEvolveIntoOneOfTheNextTier) {
    Boot();
    const OwnedItemPtr pipes = Stock().AwardItem("pipe", 4);
    // Four pipes are more than the three needed, but evolving stays locked until the onboarding
    // point decoPanelAvailable is acknowledged.
    EXPECT_FALSE(Stock().IsReadyToEvolve(pipes));
    Game::Onboarding().AcknowledgePoint("decoPanelAvailable");
    ASSERT_TRUE(Stock().IsReadyToEvolve(pipes));
    EXPECT_EQ(Stock().EvolveItem(pipes)->ItemId, "pipetierA");
    // 4 - 3 leaves one pipe; with the new pipetierA the set then holds two.
    EXPECT_EQ(Count("pipe"), 1);
    EXPECT_EQ(Stock().GetItemSet("aquariumDeco", "pipes")->GetNumItemsOwned(), 2);
}

TEST_F(Inventory, TheAquariumGrowsWithTheFishOnceShellsHaveBeenExplained) {
    Boot();
    Stock().AwardItem("koiRed");
    EXPECT_EQ(Stock().GetAquariumUpgradeLevel(), 0);
    Game::Onboarding().AcknowledgePoint("shells");
    Stock().AwardItem("koiGold");
    // One award lifts the level from 0 to 2, so it does not simply count the awards made since
    // shells were explained.
    EXPECT_EQ(Stock().GetAquariumUpgradeLevel(), 2);
    // koiBlue from the start, koiRed and koiGold make up the whole koi set; the reef still lacks
    // crabRed.
    EXPECT_EQ(Stock().GetOpenCompleteSets("fish"), 1);
}

TEST_F(Inventory, OldKeysAndTheShellsOfAnInterruptedRunArePaidOnce) {
    Boot({{"SESSION_COINS", 35}, {"GM", R"({"serverBal": 40, "localBal": 5})"}});
    Stock().AddSessionCurrency(12);
    Reboot();
    // The second relaunch would show a sum paid twice. Paid once, they are 35 + 12 = 47 ST and 40
    // + 5 = 45 GM.
    Reboot();
    EXPECT_THAT(Stock().GetCurrencyState(), testing::ElementsAre(CurrencyAmount{"ST", 47}, CurrencyAmount{"GM", 45}));
}

TEST_F(Inventory, ACloudMergeKeepsTheLargerStackAndSkipsUnknownItems) {
    Boot();
    Stock().AwardItem("pipe", 4);
    const auto cloud =
        Records::FromJson<OwnedItems>(R"({"Items": [{"ItemId": "pipe", "RemainingUses": 2, "ackLevel": 1},
        null, {"ItemId": "kraken"}, {"ItemId": "koiRed", "ItemClass": "fish"}]})");
    // The result counts only items that are new here, which is koiRed. The null entry and the
    // unknown kraken are passed over, and the pipe was owned already.
    EXPECT_EQ(Stock().MergeOwnedItemsFromCloud(&cloud.value(), MergeType::ADDITIVE), 1);
    // Even an ADDITIVE merge does not add up stacks: 4 here and 2 in the cloud stay 4, not 6.
    EXPECT_EQ(Count("pipe"), 4);
    EXPECT_EQ(Stock().GetOwnedItem("pipe")->ackLevel, AcknowledgeLevel::SEEN);
    EXPECT_EQ(Stock().GetNumOwnedPelluna(), 2);
}
