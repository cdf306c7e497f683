#pragma once

#include "services/consent/ConsentSettings.h"
#include "ui/dialogs/UIDialogBasic.h"

/// Asks for consent to tracking or to targeted adverts.
// PENDING: everything but its setup.
class UIDialogConsent : public UIDialogBasic {
public:
    struct Setup : UIDialogSetup {
        ConsentSettings::Variations variation = ConsentSettings::Variations::COMBINED_OPTIONS;
    };
};
