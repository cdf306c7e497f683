/*
 * Registers the fake-advert settings as an asset type, exposes their fields by name and picks the
 * settings for one advert kind.
 */
#include "services/adverts/MockAdProviderConfig.h"

#include "engine/core/TypeRegistry.h"

REGISTER_TYPE(MockAdProviderConfig);

void MockAdProviderConfig::AdSpaceTestsConfig::Describe(Fields& fields) {
    fields("AdSpaceType", AdSpaceType);
    fields("TestLoadResult", TestLoadResult);
    fields("TestOpenResult", TestOpenResult);
    fields("TestRewardGiven", TestRewardGiven);
    fields("LoadDelay", LoadDelay);
    fields("ShowDelay", ShowDelay);
}

void MockAdProviderConfig::Describe(Fields& fields) { fields("testSpaceConfigs", testSpaceConfigs); }

MockAdProviderConfig::AdSpaceTestsConfig MockAdProviderConfig::GetAdSpaceTestConfig(AdOfferTypes type) const {
    for (const AdSpaceTestsConfig& config : testSpaceConfigs) {
        // The first match wins, so a second entry for the same kind has no effect.
        if (config.AdSpaceType == type) return config;
    }
    // The fallback is a copy and is not added to testSpaceConfigs.
    AdSpaceTestsConfig fresh;
    fresh.AdSpaceType = type;
    return fresh;
}
