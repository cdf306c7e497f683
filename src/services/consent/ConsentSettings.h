#pragma once

#include "framework/save/StateSaveFeatureSettings.h"

// PENDING: the other settings, Describe, and the "consentSettings" asset.
class ConsentSettings : public StateSaveFeatureSettings {
public:
    enum class Variations { SERVER_TRACKING_INITIAL, TARGETTED_ADS_INTIIAL, COMBINED_OPTIONS };

    // The dialog templates, for the first time and for the options screen.
    std::string ageGateResourceInitial;
    std::string ageGateResourceOptions;
    std::string consentResourceInitial;
    std::string consentResourceOptions;
    float consentWaitBlockerTimeDelay = 1;  ///< Real seconds.
    float formLoadTimeout = 10;             ///< Real seconds.
};
