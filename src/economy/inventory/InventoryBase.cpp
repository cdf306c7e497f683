/*
 * Loads the catalogue, the owned items and the balances, and turns awards into changes to them.
 * AwardItem credits a bundle's currencies at once but queues its items, which ProcessBulkItems
 * hands out a few at a time by calling AwardItem again. A bundle inside a bundle therefore joins
 * the same queue. Init must run before anything else here, as the other methods read the state it
 * loads.
 */
#include "economy/inventory/InventoryBase.h"
#include "live/events/LiveEventFeature.h"

#include "economy/catalog/ItemExtensions.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"

void InventoryBase::Describe(Fields& fields) { fields("m_catalog", m_catalog); }

void InventoryBase::Init() {
    InitItems();
    InitCurrencies();
}

void InventoryBase::InitItems() {
    // The catalogue comes first, because the loaded items are then set up against it.
    m_catalog.Init();
    m_stateSaveContainer = StateSaveContainer<OwnedItems>::CreateWithKey(OwnedItems::SAVE_KEY, Game::FeatureManager());
    m_stateSaveContainer->LoadState();
    State().Init(m_catalog);
}

void InventoryBase::InitCurrencies() {
    m_currencyStateSaveContainer =
        StateSaveContainer<::CurrencyState>::CreateWithKey(::CurrencyState::SAVE_KEY, Game::FeatureManager());
    m_currencyStateSaveContainer->LoadState();
    CurrencyState().Init();
}

void InventoryBase::Save() {
    SaveCurrency();
    SaveItems();
}

// Gives null for an id that the catalogue lacks, and nothing is awarded.
OwnedItemPtr InventoryBase::AwardItem(const std::string& itemId, int count) {
    if (const CatalogItemDefinition* item = m_catalog.GetCatalogItem(itemId)) return AwardItem(item, count);
    Logging::LogError("WinItem: item not defined in catalog " + itemId);
    return nullptr;
}

// The item must not be null. The callback runs once the whole queue is empty, not just this
// bundle's share, so it may wait for items queued earlier.
OwnedItemPtr InventoryBase::AwardItem(const CatalogItemDefinition* item, int count, int tier,
                                      Action<> onBulkItemsProcessed) {
    if (onBulkItemsProcessed) m_onBulkItemsProcessed += std::move(onBulkItemsProcessed);
    OpenBundle(item);

    // A daily special is a passing copy of its catalogue item: the owned entry must link to the catalogue's own, which
    // lasts as long as the game.
    const CatalogItemDefinition* listed = m_catalog.GetCatalogItem(item->ItemId);
    // Looks up the id for this tier, so each tier has an owned entry of its own. An item already
    // owned that isn't stackable keeps its uses as they are, but OnItemAwarded still runs.
    OwnedItemPtr entry = State().GetItem(ItemExtensions::GetTieredItemId(item, tier));
    if (!entry) {
        entry = State().AwardNewItem(listed ? listed : item, count, tier);
    } else if (item->IsStackable) {
        entry->RemainingUses += count;
    }
    OnItemAwarded(entry, count);
    return entry;
}

void InventoryBase::OpenBundle(const CatalogItemDefinition* bundle) {
    const BundleJSON& contents = bundle->CatalogItemBundleInfo;
    for (const CurrencyAmount& currency : contents.BundledCurrencyAmounts)
        ModifyCurrency(currency.code, currency.amount);

    // Amounts go by position: the second amount belongs to the second bundled item. Without this
    // data each item counts once.
    const auto* amounts = ItemExtensions::GetCustomData<CatalogItemCustomDataBundle>(bundle);
    for (size_t i = 0; i < contents.BundledItems.size(); ++i) {
        // The reset item acts at once on the live event and never enters the queue, so it isn't
        // owned.
        if (contents.BundledItems[i] != LiveEventFeature::RESET_EVENT_UTILITY_ITEM_ID) {
            m_pendingBulkBundleItems.push_back({contents.BundledItems[i], amounts ? amounts->GetItemAmount(i) : 1});
        } else if (LiveEventFeature* events =
                       GameOrvex::InstanceOrvex() ? GameOrvex::GetFeature<LiveEventFeature>() : nullptr) {
            events->ClearEventForRetry(true);
        }
    }
}

void InventoryBase::ProcessBulkItems() {
    // The number is fixed before the loop: with one bundle waiting that holds two items, this call
    // opens the bundle and leaves the two for the next.
    for (int left = std::min<int>(std::ssize(m_pendingBulkBundleItems), MAX_BULK_ITEMS_PER_FRAME); left > 0; --left) {
        const BulkBundleItemData pending = std::move(m_pendingBulkBundleItems.front());
        // Taken off the queue before the award, since AwardItem may add to the same queue. An id
        // that the catalogue doesn't know is dropped here.
        m_pendingBulkBundleItems.pop_front();
        if (const CatalogItemDefinition* item = m_catalog.GetCatalogItemOfAnyTier(pending.itemId)) {
            AwardItem(item, pending.count, ItemExtensions::GetTier(item, pending.itemId));
        }
    }
    // The callbacks are taken out before they run, so each runs once, and one that registers
    // another callback doesn't lose it.
    if (m_pendingBulkBundleItems.empty()) std::exchange(m_onBulkItemsProcessed, {})();
}

// Goes on until nested bundles are handed out too. With nothing queued it does nothing, and
// waiting callbacks stay for the next ProcessBulkItems.
void InventoryBase::ProcessAllBulkItems() {
    while (!m_pendingBulkBundleItems.empty()) ProcessBulkItems();
}

int InventoryBase::ModifyCurrency(const std::string& code, int delta) {
    const int balance = CurrencyState().ModifyBalance(code, delta);
    // Reports the change asked for, even if the balance was clamped or the code is unknown.
    OnCurrenciesUpdated(code, delta);
    return balance;
}

bool InventoryBase::CanAfford(const CatalogItemDefinition* item, const std::string& code) const {
    const int price = item->GetPrice(code);
    // The check for no price comes first, so that its marker is never compared with a balance as
    // if it were a price.
    return price != CatalogItemDefinition::PRICE_NO_PRICE && CanAfford(code, price);
}

bool InventoryBase::CanAfford(const CatalogItemDefinition* item) const {
    return CanAfford(item, item->GetPrice().code);
}

const CatalogItemList& InventoryBase::GetCatalogItemsByClass(const std::string& itemClass) const {
    return m_catalog.GetCatalogItemsByClass(itemClass);
}

const OwnedItemList& InventoryBase::GetOwnedItemsByClass(const std::string& itemClass) const {
    return State().GetOwnedItemsByClass(itemClass);
}

AcknowledgeLevel InventoryBase::GetLowestItemAck(const std::string& itemClass) const {
    return State().GetLowestAckLevel(itemClass);
}

std::string InventoryBase::GetMinigameDisplayTerm(const std::string& minigameId) const {
    const CatalogItemDefinition* item = m_catalog.GetCatalogItem(minigameId);
    // Gives an empty string for an item without the "game" feature.
    return ItemExtensions::HasFeature(item, "game") ? item->DisplayName : "";
}
