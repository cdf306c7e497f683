#pragma once

#include <functional>
#include <optional>

#include "economy/inventory/AwardRecord.h"
#include "economy/inventory/InventoryBase.h"
#include "economy/inventory/ItemSet.h"
#include "economy/inventory/PurchaseResult.h"
#include "framework/save/MergeType.h"
#include "ui/dialogs/DialogResult.h"

class FishTemplate;

/// The game's inventory, reached as `Game::Inventory()`: item sets, a run's shells, purchases, evolving, the aquarium's
/// expansion, and the questions that the rest of the game asks about what is owned.
///
/// "Entries" count owned items; "stacks" count their copies.
class InventoryPelluna : public InventoryBase, public ItemClasses {
public:
    using ItemSetList = std::vector<ItemSet*>;

    static constexpr const char* ITEMID_AQUARIUM_EXPAND = "aquariumExpand";
    static constexpr const char* STARTING_FISH_SET = "koi";
    static constexpr const char* STARTING_DECO_SET = "pipes";
    static constexpr int NUM_DECOS_FOR_MERGE = 3;
    static constexpr int NUM_DECOS_FOR_MERGE_ONBOARDING = 4;
    static constexpr int UNBLOCK_COST = 5;

    void Describe(Fields& fields) override;
    void Init() override;
    void PostInit();
    void ApplyReward(const AwardRecord& award);

    // Shells wait for the end of the run; gems count at once.
    void AddSessionCurrency(int shells);
    int SessionCoins() const { return m_sessionStateContainer->State().sessionStars; }
    /// Banks the run's shells, and saves to disk.
    void ApplySessionCurrencies();
    void PremiumWon(int gems);
    /// A paid play of the prize machine begins: its charge (shells or gems) is kept beside the run's shells until the
    /// play pays out, so that it goes to the disk with the charge. A play cut short is given back at the next start.
    void MarkPaidPlay(const CurrencyRecord& charge);
    /// The play has paid out (a prize won, or its end): nothing is given back any more. Saved with what it paid.
    void ClearPaidPlay();
    bool HasPaidPlay() const { return m_sessionStateContainer->State().paidPlayAmount > 0; }
    void CoinsWon(int shells);
    void CoinsPurchased(int shells) { CoinsWon(shells); }
    int TotalCoins() const;

    // The cloud. These do not save.
    OwnedItems& GetOwnedItems() const { return State(); }
    int MergeOwnedItemsFromCloud(const OwnedItems* items, MergeType mergeType);
    std::vector<CurrencyAmount> GetCurrencyState() const;
    void CloudReplaceBalances(const std::vector<CurrencyAmount>& balances);

    // The catalogue.
    const CatalogItemDefinition* GetCatalogItemById(const std::string& id) const {
        return m_catalog.GetCatalogItem(id);
    }
    bool HasItem(const std::string& id) const { return GetCatalogItemById(id) != nullptr; }
    const CatalogItemDefinition* GetStartingFish() const;
    const CatalogItemDefinition* ItemPrizeMachineRefresh() const { return GetCatalogItemById("prizeHurry"); }
    const CatalogItemDefinition* ItemPrizeMachinePlay() const { return GetCatalogItemById("prizePlay"); }
    const CatalogItemDefinition* ItemEventPrizeMachine() const { return GetCatalogItemById("eventcanoPlay"); }
    CatalogItemList EvolveItems() const { return {GetCatalogItemById("evolve0"), GetCatalogItemById("evolve1")}; }
    CatalogItemList GetCatalogItemsDelegate(const std::function<bool(const CatalogItemDefinition*)>& test) const;
    static bool UseRareDressing(ItemDistribution rarity);
    Ref<FishTemplate> LastUsedCharacter() const { return m_lastUsedCharacter; }
    void SetLastUsedCharacter(Ref<FishTemplate> fish) { m_lastUsedCharacter = fish; }
    /// The fish template of that id in the entity class "fish"; null when there is none.
    Ref<FishTemplate> GetFishTemplate(const std::string& id) const;
    Ref<FishTemplate> GetCharacterById(const std::string& id) const { return GetFishTemplate(id); }

    // Checks of the authored catalogue, for tooling: each logs an error for every item that breaks its rule.
    void ValidateCurrencyItems() const;
    void ValidateDecorations() const;
    void ValidateFish() const;
    /// The fish sets as authored, for the content check.
    const std::vector<ItemSet>& AuthoredFishSets() const { return m_fishSets->GetSet(); }

    // What is owned.
    OwnedItemPtr GetOwnedItem(const std::string& id) const { return State().GetItem(id); }
    OwnedItemPtr GetOwnedItemById(const std::string& id) const { return GetOwnedItem(id); }
    int GetNumOwnedInClass(const std::string& itemClass, bool countStacks = false) const;
    int GetNumOwned(const std::string& itemClass, ItemDistribution rarity) const;
    int GetNumOwnedPelluna() const { return GetNumOwnedInClass(ITEM_CLASS_FISH); }
    int GetNumOwnedRarePelluna() const;
    int GetNumOwnedTotalDecos() const { return GetNumOwnedInClass(ITEM_CLASS_AQUARIUM_DECO, true); }
    int GetNumOwnedTotalRareDecos() const;
    int GetNumLargeDecos() const;
    int GetNumOwnedMinigames() const;
    int GetNumNotOwnedMinigames() const { return m_totalMinigames - GetNumOwnedMinigames(); }
    bool IsMinigameItemOwned(const CatalogItemDefinition* item) const;
    CatalogItemList GetNotOwnedMinigames() const;
    bool HasDecoBundle() const;
    int GetNumStartingDecos() const;
    bool IsGrowerOwned() const;
    bool CanWinItem(const std::string& id) const { return HasItem(id) && !IsUniqueAndUnlocked(id); }
    bool IsUniqueAndUnlocked(const std::string& id) const;
    /// A zone that is not in the catalogue is always open.
    bool IsZoneUnlocked(const std::string& zoneId) const { return !HasItem(zoneId) || IsUnlocked(zoneId); }
    /// The zone is owned and has no saved photo.
    bool IsZoneNeedingNewPic(const std::string& zoneId) const;
    bool IsAnyZoneNeedingPic() const;
    /// Whether the zone's photo was there to delete.
    bool DeleteZonePic(const OwnedItem& zone) const;

    // Spending. Nothing is charged unless the whole price is covered.
    bool SpendCurrency(const CatalogItemDefinition* item, CurrencyRecord& price);
    bool SpendCurrency(const CurrencyRecord& price);
    /// When shells are short it offers a price in gems; when gems are short it says so. An offer that can be withdrawn
    /// while the gem price is asked, such as a daily special at its rollover, gives `stillOffered`: a yes to a
    /// withdrawn offer buys nothing and ends as a no.
    using OfferCheck = std::function<bool()>;
    void DoPurchaseFlow(const CatalogItemDefinition* item, PurchaseCallback onComplete, OfferCheck stillOffered = {});
    void DoPurchaseFlowInternal(const CatalogItemDefinition* item, PurchaseCallback onComplete,
                                std::optional<CurrencyRecord> priceOverride, OfferCheck stillOffered = {});
    /// One attempt, with no dialog.
    void PurchaseStoreItem(const CatalogItemDefinition* item, PurchaseCallback onComplete,
                           std::optional<CurrencyRecord> priceOverride = {});
    /// Yes answers OK. The title is localised already.
    void ShowPayWithGemsPrompt(int gemPrice, const std::string& title, Action<DialogResult> callback);
    void ShowNotEnoughGemsPrompt(Action<DialogResult> callback);
    int GetDecoSlotCost() const;
    void PurchaseUnblockDecoSlot(const CatalogItemDefinition* slot, PurchaseCallback onComplete);

    // Evolving three copies of a decoration into one of the next tier.
    bool IsReadyToEvolve(const OwnedItemPtr& item) const;
    int GetEvolveCost(int tier) const;
    /// Charges nothing, and saves. The item must be ready to evolve.
    OwnedItemPtr EvolveItem(const OwnedItemPtr& item);
    bool HasDecoReadyForEvolveOnboarding() const;
    int GetTotalOwnedTier3Plants() const;

    // The aquarium grows with the number of fish.
    void ForceCheckForAquariumExpansion() { CheckForAquariumExpansion(); }
    OwnedItemPtr GetAquariumExpansionOwned() const { return GetOwnedItem(ITEMID_AQUARIUM_EXPAND); }
    int GetAquariumUpgradeLevel() const;
    bool NeedsAquariumUpgrade(int currentLevel) const;
    int GetAquariumExpansionStatus(bool beforeNewFish, int& currentFish, int& prevTarget, int& nextTarget) const;

    // Random picks. Each gives nothing when nothing fits.
    const CatalogItemDefinition* ChooseRandomNotOwnedItem(ItemDistribution rarity, const std::string& itemClass) const;
    std::string ChooseRandomItem(const std::string& itemClass, ItemDistribution rarity) const;
    int CountItems(const std::string& itemClass, ItemDistribution rarity) const;
    const CatalogItemDefinition* GetRandomItem(ItemDistribution rarity, const std::string& itemClass) const;
    const CatalogItemDefinition* ChooseRandomFish() const { return m_catalog.GetRandomItemInClass(ITEM_CLASS_FISH); }
    const CatalogItemDefinition* ChooseRandomDecoration() const;
    OwnedItemPtr ChooseRandomOwnedFish() const { return State().GetRandomInClass(ITEM_CLASS_FISH); }
    const CatalogItemDefinition* GetRandomOwnedPelluna() const;
    /// A random owned fish; with that chance (0 to 1), one of those with an unfinished mission when there are any.
    const CatalogItemDefinition* GetRandomOwnedPellunaWithMissions(float chanceOfMissionFish) const;

    // Sets. Except in GetItemSet, any class but "fish" means the decoration sets. A set is open once an item is owned.
    void SetUpSets();
    ItemSet* GetItemSet(const std::string& itemClass, const std::string& setId) const;
    ItemSet* GetZoneSet() { return &m_zoneSet; }
    OwnedItemPtr GetFirstOwnedInSet(const ItemSet* set) const { return State().GetFirstOwnedBySet(set->Id()); }
    ItemSetList GetVisibleSets(const std::string& itemClass) const;
    ItemSetList GetOpenSets(const std::string& itemClass) const;
    ItemSetList GetOpenIncompleteCommonSets(const std::string& itemClass) const;
    int GetNumVisibleSets(const std::string& itemClass) const { return std::ssize(GetVisibleSets(itemClass)); }
    int GetNumUnlockedSets(const std::string& itemClass) const { return std::ssize(GetOpenSets(itemClass)); }
    int GetOpenCompleteSets(const std::string& itemClass) const;
    int GetOpenCompleteDecoSets(const std::string& itemClass, int evolveLevel) const;
    ItemSet* GetNextUnlockedItemSet(const std::string& itemClass, const ItemSet* current, bool forward) const;
    /// The first fish set that the latest update brought.
    ItemSet* GetNewFishSet() const;
    /// An empty class means any.
    ItemSet* GetInitialBrowsingItemSet(const std::string& itemClass, ItemSet* lastSelected) const;

protected:
    void OnItemAwarded(const OwnedItemPtr& item, int amount) override;

private:
    /// The shells of a run that are not in the balance yet. They are saved, so that a run cut short still pays.
    struct SessionState : StateSaveBase {
        void Describe(Fields& fields) override {
            fields("sessionStars", sessionStars);
            fields("paidPlayCode", paidPlayCode);
            fields("paidPlayAmount", paidPlayAmount);
        }

        int sessionStars = -1;  ///< Negative until the record has been saved once.
        /// The charge of a prize play that has not paid out yet; none (0) in saves from before.
        std::string paidPlayCode;
        int paidPlayAmount = 0;
    };

    void InitSessionCoins();
    /// At the start: gives back the charge of a prize play that was cut short, and tells the player.
    void RefundUnfinishedPlay();
    void MendBalancesBelowZero();
    void OnPurchaseFlowStep(const PurchaseResult& result, const CatalogItemDefinition* item,
                            const PurchaseCallback& onComplete, const OfferCheck& stillOffered);
    void CheckForAquariumExpansion();
    ItemSetList SetsWhere(const std::string& itemClass, const std::function<bool(const ItemSet&)>& test) const;
    CatalogItemList ItemsOf(const std::string& itemClass, ItemDistribution rarity) const;

    Ref<ItemSetEditor> m_fishSets, m_decoSets, m_powerupSets;
    ItemSet m_zoneSet;
    int m_totalMinigames = 0;
    std::unique_ptr<StateSaveContainer<SessionState>> m_sessionStateContainer;
    Ref<FishTemplate> m_lastUsedCharacter;
};
