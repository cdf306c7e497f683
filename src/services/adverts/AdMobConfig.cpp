/*
 * Names the fields of the advert settings for the `Fields` visitor and answers lookups in them by
 * advert type. The `Describe` methods nest: the asset describes its list of space configs, and
 * each of those describes its size and its Android and iOS settings. The quoted strings are the
 * names `Fields` is given, so renaming one changes how the data is addressed, even if the C++
 * member keeps its name.
 */
#include "services/adverts/AdMobConfig.h"

#include "engine/core/TypeRegistry.h"
#include "framework/diagnostics/Logging.h"

REGISTER_TYPE(AdMobConfig);

void AdSpaceConfig::PlatformSettings::Describe(Fields& fields) {
    fields("unitIdChild", unitIdChild);
    fields("unitIdAdult", unitIdAdult);
    fields("showTimeout", showTimeout);
    fields("fetchTimeout", fetchTimeout);
    fields("autofetchTime", autofetchTime);
    fields("fetchRetryTime", fetchRetryTime);
    fields("maxRetryTime", maxRetryTime);
}

void AdSpaceConfig::Size::Describe(Fields& fields) {
    fields("width", width);
    fields("height", height);
}

void AdSpaceConfig::Describe(Fields& fields) {
    fields("adSpaceType", adSpaceType);
    fields("isEnabled", isEnabled);
    fields("autoFetch", autoFetch);
    fields("adFlowLogLevel", adFlowLogLevel);
    fields("useAdaptiveSize", useAdaptiveSize);
    fields("size", size);
    fields("position", position);
    fields("antiStingyTime", antiStingyTime);
    fields("android", android);
    fields("ios", ios);
}

void AdConfigBase::Describe(Fields& fields) {
    Asset::Describe(fields);
    fields("m_offerTimingDefaults", m_offerTimingDefaults);
}

void AdMobConfig::Describe(Fields& fields) {
    AdConfigBase::Describe(fields);
    fields("m_androidAppId", m_androidAppId);
    fields("m_iOSAppId", m_iOSAppId);
    fields("m_MediationGameIdAndroid", m_MediationGameIdAndroid);
    fields("m_MediationGameIdApple", m_MediationGameIdApple);
    fields("adConfigs", adConfigs);
    fields("m_testDeviceIds", m_testDeviceIds);
}

const AdSpaceConfig* AdMobConfig::GetAdSpaceConfig(AdOfferTypes type) const {
    for (const AdSpaceConfig& config : adConfigs) {
        // The pointer goes into `adConfigs` itself, so it holds only until that vector is changed
        // or the asset goes away.
        if (config.adSpaceType == type) return &config;
    }
    return nullptr;
}

std::optional<std::string> AdMobConfig::GetAdUnitId(AdOfferTypes type, bool childDirected) const {
    const AdSpaceConfig* config = GetAdSpaceConfig(type);
    // No value means there is no entry for the type; otherwise the entry chooses the unit id from
    // `childDirected`.
    if (!config) return std::nullopt;
    return config->GetAdUnitId(childDirected);
}

const std::string& AdMobConfig::GetMediationGameID() const {
    if (m_MediationGameIdAndroid.empty()) {
        // The error is only logged: the caller still gets a reference, here to an empty string.
        Logging::LogError("AdMobConfig: the mediation game id has not been set in adSettings");
    }
    return m_MediationGameIdAndroid;
}
