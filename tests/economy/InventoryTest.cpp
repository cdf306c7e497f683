#include "economy/inventory/InventoryPelluna.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "journeys/harness/Journey.h"

namespace {

class Inventory : public Journey {
protected:
    /// Starts the real game, with a few items of the test's own in place of its fish.
    void Boot(const Preferences& prepared = {}) {
        AddData("inventory", R"({"type": "InventoryPelluna", "catalog": {"Sections": ["Catalog/fish", "Catalog/special", "Catalog/store"]},
            "fishSets": {"itemSets": [{"id": "koi"}]}, "decoSets": {"itemSets": [{"id": "pipes"}, {"id": "minigames"}]},
            "powerupSets": {"itemSets": [{"id": "powerups"}]}, "zoneSet": {"id": "zones"}})");
        AddData("Catalog/fish", R"({"type": "CatalogSection", "Catalog": [
            {"ItemId": "koiBlue", "ItemClass": "fish", "CustomData": {"setId": "koi"}},
            {"ItemId": "koiRed", "ItemClass": "fish", "CustomData": "{\"setId\": \"koi\"}"},
            {"ItemId": "koiGold", "ItemClass": "fish", "CustomData": {"setId": "koi", "rarity": "RARE"}},
            {"ItemId": "pipe", "ItemClass": "aquariumDeco", "IsStackable": true, "CustomData": {"setId": "pipes"}},
            {"ItemId": "crate", "ItemClass": "bundle", "PricesSerialised": [["ST", 100]], "CustomData": {"itemAmounts": [3]},
             "CatalogItemBundleInfo": {"BundledItems": ["pipe", "pipetierB"], "BundledCurrencyAmounts": [["GM", 5]]}}]})");
        Launch(prepared);
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        RunFrames(2);
    }
    void Reboot() {
        Quit();
        Boot();
    }

    static InventoryPelluna& Stock() { return *Game::Inventory(); }
    static int Count(const std::string& id) {
        return Stock().IsUnlocked(id) ? Stock().GetOwnedItem(id)->RemainingUses : 0;
    }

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
    EXPECT_THAT(Stock().GetCurrencyState(), testing::ElementsAre(CurrencyAmount{"ST", 0}, CurrencyAmount{"GM", 0}));
    EXPECT_EQ(Game::Onboarding().GetNextAutotriggeredPoint(), "pressGo");
}

TEST_F(Inventory, APurchaseChargesAllOrNothingAndItsGoodsSurviveARelaunch) {
    using enum PurchaseResult::ResultType;
    Boot();
    Stock().CoinsWon(99);
    EXPECT_EQ(Buy("crate"), INSUFFICIENT_VIRTUAL_CURRENCY);
    EXPECT_EQ(Buy("koiRed"), ERROR);
    EXPECT_TRUE(TookError("Price for koiRed not defined"));
    Stock().CoinsWon(1);
    EXPECT_EQ(Buy("crate"), SUCCESS);
    Stock().ProcessAllBulkItems();
    Reboot();
    EXPECT_THAT(Stock().GetCurrencyState(), testing::ElementsAre(CurrencyAmount{"ST", 0}, CurrencyAmount{"GM", 5}));
    EXPECT_EQ(Count("pipe"), 3);
    EXPECT_EQ(Stock().GetOwnedItem("pipetierB")->Tier(), 2);
}

TEST_F(Inventory, ThreeDecorationsEvolveIntoOneOfTheNextTier) {
    Boot();
    const OwnedItemPtr pipes = Stock().AwardItem("pipe", 4);
    EXPECT_FALSE(Stock().IsReadyToEvolve(pipes));
    Game::Onboarding().AcknowledgePoint("decoPanelAvailable");
    ASSERT_TRUE(Stock().IsReadyToEvolve(pipes));
    EXPECT_EQ(Stock().EvolveItem(pipes)->ItemId, "pipetierA");
    EXPECT_EQ(Count("pipe"), 1);
    EXPECT_EQ(Stock().GetItemSet("aquariumDeco", "pipes")->GetNumItemsOwned(), 2);
}

TEST_F(Inventory, TheAquariumGrowsWithTheFishOnceShellsHaveBeenExplained) {
    Boot();
    Stock().AwardItem("koiRed");
    EXPECT_EQ(Stock().GetAquariumUpgradeLevel(), 0);
    Game::Onboarding().AcknowledgePoint("shells");
    Stock().AwardItem("koiGold");
    EXPECT_EQ(Stock().GetAquariumUpgradeLevel(), 2);
    EXPECT_EQ(Stock().GetOpenCompleteSets("fish"), 1);
}

TEST_F(Inventory, OldKeysAndTheShellsOfAnInterruptedRunArePaidOnce) {
    Boot({{"SESSION_COINS", 35}, {"GM", R"({"serverBal": 40, "localBal": 5})"}});
    Stock().AddSessionCurrency(12);
    Reboot();
    Reboot();
    EXPECT_THAT(Stock().GetCurrencyState(), testing::ElementsAre(CurrencyAmount{"ST", 47}, CurrencyAmount{"GM", 45}));
}

TEST_F(Inventory, ACloudMergeKeepsTheLargerStackAndSkipsUnknownItems) {
    Boot();
    Stock().AwardItem("pipe", 4);
    const auto cloud =
        Records::FromJson<OwnedItems>(R"({"Items": [{"ItemId": "pipe", "RemainingUses": 2, "ackLevel": 1},
        null, {"ItemId": "kraken"}, {"ItemId": "koiRed", "ItemClass": "fish"}]})");
    EXPECT_EQ(Stock().MergeOwnedItemsFromCloud(&*cloud, MergeType::ADDITIVE), 1);
    EXPECT_EQ(Count("pipe"), 4);
    EXPECT_EQ(Stock().GetOwnedItem("pipe")->ackLevel, AcknowledgeLevel::SEEN);
    EXPECT_EQ(Stock().GetNumOwnedPelluna(), 2);
}
