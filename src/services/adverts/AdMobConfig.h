#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "services/adverts/AdOfferTimingConfig.h"
#include "services/adverts/AdSpaceConfig.h"

/// The settings that every advert provider has: when offers are due.
class AdConfigBase : public Asset {
public:
    void Describe(Fields& fields) override;

    AdOfferTimingConfig& Offers() { return m_offerTimingDefaults; }

protected:
    AdOfferTimingConfig m_offerTimingDefaults;
};

/// The "adSettings" asset: one `AdSpaceConfig` for each advert type, and the offer timing.
class AdMobConfig : public AdConfigBase {
public:
    static constexpr const char* RESOURCE_PATH = "adSettings";

    void Describe(Fields& fields) override;

    /// The first entry of the type; none when there is none.
    const AdSpaceConfig* GetAdSpaceConfig(AdOfferTypes type) const;
    std::optional<std::string> GetAdUnitId(AdOfferTypes type, bool childDirected) const;
    /// Logs an error when it has not been set.
    const std::string& GetMediationGameID() const;

    std::string m_androidAppId;
    std::string m_iOSAppId;
    std::string m_MediationGameIdAndroid;
    std::string m_MediationGameIdApple;
    std::vector<AdSpaceConfig> adConfigs;
    std::vector<std::string> m_testDeviceIds;
};
