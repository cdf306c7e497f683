/*
 * Describes the settings of an emulated cloud listing and turns its configured answer into a
 * definite one.
 */
#include "services/cloudsave/CloudSaveEmulationConfig.h"

#include "engine/core/Random.h"

REGISTER_TYPE(CloudSaveEmulationConfig);

void CloudSaveEmulationConfig::Describe(Fields& fields) {
    fields("cloudDataSyncDelay", cloudDataSyncDelay);
    fields("cloudDataSyncTimeout", cloudDataSyncTimeout);
    fields("cloudDataSyncResult", cloudDataSyncResult);
}

CloudSaveEmulationConfig::TestMode CloudSaveEmulationConfig::GetRuntimeTestMode(TestMode mode) {
    // A definite mode passes through unchanged; only RANDOM draws, anew on each call.
    if (mode != TestMode::RANDOM) return mode;
    return Random::Value() < 0.5f ? TestMode::SUCCESS : TestMode::FAIL;
}
