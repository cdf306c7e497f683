#pragma once

#include "ui/dialogs/UIDialogBasic.h"

/// Tells the player why a gift link could not be opened. Its texts come from `GiftManager::ShowGiftError`. The frame
/// already whooshes in; this whooshes it out again.
class UIDialogGiftPanelError : public UIDialogBasic {
public:
    void HideDialog() override;
};
