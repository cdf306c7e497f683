/*
 * Mends and pays out saved balances at the start, announces new items to the rest of the game, and
 * answers questions about what is owned. Init first makes the balances sound, then banks what an
 * interrupted run or prize play left in the session record, and sets up the item sets last. Shells
 * gathered during a run stay in that record until ApplySessionCurrencies moves them to the
 * balance, while gems go to the balance at once. Each award comes back through OnItemAwarded,
 * which passes it on to missions, the leaderboard and achievements. A cloud merge changes
 * ownership directly and repeats the set and aquarium steps itself.
 */
#include "economy/inventory/InventoryPelluna.h"
#include "minigames/achievements/AchievementManager.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

#include "economy/catalog/ItemExtensions.h"
#include "economy/defines/CharacterDefines.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/defines/EntityDefines.h"
#include "economy/defines/LeaderboardDefines.h"
#include "economy/defines/MiscGameDefines.h"
#include "economy/defines/OfferDefines.h"
#include "framework/diagnostics/Logging.h"
#include "framework/save/IGameSave.h"
#include "framework/save/SavedText.h"
#include "game/Game.h"
#include "game/files/FileManager.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "minigames/missions/MissionManager.h"
#include "platform/Platform.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveHealth.h"
#include "services/gameservices/GameServicesFeature.h"
#include "world/entities/EntityManager.h"
#include "world/fish/FishTemplate.h"

using ItemExtensions::GetRarity;

REGISTER_TYPE(InventoryPelluna);

void InventoryPelluna::Describe(Fields& fields) {
    InventoryBase::Describe(fields);
    fields.Required("m_fishSets", m_fishSets);
    fields.Required("m_decoSets", m_decoSets);
    fields.Required("m_powerupSets", m_powerupSets);
    fields("m_zoneSet", m_zoneSet);
}

// The order matters: balances are mended before InitSessionCoins adds to them, and listeners hear
// of the load only once the sets and the aquarium are up to date.
void InventoryPelluna::Init() {
    InventoryBase::Init();
    bool migrated = CurrencyState().InitCurrency(CurrencyCodes::SOFT, MiscGameDefines::STARTING_COINS, Game::Save());
    // The |= makes this call run whatever the first one gave; a short-circuiting || would skip the
    // gems whenever the shells had just been migrated.
    migrated |= CurrencyState().InitCurrency(CurrencyCodes::PREMIUM, MiscGameDefines::STARTING_PREMIUM, Game::Save());
    if (migrated) SaveCurrency();
    MendBalancesBelowZero();
    InitSessionCoins();

    // True on a first start, and also for a save that has lost its starting fish. The award passes
    // through OnItemAwarded before SetUpSets has run, so nothing there may count on the sets being
    // ready.
    if (!IsUnlocked(CharacterDefines::STARTING_CHARACTER)) {
        if (const OwnedItemPtr fish = AwardItem(CharacterDefines::STARTING_CHARACTER))
            fish->Acknowledge(AcknowledgeLevel::USED);
    }
    // GetNumNotOwnedMinigames subtracts the owned ones from this total, so it must use the same
    // class and rarity as GetNumOwnedMinigames. With 12 in the catalogue and 5 owned, 7 are left.
    m_totalMinigames = CountItems(ITEM_CLASS_AQUARIUM_DECO, ItemDistribution::MINIGAME);
    SetUpSets();
    CheckForAquariumExpansion();
    OnInventoryLoaded(true);
}

// Banks what the last session left behind. A record with 35 shells adds 35 to the balance and is
// written back with 0, so the next start finds nothing more to pay.
void InventoryPelluna::InitSessionCoins() {
    constexpr const char* KEY = "SESSION_COINS";
    m_sessionStateContainer = StateSaveContainer<SessionState>::CreateWithKey(KEY, Game::FeatureManager());
    m_sessionStateContainer->LoadState();

    // Old saves kept a plain integer under the same key. Writing the record below replaces it.
    int& shells = m_sessionStateContainer->State().sessionStars;
    // Only a record that was never saved is still at -1. Once the save below has stored 0, this
    // old value is not read again.
    if (shells < 0) shells = Game::Save().GetIntValue(KEY);
    if (shells > 0) {
        CurrencyState().ModifyBalance(CurrencyCodes::SOFT, shells);
        SaveCurrency();
    }
    // The name is a reference into the record, so this clears the stored count and also replaces a
    // negative marker.
    shells = 0;
    // Must come before the save below, which stores the cleared mark. The other way round, the
    // same charge would be given back at the following start too.
    RefundUnfinishedPlay();
    m_sessionStateContainer->SaveState();
}

namespace {

// Tests Sum(), which keeps its sign, since a debt is shown to the player as 0.
bool HasBalanceBelowZero(const ::CurrencyState& purse) {
    return std::ranges::any_of(purse.GetCurrencyList(),
                               [](const ServerCurrency& currency) { return currency.Sum() < 0; });
}

/// Whether the text reads as a purse the game could have left: whole, and with no balance below zero.
bool IsSoundPurse(const std::string& text, ::CurrencyState& purse) {
    // The same purse is used for one text after another, so it is emptied first to keep entries of
    // an earlier text out of the verdict.
    purse = {};
    return SavedText::ReadsWhole(text, purse) && !HasBalanceBelowZero(purse);
}

// Only looks: it reads the purse text out of each backup until one is sound, and a backup without
// that text is passed over.
bool ABackupHasASoundPurse() {
    ::CurrencyState purse;
    return std::ranges::any_of(Platform::Preferences().Backups(), [&purse](const PreferenceStore::Backup& backup) {
        const std::optional<std::string> text = PreferenceStore::ReadBackupText(backup.file, ::CurrencyState::SAVE_KEY);
        return text && IsSoundPurse(*text, purse);
    });
}

}  // namespace

// Takes a sound backup when there is one, and otherwise sets just the negative balances to 0. In
// that second case, a balance of -50 with 30 shells waiting in the session record ends at 30
// instead of -20.
void InventoryPelluna::MendBalancesBelowZero() {
    if (!HasBalanceBelowZero(CurrencyState())) return;
    // No play leaves a balance below zero, so the record is not what the game wrote. The newest backup's sound copy
    // is taken, and told of, as for a record that does not read, rather than the balance starting again from nothing.
    ::CurrencyState sound;
    const auto reads = [&sound](const std::string& text) { return IsSoundPurse(text, sound); };
    // Asked before the record is set aside, so that with no sound backup the stored record stays
    // in place for the gentler mending below.
    if (ABackupHasASoundPurse()) {
        // The chosen text is read once more so that `sound` holds exactly that copy, whichever
        // text the check was last run on.
        if (const std::optional<std::string> copy = Game::Save().SetDamagedAside(::CurrencyState::SAVE_KEY, reads);
            copy && reads(*copy)) {
            CurrencyState() = std::move(sound);
            CurrencyState().Init();
            return;
        }
    }
    const std::vector<ServerCurrency> mended = CurrencyState().TakeBalancesBelowZero();
    // Such a balance showed as 0, but every shell won since would have gone to pay off the debt, unseen. It starts
    // from 0 before anything is added to it, the record as it was is kept whole, and the player hears of it.
    const std::string aside = Platform::Preferences().KeepTextAside(::CurrencyState::SAVE_KEY);
    // Only after the old text was kept aside, because this writes the mended purse under the same
    // key.
    SaveCurrency();
    for (const ServerCurrency& currency : mended) {
        // The sum is 64 bits wide and the notice takes an int, so a sum of -3000000000 is reported
        // as -2147483648. No upper limit is needed, as only negative sums get here.
        const int amount = static_cast<int>(std::max<int64_t>(currency.Sum(), std::numeric_limits<int>::min()));
        Logging::LogError(
            "Inventory: the balance of {} added up to {}, below zero; it starts from 0, and the record "
            "was kept as '{}'",
            currency.Code(), currency.Sum(), aside);
        Platform::Saves().Post(
            {.kind = SaveNotice::Kind::BALANCE_BELOW_ZERO, .subject = currency.Code(), .amount = amount});
    }
}

void InventoryPelluna::RefundUnfinishedPlay() {
    SessionState& session = m_sessionStateContainer->State();
    // Reading and clearing are one step, so the mark is gone even when the test below refuses the
    // refund. The caller saves the cleared record.
    const int amount = std::exchange(session.paidPlayAmount, 0);
    const std::string code = std::exchange(session.paidPlayCode, {});
    // An amount of 0 means that no play was open. A code other than shells or gems is dropped
    // without a refund.
    if (amount <= 0 || (code != CurrencyCodes::SOFT && code != CurrencyCodes::PREMIUM)) return;
    // Given back in the same write that clears the mark, so that it is given once.
    CurrencyState().ModifyBalance(code, amount);
    SaveCurrency();
    Logging::LogWarning("Inventory: a prize play cut short is given back: {} {}", amount, code);
    Platform::Saves().Post({.kind = SaveNotice::Kind::PLAY_REFUNDED, .subject = code, .amount = amount});
}

// There is room for one charge, so a second mark replaces the first. A negative amount is stored
// as 0, which HasPaidPlay reads as no open play.
void InventoryPelluna::MarkPaidPlay(const CurrencyRecord& charge) {
    SessionState& session = m_sessionStateContainer->State();
    session.paidPlayCode = charge.code;
    session.paidPlayAmount = std::max(charge.amount, 0);
    m_sessionStateContainer->SaveState();
}

void InventoryPelluna::ClearPaidPlay() {
    SessionState& session = m_sessionStateContainer->State();
    session.paidPlayCode.clear();
    session.paidPlayAmount = 0;
    m_sessionStateContainer->SaveState();
}

void InventoryPelluna::PostInit() {
    // Counts different fish, not copies, so the point is reached with the third one. Asking at
    // each start also covers saves that already had three.
    if (GetNumOwnedPelluna() > 2) Game::Onboarding().AcknowledgePoint("threeFishEarned");
}

// Only changes the state in memory; the caller saves once all its rewards are applied.
void InventoryPelluna::ApplyReward(const AwardRecord& award) {
    switch (award.awardType) {
        case AwardType::CURRENCY: ModifyCurrency(award.identifier, award.amount); break;
        case AwardType::ITEM: AwardItem(award.identifier, award.amount); break;
        default: Logging::LogError("Unknown Award type " + EnumName(award.awardType));
    }
}

// Also runs when a unique item is awarded again, so each step has to bear being repeated for the
// same item.
void InventoryPelluna::OnItemAwarded(const OwnedItemPtr& item, int amount) {
    const Ref<Game> game = Game::Instance();
    if (item->ItemClass == ITEM_CLASS_FISH) {
        CheckForAquariumExpansion();
        if (const Ref<MissionManager> missions = Game::Missions()) missions->GenerateMissionForNewFish(item->ItemId);
        // The board of most fish counts each new one as it comes, from the shop, a gift or the clam as much as from
        // the prize machine, rather than at the home's next entry, which a visit to the shop does not make.
        if (auto* games = game ? Game::GetFeature<GameServicesFeature>() : nullptr; games && games->IsLoggedIn())
            games->SubmitScore(GetNumOwnedPelluna(), LeaderboardDefines::LeaderboardIds::TOTAL_FISH);
    }
    // Achievements are optional: without a running game or its manager the award still stands and
    // only the report is left out.
    const Ref<AchievementManager> achievements = game ? Game::Achievements() : nullptr;
    if (!achievements) return;
    const ItemDistribution rarity = ItemExtensions::GetRarity(item->GetCatalogItem());
    if (item->ItemClass == ITEM_CLASS_FISH)
        achievements->OnPellunaUnlock(rarity, amount);
    else if (item->ItemClass == ITEM_CLASS_AQUARIUM_DECO)
        achievements->OnDecoUnlock(rarity, amount);
    else if (item->ItemClass == ItemClasses::ITEM_CLASS_LEVEL_ZONE)
        achievements->OnZoneUnlock(amount);
    else if (item->ItemClass == "decoSlot")
        achievements->OnSanctuaryRockUnlock(amount);
}

bool InventoryPelluna::IsZoneNeedingNewPic(const std::string& zoneId) const {
    return IsUnlocked(zoneId) && !Game::GameFileManager().HasZoneSceenshot(zoneId);
}

bool InventoryPelluna::IsAnyZoneNeedingPic() const {
    const OwnedItemList& zones = GetOwnedItemsByClass(ITEM_CLASS_LEVEL_ZONE);
    return std::ranges::any_of(
        zones, [](const OwnedItemPtr& zone) { return !Game::GameFileManager().HasZoneSceenshot(zone->ItemId); });
}

bool InventoryPelluna::DeleteZonePic(const OwnedItem& zone) const {
    Logging::LogIfDebug("Removing Zone pic " + zone.ItemId);
    return Game::GameFileManager().DeleteZoneScreenshot(zone);
}

// Changes the record in memory only, and the balance not at all; TotalCoins does not include these
// shells until the run is banked.
void InventoryPelluna::AddSessionCurrency(int shells) {
    m_sessionStateContainer->State().sessionStars += shells;
    OnSessionCurrencyUpdated(CurrencyCodes::SOFT, shells);
}

void InventoryPelluna::ApplySessionCurrencies() {
    CoinsWon(SessionCoins());
    m_sessionStateContainer->State().sessionStars = 0;
    // Saved only after both steps above. With 200 in the balance and 35 from the run, 235 and 0
    // have to be stored together; 235 stored beside 35 would be paid again by InitSessionCoins.
    Game::InstanceOrvex()->SaveGame(true);
}

// Adds to the balance directly and announces the gain as session currency, so there is nothing
// left to bank when the run ends.
void InventoryPelluna::PremiumWon(int gems) {
    CurrencyState().ModifyBalance(CurrencyCodes::PREMIUM, gems);
    OnSessionCurrencyUpdated(CurrencyCodes::PREMIUM, gems);
}

void InventoryPelluna::CoinsWon(int shells) { ModifyCurrency(CurrencyCodes::SOFT, shells); }
int InventoryPelluna::TotalCoins() const { return GetCurrency(CurrencyCodes::SOFT); }

// Without a cloud record nothing changes, even for REPLACE, so a missing record cannot empty the
// inventory. The result is the number of changes that the merge reports.
int InventoryPelluna::MergeOwnedItemsFromCloud(const OwnedItems* items, MergeType mergeType) {
    if (!items) return 0;
    if (mergeType == MergeType::REPLACE) State().ClearAllOwned();
    const int changes = State().Merge(*items, m_catalog);
    // The merged items may open sets or add fish, so both steps that Init takes after loading are
    // needed again.
    SetUpSets();
    CheckForAquariumExpansion();
    return changes;
}

std::vector<CurrencyAmount> InventoryPelluna::GetCurrencyState() const {
    std::vector<CurrencyAmount> balances;
    for (const ServerCurrency& each : CurrencyState().GetCurrencyList())
        balances.push_back({each.Code(), each.Balance()});
    return balances;
}

void InventoryPelluna::CloudReplaceBalances(const std::vector<CurrencyAmount>& balances) {
    // Cleared first, so a currency that the cloud list leaves out does not keep its local amount.
    CurrencyState().ClearCurrencyValues();
    for (const CurrencyAmount& balance : balances) CurrencyState().InitialSync(balance.code, balance.amount);
}

Ref<FishTemplate> InventoryPelluna::GetFishTemplate(const std::string& id) const {
    // Gives null instead of failing when asked before the game or its entities exist.
    const Ref<EntityManager> entities = Game::Instance() ? Game::Entities() : nullptr;
    return entities ? entities->GetTemplate<FishTemplate>(EntityDefines::FISH, id) : nullptr;
}

const CatalogItemDefinition* InventoryPelluna::GetStartingFish() const {
    return GetCatalogItemById(CharacterDefines::STARTING_CHARACTER);
}

CatalogItemList InventoryPelluna::GetCatalogItemsDelegate(
    const std::function<bool(const CatalogItemDefinition*)>& test) const {
    return m_catalog.GetCatalogItemsDelegate(test);
}

// Every rarity but these two gets the rare look, including MINIGAME, LEAGUE and SEASONAL.
bool InventoryPelluna::UseRareDressing(ItemDistribution rarity) {
    return rarity != ItemDistribution::COMMON && rarity != ItemDistribution::TOTAL;
}

int InventoryPelluna::GetNumOwnedInClass(const std::string& itemClass, bool countStacks) const {
    return State().GetNumOwnedItemsByClass(itemClass, countStacks);
}

int InventoryPelluna::GetNumOwned(const std::string& itemClass, ItemDistribution rarity) const {
    return State().GetNumOwnedItemsDelegate(
        [&](const OwnedItemPtr& item) { return item->ItemClass == itemClass && GetRarity(item) == rarity; });
}

// League fish count as rare here. The decoration count below adds the seasonal ones instead, and
// leaves league decorations out.
int InventoryPelluna::GetNumOwnedRarePelluna() const {
    return GetNumOwned(ITEM_CLASS_FISH, ItemDistribution::RARE) +
           GetNumOwned(ITEM_CLASS_FISH, ItemDistribution::LEAGUE);
}

int InventoryPelluna::GetNumOwnedTotalRareDecos() const {
    return GetNumOwned(ITEM_CLASS_AQUARIUM_DECO, ItemDistribution::RARE) +
           GetNumOwned(ITEM_CLASS_AQUARIUM_DECO, ItemDistribution::SEASONAL);
}

// Goes by placement alone, whatever the item's class.
int InventoryPelluna::GetNumLargeDecos() const {
    return State().GetNumOwnedItemsDelegate([](const OwnedItemPtr& item) {
        return ItemExtensions::GetPlacementType(item) == AquariumPlacementType::LARGE;
    });
}

int InventoryPelluna::GetNumOwnedMinigames() const {
    return std::ranges::count(GetOwnedItemsByClass(ITEM_CLASS_AQUARIUM_DECO), ItemDistribution::MINIGAME, GetRarity);
}

// Compares definitions by address, so the item must come from the same catalogue that the owned
// items are linked to.
bool InventoryPelluna::IsMinigameItemOwned(const CatalogItemDefinition* item) const {
    return std::ranges::count(GetOwnedItemsByClass(ITEM_CLASS_AQUARIUM_DECO), item, &OwnedItem::GetCatalogItem) > 0;
}

// Selects by the "game" feature, whereas GetNumNotOwnedMinigames counts by rarity; a minigame
// needs both marks in the catalogue to appear in both.
CatalogItemList InventoryPelluna::GetNotOwnedMinigames() const {
    return GetCatalogItemsDelegate([this](const CatalogItemDefinition* item) {
        return ItemExtensions::HasFeature(item, "game") && !IsMinigameItemOwned(item);
    });
}

// Asks whether every item of the bundle is owned, however it was obtained, not whether the bundle
// was bought. A bundle that lists no items counts as owned.
bool InventoryPelluna::HasDecoBundle() const {
    const CatalogItemDefinition* bundle = GetCatalogItemById(OfferDefines::DECO_BUNDLE_1);
    return bundle && std::ranges::all_of(bundle->CatalogItemBundleInfo.BundledItems,
                                         [this](const std::string& id) { return IsUnlocked(id); });
}

// Adds up the copies of each item in the bundle: amounts of 2, 1 and 3 give 6. Without the
// bundle's data the answer is 0.
int InventoryPelluna::GetNumStartingDecos() const {
    const auto* data =
        ItemExtensions::GetCustomData<CatalogItemCustomDataBundle>(GetCatalogItemById(OfferDefines::DECO_BUNDLE_1));
    return data ? std::accumulate(data->itemAmounts.begin(), data->itemAmounts.end(), 0) : 0;
}

bool InventoryPelluna::IsGrowerOwned() const {
    for (const OwnedItemPtr& item : GetOwnedItemsByClass(ITEM_CLASS_AQUARIUM_DECO)) {
        if (ItemExtensions::HasFeature(item, "grow")) return GetRarity(item) != ItemDistribution::LEAGUE;
    }
    return false;
}

// CanWinItem relies on this: a stackable item can be won again and again, a unique one only until
// it is owned.
bool InventoryPelluna::IsUniqueAndUnlocked(const std::string& id) const {
    const OwnedItemPtr item = GetOwnedItem(id);
    return item && !item->GetCatalogItem()->IsStackable;
}

void InventoryPelluna::ValidateCurrencyItems() const {
    for (const CatalogItemDefinition* item : GetCatalogItemsByClass(ITEM_CLASS_CURRENCY)) {
        const BundleJSON& bundle = item->CatalogItemBundleInfo;
        // Entries that bundle no items are passed over. Of the others, 0 or 2 currency amounts are
        // logged and exactly 1 is accepted.
        if (!bundle.BundledItems.empty() && bundle.BundledCurrencyAmounts.size() != 1) {
            Logging::LogError(
                "ERROR : ValidateCurrencyItems. Item should only have one type of currency to work "
                "properly in prizemachine " +
                item->ItemId);
        }
    }
}

void InventoryPelluna::ValidateDecorations() const {
    for (const CatalogItemDefinition* item : GetCatalogItemsByClass(ITEM_CLASS_AQUARIUM_DECO)) {
        // League decorations are exempt from needing a card sprite.
        if (GetRarity(item) != ItemDistribution::LEAGUE && !ItemExtensions::GetCardSprite(item))
            Logging::LogError("ERROR : ValidateDecorations. Deco couldn't find card sprite for! ItemID = " +
                              item->ItemId);
    }
}

// The tests form a chain, so a fish is logged for its first problem only; one without a sprite and
// without a set shows the second error only after it has a sprite.
void InventoryPelluna::ValidateFish() const {
    for (const CatalogItemDefinition* item : GetCatalogItemsByClass(ITEM_CLASS_FISH)) {
        if (!ItemExtensions::GetCardSprite(item)) {
            Logging::LogError("ERROR : ValidateFish. Fish couldn't find card sprite for! ItemID = " + item->ItemId);
        } else if (item->IsStackable) {
            Logging::LogError("ERROR : ValidateFish. Fish items shouldnt be stackable! ItemID = " + item->ItemId);
        } else if (ItemExtensions::GetSetId(item).empty()) {
            Logging::LogError("ERROR: ValidateFish. Fish found without a set! ItemID = " + item->ItemId);
        }
    }
}
