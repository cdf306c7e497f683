#pragma once

#include "framework/save/StateSaveFeatureSettings.h"

// PENDING: the other settings, Describe, and the "consentSettings" asset.
class ConsentSettings : public StateSaveFeatureSettings {
public:
    float consentWaitBlockerTimeDelay = 1;  ///< Real seconds.
    float formLoadTimeout = 10;             ///< Real seconds.
};
