/*
 * Opens the shop's purchase dialog over the running game and checks what it shows for a shell
 * pack, a free special and a rare decoration. SetUp launches the game and sees to a camera and an
 * interface; Ask queues the dialog and waits until it can be answered. The test then reads its
 * texts, closes it by a button or the back key, and finds the answer in m_answers.
 */
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "economy/ui/UIDialogPurchase.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/ui/UI.h"
#include "journeys/harness/Journey.h"

namespace {

/// The shop's confirmation, over the real game and its catalogue.
class PurchaseDialog : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        Launch();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        // The game may have neither a camera nor an interface at this point; each is made only if
        // it is missing.
        if (!Camera::Main()) SceneObject::Create("camera")->AddComponent<Camera>();
        if (!Game::OrvexUI()) Game::InstanceOrvex()->SetupUI(Instantiate(Resources::Require<UI>("ui")));
    }

    /// Shows the dialog for the bundle, and gives what the player answered once it has gone.
    void Ask(const CatalogItemDefinition* bundle) {
        // Returns while the dialog is still up. The answer reaches m_answers later, when the test
        // has closed the dialog.
        ASSERT_TRUE(bundle);
        UIDialogPurchase::Setup setup;
        setup.purchaseBundle = bundle;
        setup.title = bundle->DisplayName;
        setup.action = {&m_scope, [this](DialogResult result) { m_answers.push_back(result); }};
        Game::OrvexUI()->DialogManager().QueueDialog(std::move(setup));
        WaitFor("dialogPurchase/ok");
        RunSeconds(1);
    }

    static bool Shows(const std::string& path) { return IsVisible("dialogPurchase/" + path); }

    // Compared as a whole, so a dialog that answered twice would fail.
    std::vector<DialogResult> m_answers;
};

}  // namespace

TEST_F(PurchaseDialog, AShellPackShowsItsShellsAndItsPriceInGems) {
    Ask(Game::Inventory()->GetCatalogItemById("shells500"));
    EXPECT_EQ(TextOf("dialogPurchase/titleText"), "Handful of Shells");
    // At twenty shells a gem, 500 shells cost 25. The pack shows its currency and amount in place
    // of an item.
    EXPECT_EQ(TextOf("dialogPurchase/ok"), "25");
    EXPECT_TRUE(Shows("priceIcon"));
    EXPECT_EQ(TextOf("dialogPurchase/currencyAmount"), "500");
    EXPECT_TRUE(Shows("currency"));
    EXPECT_FALSE(Shows("item"));
    EXPECT_FALSE(Shows("body"));
    Screenshot("economy/purchaseShells");
    Tap("dialogPurchase/no");
    WaitUntilGone("dialogPurchase");
    EXPECT_EQ(m_answers, std::vector{DialogResult::NO});
}

TEST_F(PurchaseDialog, AFreeSpecialShowsItsOneItemWithoutAPrice) {
    // The first day's small special is free, and holds the starter garden.
    const CatalogItemDefinition* special =
        Game::Offers()->Specials().GetSlot(OfferManager::StoreSpecials::SpecialSlotType::DAILY_SMALL)->CatalogItem();
    Ask(special);
    EXPECT_EQ(TextOf("dialogPurchase/ok"), "Free");
    EXPECT_FALSE(Shows("priceIcon"));
    EXPECT_TRUE(Shows("item"));
    EXPECT_EQ(TextOf("dialogPurchase/itemName"), "Starter Garden");
    // The garden is a bundle, and the dialog shows neither a set nor a rarity for it.
    EXPECT_FALSE(Shows("itemSet"));
    EXPECT_FALSE(Shows("itemRarity"));
    Tap("dialogPurchase/ok");
    WaitUntilGone("dialogPurchase");
    EXPECT_EQ(m_answers, std::vector{DialogResult::OK});
}

TEST_F(PurchaseDialog, ADecorationShowsItsCardRarityAndSet) {
    // Works on a copy, so the game's own catalogue keeps its entry. Only the bundled item is
    // exchanged; the prices stay those of DAILY_LARGE. The dialog is given a pointer to this
    // local, which therefore has to live until the dialog has gone.
    CatalogItemDefinition bundle = *Game::Inventory()->GetCatalogItemById("DAILY_LARGE");
    bundle.CatalogItemBundleInfo.BundledItems = {"crystalSpire"};
    Ask(&bundle);
    EXPECT_EQ(TextOf("dialogPurchase/ok"), "75");
    EXPECT_EQ(TextOf("dialogPurchase/itemName"), "Crystal Spire");
    EXPECT_EQ(TextOf("dialogPurchase/itemRarity"), "Rare");
    EXPECT_EQ(TextOf("dialogPurchase/itemSet"), "Sunken Ship");
    EXPECT_TRUE(Shows("card"));
    Screenshot("economy/purchaseDecoration");
    // The back key has to count as a refusal, the same as tapping "no".
    PressBack();
    WaitUntilGone("dialogPurchase");
    EXPECT_EQ(m_answers, std::vector{DialogResult::NO});
}
