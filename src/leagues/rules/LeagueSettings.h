#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

/// The configurable side of the leagues, the data asset "leagueSettings": where the league server is, where the
/// flag groups and name lists are, the help links, and the key that XP checksums are made with.
class LeagueSettings : public Asset {
public:
    static constexpr const char* RESOURCE_PATH = "leagueSettings";
    static constexpr const char* ENVIRONMENT_PRODUCTION = "Prod";
    static constexpr const char* ENVIRONMENT_STAGING = "Stage";

    struct ServerSettings {
        void Describe(Fields& fields);

        std::string enviromentName;
        std::string serverAddress;  ///< Every league request is posted here.
    };

    void Describe(Fields& fields) override;

    /// None, with an error, when there is no environment of that name.
    const ServerSettings* GetEnvironment(const std::string& name) const;
    /// False, with each problem logged, when the settings cannot serve.
    bool Validate() const;

    const std::string& FlagsResourcePath() const { return m_flagsResourcePath; }
    const std::string& NameGeneratorResourcePath() const { return m_nameGeneratorResourcePath; }
    const std::string& ErrorUrlIos() const { return m_errorUrlIos; }
    const std::string& ErrorUrlGPGS() const { return m_errorUrlGpgs; }
    /// Shared with the league server, which checks every XP event with it.
    const std::string& XpChecksumKey() const { return m_xpChecksumKey; }

    std::vector<ServerSettings> m_enviromentSettings;
    std::string m_flagsResourcePath = "Flags/countryList";
    std::string m_nameGeneratorResourcePath = "Game/Leagues/nameGenerator";
    std::string m_errorUrlIos;
    std::string m_errorUrlGpgs;
    std::string m_xpChecksumKey;
};
