/*
 * Tests the shop from the first visit to a change of day: dealing the specials, pointing at the
 * free one, buying, the layout in several window shapes, and what survives a sudden stop. OpenShop
 * brings a prepared player through the home and any words from the clam to the open shop, and the
 * tests then wait for it to settle before they tap. Balances and owned counts are noted before a
 * purchase and compared afterwards, since the starting amounts are not assumed. Tests that repeat
 * a case in a loop quit the game after each round so the next one starts from its own save.
 */
#include <set>
#include <string>

#include "aquarium/cards/UIDecoCard.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "economy/shop/UIShop.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateShop.h"
#include "game/ui/UI.h"
#include "game/ui/hints/UIHint.h"
#include "home/GameStateHome.h"
#include "journeys/harness/InterfaceSight.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"
#include "ui/OrvexUI.h"
#include "ui/localisation/StringTable.h"

namespace {

/// A player who has played the prize machine twice, which opens the shop.
const char* const SHOP_OPEN = R"({"m_keys": ["sessionsTotal", "pachinkoSessions"], "m_values": [3, 2]})";

class ShopJourney : public Journey {
protected:
    // An empty string stands for no state machine yet, so this can be polled from the first moment
    // of a launch.
    static std::string Current() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static Ref<UIShop> Shop() { return Game::State()->GetState<GameStateShop>()->UIShop(); }
    // The home pointer may be null here. It is used after Current() has answered "HOME", which
    // cannot happen without a state machine.
    static bool AtHome() {
        const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
        return Current() == "HOME" && home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL &&
               !home->IsInTransition();
    }
    // The argument is taken by value and filled in with try_emplace, which leaves existing entries
    // alone. A caller who passes its own ONBOARDING keeps it and still gets the default stats.
    // With nothing passed, "shopAvailable" is not among the points, so the first-visit lesson is
    // due.
    void OpenShop(Preferences prepared = {}) {
        prepared.try_emplace("stats", SHOP_OPEN);
        prepared.try_emplace("ONBOARDING", R"({"points": ["firstStartup", "pressGo"]})");
        LaunchReturning(prepared);
        // The clam tells a player who has not been in yet that the shop is open.
        WaitUntil([] { return AtHome() || IsVisible("homeScreen/clamPanel/chat/bubble"); }, 60);
        HearOutTheClam();
        WaitUntil(AtHome, 60);
        Tap("homeScreen/shop");
        WaitUntil([] { return Current() == "SHOP"; });
    }
    /// The first visit's lesson points at the first special, the one to take, and leaves the other specials, their
    /// prices, and the heading and the time to the next specials that its words are about, in sight.
    static void ExpectTheLessonPointsAtTheFreeSpecialInTheClear(const std::string& when) {
        const Ref<UIHint> hint = Find("shopSpecial")->GetComponent<UIHint>();
        const std::vector<Ref<UIShopItem>> specials = Shop()->DailySpecialButtons();
        // In a helper, a failed ASSERT leaves just the helper and the test carries on. It guards
        // the indexing below and makes sure there is a second special to keep in sight.
        ASSERT_GE(specials.size(), 2u);
        // The tail may end on a part of the special, such as its picture, so a child of the first
        // special counts as well as the special itself.
        const Ref<SceneObject> tipOn = hint->PointedAtByTail();
        EXPECT_TRUE(tipOn && (tipOn == specials.front()->Owner() || tipOn->IsChildOf(specials.front()->Owner())))
            << when << ": the tail ends on " << (tipOn ? tipOn->Name() : "nothing");
        const Rect bubble = RectTransform::Of(Find("shopSpecial/bubble"))->ScreenRect();
        const Vec2 window = Screen::Size();
        EXPECT_TRUE(bubble.x >= 0 && bubble.y >= 0 && bubble.Max().x <= window.x && bubble.Max().y <= window.y)
            << when << ": the bubble runs out of the window";
        std::vector<std::pair<std::string, Rect>> inSight;
        for (const char* above : {"specialsHeading", "specialsTimer"})
            inSight.emplace_back(above, RectTransform::Of(Find(above))->ScreenRect());
        // Begins at index 1 because the bubble is free to cover the first special, the one it
        // points at. The names count from one, so index 1 is reported as "special 2".
        for (size_t i = 1; i < specials.size(); ++i) {
            inSight.emplace_back(fmt::format("special {}", i + 1),
                                 RectTransform::Of(specials[i]->Owner())->ScreenRect());
            inSight.emplace_back(fmt::format("the price of special {}", i + 1),
                                 RectTransform::Of(specials[i]->CostText()->Owner())->ScreenRect());
        }
        for (const auto& [what, box] : inSight)
            EXPECT_FALSE(bubble.Overlaps(box))
                << when << ": the bubble at x " << bubble.x << ".." << bubble.Max().x << ", y " << bubble.y << ".."
                << bubble.Max().y << " covers " << what << " at x " << box.x << ".." << box.Max().x << ", y " << box.y
                << ".." << box.Max().y;
    }
    // An item the player does not own counts as 0, so "three more than before" works for a first
    // purchase too.
    static int Owned(const std::string& id) {
        const OwnedItemPtr owned = Game::Inventory()->GetOwnedItemById(id);
        return owned ? owned->RemainingUses : 0;
    }
};

}  // namespace

TEST_F(ShopJourney, TheFirstVisitDealsTheSpecialsAndTheFreeBundleIsPresentedAtHomeThenShowsAsBought) {
    OpenShop();
    RunSeconds(0.8);
    // Checked early, while the deal is still going on: the shop is not settled yet and the last
    // special is hidden. Later on neither would hold.
    EXPECT_FALSE(Shop()->IsSettled()) << "the shop holds the finger while it deals the specials";
    const std::vector<Ref<UIShopItem>> specials = Shop()->DailySpecialButtons();
    ASSERT_FALSE(specials.empty());
    EXPECT_TRUE(specials.back()->IsHidden()) << "the last special is still to come";
    // The tiles that pop in, and overshoot as they come, grow and shrink with their words: meanwhile no price reads as
    // shrunk beside the others.
    std::set<std::string> spilling;
    // The wait doubles as a sampler. At each poll it gathers the labels that spill at that
    // instant, then ends when the deal is over. A single look afterwards would miss a label that
    // was too big just while its tile was growing.
    WaitUntil(
        [&] {
            for (std::string& label : InterfaceSight::SpillingLabels()) spilling.insert(std::move(label));
            return !Shop()->RolloverInProgress();
        },
        10);
    // Compared with an empty set rather than tested for emptiness, so that a failure prints the
    // labels that spilled.
    EXPECT_EQ(spilling, std::set<std::string>{});
    for (const Ref<UIShopItem>& special : Shop()->DailySpecialButtons()) EXPECT_FALSE(special->IsHidden());
    EXPECT_TRUE(Shop()->IsSettled());
    EXPECT_TRUE(Shop()->IsHintShowing("shopSpecial"));
    RunSeconds(0.5);
    Screenshot("shop/firstVisit");
    ExpectTheLessonPointsAtTheFreeSpecialInTheClear("the first visit");

    // The first special is a free bundle of decorations: no question, and the home shows what it held.
    const Ref<UIShopItem> free = Shop()->DailySpecialButtons().front();
    ASSERT_TRUE(free->Item() && free->Item()->IsFree());
    // Counted before the tap. The three new pieces must be in the inventory as soon as the home is
    // reached, before their cards have been tapped through.
    const int pipes = Owned("pipeBend");
    Tap(free->Owner());
    EXPECT_FALSE(Shop()->IsHintShowing("shopSpecial"));
    EXPECT_TRUE(Game::Onboarding().HasTriggered("shopAvailable"));
    WaitUntil([] { return Current() == "HOME"; }, 5);
    EXPECT_EQ(Owned("pipeBend"), pipes + 3);
    // Waits for either outcome, so the test goes on to the check below even if the shop comes back
    // without a card.
    WaitUntil([] { return IsVisible("tapToContinue") || Current() == "SHOP"; }, 10);
    Screenshot("shop/bundleAward");
    const Ref<UIDecoCard> card = Game::Ui()->ItemCardDeco();
    ASSERT_TRUE(card->IsOn()) << "the bundle's decorations are shown on their cards";
    EXPECT_EQ(card->CurrentItem()->ItemId, "pipeBend");
    // The number of cards is not fixed, so up to four are tapped through. The state is asked again
    // after the wait, because the shop may have come back meanwhile and a tap would then land in
    // it.
    for (int awards = 0; awards < 4 && Current() != "SHOP"; ++awards) {
        WaitUntil([] { return IsVisible("tapToContinue") || Current() == "SHOP"; }, 10);
        if (Current() == "SHOP") break;
        TapAt(At(0.5f, 0.3f));
        RunSeconds(1);
    }
    WaitUntil([] { return Current() == "SHOP" && Shop()->IsSettled(); }, 10);
    // Read from the shop as it stands after the return, not through the button held since before
    // the purchase.
    const Ref<UIShopItem> bought = Shop()->DailySpecialButtons().front();
    EXPECT_TRUE(bought->IsClaimed());
    EXPECT_EQ(bought->CostText()->Text(), "Yours!");

    // Pressed again it says so instead of selling it twice.
    Tap(bought->Owner());
    WaitFor("dialog");
    Screenshot("shop/alreadyBought");

    // Killed at once: the purchase and its claim were on disk before the home had shown anything.
    Relaunch();
    // Waits for the game to be initialised and no further: the inventory and the claim are checked
    // without going through the home.
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    EXPECT_EQ(Owned("pipeBend"), pipes + 3);
    // The claim matters as much as the goods. If just the goods were saved, the free bundle could
    // be taken again.
    EXPECT_TRUE(Game::Offers()->Specials().IsOfferClaimed(OfferManager::StoreSpecials::SpecialSlotType::DAILY_SMALL));
}

TEST_F(ShopJourney, TheFirstVisitsLessonLeavesTheOtherSpecialsInSightInEveryShapeOfWindow) {
    // Set before the shop opens, so the lesson is first laid out in a wide window and not adapted
    // to one afterwards.
    Resize(1280, 720);
    OpenShop();
    WaitUntil([] { return Shop()->IsSettled() && Shop()->IsHintShowing("shopSpecial"); }, 15);
    RunSeconds(0.5);
    ExpectTheLessonPointsAtTheFreeSpecialInTheClear("1280x720");
    // Turned while it stands, it moves with the specials to where the new shape leaves room.
    for (const auto& [width, height] :
         {std::pair(540, 960), std::pair(960, 540), std::pair(720, 1280), std::pair(1280, 720)}) {
        // The shapes alternate between tall and wide, beginning from the wide window above, so
        // every step turns the layout. The last one returns to 1280 by 720 and checks the way back
        // as well.
        const std::string shape = fmt::format("{}x{}", width, height);
        Resize(width, height);
        RunSeconds(0.5);
        Screenshot("shop/lesson/" + shape);
        ExpectTheLessonPointsAtTheFreeSpecialInTheClear(shape);
    }
}

TEST_F(ShopJourney, ShellPacksShowTheirAmountAndTheMerchandiseLinkOpens) {
    // With "shopAvailable" already reached there is no first-visit lesson in the way of the packs.
    OpenShop({{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "shopAvailable"]})"}});
    WaitUntil([] { return Shop()->IsSettled(); }, 10);
    const std::vector<Ref<UIShopItem>> packs = Shop()->CoinButtons();
    ASSERT_EQ(packs.size(), 3u);
    for (const Ref<UIShopItem>& pack : packs) {
        EXPECT_TRUE(pack->ConversionArrow()->ActiveSelf()) << pack->Item()->ItemId;
        EXPECT_TRUE(pack->CurrencyIcon()->Owner()->ActiveSelf());
    }
    // The same figures as in the purchase tests, where this first pack adds 500 shells and takes
    // 25 gems.
    EXPECT_EQ(packs.front()->ValueText()->Text(), "500");
    EXPECT_EQ(packs.front()->CostText()->Text(), "25");
    // Just the fixed words are looked for, since the remaining time in the label changes as the
    // test runs.
    EXPECT_NE(Shop()->SpecialsTimer()->Text().find("New specials in"), std::string::npos);
    // Down the list to the merchandise, the way a finger would.
    Shop()->UIScroller()->SetVerticalNormalizedPosition(0);
    RunSeconds(0.5);
    Screenshot("shop/packs");
    const Ref<UIShopItem> merch = Shop()->MerchButton();
    ASSERT_TRUE(merch && merch->IsUrlLink());
    Tap(merch->Owner());
    // Asserted first because calling back() on an empty list is undefined.
    ASSERT_FALSE(Platform::Links().Recorded().empty());
    EXPECT_EQ(Platform::Links().Recorded().back(), "https://pelluna.example/shop");
    // Behind the shop the camera's stars and twinkles rest, and they play again at home.
    const Ref<ParticleSystem> stars = Game::Camera()->Owner()->FindDescendant("stars")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(stars->IsEmitting());
    Tap("shopScreen/screen/panel/close");
    WaitUntil([] { return Current() == "HOME"; });
    // Asked again on the same particle system, so this shows it being started again and not
    // replaced by another.
    EXPECT_TRUE(stars->IsEmitting());
}

TEST_F(ShopJourney, InAWindowOfAnyShapeTheShopIsWholeWithItsCloseButton) {
    Resize(540, 960);
    OpenShop({{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "shopAvailable"]})"}});
    WaitUntil([] { return Shop()->IsSettled(); }, 10);
    for (const auto& [width, height] :
         {std::pair(540, 960), std::pair(720, 1280), std::pair(1280, 720), std::pair(960, 540), std::pair(540, 1200)}) {
        const std::string shape = fmt::format("{}x{}", width, height);
        Resize(width, height);
        RunSeconds(0.5);
        Screenshot("shop/shape/" + shape);
        for (const char* part : {"shopScreen/screen/panel/close", "shopScreen/screen/panel/title"}) {
            // WaitFor hands over the part once it is there, and its box must lie wholly inside the
            // window. At a width of 960, a button at x 900 may be 60 wide; at 70 its right edge
            // would be 970 and fail.
            const Rect box = Sight::ScreenBox(*WaitFor(part));
            EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= float(width) &&
                        box.y + box.height <= float(height))
                << shape << " " << part << " at x " << box.x << ".." << box.x + box.width << ", y " << box.y << ".."
                << box.y + box.height;
        }
    }
    // Tapped in the last and tallest shape, so the close button is shown to work there as well as
    // to be in sight.
    Tap("shopScreen/screen/panel/close");
    WaitUntil([] { return Current() == "HOME"; });
}

TEST_F(ShopJourney, AKillJustAfterAPurchaseLosesNothing) {
    OpenShop();
    RunSeconds(1);
    // Both conditions are needed: the specials must have been dealt and the shop must be taking
    // taps again, or the tap on the free special could be lost.
    WaitUntil([] { return Shop()->IsSettled() && !Shop()->RolloverInProgress(); }, 10);
    const Ref<UIShopItem> free = Shop()->DailySpecialButtons().front();
    ASSERT_TRUE(free->Item() && free->Item()->IsFree());
    // Two of the bundle's decorations are counted, so a save that held just a part of the bundle
    // would be noticed.
    const int pipes = Owned("pipeBend"), fans = Owned("coralFan");
    Tap(free->Owner());
    // The process dies in the very frame of the purchase.
    Quit();
    // Launched without any prepared preferences, so the counts below come from what the purchase
    // itself had saved.
    Launch();
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    EXPECT_EQ(Owned("pipeBend"), pipes + 3);
    EXPECT_EQ(Owned("coralFan"), fans + 3);
    EXPECT_TRUE(Game::Offers()->Specials().IsOfferClaimed(OfferManager::StoreSpecials::SpecialSlotType::DAILY_SMALL));
}

TEST_F(ShopJourney, APackIsBoughtOnlyOnceThePlayerSaysSoInItsDialog) {
    OpenShop({{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "shopAvailable"]})"}});
    WaitUntil([] { return Shop()->IsSettled(); }, 10);
    // Makes the pack affordable, so a refusal can come from the player's answer alone. The
    // balances are read after this gift, not before.
    Game::Inventory()->PremiumWon(100);
    const Ref<UIShopItem> pack = Shop()->CoinButtons().front();
    const int shells = Game::Inventory()->GetCurrency("ST"), gems = Game::Inventory()->GetCurrency("GM");
    Tap(pack->Owner());
    WaitFor("dialogPurchase/ok");
    RunSeconds(1);
    EXPECT_EQ(TextOf("dialogPurchase/titleText"), StringTable::Localise(pack->Item()->DisplayName));
    Screenshot("shop/purchaseDialog");
    Tap("dialogPurchase/no");
    // The dialog has to be gone before the pack is tapped again, otherwise the next wait could
    // find the old dialog's button.
    WaitUntilGone("dialogPurchase");
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems) << "nothing bought on a no";
    Tap(pack->Owner());
    WaitFor("dialogPurchase/ok");
    RunSeconds(1);
    Tap("dialogPurchase/ok");
    WaitUntil([&] { return Game::Inventory()->GetCurrency("ST") == shells + 500; });
    // Exactly one pack was paid for: the earlier no and the second tap on the tile cost nothing.
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems - 25);
}

// The home's counters stand above the open shop, clear of its panel, and the options button beside them can be
// tapped: shells bought for gems are counted up there before the shop is closed.
TEST_F(ShopJourney, TheCountersStandAboveTheShopAndCountAPackBoughtInIt) {
    for (const auto& [width, height] : {std::pair(540, 960), std::pair(1280, 720)}) {
        const std::string shape = fmt::format("{}x{}", width, height);
        SCOPED_TRACE(shape);
        Resize(width, height);
        OpenShop({{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "shopAvailable"]})"}});
        WaitUntil([] { return Shop()->IsSettled(); }, 10);
        // Comes before the counters are measured and before the shells are noted, so the purchase
        // below is the one change the shell counter has to show.
        Game::Inventory()->PremiumWon(100);
        RunSeconds(1);
        const Rect panel = Sight::ScreenBox(*Find("shopScreen/screen/panel"));
        // The title is measured apart from the panel, so a counter that is clear of the panel but
        // touches the title still fails.
        const Rect title = Sight::ScreenBox(*Find("shopScreen/screen/panel/title"));
        for (const char* counter :
             {"homeScreen/topBar/shells", "homeScreen/topBar/gems", "homeScreen/topBar/options"}) {
            const Ref<SceneObject> shown = Find(counter);
            ASSERT_TRUE(shown) << counter;
            const Rect box = Sight::ScreenBox(*shown);
            EXPECT_FALSE(box.Overlaps(panel) || box.Overlaps(title)) << counter << " under the shop";
        }
        EXPECT_TRUE(CanTap("homeScreen/topBar/options"));
        const int shells = Game::Inventory()->GetCurrency("ST");
        Tap(Shop()->CoinButtons().front()->Owner());
        WaitFor("dialogPurchase/ok");
        RunSeconds(1);
        Tap("dialogPurchase/ok");
        // Waits on the text the counter shows and not on the inventory, which may be ahead of it.
        // The text is plain digits: starting from 0 shells it must come to read "500".
        WaitUntil([&] { return TextOf("homeScreen/topBar/shells/amount") == std::to_string(shells + 500); });
        EXPECT_EQ(Current(), "SHOP");
        Screenshot("shop/counters-" + shape);
        Quit();
    }
}

// Midnight passes with a question about a special open: the purchase dialog, or the gem price offered to a player short
// of shells. A yes buys nothing, since yesterday's special is gone, and the new row is dealt once the question is
// answered, with none of it marked bought.
TEST_F(ShopJourney, ASpecialThatRollsOverWhileItsDialogIsUpIsNoLongerSoldAndTheNewRowIsDealtAfter) {
    // Two ways to have a question open at midnight. In the second the player cannot pay in shells,
    // so a first yes leads on to an offer in gems.
    struct Case {
        const char* name;
        bool shortOfShells;
    };
    for (const Case& each : {Case{"purchase dialog", false}, Case{"gem price", true}}) {
        SCOPED_TRACE(each.name);
        OpenShop({{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "shopAvailable"]})"}});
        WaitUntil([] { return Shop()->IsSettled(); }, 10);
        // Gems are given in both cases, so that when nothing is sold it is not for want of them.
        // Shells are added just where the special is to be affordable.
        Game::Inventory()->PremiumWon(500);
        if (!each.shortOfShells) Game::Inventory()->CoinsWon(5000);
        Ref<UIShopItem> paid;
        for (const Ref<UIShopItem>& special : Shop()->DailySpecialButtons()) {
            // Takes the first special with a price in shells. The free one has none and is passed
            // over, as it is sold without a question.
            if (special->Item()->GetPrice("ST") > 0) paid = special;
            if (paid) break;
        }
        ASSERT_TRUE(paid);
        if (each.shortOfShells) {
            // The whole balance goes, which leaves the player short at any price above zero. The
            // assertion after it confirms this for the special chosen.
            Game::Inventory()->SpendCurrency(CurrencyRecord{"ST", Game::Inventory()->GetCurrency("ST")});
            ASSERT_LT(Game::Inventory()->GetCurrency("ST"), paid->Item()->GetPrice("ST"));
        }
        // One item of the bundle stands for the rest: if its count does not change, the old
        // special was not handed over. The balances are noted after the spending above.
        const std::string offered = paid->Item()->CatalogItemBundleInfo.BundledItems.front();
        const int owned = Owned(offered);
        const int shells = Game::Inventory()->GetCurrency("ST"), gems = Game::Inventory()->GetCurrency("GM");
        Tap(paid->Owner());
        WaitFor("dialogPurchase/ok");
        if (each.shortOfShells) {
            RunSeconds(1);
            Tap("dialogPurchase/ok");
            WaitFor("dialog/ok");
        }

        // A day and a minute reaches past the next midnight from any time of day: 14:00 becomes
        // 14:01 on the following day.
        MoveCalendar(TimeSpan::FromDays(1) + TimeSpan::FromMinutes(1));
        RunSeconds(2);
        // The new day has been noticed but not yet shown. Without this check, the missing reveal
        // below could just mean that no new row was due.
        ASSERT_TRUE(Game::Offers()->Specials().NeedsRolloverAck());
        EXPECT_FALSE(Shop()->RolloverInProgress()) << "no reveal under a dialog";

        // The yes goes to whichever question is open: the gem offer for a player short of shells,
        // the purchase dialog otherwise.
        Tap(each.shortOfShells ? "dialog/ok" : "dialogPurchase/ok");
        WaitUntil([] { return !Game::OrvexUI()->DialogManager().IsDialogUp(); });
        EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), shells) << "yesterday's special is not sold";
        EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems);
        EXPECT_EQ(Owned(offered), owned);
        // The start of the reveal is waited for before its end. Waiting for the end alone could
        // succeed at once, since no reveal is in progress before it begins.
        WaitUntil([] { return Shop()->RolloverInProgress(); }, 3);
        WaitUntil([] { return !Shop()->RolloverInProgress() && Shop()->IsSettled(); }, 10);
        Screenshot(std::string("shop/newRow-") + (each.shortOfShells ? "gems" : "shells"));
        // The buttons are asked for again after the deal, so these checks look at the new row.
        for (const Ref<UIShopItem>& special : Shop()->DailySpecialButtons()) {
            EXPECT_FALSE(special->IsHidden());
            EXPECT_FALSE(special->IsClaimed());
        }
        Quit();
    }
}
