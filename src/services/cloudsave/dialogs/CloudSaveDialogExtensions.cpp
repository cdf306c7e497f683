/*
 * Fills in the setup of the record selector and of the conflict prompt and hands it to the dialog
 * manager. The layout comes from the cloud save feature if there is one and otherwise from default
 * settings, so neither dialog depends on the feature being registered.
 */
#include "services/cloudsave/dialogs/CloudSaveDialogExtensions.h"

#include "framework/host/GameOrvex.h"
#include "services/cloudsave/dialogs/UIDialogSaveConflictResolution.h"
#include "services/cloudsave/dialogs/UIDialogSaveGameSelector.h"

namespace CloudSaveDialogExtensions {

void ShowSaveGameSelector(UIDialogManager& dialogs, const std::string& title,
                          const std::vector<std::shared_ptr<CloudSaveData>>& records) {
    UIDialogSaveGameSelector::Setup setup;
    setup.title = title;
    // The vector is copied but its records are shared, so the dialog works on the same record
    // objects as the caller.
    setup.saveList = records;
    const auto* feature = GameOrvex::GetFeature<CloudSaveFeature>();
    // The fallback builds settings with the header's defaults, here "Ui/uiDialogSaveList".
    setup.resourceId = feature ? feature->GetSaveSelectDialogResourceId() : CloudSaveSettings().dialogResourceId;
    setup.showAllButtons = true;
    dialogs.ShowDialog(std::move(setup));
}

void ShowConflictResoloutionDialog(UIDialogManager& dialogs, const CloudSaveFeature::CloudSaveConflict& conflict,
                                   Action<DialogResult> action) {
    UIDialogSaveConflictResolution::Setup setup;
    setup.conflict = conflict;
    setup.title = "GAME/CLOUDSAVE_GENERAL_TITLE";
    const auto* feature = GameOrvex::GetFeature<CloudSaveFeature>();
    setup.resourceId =
        feature ? feature->GetConflictResolutionDialogResourceId() : CloudSaveSettings().conflictDialogResourceId;
    setup.action = std::move(action);
    setup.showAllButtons = true;
    dialogs.ShowDialog(std::move(setup));
}

}  // namespace CloudSaveDialogExtensions
