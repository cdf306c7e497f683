/*
 * Runs the shipped game through minutes, days and months of calendar time and checks what it
 * offers: the clam, the prize machine, the shop's daily specials, the price of a refresh, pickups
 * and reveal effects. Tests move the clock and then let frames run or call the update themselves,
 * since the offers react to time only when updated. Persistent stats such as PRIZE_REFRESH_COUNT
 * decide which set or interval comes next, so tests set them to skip ahead and read them to count
 * rollovers. The accessors ask Game afresh at each call and need a booted game.
 */
#include <map>
#include <set>

#include "economy/catalog/ItemExtensions.h"
#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemEffects.h"
#include "economy/offers/OfferManager.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/ui/UI.h"
#include "journeys/harness/Journey.h"

namespace {

using Slots = OfferManager::Prizes::Slots;
using SlotType = OfferManager::StoreSpecials::SpecialSlotType;

/// The real game on the shipped catalogue and offers.
class Offers : public Journey {
protected:
    void Boot() {
        Launch();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        RunFrames(2);
    }

    static OfferManager& Deals() { return *Game::Offers(); }
    static InventoryPelluna& Stock() { return *Game::Inventory(); }
    static OfferManager::Prizes& Machine() { return Deals().PrizesState(); }
    static OfferManager::StoreSpecials& Row() { return Deals().Specials(); }
    // Casts the stored value to int, so that it compares with plain counts.
    static int Stat(const char* name) { return static_cast<int>(Game::Stats().GetStatPersistent(name)); }

    /// What the prize machine needs before its daily set moves on by itself.
    static void PlayThePrizeMachineOnce() {
        // Sets the stat directly and spends nothing, so the prizes and the balance stay as they
        // were at the start.
        Game::Stats().SetStat(StatDefines::PLAYS_PRIZEMACHINE, 1, true);
        Game::Onboarding().AcknowledgePoint("threeFishEarned");
    }

    // Moves the calendar in one jump and then runs frames so that the game notices. However many
    // due times the jump passes, the tests expect one rollover from it, not one for each.
    void PassTime(TimeSpan span) {
        MoveCalendar(span);
        RunSeconds(2.5);
    }

    // The sets a new save shows first, in slot order: 0 is up at the start and 1 follows it. Any
    // other index throws.
    static Slots Scripted(int set) {
        const std::vector<Slots> sets = {{"koiGold", "koiSnow", "turtleMoss", "powerupShield", "prawnCherry"},
                                         {"crabRed", "pipeArch", "pipeBend", "coralFan", "shipMast"}};
        return sets.at(set);
    }
};

// Takes the list by value because Pop uses it up while the amounts are gathered.
std::vector<int> Amounts(RewardList rewards) {
    std::vector<int> amounts;
    while (rewards.HasAwards()) amounts.push_back(rewards.Pop().amount);
    return amounts;
}

}  // namespace

TEST_F(Offers, TheClamOpensQuicklyAtFirstAndThenEveryFourHours) {
    Boot();
    int updates = 0;
    Deals().OnClamUpdated += {&m_scope, [&](OfferManager::Clam&) { ++updates; }};
    OfferManager::Clam& clam = Deals().ClamPrize();
    EXPECT_TRUE(clam.IsHatching());
    EXPECT_FALSE(clam.IsReadyToOpen());

    MoveCalendar(TimeSpan::FromSeconds(61));
    // Three updates, one event: OnClamUpdated tells of the change to ready and is not repeated
    // while the clam waits.
    for (int frame = 0; frame < 3; ++frame) Deals().UpdateOffers();
    EXPECT_TRUE(clam.IsReadyToOpen());
    EXPECT_EQ(updates, 1);

    // The argument is the number of clams opened so far; the first clam gives 200 where the second
    // gives 150.
    EXPECT_THAT(Amounts(Deals().GetClamRewards(0)), testing::ElementsAre(200, 100, 50));
    EXPECT_THAT(Amounts(Deals().GetClamRewards(1)), testing::ElementsAre(150, 100, 50));
    // The first play of the prize machine must be in reach of the first clam.
    EXPECT_LE(Deals().GetPrizeMachineCost(), 200);

    Game::Stats().SetStat(StatDefines::CLAMS_OPENED, 3, true);
    Deals().StartHatchingEgg(0);
    // Starting a new clam raises the event as well. With three opened the short first timer is
    // over, and the wait is four hours.
    EXPECT_EQ(updates, 2);
    EXPECT_NEAR(clam.GetTimeTillClamHatch(true).TotalHours(), 4, 0.01);
    for (int opened : {2, 3}) {
        // From the third clam on only the number of rewards is checked, three at most, and not
        // their amounts.
        const std::vector<int> amounts = Amounts(Deals().GetClamRewards(opened));
        EXPECT_LE(amounts.size(), 3u);
    }
}

TEST_F(Offers, TheClamSurvivesAClockSetBackAndAMonthAway) {
    Boot();
    // The calendar goes back a day between the two runs, so the saved start of the clam is now
    // ahead of the clock.
    Relaunch(-TimeSpan::FromDays(1));
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    EXPECT_TRUE(TookError("Prize Init: Prize timestamp is in the future"));
    // The start lay in the future, so the timer starts again now.
    EXPECT_NEAR(Deals().ClamPrize().GetTimeTillClamHatch(false).TotalMinutes(), 1, 0.05);

    MoveCalendar(TimeSpan::FromDays(28));
    // After 28 days the reward is still not due, and one minute later it is; the two checks pin
    // the limit to that minute.
    EXPECT_FALSE(Deals().ClamPrize().IsReadyToGiveLongtimeReward());
    MoveCalendar(TimeSpan::FromMinutes(1));
    EXPECT_TRUE(Deals().ClamPrize().IsReadyToGiveLongtimeReward());
}

TEST_F(Offers, ANewMachineShowsTheScriptedSetsAndKeepsThemWhenTheAppIsLeft) {
    Boot();
    EXPECT_EQ(Machine().prizeSlots, Scripted(0));
    EXPECT_EQ(Machine().prizeSlotsNext, Scripted(1));
    // The set shown at the start counts as the first refresh, and needs no acknowledgement.
    EXPECT_EQ(Stat(StatDefines::PRIZE_REFRESH_COUNT), 1);
    EXPECT_FALSE(Machine().NeedsRolloverAck());

    // The count has risen already: the next set is the count's own, not the one after it.
    LeaveApp();
    ReturnToApp();
    EXPECT_EQ(Machine().prizeSlotsNext, Scripted(1));
    // A fish bought elsewhere leaves the set; small decorations come two at a time.
    Stock().AwardItem("koiGold");
    // ValidatePrizes returns true when it had to change a slot. The second call finds nothing left
    // to replace and returns false.
    EXPECT_TRUE(Machine().ValidatePrizes());
    EXPECT_EQ(std::ranges::count(Machine().prizeSlots, "koiGold"), 0);
    EXPECT_FALSE(Machine().ValidatePrizes());
    EXPECT_EQ(Deals().WinPrize(1, OfferManager::PrizeSet::NORMAL), AwardRecord("koiSnow", 1, AwardType::ITEM));
    // Written into the slot by hand, so that the amount for a small decoration is tested whatever
    // the set holds.
    Machine().prizeSlots[2] = "pipeBend";
    EXPECT_EQ(Deals().WinPrize(2, OfferManager::PrizeSet::NORMAL), AwardRecord("pipeBend", 2, AwardType::ITEM));
    EXPECT_EQ(Deals().WinPrize(3, OfferManager::PrizeSet::NORMAL), AwardRecord("powerupShield", 5, AwardType::ITEM));
    // Winning empties the slot, so a second win from it gives no award.
    EXPECT_FALSE(Machine().IsPrizeInSlot(1, OfferManager::PrizeSet::NORMAL));
    EXPECT_FALSE(Deals().WinPrize(1, OfferManager::PrizeSet::NORMAL));
    // The place of gems25 among the rare slots is not fixed, so it is searched for. It is awarded
    // as 25 of the currency GM, not as an item.
    for (int slot = 0; slot < OfferManager::Prizes::PRIZE_SLOTS_RARE; ++slot) {
        if (Machine().GetPrize(slot, OfferManager::PrizeSet::RARE) != "gems25") continue;
        EXPECT_EQ(Deals().WinPrize(slot, OfferManager::PrizeSet::RARE), AwardRecord("GM", 25, AwardType::CURRENCY));
    }
    // 7 is no PrizeSet; an unknown set throws and does not fall back to the normal slots.
    EXPECT_THROW(Machine().GetPrizeSetSlots(static_cast<OfferManager::PrizeSet>(7)), std::invalid_argument);
}

TEST_F(Offers, APlayerWhoComesBackLateSeesEachEarlySetOnce) {
    Boot();
    PlayThePrizeMachineOnce();
    // The first set is up for 15 minutes; the player comes back after 10 hours.
    PassTime(TimeSpan::FromHours(10));
    // Ten hours would cover the 15 minutes of the first set and the 60 of the second, yet only one
    // set moves on. The second then gets its full hour, counted from the return.
    EXPECT_EQ(Stat(StatDefines::PRIZE_REFRESH_COUNT), 2);
    EXPECT_EQ(Machine().prizeSlots, Scripted(1));
    EXPECT_TRUE(Machine().NeedsRolloverAck());
    EXPECT_NEAR(Machine().GetTimeTillRollover().TotalMinutes(), 60, 0.1);
    PassTime(TimeSpan::FromMinutes(61));
    EXPECT_EQ(Stat(StatDefines::PRIZE_REFRESH_COUNT), 3);

    // From then on, once a day at the same time of day, however long the game was closed.
    // It came a minute late, and the next keeps to the time it was due.
    const TimeSpan dueIn = Machine().GetTimeTillRollover();
    // The 61 minutes overshot the hour by one, and the next set is due a day after the hour was
    // up: 24 * 60 - 1 = 1439 minutes from now.
    EXPECT_NEAR(dueIn.TotalMinutes(), 24 * 60 - 1, 0.1);
    PassTime(TimeSpan::FromDays(3) + TimeSpan::FromHours(5));
    EXPECT_EQ(Stat(StatDefines::PRIZE_REFRESH_COUNT), 4);
    // Three whole days change nothing in the time of day, so only the five hours show: 23:59 to go
    // becomes 18:59.
    EXPECT_NEAR((Machine().GetTimeTillRollover() - dueIn).TotalHours(), -5, 0.01);
}

TEST_F(Offers, ARefreshCostsItsShareOfTheDayInGems) {
    Boot();
    const int full = Stock().GetCatalogItemById("prizeHurry")->GetPrice("GM");
    ASSERT_EQ(full, 30);
    Game::Stats().SetStat(StatDefines::PRIZE_REFRESH_COUNT, 5, true);  // past the early intervals
    // Starts a fresh day, so that the first case sees the whole price.
    Machine().ForceRollover();
    // Each step is taken from the one before.
    const struct {
        TimeSpan later;
        int cost;
    } cases[] = {
        {TimeSpan{}, 30}, {TimeSpan::FromHours(12), 15}, {TimeSpan::FromMinutes(719), 1}, {TimeSpan::FromHours(1), 1}};
    for (const auto& each : cases) {
        // Only the clock moves and no frame runs, so no rollover starts a new day between the
        // cases. With 12 of 24 hours left the price is 30 / 2 = 15; with one minute left the share
        // is far below a gem and costs 1, and it stays 1 once the time is past due.
        WallClock::Advance(each.later);
        EXPECT_EQ(Deals().GetPrizeMachineRefreshCost(), each.cost) << each.later.TotalMinutes() << " minutes on";
    }
    // Buying the refresh charges what it costs now, not its listed price.
    Stock().PremiumWon(1);
    bool bought = false;
    Stock().PurchaseStoreItem(
        Stock().GetCatalogItemById("prizeHurry"),
        {&m_scope, [&](const PurchaseResult& result, const auto*) { bought = result.IsSuccessful(); }});
    EXPECT_TRUE(bought);
    EXPECT_EQ(Stock().GetCurrency("GM"), 0);
}

TEST_F(Offers, TheSpecialsStartWithTheBundleAndRollOverOnceADayWhileTheShopIsOpen) {
    Boot();
    // The slot's Item is the thing on offer, while its CatalogItem is a bundle that carries the
    // slot's own name as its id. Purchases and claims go by that bundle.
    EXPECT_EQ(Row().GetSlot(SlotType::DAILY_SMALL)->Item(), "decoBundle1");
    EXPECT_EQ(Row().GetSlot(SlotType::DAILY_SMALL)->CatalogItem()->ItemId, "DAILY_SMALL");
    EXPECT_FALSE(Row().GetSlot(SlotType::DAILY_SMALL_PAID)->HasItem());
    EXPECT_TRUE(Row().GetSlot(SlotType::DAILY_RARE)->HasItem());  // the first day is a multiple of 4
    EXPECT_EQ(Stat(StatDefines::STORE_REFRESH_COUNT), 1);

    // Closed shop: the clock stands still.
    PassTime(TimeSpan::FromDays(2));
    EXPECT_EQ(Stat(StatDefines::STORE_REFRESH_COUNT), 1);
    // Compared exactly, not nearly: until SetActive is called not even the frames just run take
    // anything off the day.
    EXPECT_EQ(Row().GetTimeTillRollover(), TimeSpan::FromDays(1));

    Row().SetActive();
    PassTime(TimeSpan::FromDays(10));
    // Ten days away bring one rollover here too.
    EXPECT_EQ(Stat(StatDefines::STORE_REFRESH_COUNT), 2);
    EXPECT_TRUE(Deals().HasNewStoreOffers());
    // The second day offers the free large decoration until one is owned.
    EXPECT_EQ(Row().GetSlot(SlotType::DAILY_SMALL)->Item(), "decoSet2L2");

    // A fish on offer that the player got elsewhere makes way when the shop opens.
    Row().GetSlot(SlotType::DAILY_LARGE)->Init("crabRed", SlotType::DAILY_LARGE);
    // A fish on offer is fine as long as the player lacks it. The check returns true only when it
    // had to exchange something, as it does after the award.
    EXPECT_FALSE(Row().CheckSpecialsForRequiredUpdate());
    Stock().AwardItem("crabRed");
    EXPECT_TRUE(Row().CheckSpecialsForRequiredUpdate());
    EXPECT_NE(Row().GetSlot(SlotType::DAILY_LARGE)->Item(), "crabRed");

    // A bought special claims its own slot only, since each bundle bears its slot's id.
    const CatalogItemDefinition* large = Row().GetSlot(SlotType::DAILY_LARGE)->CatalogItem();
    ASSERT_TRUE(large);
    // Gives just the price in shells, on top of whatever the player has, so the purchase cannot
    // fail for want of money.
    Stock().CoinsWon(large->GetPrice("ST"));
    bool bought = false;
    Stock().PurchaseStoreItem(
        large, {&m_scope, [&](const PurchaseResult& result, const auto*) { bought = result.IsSuccessful(); }});
    Stock().ProcessAllBulkItems();
    EXPECT_TRUE(bought);
    EXPECT_TRUE(Row().IsOfferClaimed(SlotType::DAILY_LARGE));
    EXPECT_FALSE(Row().IsOfferClaimed(SlotType::DAILY_SMALL));
    // TOTAL does not name a slot, and asking for it throws.
    EXPECT_THROW(Row().IsOfferClaimed(SlotType::TOTAL), std::out_of_range);

    // The copy that was sold goes at the next rollover; what the player owns stays linked to the catalogue.
    Row().ForceRollover();
    EXPECT_EQ(Stock().GetOwnedItem("DAILY_LARGE")->GetCatalogItem(), Stock().GetCatalogItemById("DAILY_LARGE"));
}

TEST_F(Offers, AMonthOfDaysOnTheShippedCatalogueFindsEverySelection) {
    Boot();
    EXPECT_TRUE(Stock().IsUnlocked("koiBlue"));
    EXPECT_EQ(Stock().GetNumOwnedPelluna(), 1);
    EXPECT_THAT(Stock().GetCurrencyState(), testing::ElementsAre(CurrencyAmount{"ST", 0}, CurrencyAmount{"GM", 0}));
    PlayThePrizeMachineOnce();
    Row().SetActive();
    for (int day = 0; day < 30; ++day) {
        PassTime(TimeSpan::FromDays(1));
        // Looked at before the day's wins, which empty slots.
        for (const std::string& id : Machine().prizeSlots) EXPECT_FALSE(id.empty()) << "day " << day;
        // A player who wins a little each day.
        Deals().WinPrize(day % OfferManager::Prizes::PRIZE_SLOTS, OfferManager::PrizeSet::NORMAL);
        Deals().WinPrize(day % OfferManager::Prizes::PRIZE_SLOTS_RARE, OfferManager::PrizeSet::RARE);
        // Run after the wins, as prizes and specials that the player has just come to own must
        // make way before the next day.
        Machine().ValidatePrizes();
        Row().CheckSpecialsForRequiredUpdate();
    }
    // The set shown at the start counts 1, and thirty days follow with a rollover each; the bound
    // leaves a margin of one.
    EXPECT_GE(Stat(StatDefines::PRIZE_REFRESH_COUNT), 30);
    EXPECT_GE(Stat(StatDefines::STORE_REFRESH_COUNT), 30);
    Machine().TestPrizeSelection();
    Machine().TestRarePrizeSelection();
    // Any selection error would fail the test.
}

TEST_F(Offers, EveryCommonAndRareDecorationIsOfferedWithinTwoMonths) {
    Boot();
    PlayThePrizeMachineOnce();
    Row().SetActive();
    std::set<std::string> offered;
    for (int day = 0; day < 60; ++day) {
        PassTime(TimeSpan::FromDays(1));
        // Gathered before the wins below, since a won prize leaves its slot.
        offered.insert(Machine().prizeSlots.begin(), Machine().prizeSlots.end());
        offered.insert(Machine().prizeSlotsRare.begin(), Machine().prizeSlotsRare.end());
        for (const SlotType slot :
             {SlotType::DAILY_SMALL, SlotType::DAILY_LARGE, SlotType::DAILY_LARGE_2, SlotType::DAILY_RARE}) {
            // A slot can be empty, which gives null. The id recorded is that of the decoration
            // itself, to match the catalogue loop at the end.
            if (const CatalogItemDefinition* item = Row().GetPrizeItem(slot)) offered.insert(item->ItemId);
        }
        Deals().WinPrize(day % OfferManager::Prizes::PRIZE_SLOTS, OfferManager::PrizeSet::NORMAL);
        Deals().WinPrize(day % OfferManager::Prizes::PRIZE_SLOTS_RARE, OfferManager::PrizeSet::RARE);
        Machine().ValidatePrizes();
        Row().CheckSpecialsForRequiredUpdate();
    }
    for (const CatalogItemDefinition* item : Stock().GetCatalogItemsByClass(ItemClasses::ITEM_CLASS_AQUARIUM_DECO)) {
        const ItemDistribution rarity = ItemExtensions::GetRarity(item);
        // Decorations of other rarities are not promised within the two months, so they are left
        // out.
        if (rarity != ItemDistribution::COMMON && rarity != ItemDistribution::RARE) continue;
        EXPECT_TRUE(offered.contains(item->ItemId)) << item->ItemId << " was never a prize or a special";
    }
}

TEST_F(Offers, ShellsCostTwentyAGemAndPickupTablesNeedAKindAndDropShellsAndGems) {
    Boot();
    // The result is rounded down but is at least one gem: 30 / 20 = 1.5 gives 1, 510 / 20 = 25.5
    // gives 25, and even 0 shells cost 1.
    for (const auto& [shells, gems] : std::vector<std::pair<int, int>>{{0, 1}, {19, 1}, {30, 1}, {200, 10}, {510, 25}})
        EXPECT_EQ(Deals().GetGemConversion(shells), gems) << shells;
    EXPECT_FALSE(Deals().GetRandomPickupDrop(OfferManager::RandomPickupDrops::NONE));
    EXPECT_TRUE(TookError("GetRandomPickupDrop No table defined for NONE"));
    // Space drops are mostly shells, now and then a gem; a popper's are shells. A gem just drawn waits its turn.
    std::map<std::string, int> fromSpace;
    for (int i = 0; i < 40; ++i) {
        const Ref<SceneObject> drop = Deals().GetRandomPickupDrop(OfferManager::RandomPickupDrops::SPACE_DROP);
        ASSERT_TRUE(drop);
        ++fromSpace[drop->Name()];
    }
    // The draws are random, so the shares are bounded and not exact: more than 30 of 40 must be
    // shells, with at least one gem among them.
    EXPECT_GT(fromSpace["currency"], 30);
    EXPECT_GE(fromSpace["premium"], 1);
    // Reading with [] above has already put both names into the map, so a size of two means that
    // no third kind of drop turned up.
    EXPECT_EQ(fromSpace.size(), 2u);
    for (int i = 0; i < 5; ++i) {
        const Ref<SceneObject> drop = Deals().GetRandomPickupDrop(OfferManager::RandomPickupDrops::DECO_BASIC);
        ASSERT_TRUE(drop);
        EXPECT_EQ(drop->Name(), "currency");
    }
    // Drawn repeatedly, because the offer may differ from call to call; each must be one of the
    // extra shells.
    for (int i = 0; i < 20; ++i) {
        const CatalogItemDefinition* offer = OfferManager::GetPostGameOffer();
        ASSERT_TRUE(offer);
        EXPECT_THAT(offer->ItemId, testing::StartsWith("adOfferExtraShells"));
    }
    EXPECT_TRUE(OfferManager::GetClamOffer() && OfferManager::GetGoOnlineOffer() &&
                OfferManager::GetPostGameInterstitialRewardedOffer());
}

TEST_F(Offers, EveryItemHasRevealSoundsAndGemsCountApartFromShells) {
    Boot();
    const Ref<ItemEffects> effects = Resources::Require<ItemEffects>("itemEffects");
    // Gives "none" where no effects are found, so a missing entry shows up as a failed comparison
    // and not as a crash.
    const auto award = [&](ItemDistribution rarity, const char* itemClass) {
        const ItemEffects::EffectsSet* set = effects->GetEffects(rarity, itemClass);
        return set ? set->soundAward : "none";
    };
    EXPECT_EQ(award(ItemDistribution::COMMON, "fish"), "uiAwardCard");
    EXPECT_EQ(award(ItemDistribution::SEASONAL, "zone"), "uiAwardCard");
    EXPECT_EQ(award(ItemDistribution::RARE, "aquariumDeco"), "winCardItem");
    EXPECT_EQ(effects->GetEffectsCurrency("ST")->soundAward, "currencyTally");
    EXPECT_NE(effects->GetAwardTallyProps("GM"), effects->GetAwardTallyProps("ST"));
    // EV shares the tally of ST; of the three currencies only GM has its own.
    EXPECT_EQ(effects->GetAwardTallyProps("EV"), effects->GetAwardTallyProps("ST"));
}
