/*
 * Reads the country list and its groups from a data asset and indexes the groups by id. OnLoaded
 * builds the map from the loaded list, and GetCoutriesByGroup looks only in that map, so later
 * edits to the list don't show until OnLoaded runs again.
 */
#include "leagues/rules/JSONCountriesFile.h"

#include "engine/assets/Resources.h"
#include "framework/diagnostics/Logging.h"

namespace LeagueClientDefines {

REGISTER_TYPE(JSONCountriesFile);

void JSONCountriesFile::CountryGroup::Describe(Fields& fields) {
    fields("group", group);
    fields("countries", countries);
}

void JSONCountriesFile::Describe(Fields& fields) {
    fields("countries", countries);
    fields("groups", groups);
}

void JSONCountriesFile::OnLoaded() {
    // Clearing first keeps groups of an earlier load from lingering. If two groups share an id,
    // the later one wins.
    GroupedCountries.clear();
    for (const CountryGroup& group : groups) GroupedCountries[group.group] = group.countries;
}

Ref<JSONCountriesFile> JSONCountriesFile::LoadCountryContinentMapping(const std::string& resourcePath) {
    const Ref<JSONCountriesFile> file = Resources::Load<JSONCountriesFile>(resourcePath);
    if (!file) Logging::LogError("LeagueClientDefines: no country groups at " + resourcePath);
    return file;
}

const std::vector<std::string>* JSONCountriesFile::GetCoutriesByGroup(const std::string& groupId) const {
    const auto found = GroupedCountries.find(groupId);
    // The pointer leads into the map and must not be kept across another OnLoaded.
    return found == GroupedCountries.end() ? nullptr : &found->second;
}

}  // namespace LeagueClientDefines
