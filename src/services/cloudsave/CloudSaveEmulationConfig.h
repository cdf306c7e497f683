#pragma once

#include "engine/assets/Asset.h"

/// How a stand-in for the saved-games service should answer, for trying the cloud save without one.
class CloudSaveEmulationConfig : public Asset {
public:
    enum class TestMode { FAIL = 0, SUCCESS = 1, RANDOM = 2 };

    void Describe(Fields& fields) override;
    /// RANDOM becomes SUCCESS or FAIL with equal chance.
    static TestMode GetRuntimeTestMode(TestMode mode);

    float cloudDataSyncDelay = 2;     ///< Seconds.
    float cloudDataSyncTimeout = 30;  ///< Seconds.
    TestMode cloudDataSyncResult = TestMode::SUCCESS;
};
