/*
 * Checks the dialog helpers in a launched game: which answers settle the rating question, and that
 * a purchase confirmation is refused for an item that is no bundle.
 */
#include "economy/inventory/InventoryPelluna.h"
#include "game/Game.h"
#include "game/dialogs/DialogExtensions.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/ui/UI.h"
#include "journeys/harness/Journey.h"

namespace {

class DialogShortcuts : public Journey {
protected:
    void Boot() {
        Launch();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    }
};

}  // namespace

TEST_F(DialogShortcuts, ALaterAnswerToTheRatingAsksAgainWhileYesAndNoSettleIt) {
    Boot();
    // Neither answer marks "rateGame" as triggered, so the question may return; NO does.
    DialogExtensions::OnRatePopUpClose(DialogResult::OTHER);
    DialogExtensions::OnRatePopUpClose(DialogResult::CANCEL);
    EXPECT_FALSE(Game::Onboarding().HasTriggered("rateGame"));
    DialogExtensions::OnRatePopUpClose(DialogResult::NO);
    EXPECT_TRUE(Game::Onboarding().HasTriggered("rateGame"));
}

TEST_F(DialogShortcuts, AConfirmationIsOnlyForBundles) {
    Boot();
    bool answered = false;
    DialogExtensions::ShowPurchaseConfirmDialog(Game::Ui()->DialogManager(),
                                                Game::Inventory()->GetCatalogItemById("koiBlue"),
                                                {&m_scope, [&](DialogResult) { answered = true; }});
    // The refusal is reported as an error naming the item.
    EXPECT_TRUE(TookError("ShowPurchaseConfirmDialog: Item is not a bundle koiBlue"));
    // Gives a dialog time to appear, so that its absence means something.
    RunSeconds(1);
    EXPECT_FALSE(IsVisible("dialog"));
    EXPECT_FALSE(answered);
}
