/*
 * Lets callers open the record selector or the conflict prompt with just a dialog manager and the
 * data, without including the dialog classes.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/cloudsave/CloudSaveFeature.h"
#include "ui/dialogs/UIDialogManager.h"

/// Opens the cloud save's two dialogs.
namespace CloudSaveDialogExtensions {

void ShowSaveGameSelector(UIDialogManager& dialogs, const std::string& title,
                          const std::vector<std::shared_ptr<CloudSaveData>>& records);
// The player's choice arrives through action, not as a return value.
void ShowConflictResoloutionDialog(UIDialogManager& dialogs, const CloudSaveFeature::CloudSaveConflict& conflict,
                                   Action<DialogResult> action);

}  // namespace CloudSaveDialogExtensions
