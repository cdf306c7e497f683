#pragma once

#include "engine/core/Delegate.h"
#include "ui/dialogs/DialogResult.h"

class UIDialogManager;

namespace AppRatingDialogExtentions {

/// Asks for a rating, applies the answer, and then tells `callback` what it was. Without a rating feature it shows
/// nothing; with texts that are not valid it applies OTHER at once.
void ShowRateAppDialog(UIDialogManager& dialogs, Action<DialogResult> callback = {});

}  // namespace AppRatingDialogExtentions
