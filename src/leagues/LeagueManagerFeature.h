#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/sequence/Sequence.h"
#include "framework/host/GameFeature.h"
#include "framework/host/GameFeatureArgs.h"
#include "framework/host/GameFeatureEventCallback.h"
#include "framework/io/web/ExponentialRetry.h"
#include "framework/save/StateSaveContainer.h"
#include "leagues/client/ILeagueClient.h"
#include "leagues/manager/LeagueEvents.h"
#include "leagues/manager/LeagueSnapshot.h"
#include "leagues/manager/LocalUser.h"
#include "leagues/manager/WeeklyLeagueManagerState.h"
#include "services/notifications/NotificationFeature.h"

class LeagueSettings;
struct CloudSaveDataArgs;
class LeagueManagerFeature;
class NameGenerator;
class PlayerOptions;
class TimeManager;
class TitleConfigBase;

/// What "OnServerHealthChanged" carries.
struct LeagueServerHealthArgs : GameFeatureArgs {
    explicit LeagueServerHealthArgs(int health) : serverHealth(health) {}

    int serverHealth;  ///< A `LeagueManagerFeature::ServerHealth`.
};

/// The weekly league: it signs the player up and in with the league server, keeps the access token fresh, turns
/// finished runs into XP (held back while the server cannot take it), keeps the current table, the players' profiles
/// and the finished week's result, and tells the league screens through its event queue. The screens only read it
/// and call it; it talks to the server only through its client. Reach it as `Game::WeeklyLeague()`.
///
/// Its three sides are in LeagueManagerFeature.cpp (signing in), LeagueManagerFeatureXp.cpp (XP, tables, results) and
/// LeagueManagerFeatureProfiles.cpp (profiles, names, reports).
class LeagueManagerFeature : public GameFeature {
public:
    enum class LoginState {
        NONE = 0,
        REGISTERING = 1,
        LOGGING_IN = 2,
        LOGGED_IN = 3,
        LOGIN_FAILED = 4,
        REGISTER_FAILED = 5
    };
    enum class ServerHealth { GOOD = 0, BUSY = 1, OVERLOADED = 2 };
    enum class ProfileUpdateResult {
        OK = 0,
        SERVER_ERROR = 1,
        BAD_NAME = 2,
        BAD_FLAG_CODE = 3,
        NOT_LOGGED_IN = 4,
        INCOMPATIBLE_VERSION = 5,
        AUTH_TOKEN_FAILED = 6
    };
    enum NotificationIds {
        NOTIFY_ID_LEAGUE_BEATEN = 1,
        NOTIFY_ID_LEAGUE_ENDED = 2,
        NOTIFY_ID_LEAGUE_ENDING_SHORT = 3,
        NOTIFY_ID_LEAGUE_ENDING_LONG = 4,
        COUNT = 5
    };

    static constexpr const char* PLAYER_OPTION_LEAGUE_MANAGER = "leagues";

    using LeagueSnapshot = ::LeagueSnapshot;
    using LeagueStateRow = ::LeagueStateRow;
    using EventQueue = ::EventQueue;
    using LocalUser = ::LocalUser;
    using WeeklyLeagueManagerState = ::WeeklyLeagueManagerState;
    using ClientAuthInfoCallback = Action<std::optional<ClientAuthInfo>>;
    using ProfileUpdateCallback = Action<ProfileUpdateResult>;

    struct LeaguePrize {
        std::string id;
        int count = 0;
    };

    explicit LeagueManagerFeature(::FeatureManager& featureManager);
    ~LeagueManagerFeature() override;

    void Update() override;
    bool LoadSettings() override;
    void PreInit() override;
    void Init() override;

    // Signing in.

    bool IsPlayerOptionEnabled() const { return m_isEnabled; }
    bool IsEnabled() const;
    bool IsEnabledAndLoggedIn() const { return IsEnabled() && IsLoggedIn(); }
    bool IsLoggedIn() const { return m_loginState == LoginState::LOGGED_IN; }
    LoginState LoginStateCurrent() const { return m_loginState; }
    std::optional<RequestErrorCodes> LastLoginError() const { return m_lastLoginError; }
    ServerHealth ServerHealthStatus() const { return m_serverHealth; }
    bool HasRegistered() const;
    std::string RegisteredUserId() const;
    std::string LocalDisplayName() const;
    bool HasCompatibleAppVersion() const;
    bool HadAuthFailure() const;
    bool CanAutoRetryRegistration() const;
    bool IsWaitingForRegistrationRetry() const;
    const LeagueSettings* Settings() const { return m_settings.Get(); }
    const TitleConfigBase* TitleConfig() const { return m_titleConfig; }

    void SetEnabled(bool enabled);
    void SetKillSwitch(bool on);
    bool NeedsKillSwitchAck() const;
    void AcknowledgeKillSwitch();
    void RequestLogin();
    void CheckLoginState();
    void RequestTokenRefresh();
    void LogOutPlayer(EventLogout::Reason reason);
    void RequestRegisterPlayer(ProfileData profileData, ProfileUpdateCallback onResult);
    /// The games service's access code, as the league server reads it. One that took long to come is asked for
    /// again, so that the server never sees a code that ran out while the game was away.
    void GetServerAuth(ClientAuthInfoCallback onComplete);
    int GetRolloverXpBonus(LeagueDefines::PromoStatus status, int leagueRank) const;
    static int GetPlacingPrize(int leagueRank, int placing, int totalRows);
    static void OpenLeagueSupportLink();
    /// The instant the saved access token expires; an unreadable one expired an hour ago.
    DateTime GetTokenExpiry() const;
    void CheckTokenExpiry();

    // XP, tables and results.

    EventQueue& Events() { return m_events; }
    LeagueSnapshot::Ptr GetCurrentLeagueState() const { return m_league; }
    void RequestAddXp(const std::string& xpEventId, int scoreValue);
    bool HasCachedEvents() const;
    bool ShouldCacheEvents() const;
    int UserExperience() const;
    int GetLocalUserPromotionStatus() const;
    TimeSpan GetLeagueTimeRemaining() const;
    std::optional<LeaguePrize> GetPrize(int leaguePlacing) const;
    void TriggerTableRefresh();
    void TriggerXpCacheSend();
    void AcknowledgeLeagueReset(const EventLeagueReset* resetEvent);
    /// The part of acknowledging that must be saved in the same frame as the payout of the week's prizes.
    void CommitLeagueResetAcknowledgement();

    // Profiles, names and reports.

    LocalUser& GetUserInfo() { return m_localUserProfile; }
    const UserProfileData* GetProfile(const std::string& id) const;
    bool IsLocalPlayer(const std::string& id) const;
    int GetCurrentLeagueRank() const { return m_localUserProfile.IsValid() ? m_localUserProfile.Rank() : -1; }
    int GetCurrentLeagueRankBest() const { return m_localUserProfile.IsValid() ? m_localUserProfile.RankBest() : -1; }
    int UserStreak() const { return m_localUserProfile.Streak(); }
    void RequestProfileUpdate(const std::string& nameUpdate, const std::optional<std::string>& flagUpdate,
                              const UserProfileData::CustomDataBase* customUpdate, ProfileUpdateCallback onResult);
    void UpdateLocalPlayerCustomData();
    void RequestReportPlayer(const std::string& targetPlayerId);
    std::string GenerateName(const std::string& userId = "");
    Ref<NameGenerator> LoadNameGenerator();
    void SanitiseProfileName(UserProfileData& profile, int banIncrement);
    void InsertLocalPlayerProfileName(UserProfileData& profile) const;

    /// The saved record; for the screens and tests that must look at it.
    WeeklyLeagueManagerState& State() { return m_state->State(); }
    const std::map<ServerHealth, TimeSpan>& RefreshIntervals() const { return m_refreshIntervals; }
    void UpdateServerHealthStatus(ServerHealth health);

protected:
    /// The transport that `Init` creates: the HTTP client.
    virtual std::unique_ptr<ILeagueClient> CreateClient();

private:
    struct RetryHours;

    // Signing in.
    void ApplyEnabled(bool enabled);
    void OnLoginAnswer(const RequestLogin::Response& answer);
    void OnLoginError(RequestErrorCodes code);
    void OnRegisterAnswer(const RequestLogin::Response& answer, const ProfileData& profileData,
                          const ProfileUpdateCallback& onResult);
    void OnRegisterError(RequestErrorCodes code, const ProfileUpdateCallback& onResult);
    void OnRefreshAnswer(const RequestLogin::Response& answer);
    void OnRefreshError(RequestErrorCodes code);
    void StoreToken(const RequestLogin::Response& answer);
    void AdoptGenerations(int xpEventsPosted);
    void SetRegistrationRetryTime(RequestErrorCodes code);
    void ForgetUser();
    void FailAuth(LoginState state);
    void AskForServerAuth(ClientAuthInfoCallback onComplete, int asksLeft);
    Sequence CoCheckTokenExpiry();
    int AppVersion() const;
    void OnOnlineStatusChanged(const BoolEventArgs& args);
    void OnGamesServicesLoginChanged(const std::string& eventType, EventSender sender, GameFeatureArgs& args);
    void OnNotificationsReady();
    std::optional<NotificationFeature::NotificationInfo> OnSetNotificationLeagueEnded();
    std::optional<NotificationFeature::NotificationInfo> OnSetNotificationLeagueEndingShort();
    void OnApplyCloudSaveData(const CloudSaveDataArgs& args);
    void OnCloudSaveDataBuilt(const CloudSaveDataArgs& args);
    void OnTriggerLeagueDataUpdate();
    void OnLanguageOptionChanged();

    // XP, tables and results.
    void AddLocalUserCachedXp(const XpEventData& xpEvent, int xpRaw, int xpMod);
    void AddEventsToCache(const std::vector<XpEventData>& events);
    void SendRequestAddXp(std::vector<XpEventData> xpEvents);
    void OnAddXpError(RequestErrorCodes code, const std::vector<XpEventData>& sent);
    void UpdateTableFromServer(const LeagueTableData& table, int64_t tableSync);
    void RequestRefreshTable();
    void RequestRefreshProfiles(bool fireTableUpdateEventOnComplete);
    void CheckServerSync(const ServerSyncData& sync);
    void CheckLeagueResults(const ResponseGameBase& response);
    bool IsWaitingForRolloverAck() const;
    void LowerServerHealth();
    void SaveNow();

    // Profiles.
    void UpdateProfile(UserProfileData profile);
    void UpdateProfile(UserProfileData profile, bool childTreated);
    void SanitizeOpponentProfile(UserProfileData& profile, bool childTreated);
    int BanCount(const std::string& id) const;
    bool IsChildTreated() const;

    /// A request of the saved user with the saved token.
    template <class Request>
    Request MakeRequest() const {
        Request request;
        request.user = Saved().m_currentUserId;
        request.token = Saved().m_currentToken;
        return request;
    }
    /// The saved record; only once `Init` has made it.
    WeeklyLeagueManagerState& Saved() const { return m_state->State(); }

    ExponentialRetry m_loginRetry{10, 300};
    bool m_isEnabled = false;
    const TitleConfigBase* m_titleConfig = nullptr;
    Ref<LeagueSettings> m_settings;
    LocalUser m_localUserProfile;
    LeagueSnapshot::Ptr m_league;
    EventQueue m_events;
    std::unique_ptr<StateSaveContainer<WeeklyLeagueManagerState>> m_state;
    ServerSyncData m_serverSyncLastServer;
    TimeManager* m_time = nullptr;
    std::map<ServerHealth, TimeSpan> m_refreshIntervals;
    std::map<ServerHealth, TimeSpan> m_cachedScoreRetryIntervals;
    std::map<std::string, UserProfileData> m_profiles;
    std::optional<LeagueInfoData> m_leagueInfo;
    int m_maxEventRetries = 3;
    LoginState m_loginState = LoginState::NONE;
    std::optional<RequestErrorCodes> m_lastLoginError;
    ServerHealth m_serverHealth = ServerHealth::GOOD;
    std::unique_ptr<ILeagueClient> m_client;
    bool m_refreshingTable = false;
    Ref<NameGenerator> m_nameGenerator;
    PlayerOptions* m_playerOptions = nullptr;
    bool m_initialised = false;
};
