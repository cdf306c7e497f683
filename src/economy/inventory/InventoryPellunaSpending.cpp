#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "ui/OrvexUI.h"
#include "ui/dialogs/SaveNoticeBoard.h"
#include "ui/localisation/StringTable.h"

bool InventoryPelluna::SpendCurrency(const CatalogItemDefinition* item, CurrencyRecord& price) {
    price = item->GetPrice();
    if (item->ItemId == "prizeHurry" && Game::Offers() && Game::Offers()->IsInitialised())
        price.amount = Game::Offers()->GetPrizeMachineRefreshCost();
    return SpendCurrency(price);
}

bool InventoryPelluna::SpendCurrency(const CurrencyRecord& price) {
    // An item without a price reads as costing -1, which any balance would cover.
    if (price.amount < 0 || !CanAfford(price.code, price.amount)) return false;
    ModifyCurrency(price.code, -price.amount);
    return true;
}

void InventoryPelluna::DoPurchaseFlow(const CatalogItemDefinition* item, PurchaseCallback onComplete,
                                      OfferCheck stillOffered) {
    DoPurchaseFlowInternal(item, std::move(onComplete), std::nullopt, std::move(stillOffered));
}

void InventoryPelluna::DoPurchaseFlowInternal(const CatalogItemDefinition* item, PurchaseCallback onComplete,
                                              std::optional<CurrencyRecord> priceOverride, OfferCheck stillOffered) {
    PurchaseStoreItem(
        item,
        {this,
         [this, onComplete, stillOffered](const PurchaseResult& result, const CatalogItemDefinition* bought) {
             OnPurchaseFlowStep(result, bought, onComplete, stillOffered);
         }},
        std::move(priceOverride));
}

void InventoryPelluna::OnPurchaseFlowStep(const PurchaseResult& result, const CatalogItemDefinition* item,
                                          const PurchaseCallback& onComplete, const OfferCheck& stillOffered) {
    using enum PurchaseResult::ResultType;
    if (result.m_result != INSUFFICIENT_VIRTUAL_CURRENCY || result.m_transactions.empty()) {
        onComplete(result, item);
        return;
    }
    const CurrencyRecord& shortOf = result.GetLastTransaction();
    if (shortOf.code == CurrencyCodes::PREMIUM) {
        ShowNotEnoughGemsPrompt({this, [result, item, onComplete](DialogResult) { onComplete(result, item); }});
    } else if (shortOf.code == CurrencyCodes::SOFT && Game::Offers() && Game::Offers()->IsInitialised()) {
        const int gems = Game::Offers()->GetGemConversion(shortOf.amount);
        ShowPayWithGemsPrompt(gems, StringTable::Localise("GAME/PURCHASE_INSUF_SHELLS_TITLE"),
                              {this, [this, result, item, onComplete, stillOffered](DialogResult answer) {
                                   if (answer != DialogResult::OK || (stillOffered && !stillOffered())) {
                                       onComplete(result, item);
                                       return;
                                   }
                                   const int shells = item->GetPrice(CurrencyCodes::SOFT);
                                   if (shells <= 0) {
                                       Logging::LogError(
                                           "PurchaseStoreItem Error, gem override used but not a shell "
                                           "purchase.");
                                       PurchaseResult failed = result;
                                       failed.m_result = ERROR;
                                       onComplete(failed, item);
                                       return;
                                   }
                                   DoPurchaseFlowInternal(
                                       item, onComplete,
                                       CurrencyRecord{CurrencyCodes::PREMIUM, Game::Offers()->GetGemConversion(shells)},
                                       stillOffered);
                               }});
    } else {
        onComplete(result, item);
    }
}

void InventoryPelluna::ShowPayWithGemsPrompt(int gemPrice, const std::string& title, Action<DialogResult> callback) {
    Game::OrvexUI()->DialogManager().ShowDialogYesNo(
        title, StringTable::LocaliseWithInsertions("GAME/PURCHASE_INSUF_SHELLS_BODY", gemPrice), std::move(callback),
        LocaliseFlags::BUTTONS, true);
}

void InventoryPelluna::ShowNotEnoughGemsPrompt(Action<DialogResult> callback) {
    Game::OrvexUI()->DialogManager().ShowDialogOk("GAME/PURCHASE_INSUF_GEMS_TITLE", "GAME/PURCHASE_INSUF_GEMS_BODY",
                                                  std::move(callback));
}

void InventoryPelluna::PurchaseStoreItem(const CatalogItemDefinition* item, PurchaseCallback onComplete,
                                         std::optional<CurrencyRecord> priceOverride) {
    using enum PurchaseResult::ResultType;
    CurrencyRecord price = priceOverride.value_or(CurrencyRecord());
    // A charge is made only when it can go to the disk with its goods at once.
    if (!SaveNoticeBoard::AllowCharge(&Game::OrvexUI()->DialogManager())) {
        onComplete(PurchaseResult{ERROR}, item);
        return;
    }
    const bool spent = priceOverride ? SpendCurrency(price) : SpendCurrency(item, price);
    if (spent) {
        AwardItem(item);
        if (Game::Offers() && Game::Offers()->IsInitialised()) Game::Offers()->Specials().ClaimPrizeSlot(item->ItemId);
    }

    PurchaseResult result{spent ? SUCCESS : price.amount < 0 ? ERROR : INSUFFICIENT_VIRTUAL_CURRENCY};
    result.AddTransaction(price);
    onComplete(result, item);
    // Saved once what was bought has been given, the caller's part too (an evolved decoration, new prizes), so that
    // the charge never reaches the disk without it.
    if (spent) Game::Instance()->SaveGame(true);
}

int InventoryPelluna::GetDecoSlotCost() const {
    return UNBLOCK_COST * std::min(1 + GetNumOwnedInClass(ITEM_CLASS_DECO_SLOT), 2);
}

void InventoryPelluna::PurchaseUnblockDecoSlot(const CatalogItemDefinition* slot, PurchaseCallback onComplete) {
    DoPurchaseFlowInternal(slot, std::move(onComplete), CurrencyRecord{CurrencyCodes::PREMIUM, GetDecoSlotCost()});
}
