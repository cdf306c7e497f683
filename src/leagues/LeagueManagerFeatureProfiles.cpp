/*
 * Keeps the map of player profiles that the league shows and decides which name stands in each of
 * them. Profiles reach the map through `UpdateProfile`, which gives the local player the locally
 * kept name and lets an opponent keep the server's name unless a report, child treatment or an
 * empty name calls for a generated one. Reports are counted in the saved ban records, and that
 * count feeds the generated name. Edits of the local profile go to the server first and are stored
 * when it answers, while a report changes the shown name at once. Screens learn of changes through
 * `EventProfilesUpdated`.
 */
#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Fields.h"
#include "engine/core/Utf.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/records/NameGenerator.h"
#include "leagues/rules/LeagueSettings.h"
#include "leagues/rules/TitleConfigBase.h"
#include "ui/localisation/StringTable.h"

// Creates an empty profile when there is none, so the reference can be used either way. That
// changes the object, so ask `IsValid` first where a missing profile matters, as
// `AddLocalUserCachedXp` does.
UserProfileData& LocalUser::GetProfile() {
    if (!m_user) {
        Logging::LogError("LocalUser: no profile yet");
        m_user.emplace();
    }
    return *m_user;
}

// Null for an unknown id. The pointer leads into `m_profiles`, so a later `UpdateProfile` of the
// same id overwrites what it shows; copy whatever must outlast that.
const UserProfileData* LeagueManagerFeature::GetProfile(const std::string& id) const {
    const auto found = m_profiles.find(id);
    return found == m_profiles.end() ? nullptr : &found->second;
}

bool LeagueManagerFeature::IsLocalPlayer(const std::string& id) const {
    return m_localUserProfile.IsValid() && id == m_localUserProfile.Id();
}

// Gives 0 both for a player never reported and before `Init` has made the saved record.
int LeagueManagerFeature::BanCount(const std::string& id) const {
    if (!m_state) return 0;
    const auto& bans = Saved().m_banRecords;
    const auto found = std::ranges::find(bans, id, &WeeklyLeagueManagerState::BanRecord::id);
    return found == bans.end() ? 0 : found->n;
}

// Storing profiles.

void LeagueManagerFeature::UpdateProfile(UserProfileData profile) {
    UpdateProfile(std::move(profile), IsChildTreated());
}

// Takes the profile by value because the name is rewritten before storing. The local player is
// told apart by the registered id, and the name goes in before `m_localUserProfile` gets its copy,
// so that copy and the map agree.
void LeagueManagerFeature::UpdateProfile(UserProfileData profile, bool childTreated) {
    if (profile.id != RegisteredUserId()) {
        SanitizeOpponentProfile(profile, childTreated);
    } else {
        InsertLocalPlayerProfileName(profile);
        m_localUserProfile.UpdateUserFromServer(profile);
    }
    // `std::move` is only a cast here: the id is read as the key before the assignment moves the
    // profile's contents.
    m_profiles[profile.id] = std::move(profile);
}

// Overwrites the server's name in place, so the original is gone from the map until the server
// sends the profile again.
void LeagueManagerFeature::SanitizeOpponentProfile(UserProfileData& profile, bool childTreated) {
    const int bans = BanCount(profile.id);
    if (bans > 0 || childTreated || profile.displayName.empty()) SanitiseProfileName(profile, bans);
}

void LeagueManagerFeature::SanitiseProfileName(UserProfileData& profile, int banIncrement) {
    // The ban count is part of the seed: id "abc" gives "abc" with no reports and "abc2" after
    // two, so a further report hands the generator a new text.
    profile.displayName = GenerateName(banIncrement == 0 ? profile.id : profile.id + std::to_string(banIncrement));
}

void LeagueManagerFeature::InsertLocalPlayerProfileName(UserProfileData& profile) const {
    profile.displayName = LocalDisplayName();
}

// Generated names.

std::string LeagueManagerFeature::GenerateName(const std::string& userId) {
    // Loaded on first use and then kept. After a failed load the pointer stays null, so this call
    // returns an empty name and the next one tries to load again.
    if (!m_nameGenerator) m_nameGenerator = LoadNameGenerator();
    if (!m_nameGenerator) return "";
    const int maxLength = m_titleConfig ? m_titleConfig->NameSizeMax() : 20;
    return userId.empty() ? m_nameGenerator->GenerateName(maxLength) : m_nameGenerator->GenerateName(userId, maxLength);
}

// Tries the current language, then English: for "fr" the path ends in "_fr", then in "_en". It
// only loads; `GenerateName` does the keeping.
Ref<NameGenerator> LeagueManagerFeature::LoadNameGenerator() {
    const std::string path = m_settings ? m_settings->NameGeneratorResourcePath() : "Game/Leagues/nameGenerator";
    if (const auto local = Resources::Load<NameGenerator>(path + "_" + StringTable::GetLanguageCode())) return local;
    if (const auto english = Resources::Load<NameGenerator>(path + "_en")) return english;
    Logging::LogError("Failed to load name data json at " + path);
    return nullptr;
}

void LeagueManagerFeature::OnLanguageOptionChanged() {
    // Must be dropped before the loop, or `GenerateName` would go on using the old language's
    // generator.
    m_nameGenerator = nullptr;
    const bool childTreated = IsChildTreated();
    for (auto& [id, profile] : m_profiles) {
        if (id != RegisteredUserId()) SanitizeOpponentProfile(profile, childTreated);
    }
    m_events.AddEvent(std::make_shared<EventProfilesUpdated>());
}

// The local player's profile.

void LeagueManagerFeature::RequestProfileUpdate(const std::string& nameUpdate,
                                                const std::optional<std::string>& flagUpdate,
                                                const UserProfileData::CustomDataBase* customUpdate,
                                                ProfileUpdateCallback onResult) {
    // Refusals and the no-change case call `onResult` before this method returns, so a caller must
    // be ready for the answer during its own call.
    if (!IsLoggedIn()) {
        onResult(ProfileUpdateResult::NOT_LOGGED_IN);
        return;
    }
    // Counts UTF-16 units: "DE" has two and passes, while a flag emoji has four and is refused. No
    // flag at all is passed as `nullopt`, which skips the test.
    if (flagUpdate && Utf::ToUtf16(*flagUpdate).size() != 2) {
        onResult(ProfileUpdateResult::BAD_FLAG_CODE);
        return;
    }
    const bool childTreated = IsChildTreated();
    const std::string customJson = customUpdate ? Records::ToJson(*customUpdate) : "";
    // With nothing changed the server is not asked. A missing flag counts as equal to an empty
    // one.
    if (Saved().m_localDisplayName == nameUpdate && m_localUserProfile.Flag() == flagUpdate.value_or("") &&
        m_localUserProfile.CustomData() == customJson) {
        onResult(ProfileUpdateResult::OK);
        return;
    }
    auto request = MakeRequest<::RequestSetProfileInfo>();
    request.profile.displayName = childTreated ? "" : nameUpdate;
    request.profile.flag = flagUpdate.value_or("");
    request.profile.customData = customJson;
    request.profile.consentFlags = childTreated ? ProfileData::CONSENT_CHILD : 0;
    request.profile.lang = StringTable::GetLanguageCode();
    m_client->DoRequestSetProfileInfo(request)
        ->OnSuccess({this,
                     [this, nameUpdate, onResult](const RequestSetProfileInfo::Response& answer) {
                         // Taken from the request and not from the answer, since under child
                         // treatment the server was sent an empty name. It is set before
                         // `UpdateProfile`, which puts the local display name into the stored
                         // profile.
                         Saved().m_localDisplayName = nameUpdate;
                         UpdateProfile(answer.user);
                         m_events.AddEvent(std::make_shared<EventProfilesUpdated>());
                         SaveNow();
                         onResult(ProfileUpdateResult::OK);
                     }})
        ->OnError({this, [this, onResult](RequestErrorCodes code) {
                       if (code == RequestErrorCodes::SERVER_OVERLOADED) {
                           // The name entry's own time-out ends its wait.
                           UpdateServerHealthStatus(ServerHealth::OVERLOADED);
                       } else {
                           onResult(code == RequestErrorCodes::BAD_NAME ? ProfileUpdateResult::BAD_NAME
                                                                        : ProfileUpdateResult::SERVER_ERROR);
                       }
                   }});
}

void LeagueManagerFeature::OnTriggerLeagueDataUpdate() { UpdateLocalPlayerCustomData(); }

// Sends the game's custom data only if its JSON differs from the local copy. Without a host or
// data the JSON is empty, which also counts as a value to compare.
void LeagueManagerFeature::UpdateLocalPlayerCustomData() {
    if (!IsLoggedIn()) return;
    GameOrvex* host = GameOrvex::InstanceOrvex();
    const auto custom = host ? host->GetCustomLeagueProfileData() : nullptr;
    const std::string customJson = custom ? Records::ToJson(*custom) : "";
    if (customJson == m_localUserProfile.CustomData()) {
        Logging::LogIfDebug("Setting Profile Data Skipped. Matches server already.");
        return;
    }
    // The raw pointer is enough, because the data is turned into JSON before the call returns.
    RequestProfileUpdate(m_localUserProfile.DisplayName(), m_localUserProfile.Flag(), custom.get(),
                         {this, [](ProfileUpdateResult result) {
                              Logging::LogIfDebug(result == ProfileUpdateResult::OK ? "Set Custom Data Ok."
                                                                                    : "Error Setting Custom Data.");
                          }});
    // Must come after the request: set earlier, the new JSON would already match there and the
    // update would end as unchanged. Set now, without waiting for the answer, it makes a repeated
    // call with the same data stop at the comparison above.
    m_localUserProfile.UpdateProfileCustomLocal(customJson);
}

// Reports.

void LeagueManagerFeature::RequestReportPlayer(const std::string& targetPlayerId) {
    if (!IsLoggedIn()) return;
    const UserProfileData* shown = GetProfile(targetPlayerId);
    if (!shown) return;
    // Both copies are taken before `UpdateProfile` replaces the map entry that `shown` points to.
    // The server is to get the name the player saw, not the generated one.
    const std::string displayedName = shown->displayName;
    UserProfileData profile = *shown;
    auto& bans = Saved().m_banRecords;
    const auto found = std::ranges::find(bans, targetPlayerId, &WeeklyLeagueManagerState::BanRecord::id);
    if (found != bans.end()) {
        found->n += 1;
    } else {
        bans.push_back({targetPlayerId, 1});
    }
    // The count must be raised first, as this call reads it to choose the name: a first report
    // seeds with the id followed by "1", a second with "2". The new name is shown and saved before
    // the server is asked, and a failed request does not undo it.
    UpdateProfile(std::move(profile));
    m_events.AddEvent(std::make_shared<EventProfilesUpdated>());
    SaveNow();

    auto request = MakeRequest<::RequestReportPlayer>();
    request.targetUserId = targetPlayerId;
    request.displayedName = displayedName;
    m_client->DoRequestReportPlayer(request)->OnError({this, [this](RequestErrorCodes code) {
                                                           if (code == RequestErrorCodes::SERVER_OVERLOADED)
                                                               UpdateServerHealthStatus(ServerHealth::OVERLOADED);
                                                       }});
}
