#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace LeagueClientDefines {

/// The countries a player may pick a flag from, grouped (by continent) for the flag picker. A data asset, named by
/// `LeagueSettings::FlagsResourcePath`.
class JSONCountriesFile : public Asset {
public:
    struct CountryGroup {
        void Describe(Fields& fields);

        std::string group;
        std::vector<std::string> countries;
    };

    void Describe(Fields& fields) override;
    void OnLoaded() override;

    /// None, with an error, when there is no such resource.
    static Ref<JSONCountriesFile> LoadCountryContinentMapping(const std::string& resourcePath);
    /// Null when there is no such group.
    const std::vector<std::string>* GetCoutriesByGroup(const std::string& groupId) const;

    std::vector<std::string> countries;
    std::vector<CountryGroup> groups;
    std::map<std::string, std::vector<std::string>> GroupedCountries;
};

}  // namespace LeagueClientDefines
