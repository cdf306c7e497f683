#pragma once

#include <deque>

#include "economy/catalog/CatalogDefinition.h"
#include "economy/inventory/CurrencyState.h"
#include "economy/inventory/OwnedItems.h"
#include "framework/save/StateSaveContainer.h"

/// The catalogue, what the player owns of it, and the balances. Every award and every payment ends here.
/// None of them saves by itself: the caller does, once the whole deal is done.
class InventoryBase : public Asset {
public:
    static constexpr int MAX_BULK_ITEMS_PER_FRAME = 50;

    void Describe(Fields& fields) override;
    virtual void Init();
    /// Once a frame.
    virtual void UpdateInventory() { ProcessBulkItems(); }

    CatalogDefinition& Catalog() { return m_catalog; }
    OwnedItems& State() const { return m_stateSaveContainer->State(); }
    ::CurrencyState& CurrencyState() const { return m_currencyStateSaveContainer->State(); }
    /// These write to the store without flushing it.
    void Save();
    void SaveCurrency() { m_currencyStateSaveContainer->SaveState(); }
    void SaveItems() { m_stateSaveContainer->SaveState(); }

    bool IsUnlocked(const std::string& itemId) const { return State().IsOwned(itemId); }
    /// Null, with an error, for an id that is not in the catalogue.
    OwnedItemPtr AwardItem(const std::string& itemId, int count = 1);
    /// A bundle's currencies are paid at once and its items over the next frames; then `onBulkItemsProcessed` is
    /// called.
    OwnedItemPtr AwardItem(const CatalogItemDefinition* item, int count = 1, int tier = 0,
                           Action<> onBulkItemsProcessed = {});
    /// Grants all that bundles still owe. They are not saved, so call this before a save that holds their price.
    void ProcessAllBulkItems();

    /// Gives the new balance.
    int ModifyCurrency(const std::string& code, int delta);
    int GetCurrency(const std::string& code) const { return CurrencyState().GetCurrency(code); }
    bool CanAfford(const std::string& code, int cost) const { return GetCurrency(code) >= cost; }
    bool CanAfford(const CatalogItemDefinition* item, const std::string& code) const;
    bool CanAfford(const CatalogItemDefinition* item) const;

    const CatalogItemList& GetCatalogItemsByClass(const std::string& itemClass) const;
    const OwnedItemList& GetOwnedItemsByClass(const std::string& itemClass) const;
    AcknowledgeLevel GetLowestItemAck(const std::string& itemClass = "") const;
    std::string GetMinigameDisplayTerm(const std::string& minigameId) const;
    /// Links a cloud record's items to the catalogue, so that it can be read like the live one.
    void InitCloudState(OwnedItems& items) const { items.Init(m_catalog); }

    Event<const std::string&, int> OnCurrenciesUpdated;       ///< The code and the change.
    Event<const std::string&, int> OnSessionCurrencyUpdated;  ///< The code and what a run has just gained.
    Event<bool> OnInventoryLoaded;

protected:
    void InitItems();
    virtual void InitCurrencies();
    /// After every award, also of a unique item that was owned already.
    virtual void OnItemAwarded(const OwnedItemPtr& /*item*/, int /*amount*/) {}

    CatalogDefinition m_catalog;

private:
    struct BulkBundleItemData {
        std::string itemId;
        int count = 1;
    };

    void OpenBundle(const CatalogItemDefinition* bundle);
    void ProcessBulkItems();

    std::unique_ptr<StateSaveContainer<OwnedItems>> m_stateSaveContainer;
    std::unique_ptr<StateSaveContainer<::CurrencyState>> m_currencyStateSaveContainer;
    std::deque<BulkBundleItemData> m_pendingBulkBundleItems;
    Event<> m_onBulkItemsProcessed;
};
