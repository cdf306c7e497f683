#pragma once

#include <optional>
#include <string>

#include "leagues/UserProfileData.h"

/// The local player's own profile, as the last login or registration brought it; empty until then.
class LocalUser {
public:
    bool IsValid() const { return m_user.has_value(); }
    std::string Id() const { return m_user ? m_user->id : ""; }
    std::string DisplayName() const { return m_user ? m_user->displayName : ""; }
    std::string Flag() const { return m_user ? m_user->flag : ""; }
    std::string CustomData() const { return m_user ? m_user->customData : ""; }
    int Rank() const { return m_user ? m_user->rank : 0; }
    int RankBest() const { return m_user ? m_user->rankBest : 0; }
    int Streak() const { return m_user ? m_user->streak : 0; }

    /// Makes an empty profile, with an error, when there is none.
    UserProfileData& GetProfile();
    void UpdateUserFromServer(const UserProfileData& user) { m_user = user; }
    void UpdateProfileCustomLocal(const std::string& customDataJson) { GetProfile().customData = customDataJson; }

private:
    std::optional<UserProfileData> m_user;
};
