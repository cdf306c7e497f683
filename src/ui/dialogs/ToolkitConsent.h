#pragma once

#include <memory>

#include "engine/core/Delegate.h"
#include "framework/host/ServiceStates.h"
#include "ui/dialogs/DialogResult.h"

struct UIDialogSetup;

/// What the toolkit asks of the consent feature, which stands above it: the dialog queue's two consent dialogs, made
/// from the feature's settings, and the options screen's privacy questions. The game hands it over when it is made
/// (`Use`). Until then, and without a consent feature, no dialog is made, and the player is outside the GDPR.
struct ToolkitConsent {
    using ResultAction = Action<DialogResult>;

    /// Null when there is nothing to show.
    Delegate<std::shared_ptr<UIDialogSetup>(ConsentVariations variation, ResultAction action)> consentDialog;
    Delegate<std::shared_ptr<UIDialogSetup>(bool firstTime, ResultAction action)> ageGateDialog;
    Delegate<bool()> isUserInGDPR;
    Delegate<bool()> isChildTreated;
    /// Loads the consent form first if it has to, and answers whether it was shown.
    Delegate<void(Action<bool> onComplete)> showConsentForm;

    static void Use(ToolkitConsent consent) { Stored() = std::move(consent); }
    static const ToolkitConsent& Current() { return Stored(); }

private:
    static ToolkitConsent& Stored() {
        static ToolkitConsent current;
        return current;
    }
};
