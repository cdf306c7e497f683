#pragma once

#include "engine/core/Delegate.h"
#include "ui/dialogs/DialogResult.h"

struct CatalogItemDefinition;
class UIDialogManager;

/// Shortcuts that queue the game's shared dialogs, and the answer to the request for a rating.
namespace DialogExtensions {

/// Only for bundles: anything else is logged and asks nothing, and the action is never called.
void ShowPurchaseConfirmDialog(UIDialogManager& dialogs, const CatalogItemDefinition* item,
                               Action<DialogResult> action);
void ShowAdvertisingConsentDialog(UIDialogManager& dialogs, Action<DialogResult> action);
/// From the number of sessions played so far.
void SetRateUsReminder();
/// Later asks again in a while; no and yes both settle the question for good.
void OnRatePopUpClose(DialogResult result);

}  // namespace DialogExtensions
