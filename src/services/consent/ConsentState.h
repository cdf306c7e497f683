#pragma once

#include "framework/host/ServiceStates.h"
#include "framework/save/StateSaveBase.h"
#include "services/consent/ConsentStateType.h"

/// The player's age and stored privacy choices.
struct ConsentState : StateSaveBase {
    using SpecialRegions = ConsentSpecialRegions;

    static constexpr int AGE_UNSET = -1;

    void Describe(Fields& fields) override;
    bool HasValidAge() const { return age != AGE_UNSET; }

    int age = AGE_UNSET;
    ConsentStateType tracking = ConsentStateType::UNKNOWN;
    ConsentStateType targettedAds = ConsentStateType::UNKNOWN;
    SpecialRegions specialRegions = SpecialRegions::UNKNOWN;
    bool needsConsentRevoked = false;  ///< The consent service is reset at the next launch.
};
