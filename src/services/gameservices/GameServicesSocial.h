/*
 * Declares the feature together with the table type nested in it, because the two work on each
 * other's private state. The feature writes downloaded scores into the table, and the table reads
 * player names from the feature's profile map. A derived class supplies the platform service
 * through m_platform, and the sign-in check guards its use for reports and screens.
 */
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/games/GamesService.h"
#include "services/gameservices/GameServicesFeature.h"
#include "services/gameservices/LeaderboardBase.h"

/// The games-service feature over the platform's games service: its local player, reports, tables and screens.
class GameServicesSocial : public GameServicesFeature {
public:
    /// A table loaded from the service. Player names come once their profiles have loaded; until then they are empty.
    class LeaderboardSocial : public LeaderboardInternal {
    public:
        static constexpr const char* STRING_ERROR = "Error";
        static constexpr const char* STRING_LOADING = "";

        using LeaderboardInternal::LeaderboardInternal;

        void Init(const GameServiceDefines::LeaderboardRecord& id, int userScope, int timeScope) override;
        GameServicesLeaderboardRow GetRowInternal(int index) const override;
        int GetNumRowsInternal() const override;
        int GetPlayerIndexInternal() const override { return m_playerIndex; }

        void SetLoadedData(bool cached);
        const std::vector<GamesService::Score>* GetNativeLb() const { return m_lb ? &*m_lb : nullptr; }
        GameServicesSocial* GetParent() const;

    private:
        // Lets PlatformLoadScores and LoadUsers reach the scores and the board id directly.
        friend class GameServicesSocial;

        // No value means that no scores have arrived since Init. A board that loaded without
        // entries has a value with zero rows.
        std::optional<std::vector<GamesService::Score>> m_lb;
        // The service's id for the board, taken from the record in Init and sent with the load
        // request.
        std::string m_boardId;
        // Index into m_lb, or -1 if the player has no row. It must be worked out again whenever
        // m_lb is replaced.
        int m_playerIndex = -1;
    };

    GameServicesSocial(::FeatureManager& featureManager, GameServiceDefines::Provider provider);

    std::string GetCurrentPlayerAvatar() override { return {}; }
    std::string Username() override;
    std::string PlayerDisplayName() override { return Username(); }
    std::string PlayerId() override;
    void Authenticate() override;
    bool SubmitScoreInternal(int64_t score, const std::string& platformBoardId, int64_t playerData) override;
    using GameServicesFeature::ShowNativeLeaderboardUI;
    // Passes an empty board id to the overload that takes one, so a derived class has only that
    // one to implement.
    void ShowNativeLeaderboardUI() override { ShowNativeLeaderboardUI(std::string()); }
    void ShowNativeAchievementUI(bool promptSignIn) override;
    std::shared_ptr<LeaderboardBase> CreateLeaderboard() override;
    void PlatformLoadScores(std::shared_ptr<LeaderboardBase> leaderboard) override;
    bool IsLoggedIn() override;
    void ReportAchievementProgressInternal(const std::string& platformAchievementId, double percent) override;
    bool IsBusy() override { return m_loggingIn; }

    const std::map<std::string, GamesService::Profile>& KnownUsers() const { return m_userInfo; }

protected:
    /// The platform's service; null before InitPlatform has chosen it.
    GamesService* m_platform = nullptr;

private:
    void OnAuthenticateResult(bool success, const std::string& reason);
    void LoadUsers(const LeaderboardSocial& table);

    // True from the start of Authenticate until its result or early failure; IsBusy reports it.
    bool m_loggingIn = false;
    // Profiles by user id, shared by the tables of this feature, so a user met on one board needs
    // no second request on another.
    std::map<std::string, GamesService::Profile> m_userInfo;
};
