#pragma once

#include <vector>

#include "engine/assets/Asset.h"
#include "services/adverts/AdOfferTypes.h"

/// Settings for a provider that fakes loading, opening and rewards. No provider reads them yet.
class MockAdProviderConfig : public Asset {
public:
    static constexpr const char* RESOURCE_PATH = "mockProviderSettings";

    enum class TestMode { FAIL = 0, SUCCESS = 1, RANDOM = 2 };

    struct AdSpaceTestsConfig {
        void Describe(Fields& fields);

        AdOfferTypes AdSpaceType = AdOfferTypes::REWARDED;
        TestMode TestLoadResult = TestMode::SUCCESS;
        TestMode TestOpenResult = TestMode::SUCCESS;
        TestMode TestRewardGiven = TestMode::SUCCESS;
        float LoadDelay = 2;  ///< Seconds.
        float ShowDelay = 1;
    };

    void Describe(Fields& fields) override;
    /// The first entry of the type, or a new one with the defaults.
    AdSpaceTestsConfig GetAdSpaceTestConfig(AdOfferTypes type) const;

    std::vector<AdSpaceTestsConfig> testSpaceConfigs{
        {AdOfferTypes::REWARDED}, {AdOfferTypes::INTERSTITIAL}, {AdOfferTypes::BANNER}};
};
