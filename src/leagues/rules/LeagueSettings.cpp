/*
 * Loads the league settings from their asset fields, finds a server environment by name and checks
 * that the settings are complete. GetEnvironment does not look at the address it returns; only
 * Validate reports an empty one.
 */
#include "leagues/rules/LeagueSettings.h"

#include "framework/diagnostics/Logging.h"

REGISTER_TYPE(LeagueSettings);

void LeagueSettings::ServerSettings::Describe(Fields& fields) {
    fields("enviromentName", enviromentName);
    fields("serverAddress", serverAddress);
}

void LeagueSettings::Describe(Fields& fields) {
    fields("m_enviromentSettings", m_enviromentSettings);
    fields("m_flagsResourcePath", m_flagsResourcePath);
    fields("m_nameGeneratorResourcePath", m_nameGeneratorResourcePath);
    fields("m_errorUrlIos", m_errorUrlIos);
    fields("m_errorUrlGpgs", m_errorUrlGpgs);
    fields("m_xpChecksumKey", m_xpChecksumKey);
}

const LeagueSettings::ServerSettings* LeagueSettings::GetEnvironment(const std::string& name) const {
    for (const ServerSettings& environment : m_enviromentSettings) {
        // The match is exact and case-sensitive, and the first of two equal names wins. The
        // pointer leads into the vector, so it holds only while the list is unchanged.
        if (environment.enviromentName == name) return &environment;
    }
    Logging::LogError("Server Environ " + name + " not found");
    return nullptr;
}

bool LeagueSettings::Validate() const {
    // With no environment at all the check stops here, and the help links are not examined.
    if (m_enviromentSettings.empty()) {
        Logging::LogError(
            "LeagueSettings: No enviroments dewfined and won't be able to connect to leagues. please define at least "
            "one "
            "enviroment and make sure to set a valid active enviroment");
        return false;
    }
    // From here on each problem clears the flag without returning, so one call logs them all.
    bool valid = true;
    for (const ServerSettings& environment : m_enviromentSettings) {
        // An empty address is logged only as a warning, yet it fails the whole check, even if
        // other environments are complete.
        if (!environment.serverAddress.empty()) continue;
        Logging::LogWarning("LeagueSettings: Enviroment " + environment.enviromentName +
                            " doesn't have a server address assigned, assign and address to use it or remove it from "
                            "the list if it's no longer used");
        valid = false;
    }
    if (m_errorUrlIos.empty()) {
        Logging::LogError(
            "LeagueSettings: No leagues error URL defined for iOS. Please define the link URL to redirect to for "
            "leagues "
            "server help");
        valid = false;
    }
    if (m_errorUrlGpgs.empty()) {
        Logging::LogError(
            "LeagueSettings: No leagues error URL defined for GPGS. Please define the link URL to redirect to for "
            "leagues server help");
        valid = false;
    }
    return valid;
}
