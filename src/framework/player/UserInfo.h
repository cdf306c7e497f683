#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "framework/save/StateSaveContainer.h"

struct UserInfoData : StateSaveBase {
    UserInfoData() = default;
    explicit UserInfoData(std::string userId) : guid(std::move(userId)) {}

    void Describe(Fields& fields) override;
    /// Gives a new player a random id.
    void InitFirstPlay(int version);
    void UpdateLastPlayedVersion(int version) { lastPlayedVersion = version; }
    void UpdateWhatsNewShown(int version) { lastViewedWhatsNew = std::max(lastViewedWhatsNew, version); }
    void DecrementLastPlayedVersion() { lastPlayedVersion = std::max(lastPlayedVersion - 1, 0); }

    std::string guid;
    int firstPlayedVersion = 0;
    int lastPlayedVersion = 0;
    int lastViewedWhatsNew = 0;
};

/// Who the player is to every server and service, and which versions of the game they have played.
class UserInfo {
public:
    static constexpr int NEVER_PLAYED = -1;

    explicit UserInfo(FeatureManager& featureManager);
    void Init(int currentVersion);

    std::string GetUserId() const { return State().guid; }
    /// A hash of the id as it was when first asked for.
    int GetUserSeed();
    int GetFirstVersion() const { return State().firstPlayedVersion; }
    /// The version that was played before this launch.
    int PrevLastPlayedVersion() const { return m_prevLastPlayedVersion; }
    bool IsFirstPlay() const { return m_prevLastPlayedVersion == NEVER_PLAYED; }
    /// Also true on the first run.
    bool IsVersionJustUpdated() const { return m_prevLastPlayedVersion != State().lastPlayedVersion; }
    bool ShouldShowWhatsNew(int cutoffVersion) const;
    void AcknowledgeWhatsNewShown(int version);
    /// Takes over the identity in a cloud record. Nothing is written yet.
    void ChangeUser(UserInfoData user) { m_stateSaveContainer->ReplaceState(std::move(user)); }

    UserInfoData& State() const { return m_stateSaveContainer->State(); }

private:
    int m_prevLastPlayedVersion = NEVER_PLAYED;
    std::unique_ptr<StateSaveContainer<UserInfoData>> m_stateSaveContainer;
    FeatureManager& m_featureManager;
    std::optional<int> m_seed;
};
