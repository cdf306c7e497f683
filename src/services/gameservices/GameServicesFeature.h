#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "framework/host/GameFeature.h"
#include "framework/host/GameFeatureEventCallback.h"
#include "services/gameservices/GameServiceDefines.h"

class ConsentFeature;
class GameServicesSettings;
class LeaderboardBase;
class PlayerOptions;
struct GameFeatureArgs;

/// The map that a server-side access request gives: "token" holds the access code. Null when none came.
using AuthTokenInfo = std::shared_ptr<const std::map<std::string, std::string>>;
using AuthTokenInfoCallback = Action<AuthTokenInfo>;

/// The best score submitted to one leaderboard since the recent scores were last cleared. Kept in memory only.
struct RecentScoreRecord {
    GameServiceDefines::LeaderboardRecord m_id;
    int64_t m_score = GameServiceDefines::SCORE_UNSET;
    bool m_isServerValidated = false;

    /// False when a score is held and this one does not beat it.
    bool SetScore(int64_t newScore, ComparisonType comparison);
    bool ValidateScoreFromServer(int64_t serverScore, ComparisonType comparison);
    void Init();
    void SetNewScore(int64_t score);
    bool IsSet() const { return m_score != GameServiceDefines::SCORE_UNSET; }
    int64_t Score() const { return m_score; }
    bool IsServerValidated() const { return m_isServerValidated; }
};

/// The game's one door to the games service: signing in and watching the sign-in, scores, achievements, the service's
/// own screens, leaderboard tables, and the access code that the league server checks.
///
/// "OnGamesServicesLoginChanged" (sender: this feature) announces each change of (signed in, online, player id);
/// "OnGamesServicesLoginError" (a StringEventArgs with the reason) a sign-in that failed while online.
///
///     if (auto* games = GameOrvex::GetFeature<GameServicesFeature>(); games && games->IsLoggedIn())
///         games->GetAuthTokenInfo({this, &Foo::OnAuthInfo});
class GameServicesFeature : public GameFeature {
public:
    static constexpr int TimeScopeTotal = 3;
    static constexpr int UserScopeTotal = 2;
    static constexpr double MIN_TIME_LOGIN_SECONDS = 3.0;
    static constexpr float LOGIN_STATUS_INTERVAL = 5;  ///< Seconds.

    GameServicesFeature(::FeatureManager& featureManager, GameServiceDefines::Provider provider);
    ~GameServicesFeature() override;

    bool LoadSettings() override;
    void Init() override;
    void Update() override;

    // The binding's part.

    /// Obtains the server-side access code; calls back once, possibly later, with {"token": code} or null.
    virtual void PlatformGetAuthTokenInfo(AuthTokenInfoCallback callback) = 0;
    virtual std::string GetCurrentPlayerAvatar() = 0;  ///< An image resource, or empty.
    virtual float GetMinRequestInterval() { return 300; }
    virtual void OnAgeChanged(const std::string& eventType, EventSender sender, GameFeatureArgs& args);
    virtual std::string Username() = 0;
    virtual std::string PlayerDisplayName() = 0;
    /// Empty while signed out.
    virtual std::string PlayerId() = 0;
    virtual bool AllowsInGameLogin() = 0;
    virtual bool SupportsLeaderboardChallenges() { return false; }
    virtual void IssueLeaderboardChallenge(const std::string& leaderboardId, const std::string& message,
                                           const std::string& friendId);
    virtual void InitPlatform() = 0;
    /// Starts a sign-in; its end is announced by the sign-in events.
    virtual void Authenticate() = 0;
    virtual bool SubmitScoreInternal(int64_t score, const std::string& platformBoardId, int64_t playerData) = 0;
    virtual void ShowNativeLeaderboardUI(const std::string& boardId);
    virtual void ShowNativeLeaderboardUI();
    virtual void ShowNativeAchievementUI(bool promptSignIn);
    virtual std::shared_ptr<LeaderboardBase> CreateLeaderboard() = 0;
    /// Loads a table, then calls LoadScoresComplete.
    virtual void PlatformLoadScores(std::shared_ptr<LeaderboardBase> leaderboard) = 0;
    virtual bool IsLoggedIn() = 0;
    virtual void ReportAchievementProgressInternal(const std::string& platformAchievementId, double percent);
    virtual void RequestAvatar(const std::string& /*playerId*/) {}
    virtual bool IsBusy() { return false; }

    GameServiceDefines::Provider Provider() const { return m_provider; }
    ::PlayerOptions* PlayerOptions() const { return m_playerOptions; }

    /// The access code for a game server, through the binding. See AuthTokenInfoCallback.
    void GetAuthTokenInfo(AuthTokenInfoCallback callback);

    // Scores and achievements, by program-wide id.

    std::string GetPlatformLeaderboardId(const GameServiceDefines::LeaderboardRecord& record) const;
    /// Whether a score was sent. Signed out, or just signed in, it is only held and sent with a later one.
    bool SubmitScore(int64_t score, const std::string& boardId, const std::string& customTargetId = {},
                     int64_t playerData = 0);
    bool SubmitScore(int64_t score, const GameServiceDefines::LeaderboardRecord& record,
                     const std::string& customTargetId = {}, int64_t playerData = 0);
    static void SubmitScoreCombined(int64_t score, const std::string& boardId);
    static void ReportAchievementComplete(const std::string& achievementId);
    static void ReportAchievementProgress(const std::string& achievementId, double percent);

    int64_t GetRecentScore(const GameServiceDefines::LeaderboardRecord& record) const;
    void ClearRecentScores();
    void ValidateRecentScore(const GameServiceDefines::LeaderboardRecord& record, std::optional<int64_t> serverScore,
                             bool resubmit);

    // Sign-in state.

    void SetLastSuccessfulLogInTime();
    bool CanSubmitScores();
    /// Compares with what was last announced, and announces a change.
    void UpdateLoginState();
    void OnLoginError(const std::string& reason);

    // Leaderboard tables.

    std::shared_ptr<LeaderboardBase> AllocateLeaderboard(std::shared_ptr<LeaderboardBase> leaderboard);
    /// The table's new load state (LeaderboardBase::LoadResult).
    int LoadLeaderboard(std::shared_ptr<LeaderboardBase> leaderboard);
    void LoadScoresComplete();
    std::shared_ptr<LeaderboardBase> GetRequestingLeaderboard() const;

    const GameServicesSettings* Settings() const { return m_settings.Get(); }

    /// Raised by ReconcileAchievements; nothing listens yet.
    Event<> OnReconcileAchievements;
    void ReconcileAchievements();

protected:
    struct RequestRecord {
        float m_lastRequestTime[TimeScopeTotal * UserScopeTotal] = {-1, -1, -1, -1, -1, -1};
        float GetLastReqTime(int timeScope, int userScope) const;
        void SetLastReqTime(int timeScope, int userScope, float now);
    };

    bool SubmitRecentScore(const GameServiceDefines::LeaderboardRecord& record, int64_t score, int64_t& scoreToSend);
    void LoginStatusChanged();
    void OnLoginChanged();
    void PushScoreRequest(std::shared_ptr<LeaderboardBase> leaderboard);
    void RegisterRequest(const LeaderboardBase& leaderboard);
    bool HasRequestIntervalPassed(const LeaderboardBase& leaderboard);
    int TestFailures();

    std::deque<std::shared_ptr<LeaderboardBase>> m_currentLeaderBoardRequest;
    std::optional<double> m_lastSuccessfulLogInTime;         ///< Real seconds since start-up.
    std::map<std::string, RequestRecord> m_requestRegister;  ///< By program-wide leaderboard id.
    std::vector<std::shared_ptr<LeaderboardBase>> m_allocatedLeaderboards;
    std::map<std::string, RecentScoreRecord> m_recentScores;  ///< By program-wide leaderboard id.
    bool m_loggedIn = false;
    bool m_isOnline = false;
    std::string m_lastLoginId;
    float m_loginStatusTimer = 0;
    GameServiceDefines::Provider m_provider;
    ::PlayerOptions* m_playerOptions = nullptr;
    Ref<GameServicesSettings> m_settings;
    ConsentFeature* m_consent = nullptr;
    bool m_initialised = false;
};
