#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/InventoryPelluna.h"

bool InventoryPelluna::SpendCurrency(const CatalogItemDefinition* item, CurrencyRecord& price) {
    // PENDING: "prizeHurry" costs what the offer manager asks for a refresh.
    price = item->GetPrice();
    return SpendCurrency(price);
}

bool InventoryPelluna::SpendCurrency(const CurrencyRecord& price) {
    // An item without a price reads as costing -1, which any balance would cover.
    if (price.amount < 0 || !CanAfford(price.code, price.amount)) return false;
    ModifyCurrency(price.code, -price.amount);
    return true;
}

void InventoryPelluna::DoPurchaseFlow(const CatalogItemDefinition* item, PurchaseCallback onComplete) {
    DoPurchaseFlowInternal(item, std::move(onComplete), std::nullopt);
}

void InventoryPelluna::DoPurchaseFlowInternal(const CatalogItemDefinition* item, PurchaseCallback onComplete,
                                              std::optional<CurrencyRecord> priceOverride) {
    // PENDING: when money is short, ShowPayWithGemsPrompt or ShowNotEnoughGemsPrompt comes before the completion.
    PurchaseStoreItem(item, std::move(onComplete), std::move(priceOverride));
}

void InventoryPelluna::PurchaseStoreItem(const CatalogItemDefinition* item, PurchaseCallback onComplete,
                                         std::optional<CurrencyRecord> priceOverride) {
    using enum PurchaseResult::ResultType;
    CurrencyRecord price = priceOverride.value_or(CurrencyRecord());
    const bool spent = priceOverride ? SpendCurrency(price) : SpendCurrency(item, price);
    // PENDING: a purchase claims the daily special that holds this item.
    if (spent) AwardItem(item);

    PurchaseResult result{spent ? SUCCESS : price.amount < 0 ? ERROR : INSUFFICIENT_VIRTUAL_CURRENCY};
    result.AddTransaction(price);
    onComplete(result, item);
}

int InventoryPelluna::GetDecoSlotCost() const {
    return UNBLOCK_COST * std::min(1 + GetNumOwnedInClass(ITEM_CLASS_DECO_SLOT), 2);
}

void InventoryPelluna::PurchaseUnblockDecoSlot(const CatalogItemDefinition* slot, PurchaseCallback onComplete) {
    DoPurchaseFlowInternal(slot, std::move(onComplete), CurrencyRecord{CurrencyCodes::PREMIUM, GetDecoSlotCost()});
}
