/*
 * Turns a gift's JSON into a catalog item, announces it in a dialog and awards it when the dialog
 * closes. The award's callback then hides the waiting blocker and refreshes the home screen's
 * currency counters.
 */
#include "live/central/PellunaGiftHandler.h"

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/defines/SoundDefinesPelluna.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Fields.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "ui/OrvexUI.h"
#include "ui/audio/Sound.h"
#include "ui/dialogs/UIDialogManager.h"

REGISTER_TYPE(PellunaGiftHandler);

void PellunaGiftHandler::AwardGift(const std::string& giftData) {
    auto item = std::make_shared<CatalogItemDefinition>();
    try {
        // Data that cannot be read is forgotten at once, whether the reader returns false or
        // throws, and no dialog appears.
        if (!Records::Overwrite(giftData, *item)) return ForgetSavedGift(giftData);
    } catch (const std::exception&) {
        return ForgetSavedGift(giftData);
    }
    m_awarded.push_back(item);

    // Runs after AwardGift has returned, so item and giftData are captured by value. The answer
    // does not matter: closing the dialog is enough to award the gift, and until then the saved
    // copy is not forgotten.
    const auto onClosed = [this, item, giftData](DialogResult /*answer*/) {
        const Ref<OrvexUI> ui = GameOrvex::OrvexUI();
        if (ui) ui->ShowWaitingBlocker();
        // The counters are told once the gift is in, so that they count up to it rather than stay where they were.
        const auto onGiven = [item] {
            if (const Ref<OrvexUI> blockerUi = GameOrvex::OrvexUI()) blockerUi->HideWaitingBlocker();
            const Ref<GameStateMachine> state = Game::State();
            const Ref<GameStateHome> home = state ? state->StateHome() : nullptr;
            const Ref<UIHome> uiHome = home ? home->UiHome() : nullptr;
            // Away from the home screen there are no counters to update; the blocker has already
            // been hidden by then.
            if (!uiHome) return;
            for (const CurrencyAmount& amount : item->CatalogItemBundleInfo.BundledCurrencyAmounts) {
                uiHome->UpdateCurrency(amount.code);
            }
        };
        Game::Inventory()->AwardItem(item.get(), 1, 0, {this, onGiven});
        ForgetSavedGift(giftData);
    };
    Game::Ui()->DialogManager().ShowDialogOk(item->DisplayName, item->Description, {this, onClosed},
                                             LocaliseFlags::BUTTONS);
    Sound::Play(SoundDefinesPelluna::UI_AWARD_CARD);
}
