#pragma once

#include <string>

#include "framework/save/StateSaveFeatureSettings.h"

enum class CloudSaveMode { RESTORE_ONLY = 0, ALLOW_UPDATE_FROM_CLOUD = 1 };
/// How the restore prompts offer records: one a prompt, the selector's list, or pages.
enum class SaveSelectMode { SINGLE = 0, SCROLL_LIST = 1, PAGED = 2 };

/// "cloudSettings".
class CloudSaveSettings : public StateSaveFeatureSettings {
public:
    static constexpr const char* RESOURCE_PATH = "cloudSettings";

    void Describe(Fields& fields) override;

    CloudSaveMode cloudSaveMode = CloudSaveMode::RESTORE_ONLY;
    int numberOfRecordsPerPage = 5;
    SaveSelectMode restoreSelectMode = SaveSelectMode::SINGLE;
    float waitForSyncMaxDuration = 5;  ///< Seconds.
    std::string dialogResourceId = "Ui/uiDialogSaveList";
    std::string conflictDialogResourceId = "Ui/uiDialogConflictResolution";
};
