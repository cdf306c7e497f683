/*
 * Ties each cloud save setting to its field name, after those of the base class; a setting added
 * to the header also needs its line here.
 */
#include "services/cloudsave/CloudSaveSettings.h"

REGISTER_TYPE(CloudSaveSettings);

void CloudSaveSettings::Describe(Fields& fields) {
    StateSaveFeatureSettings::Describe(fields);
    fields("cloudSaveMode", cloudSaveMode);
    fields("numberOfRecordsPerPage", numberOfRecordsPerPage);
    fields("restoreSelectMode", restoreSelectMode);
    fields("waitForSyncMaxDuration", waitForSyncMaxDuration);
    fields("dialogResourceId", dialogResourceId);
    fields("conflictDialogResourceId", conflictDialogResourceId);
}
