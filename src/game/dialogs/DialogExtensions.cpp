#include "game/dialogs/DialogExtensions.h"

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "services/consent/UIDialogConsent.h"
#include "ui/dialogs/UIDialogManager.h"

namespace DialogExtensions {

void ShowPurchaseConfirmDialog(UIDialogManager& /*dialogs*/, const CatalogItemDefinition* item,
                               Action<DialogResult> /*action*/) {
    if (ItemExtensions::GetBundleType(item) == ItemExtensions::BundleType::NONE) {
        Logging::LogError("ShowPurchaseConfirmDialog: Item is not a bundle {}", item ? item->ItemId : "");
        return;
    }
    // PENDING: the bundle's purchase dialog, titled with its name, with OK and NO, once that dialog is in the game.
}

void ShowAdvertisingConsentDialog(UIDialogManager& dialogs, Action<DialogResult> action) {
    UIDialogConsent::Setup setup;
    setup.resourceId = "dialogAdvertisingConsent";
    setup.action = std::move(action);
    setup.variation = ConsentSettings::Variations::TARGETTED_ADS_INTIIAL;
    dialogs.QueueDialog(std::move(setup));
}

void SetRateUsReminder() {
    // PENDING: the rating feature's reminder at "sessionsTotal", once that feature exists.
}

void OnRatePopUpClose(DialogResult result) {
    switch (result) {
        case DialogResult::OTHER: SetRateUsReminder(); break;
        case DialogResult::NO:
            // PENDING: the rating feature hears that the player declined.
            Game::Onboarding().AcknowledgePoint("rateGame");
            break;
        case DialogResult::OK:
            Game::Onboarding().AcknowledgePoint("rateGame");
            Logging::LogIfDebug("Sending to Rate Page");
            // PENDING: the rating feature opens the platform's review.
            break;
        case DialogResult::CANCEL: break;
    }
}

}  // namespace DialogExtensions
