/*
 * Fills in the setups of the purchase and advertising consent dialogs and queues them, moving the
 * caller's action into the setup. The other two functions serve the rating request: one hands the
 * session count to the rating feature, the other acknowledges the onboarding point once the answer
 * is final.
 */
#include "game/dialogs/DialogExtensions.h"

#include <cmath>

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/ui/UIDialogPurchase.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "services/consent/UIDialogConsent.h"
#include "services/rating/AppRatingFeature.h"
#include "ui/dialogs/UIDialogManager.h"

namespace DialogExtensions {

void ShowPurchaseConfirmDialog(UIDialogManager& dialogs, const CatalogItemDefinition* item,
                               Action<DialogResult> action) {
    // The read of DisplayName further down relies on this check to turn a null item away as NONE;
    // the log line writes an empty id for one.
    if (ItemExtensions::GetBundleType(item) == ItemExtensions::BundleType::NONE) {
        Logging::LogError("ShowPurchaseConfirmDialog: Item is not a bundle {}", item ? item->ItemId : "");
        return;
    }
    UIDialogPurchase::Setup setup;
    setup.purchaseBundle = item;
    setup.action = std::move(action);
    setup.title = item->DisplayName;
    // The OK button shows the price, which the dialog writes itself.
    setup.SetupButton(DialogResult::OK);
    setup.SetupButton(DialogResult::NO);
    // The setup is moved into the queue, so everything in it has to be filled in before this call.
    dialogs.QueueDialog(std::move(setup));
}

void ShowAdvertisingConsentDialog(UIDialogManager& dialogs, Action<DialogResult> action) {
    UIDialogConsent::Setup setup;
    setup.resourceId = "dialogAdvertisingConsent";
    setup.action = std::move(action);
    setup.variation = ConsentSettings::Variations::TARGETTED_ADS_INTIIAL;
    dialogs.QueueDialog(std::move(setup));
}

void SetRateUsReminder() {
    if (AppRatingFeature* rating = Game::GetFeature<AppRatingFeature>()) {
        // The stat is floored to a whole number of sessions, so 12.7 would be passed as 12. When
        // the game has no rating feature, no reminder is set.
        rating->SetRateUsReminder(std::floor(Game::Stats().GetStatPersistent("sessionsTotal")));
    }
}

void OnRatePopUpClose(DialogResult result) {
    // The rating feature has already applied the answer; only a final one ends the onboarding point.
    if (result == DialogResult::OK || result == DialogResult::NO) Game::Onboarding().AcknowledgePoint("rateGame");
}

}  // namespace DialogExtensions
