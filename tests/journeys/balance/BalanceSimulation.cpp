#include "journeys/balance/BalanceSimulation.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "economy/catalog/CatalogItemCustomData.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/PurchaseResult.h"
#include "economy/inventory/RewardList.h"
#include "economy/offers/OfferManager.h"
#include "engine/render/Texture.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/files/FileManager.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/states/GameStateMachine.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/generator/LevelZone.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/missions/MissionManager.h"

namespace {

using Set = OfferManager::PrizeSet;
using Slot = OfferManager::StoreSpecials::SpecialSlotType;

// What a run takes in, by the minute, as the pilots of `EconomyJourney.DISABLED_MeasureWhatARunTakesIn` measured it
// over 24 runs on three seeds (47 minutes of flight): 39 shells, 0.9 gems, 82 stars, 7.8 combos and half a zone
// crossed a minute.
constexpr double SHELLS_A_MINUTE = 39;
constexpr double GEMS_A_MINUTE = 0.9;
constexpr double STARS_A_MINUTE = 82;
constexpr double ZONES_A_MINUTE = 0.5;
constexpr double COMBOS_A_MINUTE = 7.8;
// The pilot lives two minutes and more; a casual player is taken to live shorter, from 35 seconds at first to between
// 35 and 95 once practised. This is a guess, not a measure: it only scales the takings above.
constexpr double RUN_SECONDS_MIN = 35, RUN_SECONDS_MAX = 95;
// Of 400 seeded flights of the prize machine in `PrizeJourney`: 77 in a hundred win a card, one in a hundred (once the
// shop is open) at the rare centre; of its 200, each pays about nine shells on its way.
constexpr double PRIZE_CARD_CHANCE = 0.77;
constexpr double PRIZE_RARE_CHANCE = 0.01;
constexpr int PRIZE_SHELLS_A_PLAY = 9;

// The player's own habits.
constexpr int RUNS_A_VISIT = 3;
constexpr double HOME_MINUTES_A_VISIT = 1.0;  ///< Looking at the aquarium, the clam, the shop.
constexpr double MINUTES_A_PRIZE_PLAY = 0.5;
/// The first run, which teaches steering, is played before the simulation takes over: taken as a minute and a half.
constexpr double FIRST_RUN_MINUTES = 1.5;
/// Hours of the day at which the player comes. The first day starts at noon, with the visit of 13:00.
constexpr int VISIT_HOURS[] = {8, 13, 20};

/// Automatic onboarding points that open parts of the economy: the player reads each hint as it comes.
constexpr const char* GATES[] = {OnboardingTriggers::FISH_PANEL_AVAILABLE,
                                 OnboardingTriggers::DECO_PANEL_AVAILABLE,
                                 OnboardingTriggers::SHOP_AVAILABLE,
                                 OnboardingTriggers::EVOLVE,
                                 OnboardingTriggers::SHELLS,
                                 OnboardingTriggers::THREE_FISH_EARNED};

InventoryPelluna& Stock() { return *Game::Inventory(); }
OfferManager& Offers() { return *Game::Offers(); }

}  // namespace

BalanceSimulation::BalanceSimulation(Host host, unsigned seed) : m_host(std::move(host)), m_random(seed) {}

int BalanceSimulation::FishInCatalogue() const {
    return std::ssize(Stock().GetCatalogItemsByClass(ItemClasses::ITEM_CLASS_FISH));
}

int BalanceSimulation::TopAquariumLevel() const {
    const auto* levels = ItemExtensions::GetCustomData<CatalogItemCustomDataAqExpand>(
        Stock().GetCatalogItemById(InventoryPelluna::ITEMID_AQUARIUM_EXPAND));
    int previous = 0, next = 0;
    return levels ? levels->GetLevelByNumFish(FishInCatalogue(), previous, next) : 0;
}

int BalanceSimulation::CollectablesInCatalogue() const {
    int total = FishInCatalogue();
    for (const CatalogItemDefinition* deco : Stock().GetCatalogItemsByClass(ItemClasses::ITEM_CLASS_AQUARIUM_DECO))
        total += ItemExtensions::GetNumTiers(deco);
    return total;
}

std::set<std::string> BalanceSimulation::Owned() const {
    std::set<std::string> owned;
    for (const char* itemClass :
         {ItemClasses::ITEM_CLASS_FISH, ItemClasses::ITEM_CLASS_AQUARIUM_DECO, ItemClasses::ITEM_CLASS_LEVEL_ZONE}) {
        for (const OwnedItemPtr& item : Stock().GetOwnedItemsByClass(itemClass)) owned.insert(item->ItemId);
    }
    return owned;
}

void BalanceSimulation::Play(int days) {
    m_minutes = FIRST_RUN_MINUTES;
    m_ownedBefore = Owned();
    for (int day = 1; day <= days; ++day) {
        m_today = Day{.day = day};
        for (int visit = 0; visit < std::ssize(VISIT_HOURS); ++visit) {
            if (day > 1 || VISIT_HOURS[visit] >= 12) Visit(visit);
        }
        EndDay(day);
    }
}

void BalanceSimulation::Visit(int visit) {
    // Away until the visit's hour: the clock moves while the app is in the background.
    const DateTime now = WallClock::LocalNow();
    DateTime at = now.Date() + TimeSpan::FromHours(VISIT_HOURS[visit]);
    if (at <= now) at = at.AddDays(1);
    if (m_today.day > 1 || visit > 1) {
        m_host.leave();
        m_host.comeBack(at - now);
    }
    // The home's own second: rollovers, the clam's timer.
    m_host.runSeconds(1.5);
    Spend(HOME_MINUTES_A_VISIT);

    OpenClam();
    Game::Missions()->RefreshMissions();
    Shop();
    for (int run = 0; run < RUNS_A_VISIT; ++run) {
        PlayRun();
        Shop();
    }
    ClaimAchievements();
    Shop();
}

void BalanceSimulation::Spend(double minutes) {
    m_minutes += minutes;
    m_today.minutesPlayed = m_minutes;
    for (const char* gate : GATES) {
        if (Game::Onboarding().ShouldTrigger(gate)) Game::Onboarding().AcknowledgePoint(gate, true, false);
    }
    if (m_secondFishMinute < 0 && Stock().GetNumOwnedPelluna() >= 2) m_secondFishMinute = m_minutes;
}

void BalanceSimulation::OpenClam() {
    OfferManager::Clam& clam = Offers().ClamPrize();
    if (!clam.IsHatching()) clam.StartHatching();
    if (!clam.IsReadyToOpen()) return;
    // As the home opens it: one pearl picked of the three, and the first two clams pay their best whichever it is.
    StatsFeature& stats = Game::Stats();
    const int opened = static_cast<int>(stats.GetStatPersistent(StatDefines::CLAMS_OPENED));
    RewardList rewards = Offers().GetClamRewards(opened);
    if (!rewards.HasAwards()) return;
    const int pick = std::uniform_int_distribution<int>(0, rewards.GetNumRewards() - 1)(m_random);
    if (opened < 2) rewards.SwapAwards(0, pick);
    Stock().ApplyReward(rewards.GetByIndex(pick));
    stats.AdjustStat(StatDefines::CLAMS_OPENED, 1, true);
    clam.StartHatching();
    Spend(0.3);
}

BalanceSimulation::RunTakings BalanceSimulation::DrawRun() {
    // A player gets better with practice: runs lengthen over the first fifty.
    const double practice = std::min(m_runsPlayed / 50.0, 1.0);
    std::uniform_real_distribution<double> spread(RUN_SECONDS_MIN,
                                                  RUN_SECONDS_MIN + practice * (RUN_SECONDS_MAX - RUN_SECONDS_MIN));
    RunTakings run;
    run.seconds = std::max(spread(m_random), RUN_SECONDS_MIN);
    const double minutes = run.seconds / 60;
    auto draw = [&](double mean) { return std::poisson_distribution<int>(mean * minutes)(m_random); };
    run.shells = draw(SHELLS_A_MINUTE);
    run.gems = draw(GEMS_A_MINUTE);
    run.stars = draw(STARS_A_MINUTE);
    run.zones = draw(ZONES_A_MINUTE);
    run.combos = draw(COMBOS_A_MINUTE);
    return run;
}

void BalanceSimulation::PlayRun() {
    const RunTakings run = DrawRun();
    ++m_runsPlayed;
    ++m_today.runs;
    // The fish with a mission flies, as the home picks it when one is waiting.
    MissionManager& missions = *Game::Missions();
    const CatalogItemDefinition* fish = Stock().GetRandomOwnedPellunaWithMissions(1.0f);
    if (fish) missions.InitSession(fish->ItemId);

    // The run's level decides whether a zone is revealed in it; its photo comes once a zone is crossed.
    const Ref<GameStateNormalGame> state = Game::State()->StateNormal();
    const Ref<Level> level = state ? state->GetNormalLevel() : nullptr;
    Ref<LevelZone> reveal;
    if (level) {
        level->InitSession(0);
        reveal = level->NewZoneReveal();
    }

    for (int i = 0; i < run.stars; ++i) missions.OnPickup(TemplatePickup::PickupType::STAR, 1);
    for (int i = 0; i < run.shells; ++i) missions.OnPickup(TemplatePickup::PickupType::COIN, 1);
    for (int i = 0; i < run.zones; ++i) missions.OnZoneComplete();
    for (int i = 0; i < run.combos; ++i) missions.OnComboGet();
    missions.UpdateInGame(static_cast<float>(run.seconds));
    Stock().AddSessionCurrency(run.shells);
    Stock().PremiumWon(run.gems);

    StatsFeature& stats = Game::Stats();
    stats.AdjustStat(StatDefines::SESSIONS_TOTAL, 1, true);
    stats.AdjustStat(StatDefines::SESSIONS_MINS_TOTAL, static_cast<float>(run.seconds / 60), true);
    stats.AdjustStat(StatDefines::TOTAL_STARS_COLLECTED, static_cast<float>(run.stars), true);
    Game::Achievements()->OnStarCollected(run.stars);
    if (reveal && run.zones > 0 && !Stock().IsUnlocked(reveal->Id())) {
        // The photo is kept and the zone awarded at the results, as after a real run.
        stats.SetStat(StatDefines::SESSION_MINS_LAST_ZONE_DISCOVERY,
                      stats.GetStatPersistent(StatDefines::SESSIONS_MINS_TOTAL), true);
        Game::GameFileManager().WriteZoneScreenshot(reveal->Id(), Texture::White());
        Stock().AwardItem(reveal->Id(), 1);
    }
    if (level) level->EndLevel();
    Stock().ApplySessionCurrencies();

    if (const auto mission = missions.CurrentMission()) {
        mission->FinaliseMission();
        if (mission->IsComplete()) {
            const MissionDefinition& def = mission->Definition();
            if (def.Id() != MissionManager::SHELLS_MISSION) Game::Achievements()->OnMissionCompleted(1);
            const char* currency =
                def.Reward() == MissionDefinition::RewardType::SOFT ? CurrencyCodes::SOFT : CurrencyCodes::PREMIUM;
            Stock().ApplyReward({currency, def.RewardValue(), AwardType::CURRENCY});
            missions.ClearCompletedMission();
            ++m_today.missions;
        }
        missions.Save();
    }
    Spend(run.seconds / 60);
}

bool BalanceSimulation::Buy(const CatalogItemDefinition* item) {
    if (!item) return false;
    bool bought = false;
    Tracked scope;
    Stock().PurchaseStoreItem(
        item, {&scope, [&](const PurchaseResult& result, const auto*) { bought = result.IsSuccessful(); }});
    return bought;
}

bool BalanceSimulation::PlayPrizeMachine() {
    OfferManager::Prizes& prizes = Offers().PrizesState();
    if (prizes.GetNumAvailable(Set::NORMAL) == 0) return false;
    if (Stock().GetCurrency(CurrencyCodes::SOFT) < Offers().GetPrizeMachineCost()) return false;
    if (!Buy(Stock().ItemPrizeMachinePlay())) return false;
    Game::Stats().AdjustStat(StatDefines::PLAYS_PRIZEMACHINE, 1, true);
    ++m_today.prizePlays;
    ++m_today.purchases;
    Spend(MINUTES_A_PRIZE_PLAY);
    Stock().AddSessionCurrency(std::poisson_distribution<int>(PRIZE_SHELLS_A_PLAY)(m_random));
    Stock().ApplySessionCurrencies();
    const double roll = std::uniform_real_distribution<double>(0, 1)(m_random);
    if (roll >= PRIZE_CARD_CHANCE + PRIZE_RARE_CHANCE) return true;
    if (roll >= PRIZE_CARD_CHANCE) {
        if (Offers().GetMinigamePrize()) {
            Offers().WinMinigamePrize();
            return true;
        }
        if (prizes.IsPrizeInSlot(OfferManager::Prizes::PRIZE_SLOT_CENTER_RARE, Set::RARE)) {
            Offers().WinPrize(OfferManager::Prizes::PRIZE_SLOT_CENTER_RARE, Set::RARE);
            return true;
        }
    }
    std::vector<int> full;
    for (int slot = 0; slot < OfferManager::Prizes::PRIZE_SLOTS; ++slot) {
        if (prizes.IsPrizeInSlot(slot, Set::NORMAL)) full.push_back(slot);
    }
    Offers().WinPrize(full[std::uniform_int_distribution<size_t>(0, full.size() - 1)(m_random)], Set::NORMAL);
    return true;
}

void BalanceSimulation::EvolveWhatIsReady() {
    for (const OwnedItemPtr& item :
         OwnedItemList(Stock().GetOwnedItemsByClass(ItemClasses::ITEM_CLASS_AQUARIUM_DECO))) {
        if (!Stock().IsReadyToEvolve(item)) continue;
        const CatalogItemList prices = Stock().EvolveItems();
        if (!Buy(prices[std::clamp(item->Tier(), 0, static_cast<int>(prices.size()) - 1)])) continue;
        Stock().EvolveItem(item);
        ++m_today.purchases;
        Spend(0.2);
    }
}

void BalanceSimulation::Shop() {
    OfferManager::StoreSpecials& specials = Offers().Specials();
    if (Game::Onboarding().HasTriggered(OnboardingTriggers::SHOP_AVAILABLE)) {
        specials.SetActive();
        // The free special, then a large one when the shells allow, then the gem ones, dearest first.
        for (Slot slot : {Slot::DAILY_SMALL, Slot::DAILY_LARGE, Slot::DAILY_RARE, Slot::DAILY_LARGE_2}) {
            const OfferManager::StoreSpecials::SpecialSlot* offer = specials.GetSlot(slot);
            if (offer && offer->HasItem() && !offer->IsClaimed() && Buy(offer->CatalogItem())) {
                ++m_today.purchases;
                Spend(0.2);
            }
        }
    }
    EvolveWhatIsReady();
    // What is left goes into the prize machine.
    while (PlayPrizeMachine()) {
    }
}

void BalanceSimulation::ClaimAchievements() {
    AchievementManager& achievements = *Game::Achievements();
    for (AchievementInstance& instance : achievements.GetAchievements().achievements) {
        if (instance.IsComplete() && !instance.IsClaimed()) {
            achievements.ClaimAchievementPrize(instance);
            ++m_today.achievements;
        }
    }
    m_host.runSeconds(0.1);
}

void BalanceSimulation::EndDay(int day) {
    Day& today = m_today;
    today.day = day;
    today.fish = Stock().GetNumOwnedPelluna();
    today.decorations = Stock().GetNumOwnedInClass(ItemClasses::ITEM_CLASS_AQUARIUM_DECO);
    today.decorationCopies = Stock().GetNumOwnedTotalDecos();
    today.zones = Stock().GetNumOwnedInClass(ItemClasses::ITEM_CLASS_LEVEL_ZONE);
    today.aquariumLevel = Stock().GetAquariumUpgradeLevel();
    today.shells = Stock().GetCurrency(CurrencyCodes::SOFT);
    today.gems = Stock().GetCurrency(CurrencyCodes::PREMIUM);
    const std::set<std::string> owned = Owned();
    std::ranges::set_difference(owned, m_ownedBefore, std::back_inserter(today.news));
    m_ownedBefore = owned;
    m_days.push_back(today);
}

std::string BalanceSimulation::Table() const {
    std::string table = fmt::format("The second fish came after {:.1f} minutes of play.\n\n", m_secondFishMinute);
    table +=
        "| day | minutes | runs | prize plays | buys | missions | fish | decorations (copies) | zones | aquarium level "
        "| shells | gems | new that day |\n"
        "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
    for (const Day& day : m_days) {
        std::string news;
        for (const std::string& item : day.news) news += (news.empty() ? "" : ", ") + item;
        table += fmt::format("| {} | {:.0f} | {} | {} | {} | {} | {} | {} ({}) | {} | {} | {} | {} | {} |\n", day.day,
                             day.minutesPlayed, day.runs, day.prizePlays, day.purchases, day.missions, day.fish,
                             day.decorations, day.decorationCopies, day.zones, day.aquariumLevel, day.shells, day.gems,
                             news.empty() ? "nothing" : news);
    }
    return table;
}
