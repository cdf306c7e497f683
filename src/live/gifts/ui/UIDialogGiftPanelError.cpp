/*
 * Adds a whoosh sound to the basic dialog's hiding.
 */
#include "live/gifts/ui/UIDialogGiftPanelError.h"

#include "ui/audio/Sound.h"

REGISTER_TYPE(UIDialogGiftPanelError);

void UIDialogGiftPanelError::HideDialog() {
    Sound::Play("uiWhoosh");
    UIDialogBasic::HideDialog();
}
