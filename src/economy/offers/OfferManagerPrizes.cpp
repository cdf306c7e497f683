/*
 * Chooses, ages and pays out the prizes of the prize machine, and decides when a minigame is won.
 * Init repairs loaded slots and must run first, since it sets the parent that later calls use.
 * After that UpdateRollover waits for the due time and Rollover moves the prepared next set into
 * play, prepares another and tops up the rare slots. A win goes through WinPrize, which awards the
 * item and then empties its slot. An empty string marks a free slot throughout, and the persistent
 * refresh count decides which set is drawn.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "economy/catalog/ItemExtensions.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/defines/OfferDefines.h"
#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "foundation/extensions/ExtensionsContainers.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/UserInfo.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "ui/localisation/StringTable.h"

using ItemExtensions::GetPlacementType;
using ItemExtensions::GetRarity;
using Slots = OfferManager::Prizes::Slots;

namespace {

bool Contains(const Slots& slots, const std::string& id) { return std::ranges::find(slots, id) != slots.end(); }

InventoryPelluna& Stock() { return *Game::Inventory(); }
// Stackable items can be offered again and again, while a unique item drops out once it is
// unlocked.
bool Available(const CatalogItemDefinition* item) { return item->IsStackable || !Stock().IsUnlocked(item->ItemId); }
// True for an id that the inventory does not know. An empty id is not missing, so free slots pass
// through Init unchanged.
bool Missing(const std::string& id) { return !id.empty() && !Stock().HasItem(id); }
int StatAsInt(const char* name) { return Math::TruncateToInt(Game::Stats().GetStatPersistent(name)); }
bool IsOwnedFish(const std::string& id) {
    const CatalogItemDefinition* item = Stock().GetCatalogItemById(id);
    return item && item->ItemClass == ItemClasses::ITEM_CLASS_FISH && Stock().IsUnlocked(id);
}

CatalogItemList Decorations(ItemDistribution rarity, AquariumPlacementType placement) {
    return Stock().GetCatalogItemsDelegate([&](const CatalogItemDefinition* item) {
        return item->ItemClass == ItemClasses::ITEM_CLASS_AQUARIUM_DECO && item->CustomData && Available(item) &&
               GetRarity(item) == rarity && GetPlacementType(item) == placement;
    });
}

}  // namespace

// prizeSlotsPrev and m_parent are not listed here. Init sets the parent and resets the previous
// set, so neither depends on loaded data.
void OfferManager::Prizes::Describe(Fields& fields) {
    fields("prizeSlots", prizeSlots);
    fields("prizeSlotsNext", prizeSlotsNext);
    fields("prizeSlotsRare", prizeSlotsRare);
    fields("rolloverTime", rolloverTime);
    fields("seed", seed);
    fields("needsRolloverAck", needsRolloverAck);
}

// Goes up by one per Rollover. Between rollovers it equals the number that prizeSlotsNext was
// drawn for, and ValidatePrizes relies on that when it redraws the set.
int OfferManager::Prizes::RefreshCount() { return StatAsInt(StatDefines::PRIZE_REFRESH_COUNT); }

void OfferManager::Prizes::Init(OfferManager* parent) {
    // Has to come before the Rollover below, which reads the early intervals and the scripted sets
    // through the parent.
    m_parent = parent;
    prizeSlotsPrev.reset();
    if (prizeSlotsRare.size() != PRIZE_SLOTS_RARE) prizeSlotsRare.assign(PRIZE_SLOTS_RARE, "");
    for (std::string& slot : prizeSlotsRare) {
        if (Missing(slot)) slot.clear();
    }
    // A wrong size means no usable set, as on a first start or after PRIZE_SLOTS changes. The
    // whole set is then replaced by a rollover counted from now, and the acknowledgement flag that
    // Rollover raises is taken back because the player has no older set to compare with.
    if (prizeSlots.size() != PRIZE_SLOTS) {
        prizeSlots.assign(PRIZE_SLOTS, "");
        Rollover(true);
        needsRolloverAck = false;
    }
    for (std::string& slot : prizeSlots) {
        if (Missing(slot)) slot.clear();
    }
    // A clock that was set back would otherwise lengthen the wait beyond a day. Pulling the time
    // back to now limits it to 24 hours.
    if (OfferTime::FromMillis(rolloverTime) > WallClock::LocalNow()) {
        rolloverTime = OfferTime::ToMillis(WallClock::LocalNow());
        Logging::LogError("Prize Init: Prize timestamp is in the future");
    }
    // A first play is no update: it keeps the scripted next set.
    if (Game::UserInfo().IsVersionJustUpdated() && !Game::UserInfo().IsFirstPlay()) {
        // One random item of the new set goes straight into a slot, so it can be won without
        // waiting for a lucky draw.
        if (const ItemSet* added = Stock().GetNewFishSet()) {
            InjectPrizeCommon(ExtensionsContainers::PickRandom(added->CatalogItems()));
        }
        // With time left, the prepared set is dropped and the next Rollover draws a fresh one from
        // the current catalog. A set that is already due stays and is used as it is.
        if (GetTimeTillRollover() > TimeSpan{}) prizeSlotsNext.reset();
    }
    // Refills the rare slots that were cleared above. Slots that still hold a prize are kept.
    SelectPrizesRare(nullptr);
}

// rolloverTime is the start of the current period, not its end, so the due time is one day later.
// The result is negative once the rollover is overdue.
TimeSpan OfferManager::Prizes::GetTimeTillRollover() const {
    return OfferTime::FromMillis(rolloverTime).AddDays(1) - WallClock::LocalNow();
}

// Rolls over only when the time has run out, the machine has been played at least once and the
// onboarding step is done. A game state can hold it back, but having no state at all does not. The
// caller learns from the result whether the slots changed.
bool OfferManager::Prizes::UpdateRollover() {
    const Ref<GameStateMachine> state = Game::State();
    if (state && !state->CanPrizesRollover()) return false;
    if (GetTimeTillRollover() >= TimeSpan{} || StatAsInt(StatDefines::PLAYS_PRIZEMACHINE) <= 0 ||
        !Game::Onboarding().HasTriggered("threeFishEarned")) {
        return false;
    }
    Rollover(false);
    return true;
}

void OfferManager::Prizes::Rollover(bool resetRolloverTime) {
    const DateTime now = WallClock::LocalNow();
    const DateTime last = OfferTime::FromMillis(rolloverTime);
    // Without a reset only whole days are added, which keeps the time of day. If the last period
    // began Monday 09:00 and it is now Wednesday 15:00, two days are added and the new one counts
    // from Wednesday 09:00, due Thursday 09:00.
    DateTime next = resetRolloverTime ? now : last + TimeSpan{(now - last).Days() * TimeSpan::TICKS_PER_DAY};
    // Read before the stat is raised below. The current set belongs to count k and the next one to
    // k + 1.
    const int k = RefreshCount();
    const std::vector<int>& early = m_parent->m_onboardingPrizeTimesMinutes;
    if (k >= 0 && k < std::ssize(early)) {
        // An early interval counts from now, not from a due time that may lie long behind: else a player who comes
        // back late would see a rollover every second, and the early sets would pass unseen.
        if (!resetRolloverTime) next = now;
        // Moves the start back so that the fixed one-day period ends after the early interval. For
        // 10 minutes the start lies 23 hours 50 minutes ago, and GetTimeTillRollover returns 10
        // minutes.
        next = next - (TimeSpan::FromDays(1) - TimeSpan::FromMinutes(early[k]));
    }
    rolloverTime = OfferTime::ToMillis(next);

    // Must be copied before prizeSlots is overwritten, as GetPrizeItemPrevious reads the replaced
    // set from here.
    prizeSlotsPrev = prizeSlots;
    if (prizeSlotsNext && !prizeSlotsNext->empty()) {
        prizeSlots = *prizeSlotsNext;
    } else {
        SelectPrizesRegular(prizeSlots, k);
        // With no prepared set the new one also counts as the previous one, so a comparison of the
        // two shows no change.
        prizeSlotsPrev = prizeSlots;
    }
    prizeSlotsNext.reset();
    // Drawn a whole period ahead, which lets GetNotificationText name prizes that are still to
    // come.
    SelectNextPrizes(k + 1);
    SelectPrizesRare(nullptr);

    Game::Stats().AdjustStat(StatDefines::PRIZE_REFRESH_COUNT, 1, true);
    seed = OfferTime::TickSeed();
    needsRolloverAck = true;
}

void OfferManager::Prizes::SelectNextPrizes(int numRefreshes) {
    prizeSlotsNext = Slots(PRIZE_SLOTS);
    SelectPrizesRegular(*prizeSlotsNext, numRefreshes);
}

// Fills all slots for one refresh number. A scripted set wins if there is one. Otherwise fish come
// first, then large decorations, and small decorations or powerups take what is left.
void OfferManager::Prizes::SelectPrizesRegular(Slots& slots, int numRefreshes) {
    if (m_parent->GetInitialPrizeMachinePrizes(numRefreshes, slots)) return;
    // Old ids must go first, because PickRandomPowerup skips every powerup it finds in the slots
    // and would otherwise avoid those of the former set.
    std::ranges::fill(slots, "");
    const int length = std::ssize(slots);
    int index = SelectFishPrizes(slots, 0, numRefreshes);

    const int large = numRefreshes == 1 ? 3 : 1;
    int extraLarge = 0, small = 1;
    // One small and the fixed number of large decorations are set aside, and each further slot is
    // rolled as large or small. With 8 slots, 2 fish and 1 large, positions 4 to 7 are rolled, so
    // larges and smalls together make up the 6 open slots.
    for (int position = index + large + 1; position < length; ++position) {
        if (Random::Value() < m_parent->m_chanceOfExtraLargeDecoPrize) {
            ++extraLarge;
        } else {
            ++small;
        }
    }

    CatalogItemList larges = Decorations(ItemDistribution::COMMON, AquariumPlacementType::LARGE);
    ExtensionsContainers::Shuffle(larges);
    for (int i = 0; i < std::min<int>(large + extraLarge, std::ssize(larges)) && index < length; ++i)
        slots[index++] = larges[i]->ItemId;

    CatalogItemList smalls = Decorations(ItemDistribution::COMMON, AquariumPlacementType::SMALL);
    ExtensionsContainers::Shuffle(smalls);
    // Also covers slots left over when there were too few large decorations. Within the planned
    // smalls a powerup replaces the decoration in 40 percent of cases. Past them only powerups are
    // tried, and a slot stays empty when those run out too.
    for (int p = 0; index < length; ++p, ++index) {
        std::optional<std::string> pick;
        if (p < small && p < std::ssize(smalls)) {
            if (Random::Value() < 0.4f) pick = PickRandomPowerup(slots);
            if (!pick) pick = smalls[p]->ItemId;
        } else {
            pick = PickRandomPowerup(slots);
            Logging::LogError("Couldnt select required number of prizes.");
        }
        slots[index] = pick.value_or("");
    }
    // The slots were filled by kind, so without this the fish would always sit at the front.
    ExtensionsContainers::Shuffle(slots);
}

// Writes fish from prizeIndex on and returns the first index after them, where the caller carries
// on. It can place fewer than planned if the catalog has too few suitable fish or the slots end.
int OfferManager::Prizes::SelectFishPrizes(Slots& slots, int prizeIndex, int numRefreshes) {
    const int owned = Stock().GetNumOwnedInClass(ItemClasses::ITEM_CLASS_FISH);
    const int total = Stock().CountItems(ItemClasses::ITEM_CLASS_FISH, ItemDistribution::TOTAL);
    // An empty fish catalog counts as fully owned, which avoids a division by zero.
    const float share = total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 1.0f;
    // Players with few fish get two for certain. With 3 of 20 owned the share is 0.15 and the
    // count 2, while 4 of 20 gives 0.2 and the count 1.
    int count = share < 0.2f ? 2 : 1;
    const int max = numRefreshes == 1 ? MAX_FISH_PRIZES_SECOND_ROLL : MAX_FISH_PRIZES;
    const float extraChance = Math::Lerp(CHANCE_EXTRA_FISH_PRIZE_MAX, CHANCE_EXTRA_FISH_PRIZE_MIN, share);
    // The start value is taken once, so raising count inside the loop does not shorten it. There
    // are max minus the initial count rolls, each with a chance that moves from the MAX to the MIN
    // constant as the share grows.
    for (int extra = count; extra < max; ++extra) {
        if (Random::Value() < extraChance) ++count;
    }

    // Limits how many sets are open at a time. With five or more unfinished common sets, only fish
    // without a set or from a set already begun are offered. Below five, fish from untouched sets
    // may appear as well.
    const bool fewOpenSets = std::ssize(Stock().GetOpenIncompleteCommonSets(ItemClasses::ITEM_CLASS_FISH)) < 5;
    CatalogItemList fish = Stock().GetCatalogItemsDelegate([&](const CatalogItemDefinition* item) {
        if (item->ItemClass != ItemClasses::ITEM_CLASS_FISH || !item->CustomData || !Available(item) ||
            GetRarity(item) != ItemDistribution::COMMON) {
            return false;
        }
        const ItemSet* set = ItemExtensions::GetSet(item);
        return !set || set->HasUnlockedItems() || fewOpenSets;
    });
    ExtensionsContainers::Shuffle(fish);
    for (int i = 0; i < std::min<int>(count, std::ssize(fish)) && prizeIndex < std::ssize(slots); ++i)
        slots[prizeIndex++] = fish[i]->ItemId;
    return prizeIndex;
}

// Skips powerups already in the given slots, so one set holds no powerup twice. Returns nothing
// when all are used, and the caller then picks something else or leaves the slot empty.
std::optional<std::string> OfferManager::Prizes::PickRandomPowerup(const Slots& currentPrizesPicked) const {
    CatalogItemList powerups = Stock().GetCatalogItemsByClass(ItemClasses::ITEM_CLASS_POWERUP);
    std::erase_if(powerups, [&](const auto* item) { return Contains(currentPrizesPicked, item->ItemId); });
    if (powerups.empty()) {
        Logging::LogWarning("All powerups already used!");
        return std::nullopt;
    }
    return ExtensionsContainers::PickRandom(powerups)->ItemId;
}

// Tops up the rare slots without touching those that hold a prize. The id in lastWon is kept out
// so that a prize just won does not come straight back. Null excludes nothing.
void OfferManager::Prizes::SelectPrizesRare(const std::string* lastWon) {
    if (prizeSlotsRare.size() != PRIZE_SLOTS_RARE) prizeSlotsRare.assign(PRIZE_SLOTS_RARE, "");
    const auto notLastWon = [&](const CatalogItemDefinition* item) { return !lastWon || item->ItemId != *lastWon; };

    std::string& centre = prizeSlotsRare[PRIZE_SLOT_CENTER_RARE];
    const CatalogItemDefinition* centreItem = Stock().GetCatalogItemById(centre);
    // The centre slot is meant for a fish and is replaced if it holds anything else. When no
    // locked rare fish is left it keeps its content, and if it is empty the loop below fills it
    // like the others.
    if (!centreItem || centreItem->ItemClass != ItemClasses::ITEM_CLASS_FISH) {
        CatalogItemList fish = Stock().GetCatalogItemsDelegate([&](const CatalogItemDefinition* item) {
            return item->ItemClass == ItemClasses::ITEM_CLASS_FISH && !Stock().IsUnlocked(item->ItemId) &&
                   GetRarity(item) == ItemDistribution::RARE && notLastWon(item);
        });
        ExtensionsContainers::Shuffle(fish);
        if (!fish.empty()) centre = fish.front()->ItemId;
    }

    // Collected after the centre is settled, so that the check against the slots sees the final
    // centre id as well.
    const CatalogItemList decorations = Stock().GetCatalogItemsDelegate([&](const CatalogItemDefinition* item) {
        return item->ItemClass == ItemClasses::ITEM_CLASS_AQUARIUM_DECO && Available(item) &&
               GetRarity(item) == ItemDistribution::RARE && notLastWon(item) && !Contains(prizeSlotsRare, item->ItemId);
    });
    for (int i = 0; i < PRIZE_SLOTS_RARE; ++i) {
        if (!prizeSlotsRare[i].empty()) continue;
        // Each slot takes the candidate at its own index, so two slots filled in one pass get
        // different entries. If only slot 2 is free it takes candidate 2, and with just two
        // candidates it falls back to the currency item.
        prizeSlotsRare[i] = i < std::ssize(decorations) ? decorations[i]->ItemId : "gems25";
    }
}

void OfferManager::Prizes::InjectPrizeCommon(const CatalogItemDefinition* item) {
    // With more than five minutes left the item joins the current set. Later than that it goes
    // into the prepared set, if there is one, as the current set is about to be replaced.
    Slots* target = GetTimeTillRollover().TotalSeconds() > 300 ? &prizeSlots
                    : prizeSlotsNext                           ? &*prizeSlotsNext
                                                               : nullptr;
    if (!target || !item || GetRarity(item) != ItemDistribution::COMMON) return;
    // A free slot is preferred. Failing that, the first decoration or unknown id is overwritten,
    // while fish and powerups are left alone. If neither is found the item is not placed.
    auto slot = std::ranges::find(*target, "");
    if (slot == target->end()) {
        slot = std::ranges::find_if(*target, [](const std::string& id) {
            const CatalogItemDefinition* there = Stock().GetCatalogItemById(id);
            return !there || there->ItemClass == ItemClasses::ITEM_CLASS_AQUARIUM_DECO;
        });
    }
    if (slot != target->end()) *slot = item->ItemId;
}

// Removes prizes that the player has come to own by other means. Saves only if something changed,
// and reports that to the caller.
bool OfferManager::Prizes::ValidatePrizes() {
    bool changed = false;
    for (std::string& slot : prizeSlots) {
        if (!IsOwnedFish(slot)) continue;
        slot = Stock().ChooseRandomItem(ItemClasses::ITEM_CLASS_AQUARIUM_DECO, ItemDistribution::COMMON);
        changed = true;
    }
    if (prizeSlotsNext && std::ranges::any_of(*prizeSlotsNext, IsOwnedFish)) {
        // The prepared set is not on show yet, so it is redrawn whole. The refresh count was
        // already raised by Rollover, so it is the same number the set was first drawn for.
        SelectNextPrizes(RefreshCount());
        changed = true;
    }
    bool emptied = false;
    for (std::string& slot : prizeSlotsRare) {
        if (slot.empty() || !Stock().IsUnlocked(slot) || Stock().GetCatalogItemById(slot) == nullptr ||
            Stock().GetCatalogItemById(slot)->IsStackable) {
            continue;
        }
        slot.clear();
        emptied = true;
    }
    // Called once after the loop, so that all freed slots are filled in one pass with different
    // candidates.
    if (emptied) SelectPrizesRare(nullptr);
    changed |= emptied;
    if (changed) m_parent->Save();
    return changed;
}

// Returns the live slots, not a copy, which is why ClaimPrizeSlot can empty a slot through it.
Slots& OfferManager::Prizes::GetPrizeSetSlots(PrizeSet set) {
    switch (set) {
        case PrizeSet::NORMAL: return prizeSlots;
        case PrizeSet::RARE: return prizeSlotsRare;
    }
    throw std::invalid_argument("Unknown prize set " + std::to_string(static_cast<int>(set)));
}

// Nothing means that the index is out of range. A slot that is free or already claimed gives an
// empty string instead.
std::optional<std::string> OfferManager::Prizes::GetPrize(int slot, PrizeSet set) {
    const Slots& slots = GetPrizeSetSlots(set);
    if (slot < 0 || slot >= std::ssize(slots)) return std::nullopt;
    return slots[slot];
}

const CatalogItemDefinition* OfferManager::Prizes::GetPrizeItem(int slot, PrizeSet set) {
    return Stock().GetCatalogItemById(GetPrize(slot, set).value_or(""));
}

int OfferManager::Prizes::GetNumAvailable(PrizeSet set) {
    return std::ranges::count_if(GetPrizeSetSlots(set), [](const std::string& id) { return !id.empty(); });
}

const CatalogItemDefinition* OfferManager::Prizes::GetPrizeItemPrevious(int slot) const {
    if (!prizeSlotsPrev || slot < 0 || slot >= std::ssize(*prizeSlotsPrev)) return nullptr;
    return Stock().GetCatalogItemById((*prizeSlotsPrev)[slot]);
}

// A claimed normal slot stays empty for the time being, while a rare one is refilled at once. The
// id is moved out first because the refill needs it after the slot is cleared.
void OfferManager::Prizes::ClaimPrizeSlot(int slot, PrizeSet set) {
    Slots& slots = GetPrizeSetSlots(set);
    if (slot < 0 || slot >= std::ssize(slots)) return;
    const std::string claimed = std::exchange(slots[slot], "");
    if (set == PrizeSet::RARE) SelectPrizesRare(&claimed);
}

bool OfferManager::Prizes::IsItemCurrentlyANormalPrize(const std::string& itemId) const {
    return Contains(prizeSlots, itemId);
}

// Names a random prize from the prepared set. Fish come first, and decorations are looked at only
// if no fish yields a name. Without a prepared set or a usable name the fixed text is used.
std::string OfferManager::Prizes::GetNotificationText() const {
    std::vector<std::string> names;
    for (const char* itemClass : {ItemClasses::ITEM_CLASS_FISH, ItemClasses::ITEM_CLASS_AQUARIUM_DECO}) {
        for (const std::string& id : prizeSlotsNext.value_or(Slots{})) {
            const CatalogItemDefinition* item = Stock().GetCatalogItemById(id);
            if (item && item->ItemClass == itemClass) names.push_back(ItemExtensions::GetSetDisplayName(item));
        }
        std::erase(names, "");
        if (!names.empty()) break;
    }
    if (names.empty()) return StringTable::Localise("GAME/PUSH_NEW_PRIZES_BODY_STATIC");
    return StringTable::LocaliseWithInsertions("GAME/PUSH_NEW_PRIZES_BODY_INCLUDING",
                                               StringTable::Localise(ExtensionsContainers::PickRandom(names)));
}

Ref<SpriteRenderer> OfferManager::Prizes::GetPrizeSpriteRenderer(int slot, PrizeSet set) {
    if (slot >= std::ssize(GetPrizeSetSlots(set))) throw std::out_of_range("GetPrizeSprite invalid slot num");
    const CatalogItemDefinition* item = GetPrizeItem(slot, set);
    return item ? ItemExtensions::GetCardSpriteRenderer(item) : nullptr;
}

// Logs draws for refresh counts 0 to 29. It works on a scratch set, so the player's normal slots
// and the count stay as they are.
void OfferManager::Prizes::TestPrizeSelection() {
    Slots scratch(PRIZE_SLOTS);
    for (int refreshes = 0; refreshes < 30; ++refreshes) {
        SelectPrizesRegular(scratch, refreshes);
        std::string line;
        for (const std::string& id : scratch) line += id + " ";
        Logging::LogAlways(line);
    }
}

// Unlike the test above this one works on the live rare slots, which hold other prizes afterwards.
void OfferManager::Prizes::TestRarePrizeSelection() {
    for (int trial = 0; trial < 30; ++trial) {
        const std::string lastWon = std::exchange(prizeSlotsRare[Random::Range(0, PRIZE_SLOTS_RARE)], "");
        SelectPrizesRare(&lastWon);
        std::string line;
        for (const std::string& id : prizeSlotsRare) line += id + " ";
        Logging::LogAlways(line);
    }
}

// What the owner adds: winning, prices and the refresh.

std::optional<AwardRecord> OfferManager::WinPrize(int slot, PrizeSet set) {
    // The id is copied, because the slot is cleared before the award record is built from it.
    const std::string id = PrizesState().GetPrize(slot, set).value_or("");
    const CatalogItemDefinition* item = Stock().GetCatalogItemById(id);
    if (id.empty() || !item) return std::nullopt;
    int amount = 1;
    if (item->ItemClass == ItemClasses::ITEM_CLASS_AQUARIUM_DECO && GetRarity(item) == ItemDistribution::COMMON &&
        GetPlacementType(item) == AquariumPlacementType::SMALL) {
        amount = SMALL_DECO_BATCH_SIZE;
    } else if (item->ItemClass == ItemClasses::ITEM_CLASS_POWERUP) {
        amount = POWERUP_PRIZE_SIZE;
    }
    // Awarded before the slot is claimed. A rare claim refills at once and leaves out unlocked
    // items, so the inventory has to know about this one by then.
    Stock().AwardItem(item, amount);
    PrizesState().ClaimPrizeSlot(slot, set);
    // A currency item is reported as the currency and amount it contains. One without bundled
    // currency is reported as a plain item.
    if (item->ItemClass == ItemClasses::ITEM_CLASS_CURRENCY) {
        if (const CurrencyAmount* currency = ItemExtensions::GetBundledCurrency(item))
            return AwardRecord(currency->code, currency->amount, AwardType::CURRENCY);
    }
    return AwardRecord(id, amount, AwardType::ITEM);
}

int OfferManager::GetPrizeMachineCost() const {
    const CatalogItemDefinition* play = Stock().ItemPrizeMachinePlay();
    return play ? play->GetPrice(CurrencyCodes::SOFT) : CatalogItemDefinition::PRICE_NO_PRICE;
}

// The price falls with the time left. At a full price of 50 with 6 hours to go the share is 0.25,
// and 12.5 is rounded up to 13. It never drops below 1, even when the rollover is overdue.
int OfferManager::GetPrizeMachineRefreshCost() const {
    const CatalogItemDefinition* hurry = Stock().ItemPrizeMachineRefresh();
    const int full = hurry ? hurry->GetPrice(CurrencyCodes::PREMIUM) : 0;
    const double share = std::clamp(PrizesState().GetTimeTillRollover().TotalHours() / 24, 0.0, 1.0);
    const int cost = Math::CeilToInt(share * full);
    return cost <= 0 ? 1 : std::min(cost, full);
}

void OfferManager::HurryPrizeRollover() {
    PrizesState().Rollover(true);
    OnPrizesUpdated(PrizesState());
}

// The scripted prizes are one flat list, cut into sets of the slot count. With 20 entries and 8
// slots, counts 0 and 1 have a set, and the last 4 entries are not used. On false the slots are
// unchanged.
bool OfferManager::GetInitialPrizeMachinePrizes(int numRefreshes, Slots& prizeSlots) const {
    const int length = std::ssize(prizeSlots);
    if (length == 0 || numRefreshes < 0 || numRefreshes >= std::ssize(m_initialPrizeMachinePrizes) / length)
        return false;
    std::copy_n(m_initialPrizeMachinePrizes.begin() + numRefreshes * length, length, prizeSlots.begin());
    return true;
}

// Counts opens since the last minigame against a goal that grows with the number owned. One owned
// needs 8 opens and four need 64, so 32 opens with four owned give 0.5. The result can exceed 1.
float OfferManager::GetMinigameProgress(int numOwned) const {
    const float opens = Game::Stats().GetStatPersistent(MINIGAME_TRACKING_STAT) -
                        Game::Stats().GetStatPersistent(StatDefines::LAST_MINIGAME);
    const float required = 8.0f * std::pow(static_cast<float>(std::max(numOwned, 0)), 1.5f);
    // With nothing owned yet nothing is required, so the first one opens at once.
    const float progress = required > 0 ? opens / required : 1.0f;
    Logging::LogIfDebug("Offermanager: Minigame opens {} required {}", opens, required);
    return std::isfinite(progress) ? progress : 1.0f;
}

// The free minigame always comes first, and only after it is owned does the progress count. This
// only looks the prize up, awarding is left to WinMinigamePrize.
const CatalogItemDefinition* OfferManager::GetMinigamePrize() const {
    if (Stock().IsUnlocked(OfferDefines::FREE_MINIGAME)) {
        const int owned = Stock().GetNumOwnedMinigames();
        if (GetMinigameProgress(owned) < 1) return nullptr;
        const CatalogItemList candidates = Stock().GetNotOwnedMinigames();
        if (candidates.empty()) {
            Logging::LogIfDebug("Offermanager: No more minigames to win!");
            return nullptr;
        }
        // The same choice until another is owned.
        Random::Seed(owned + Game::Instance()->GetGameSeed());
        return ExtensionsContainers::PickRandom(candidates);
    }
    if (!Game::Onboarding().ShouldTrigger("minigameFirst")) return nullptr;
    const CatalogItemDefinition* daily =
        m_storeSpecialsContainer ? StoreSpecialsState().GetPrizeItem(StoreSpecials::SpecialSlotType::DAILY_SMALL)
                                 : nullptr;
    // The daily store slot can offer the first minigame too, so it is held back here while that
    // slot shows one.
    if (daily && GetRarity(daily) == ItemDistribution::MINIGAME) return nullptr;
    Logging::LogIfDebug("Offermanager: Giving first Minigame");
    return Stock().GetCatalogItemById(OfferDefines::FREE_MINIGAME);
}

std::optional<AwardRecord> OfferManager::WinMinigamePrize() {
    const CatalogItemDefinition* prize = GetMinigamePrize();
    if (!prize) return std::nullopt;
    // Resets the progress to zero, so it has to follow the lookup above, which would find too
    // little progress otherwise.
    Game::Stats().SetStat(StatDefines::LAST_MINIGAME, Game::Stats().GetStatPersistent(MINIGAME_TRACKING_STAT), true);
    Stock().AwardItem(prize);
    return AwardRecord(prize->ItemId, 1, AwardType::ITEM);
}
