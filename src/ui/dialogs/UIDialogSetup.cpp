/*
 * Helpers with which a dialog request names itself, reports its events under that name and edits
 * its buttons and localisation flags.
 */
#include "ui/dialogs/UIDialogSetup.h"

#include "framework/host/GameOrvex.h"
#include "ui/dialogs/UIDialogBasic.h"

std::string UIDialogSetup::Id() const { return dialogTemplate ? dialogTemplate->Name() : resourceId; }

void UIDialogSetup::Broadcast(DialogEvent event, const void* sender) const {
    using namespace GameFeatureEventTypes::Ui;
    GameOrvex::FeatureManager().BroadcastGameFeatureEvent(OnDialogEvent, sender, OnDialogEventArgs(event, Id()));
}

void UIDialogSetup::SetupButton(DialogResult result, Action<> additionalAction) {
    // Assigning replaces the whole entry, so a second call for the same result drops the earlier
    // text and action.
    buttons[result] = {std::nullopt, std::move(additionalAction)};
}

void UIDialogSetup::SetupButton(DialogResult result, std::string text, Action<> additionalAction) {
    buttons[result] = {std::move(text), std::move(additionalAction)};
}

void UIDialogSetup::DontLocalise(LocaliseFlags flags) {
    // Clears just the given bits: 0b111 without 0b001 leaves 0b110. Localises then fails for any
    // combination that includes a cleared bit.
    localiseFlags = static_cast<LocaliseFlags>(static_cast<int>(localiseFlags) & ~static_cast<int>(flags));
}
