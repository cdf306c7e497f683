/*
 * Picks the daily store offers, keeps them valid and tracks which were claimed. Init repairs or
 * restores the slots, and UpdateRollover starts a new selection once a day has passed, though only
 * after the specials are active. Each selection goes through Fill, which either sets up a slot
 * with its item and a bundle built for the store, or clears it. The picks step through filtered
 * catalog lists by the persistent refresh count, and large offers avoid what the prize machine
 * currently holds.
 */
#include <algorithm>
#include <stdexcept>

#include "economy/catalog/ItemExtensions.h"
#include "economy/defines/OfferDefines.h"
#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/StatsFeature.h"
#include "framework/save/StateSaveContainer.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"

using ItemExtensions::GetPlacementType;
using ItemExtensions::GetRarity;
using Specials = OfferManager::StoreSpecials;
using SlotType = Specials::SpecialSlotType;

namespace {

InventoryPelluna& Stock() { return *Game::Inventory(); }
int StoreRefreshCount() {
    return Math::TruncateToInt(Game::Stats().GetStatPersistent(StatDefines::STORE_REFRESH_COUNT));
}
/// Non-negative, also for a negative count.
int Wrap(int value, int count) { return ((value % count) + count) % count; }

}  // namespace

// The bundle in m_catalogItem is not listed, as it can be rebuilt from the item id and the slot
// type.
void Specials::SpecialSlot::Describe(Fields& fields) {
    fields("item", item);
    fields("claimed", claimed);
}

void Specials::SpecialSlot::Init(const std::optional<std::string>& newItem, SpecialSlotType type) {
    item = newItem;
    claimed = false;
    SetCatalogItem(newItem, type);
}

// Builds the entry that the store sells. It starts from the catalog entry named after the slot
// type and swaps in the chosen item as the only content. An empty id removes the bundle.
void Specials::SpecialSlot::SetCatalogItem(const std::optional<std::string>& newItem, SpecialSlotType type) {
    if (!newItem || newItem->empty()) {
        m_catalogItem = nullptr;
        return;
    }
    const CatalogItemDefinition* base = Stock().GetCatalogItemById(EnumName(type));
    if (!base) {
        Logging::LogError("Didnt find base Inventory item for Special slot " + EnumName(type));
        return;
    }
    // A separate copy is filled, because writing the item into base would change the catalog entry
    // itself.
    auto bundle = std::make_shared<CatalogItemDefinition>();
    Records::OverwriteFromValue(Records::ToValue(*base), *bundle);
    bundle->CatalogItemBundleInfo.BundledItems = {*newItem};
    m_catalogItem = std::move(bundle);
}

// The claimed flag is left as it is. Init resets it when the slot gets its next item.
void Specials::SpecialSlot::ClearSlot() {
    item.reset();
    m_catalogItem = nullptr;
}

// True if the player now owns the unique item, or if it has turned up in the normal prize slots.
// Claimed offers are left in place so that they keep showing as claimed.
bool Specials::SpecialSlot::DoesOfferNeedReplacing() const {
    if (claimed || !HasItem() || !item) return false;
    return Stock().IsUniqueAndUnlocked(*item) || Game::Offers()->PrizesState().IsItemCurrentlyANormalPrize(*item);
}

void Specials::Describe(Fields& fields) {
    fields("slots", slots);
    fields("rolloverTime", rolloverTime);
    fields("seed", seed);
    fields("needsRolloverAck", needsRolloverAck);
}

void Specials::MakeNewSlots() { slots = std::vector<SpecialSlot>(NUM_SLOTS); }

void Specials::Init(OfferManager* parent) {
    m_parent = parent;
    // A missing or wrongly sized list is replaced as a whole and filled by a rollover, without
    // asking for an acknowledgement. A valid list keeps its offers, and each slot is only told its
    // type again.
    if (!slots || slots->size() != NUM_SLOTS) {
        MakeNewSlots();
        Rollover(true);
        needsRolloverAck = false;
    } else {
        for (int i = 0; i < NUM_SLOTS; ++i) (*slots)[i].OnLoad(static_cast<SlotType>(i));
    }
    // A start in the future, as after the clock was set back, would make the wait longer than a
    // day.
    if (OfferTime::FromMillis(rolloverTime) > WallClock::LocalNow())
        rolloverTime = OfferTime::ToMillis(WallClock::LocalNow());
    m_specialsActive = Game::Onboarding().HasTriggered("shopAvailable");
}

// Only the first call has an effect. It restarts the period from now, so the offers already chosen
// last a full day from the moment the shop opens.
void Specials::SetActive() {
    if (m_specialsActive) return;
    m_specialsActive = true;
    SetRolloverTime(true);
}

TimeSpan Specials::GetTimeTillRollover() const {
    // Always a full day while inactive, so the offers cannot run out before the player can see
    // them.
    if (!m_specialsActive) return TimeSpan::FromDays(1);
    return OfferTime::FromMillis(rolloverTime).AddDays(1) - WallClock::LocalNow();
}

bool Specials::UpdateRollover() {
    if (!m_specialsActive || GetTimeTillRollover() >= TimeSpan{}) return false;
    Rollover(false);
    return true;
}

// Without a reset the time of day is kept by adding whole days only. If the period began 3 days
// and 5 hours ago it moves on by 3 days, which leaves 19 hours.
void Specials::SetRolloverTime(bool resetTimeOfDay) {
    const DateTime now = WallClock::LocalNow();
    const DateTime last = OfferTime::FromMillis(rolloverTime);
    const DateTime next = resetTimeOfDay ? now : last + TimeSpan{(now - last).Days() * TimeSpan::TICKS_PER_DAY};
    rolloverTime = OfferTime::ToMillis(next);
}

std::vector<Specials::SpecialSlot>& Specials::Slots() {
    if (!slots) slots.emplace(NUM_SLOTS);
    return *slots;
}

void Specials::Rollover(bool resetRolloverTime) {
    SetRolloverTime(resetRolloverTime);
    // SelectSpecialOffers may leave the rare slot unfilled in one of its branches, so old offers
    // have to be gone before it runs.
    for (SpecialSlot& slot : Slots()) slot.ClearSlot();
    SelectSpecialOffers();
    // Raised after the selection, so the first one runs with count 0. SelectSlotSmall depends on
    // that for its opening offer.
    Game::Stats().AdjustStat(StatDefines::STORE_REFRESH_COUNT, 1, true);
    seed = OfferTime::TickSeed();
    needsRolloverAck = true;
}

// Fresh slots also drop the claimed flags, which clearing alone would keep.
void Specials::ForceHurryRollover() {
    MakeNewSlots();
    Rollover(true);
}

void Specials::Fill(SlotType slot, const std::optional<std::string>& itemId) {
    SpecialSlot& target = Slots()[static_cast<int>(slot)];
    if (itemId) {
        target.Init(itemId, slot);
    } else {
        target.ClearSlot();
    }
}

void Specials::SelectSpecialOffers() {
    const int r = StoreRefreshCount();
    SelectSlotSmall();
    Fill(SlotType::DAILY_LARGE, SelectSlotLarge(false));
    // Either the second large offer or the rare one is shown. Counts divisible by 4 always try for
    // a rare item, the others do so in a quarter of cases. If no rare item is left, the second
    // large offer takes over.
    if (r % 4 != 0 && Random::Value() < 0.75f) {
        Fill(SlotType::DAILY_LARGE_2, SelectSlotLarge(true));
        Fill(SlotType::DAILY_RARE, std::nullopt);
    } else if (const std::optional<std::string> rare = SelectSlotRare()) {
        Fill(SlotType::DAILY_RARE, rare);
        Fill(SlotType::DAILY_LARGE_2, std::nullopt);
    } else {
        Fill(SlotType::DAILY_LARGE_2, SelectSlotLarge(true));
    }
}

// The order matters here. The very first selection gives a fixed bundle, then a player without
// large decorations gets one, then the first minigame may follow. Only when none of these apply
// does the normal rotation start.
void Specials::SelectSlotSmall() {
    const int r = StoreRefreshCount();
    const OnboardingManagerPelluna& onboarding = Game::Onboarding();
    Fill(SlotType::DAILY_SMALL_PAID, std::nullopt);
    std::optional<std::string> pick;
    if (r <= 0) {
        pick = OfferDefines::DECO_BUNDLE_1;
    } else if (!onboarding.HasTriggered("largeDeco") && Stock().GetNumLargeDecos() == 0) {
        pick = OfferDefines::FREE_LARGE_DECO;
    } else if (onboarding.ShouldTrigger("minigameFirst") && !Stock().IsUnlocked(OfferDefines::FREE_MINIGAME)) {
        pick = OfferDefines::FREE_MINIGAME;
    } else {
        pick = SelectSlotSmallNormal();
    }
    Fill(SlotType::DAILY_SMALL, pick);
}

std::optional<std::string> Specials::SelectSlotSmallNormal() {
    const CatalogItemList smalls = Stock().GetCatalogItemsDelegate([](const CatalogItemDefinition* item) {
        return item->ItemClass == ItemClasses::ITEM_CLASS_AQUARIUM_DECO && item->CustomData && item->IsStackable &&
               GetPlacementType(item) == AquariumPlacementType::SMALL && GetRarity(item) == ItemDistribution::COMMON;
    });
    if (smalls.empty()) {
        Logging::LogError("SelectSpecialOffers cant find any common smalls");
        return std::nullopt;
    }
    // Steps one entry further with each refresh. With 5 candidates, count 12 gives index 2. The
    // empty list must be ruled out first, as Wrap divides by the count.
    return smalls[Wrap(StoreRefreshCount(), std::ssize(smalls))]->ItemId;
}

// A first pick is limited to decorations in 60 percent of cases, a second pick can always be a
// fish too. Items in the normal prize slots are left out, so the store does not sell what the
// machine offers.
std::optional<std::string> Specials::SelectSlotLarge(bool secondPick) {
    const bool decorationsOnly = !secondPick && Random::Value() < 0.6f;
    const Prizes& prizes = m_parent->PrizesState();
    const CatalogItemList candidates = Stock().GetCatalogItemsDelegate([&](const CatalogItemDefinition* item) {
        if (!item->CustomData || prizes.IsItemCurrentlyANormalPrize(item->ItemId)) return false;
        const bool owned = Stock().IsUnlocked(item->ItemId);
        if (item->ItemClass == ItemClasses::ITEM_CLASS_AQUARIUM_DECO) {
            return GetPlacementType(item) == AquariumPlacementType::LARGE &&
                   GetRarity(item) == ItemDistribution::COMMON && (item->IsStackable || !owned);
        }
        return !decorationsOnly && item->ItemClass == ItemClasses::ITEM_CLASS_FISH &&
               GetRarity(item) == ItemDistribution::COMMON && !owned;
    });
    const int count = std::ssize(candidates);
    if (count == 0) {
        Logging::LogError("SelectSpecialOffers cant find any large offers");
        return std::nullopt;
    }
    // Sets the second pick half a list apart from the first. With the same 10 candidates and count
    // 7, the first takes index 7 and the second index 2.
    const int halfway = secondPick ? count / 2 : 0;
    return candidates[Wrap(halfway + StoreRefreshCount(), count)]->ItemId;
}

std::optional<std::string> Specials::SelectSlotRare() {
    const CatalogItemList candidates = Stock().GetCatalogItemsDelegate([](const CatalogItemDefinition* item) {
        return (item->ItemClass == ItemClasses::ITEM_CLASS_AQUARIUM_DECO ||
                item->ItemClass == ItemClasses::ITEM_CLASS_FISH) &&
               item->CustomData && GetRarity(item) == ItemDistribution::RARE && !Stock().IsUnlocked(item->ItemId);
    });
    if (candidates.empty()) return std::nullopt;
    return candidates[Wrap(StoreRefreshCount(), std::ssize(candidates))]->ItemId;
}

// Replaces offers that have lost their use in the middle of a period. The small daily slot is not
// checked. Nothing is saved here, the caller gets true if a slot changed.
bool Specials::CheckSpecialsForRequiredUpdate() {
    bool changed = false;
    for (SlotType type : {SlotType::DAILY_LARGE, SlotType::DAILY_LARGE_2, SlotType::DAILY_RARE}) {
        if (!Slots()[static_cast<int>(type)].DoesOfferNeedReplacing()) continue;
        changed = true;
        if (type != SlotType::DAILY_RARE) {
            Fill(type, SelectSlotLarge(false));
        } else if (const std::optional<std::string> rare = SelectSlotRare()) {
            Fill(type, rare);
        } else {
            // With no rare item left the slot is emptied and a large offer is shown in its place,
            // the same switch as in SelectSpecialOffers.
            Fill(SlotType::DAILY_RARE, std::nullopt);
            Fill(SlotType::DAILY_LARGE_2, SelectSlotLarge(false));
        }
    }
    return changed;
}

bool Specials::ClaimPrizeSlot(const std::string& itemId) {
    bool any = false;
    for (SpecialSlot& slot : Slots()) {
        // Compares with the id of the slot's bundle, not with the id of the item inside it.
        if (!slot.CatalogItem() || slot.CatalogItem()->ItemId != itemId) continue;
        slot.ClaimSlot();
        any = true;
    }
    if (any) m_parent->Save();
    return any;
}

// Unlike the version above this one does not save, and an index out of range is ignored.
void Specials::ClaimPrizeSlot(int slot) {
    if (slot >= 0 && slot < NumSlots()) Slots()[slot].ClaimSlot();
}

bool Specials::IsOfferClaimed(SpecialSlotType slot) const {
    const int index = static_cast<int>(slot);
    // Slots() would create a missing list, which a const method cannot do, so a missing list is
    // treated as an error here.
    if (!slots || index < 0 || index >= NumSlots()) {
        throw std::out_of_range("IsOfferClaimed invalid slot " + EnumName(slot));
    }
    return (*slots)[index].IsClaimed();
}

// Points into the slot list, so the pointer must not be kept across MakeNewSlots, which replaces
// that list. Null for a type outside the list.
Specials::SpecialSlot* Specials::GetSlot(SpecialSlotType slot) {
    const int index = static_cast<int>(slot);
    return index >= 0 && index < NumSlots() ? &Slots()[index] : nullptr;
}

// Gives the item inside the offer, not the bundle that carries it.
const CatalogItemDefinition* Specials::GetPrizeItem(SpecialSlotType slot) {
    const SpecialSlot* found = GetSlot(slot);
    return found && found->item ? Stock().GetCatalogItemById(*found->item) : nullptr;
}

Ref<SpriteRenderer> Specials::GetSlotSpriteRenderer(SpecialSlotType slot) {
    if (static_cast<int>(slot) >= NumSlots()) throw std::out_of_range("GetPrizeSprite invalid slot num");
    const CatalogItemDefinition* item = GetPrizeItem(slot);
    return item ? ItemExtensions::GetCardSpriteRenderer(item) : nullptr;
}

// These three return the fixed catalog entries for the slot types, not the offers currently on
// show.
const CatalogItemDefinition* Specials::GetDailyFreeItem() { return Stock().GetCatalogItemById("DAILY_SMALL"); }
const CatalogItemDefinition* Specials::GetDailyMediumItem() { return Stock().GetCatalogItemById("DAILY_LARGE"); }
const CatalogItemDefinition* Specials::GetDailyExpensiveItem() { return Stock().GetCatalogItemById("DAILY_RARE"); }

void OfferManager::ForceHurrySpecials() {
    StoreSpecialsState().ForceHurryRollover();
    OnStoreSpecialsUpdated(StoreSpecialsState());
}

// Init runs even if no state was restored. It has to follow a replacement, because the parent, the
// active flag and the bundles are not part of the described fields.
void OfferManager::OnCloudRestored(const StoreSpecials* specials) {
    if (specials) m_storeSpecialsContainer->ReplaceState(*specials);
    StoreSpecialsState().Init(this);
}
