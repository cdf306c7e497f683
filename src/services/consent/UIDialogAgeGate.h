#pragma once

#include "ui/dialogs/UIDialogBasic.h"

/// Asks the player's age.
// PENDING: everything but its setup.
class UIDialogAgeGate : public UIDialogBasic {
public:
    struct Setup : UIDialogSetup {
        bool firstTime = false;
    };
};
