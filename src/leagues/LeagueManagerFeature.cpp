/*
 * Signs the player in to the weekly league server, registers new players and keeps the access
 * token fresh, with the login state deciding which of these may start. Each such request first
 * asks the games service for an access code, then goes out through the client, and a callback
 * records the outcome. Init has to finish before Update does any work. Update then drives the
 * client and retries failed logins, while a separate sequence watches the token's expiry. The
 * player's switch, the kill switch, cloud saves and games service sign-ins also start or stop
 * logins.
 */
#include "leagues/LeagueManagerFeature.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/sequence/Scheduler.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "framework/device/NativeUtils.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "framework/io/encoding/WebUtils.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/TimeManager.h"
#include "leagues/client/LeagueClientHttp.h"
#include "leagues/records/NameGenerator.h"
#include "leagues/rules/LeagueSettings.h"
#include "leagues/rules/TitleConfigBase.h"
#include "services/cloudsave/CloudSaveData.h"
#include "services/consent/ConsentFeature.h"
#include "services/gameservices/GameServicesFeature.h"
#include "services/notifications/NotificationFeature.h"
#include "ui/localisation/CommonTermDefines.h"
#include "ui/localisation/StringTable.h"

namespace {

constexpr const char* FEATURE_NAME = "LeagueManagerFeature";
constexpr const char* USER_NOT_FOUND_LINE =
    "Leagues: Server sent USER_NOT_FOUND. This probably means someone is messing with the server and deleted your "
    "user. Shouldnt happen in production.";
constexpr float TOKEN_CHECK_SECONDS = 60;
// With a check about once a minute, a token that runs out at 12:00 is renewed by the first check
// from 11:55 on, which leaves some four minutes for the answer to arrive.
const TimeSpan TOKEN_REFRESH_MARGIN = TimeSpan::FromMinutes(5);
/// An access code is good for minutes. One that comes longer than this after it was asked for has waited while the
/// game was away or the device slept, and may have run out before the server reads it, so it is asked for again.
const TimeSpan AUTH_CODE_FRESH_FOR = TimeSpan::FromMinutes(1);
/// How many times a code is asked for before the last one is sent however late it came.
constexpr int AUTH_CODE_ASKS = 3;

/// Device local time in ms, as the registration retry time is kept.
int64_t DeviceNowMs() { return ExtensionsTime::ToJsMillis(WallClock::LocalNow()); }

/// Hours before an automatic sign-up is tried again after each answer to a registration.
double RegistrationRetryHours(RequestErrorCodes code) {
    // There is no wait after an answer that waiting would not change, such as a refused name, a
    // day when authorisation or the server fails, and six minutes when the network does. Zero
    // hours still gives a retry time: SetRegistrationRetryTime stores 0 for OK alone and the
    // present moment for the other codes in that group.
    switch (code) {
        case RequestErrorCodes::OK:
        case RequestErrorCodes::BAD_NAME:
        case RequestErrorCodes::USER_NOT_FOUND:
        case RequestErrorCodes::INCOMPATIBLE_VERSION: return 0;
        case RequestErrorCodes::UNAUTHORISED:
        case RequestErrorCodes::SERVER_UNAVAILABLE: return 24;
        // The single-precision 0.1, widened.
        case RequestErrorCodes::TIMEOUT:
        case RequestErrorCodes::NETWORK_ERROR: return static_cast<double>(0.1f);
        default: return 3;
    }
}

}  // namespace

LeagueManagerFeature::LeagueManagerFeature(::FeatureManager& featureManager) : GameFeature(featureManager) {
    // The waits grow as the server gets busier, so that a loaded server is asked less often. A
    // level added to ServerHealth needs an entry in both of these tables and a step in
    // LowerServerHealth.
    m_refreshIntervals = {{ServerHealth::GOOD, TimeSpan::FromMinutes(3)},
                          {ServerHealth::BUSY, TimeSpan::FromMinutes(5)},
                          {ServerHealth::OVERLOADED, TimeSpan::FromMinutes(10)}};
    m_cachedScoreRetryIntervals = {{ServerHealth::GOOD, TimeSpan::FromSeconds(0)},
                                   {ServerHealth::BUSY, TimeSpan::FromSeconds(20)},
                                   {ServerHealth::OVERLOADED, TimeSpan::FromMinutes(1)}};
    // The id is read from the profile when the query is made, so the answer follows a later login
    // or registration.
    featureManager.RegisterCustomGameQuery(
        GameQueryKeys::Leagues::LeagueId,
        {this, [this](const GameFeatureArgs*) -> std::any { return m_localUserProfile.Id(); }});
}

LeagueManagerFeature::~LeagueManagerFeature() {
    ::FeatureManager& features = FeatureManager();
    features.StopListeningForGameFeatureEvent(GameFeatureEventTypes::Notifications::OnNotificationsReady,
                                              {this, &LeagueManagerFeature::OnNotificationsReady});
    features.StopListeningForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnGamesServicesLoginChanged,
                                              {this, &LeagueManagerFeature::OnGamesServicesLoginChanged});
    features.StopListeningForGameFeatureEvent(GameFeatureEventTypes::Leagues::TriggerLeagueDataUpdate,
                                              {this, &LeagueManagerFeature::OnTriggerLeagueDataUpdate});
    features.StopListeningForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnApplyCloudSaveData,
                                              {this, &LeagueManagerFeature::OnApplyCloudSaveData});
    features.StopListeningForGameFeatureEvent(GameFeatureEventTypes::OnOnlineStatusChanged,
                                              {this, &LeagueManagerFeature::OnOnlineStatusChanged});
}

bool LeagueManagerFeature::LoadSettings() {
    m_settings = FeatureManager().LoadSettings<LeagueSettings>(LeagueSettings::RESOURCE_PATH);
    return true;
}

// Fetches the options that Init and SetEnabled work with. They may be missing, so both check the
// pointer before they use it.
void LeagueManagerFeature::PreInit() {
    FeatureManager().GetSharedProperty(SharedFeatureKeys::PLAYER_OPTIONS, m_playerOptions);
    if (m_playerOptions) m_playerOptions->RegisterPlayerOption(PLAYER_OPTION_LEAGUE_MANAGER, 1);
}

// Each early return leaves m_initialised false, and Update then does nothing. The client, the
// saved state and the event queue are set up before the listeners are added, because the handlers
// use all three.
void LeagueManagerFeature::Init() {
    ::FeatureManager& features = FeatureManager();
    // Without player options the league starts switched off, but the rest of the setup still runs,
    // so SetEnabled can turn it on for the session.
    m_isEnabled = m_playerOptions && m_playerOptions->GetCustomOption(PLAYER_OPTION_LEAGUE_MANAGER);
    m_loginState = LoginState::NONE;
    TitleConfigBase* titleConfig = nullptr;
    if (!features.GetRequiredSharedProperty(SharedFeatureKeys::TIME_MANAGER, m_time) ||
        !features.GetRequiredSharedProperty(SharedFeatureKeys::LEAGUE_TITLE_CONFIG, titleConfig) || !titleConfig) {
        return;
    }
    m_titleConfig = titleConfig;
    // This is the limit until the server sends its own; each login or registration answer replaces
    // it.
    m_maxEventRetries = m_titleConfig->MaxEventRetries();

    const LeagueSettings::ServerSettings* environment =
        m_settings ? m_settings->GetEnvironment(LeagueSettings::ENVIRONMENT_PRODUCTION) : nullptr;
    // Missing settings, a missing environment and an empty address all end here in an exception,
    // before a client exists.
    if (!environment || environment->serverAddress.empty()) {
        throw std::runtime_error("Stub Leagues Server Not available in release");
    }
    m_client = CreateClient();
    m_state = StateSaveContainer<WeeklyLeagueManagerState>::CreateWithKey(WeeklyLeagueManagerState::SAVE_KEY, features);
    if (!m_state) return;
    m_state->LoadState();
    m_localUserProfile = LocalUser();
    m_league = nullptr;
    m_events.Init();
    Logging::LogIfDebug("Leagues: Useing server target: " + environment->serverAddress);
    m_client->Init(features, environment->serverAddress);
    // The sequence may run before anyone is logged in, since CheckTokenExpiry passes over its turn
    // until the state is LOGGED_IN.
    Scheduler::Run(CoCheckTokenExpiry(), Segment::REAL_TIME);
    m_initialised = true;

    features.ListenForGameFeatureEvent(GameFeatureEventTypes::Notifications::OnNotificationsReady,
                                       {this, &LeagueManagerFeature::OnNotificationsReady});
    features.ListenForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnGamesServicesLoginChanged,
                                       {this, &LeagueManagerFeature::OnGamesServicesLoginChanged});
    features.ListenForGameFeatureEvent(GameFeatureEventTypes::Leagues::TriggerLeagueDataUpdate,
                                       {this, &LeagueManagerFeature::OnTriggerLeagueDataUpdate});
    features.ListenForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnApplyCloudSaveData,
                                       {this, &LeagueManagerFeature::OnApplyCloudSaveData});
    features.ListenForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnCloudSaveDataBuilt,
                                       {this, &LeagueManagerFeature::OnCloudSaveDataBuilt});
    features.ListenForGameFeatureEvent(GameFeatureEventTypes::OnOnlineStatusChanged,
                                       {this, &LeagueManagerFeature::OnOnlineStatusChanged});
    features.ListenForGameFeatureEvent(GameFeatureEventTypes::UI::OnLanguageOptionChanged,
                                       {this, &LeagueManagerFeature::OnLanguageOptionChanged});
    // Features start one a frame, and the games service may well have signed in before the league listened: its
    // sign-in is then taken as reported, or a returning player would stay logged out.
    if (auto* games = features.GetFeature<GameServicesFeature>(); games && games->IsLoggedIn()) {
        GameFeatureArgs none;
        // The games feature itself must be passed as the sender, because the handler drops the
        // event when the sender is anything else.
        OnGamesServicesLoginChanged(GameFeatureEventTypes::Cloud::OnGamesServicesLoginChanged, games, none);
    }
}

std::unique_ptr<ILeagueClient> LeagueManagerFeature::CreateClient() { return std::make_unique<LeagueClientHttp>(); }

// Drives the client first, so an answer delivered in that call has already changed the login state
// when the retry is considered.
void LeagueManagerFeature::Update() {
    if (!m_initialised) return;
    m_client->UpdateClient();
    // An UNAUTHORISED failure is not retried here, as the same request would most likely be
    // refused again. It waits for a games service sign-in, the switch or a call to
    // CheckLoginState.
    if (m_loginState == LoginState::LOGIN_FAILED && m_isEnabled && m_loginRetry.CanRetry() &&
        m_lastLoginError != RequestErrorCodes::UNAUTHORISED) {
        Logging::LogIfDebug("Leagues: Doing Login Retry");
        RequestLogin();
    }
}

// The player's switch and the kill switch.

bool LeagueManagerFeature::IsEnabled() const { return m_isEnabled && (!m_state || Saved().m_killSwitch <= 0); }

// Registration is judged by the saved user id and not by the login state, so a player who is
// logged out or offline still counts as registered.
bool LeagueManagerFeature::HasRegistered() const { return m_state && !Saved().m_currentUserId.empty(); }
std::string LeagueManagerFeature::RegisteredUserId() const { return m_state ? Saved().m_currentUserId : ""; }
std::string LeagueManagerFeature::LocalDisplayName() const { return HasRegistered() ? Saved().m_localDisplayName : ""; }

// The saved number is the app version the server refused, so only that version is held back. If
// 120 was refused, 120 gives false, while an update to 121 gives true and may log in again.
bool LeagueManagerFeature::HasCompatibleAppVersion() const {
    return !m_state || Saved().m_incompVerNumber == WeeklyLeagueManagerState::INCOMPATIBLE_VERSION_NONE ||
           Saved().m_incompVerNumber != AppVersion();
}

bool LeagueManagerFeature::HadAuthFailure() const { return m_state && Saved().m_authFailure; }
// The retry time is kept on the device's local clock, the same one it is compared with here. The
// stored 0 after a successful registration lies in the past, so it holds nothing back.
bool LeagueManagerFeature::CanAutoRetryRegistration() const {
    return !m_state || DeviceNowMs() > Saved().m_autoRegRetryTime;
}
bool LeagueManagerFeature::IsWaitingForRegistrationRetry() const {
    return m_state && DeviceNowMs() < Saved().m_autoRegRetryTime;
}

// The choice is written to the player options as well as the member, because Init and
// OnApplyCloudSaveData read it back from there.
void LeagueManagerFeature::SetEnabled(bool enabled) {
    if (m_playerOptions) m_playerOptions->SetCustomOption(PLAYER_OPTION_LEAGUE_MANAGER, enabled ? 1 : 0);
    m_isEnabled = enabled;
    ApplyEnabled(enabled);
}

// Switching off sets the state to NONE, which ends both the retries in Update and the token
// checks. Switching on forgets the last authorisation failure and logs in at once, but only for a
// registered player whose games service is signed in.
void LeagueManagerFeature::ApplyEnabled(bool enabled) {
    if (!enabled) {
        m_loginState = LoginState::NONE;
        return;
    }
    Logging::LogIfDebug("Leagues Clearing auth failure");
    Saved().m_authFailure = false;
    auto* games = FeatureManager().GetFeature<GameServicesFeature>();
    if (HasRegistered() && games && games->IsLoggedIn()) RequestLogin();
}

void LeagueManagerFeature::SetKillSwitch(bool on) {
    const int old = Saved().m_killSwitch;
    // The saved value is 0 for off, 1 for on and not yet acknowledged, and 2 for on and
    // acknowledged. Turning it on writes 1 only from 0, so a repeated "on" leaves a 2 in place and
    // the player is not told twice.
    if (!on || old == 0) Saved().m_killSwitch = on ? 1 : 0;
    // Acts only when the switch really changes. IsEnabled is asked after the new value is stored,
    // so lifting the kill switch does not log in a player who has switched the league off.
    if ((old > 0) != on) ApplyEnabled(IsEnabled());
}

bool LeagueManagerFeature::NeedsKillSwitchAck() const { return m_state && Saved().m_killSwitch == 1; }

// Only 1 moves on to 2. Acknowledging while the switch is off must leave 0, since 2 would turn the
// league off.
void LeagueManagerFeature::AcknowledgeKillSwitch() {
    if (Saved().m_killSwitch == 1) Saved().m_killSwitch = 2;
}

// Authorisation from the games service.

void LeagueManagerFeature::GetServerAuth(ClientAuthInfoCallback onComplete) {
    AskForServerAuth(std::move(onComplete), AUTH_CODE_ASKS);
}

// Ends in one call of onComplete, with the provider and its code or with nothing, or else asks
// again with one ask fewer. The callback can run before this method returns, for instance when
// there is no games service, so callers must set their state before they ask.
void LeagueManagerFeature::AskForServerAuth(ClientAuthInfoCallback onComplete, int asksLeft) {
    auto* games = FeatureManager().GetRequiredFeature<GameServicesFeature>();
    if (!games) {
        onComplete(std::nullopt);
        return;
    }
    Logging::LogIfDebug("Leagues Status: asking the games service for an access code");
    const std::string provider = GameServiceDefines::ProviderName(games->Provider());
    // Taken anew for each ask, so a late first answer does not count against the next one.
    const DateTime askedAt = WallClock::UtcNow();
    try {
        games->GetAuthTokenInfo({this, [this, onComplete, provider, askedAt, asksLeft](AuthTokenInfo info) {
                                     if (!info) {
                                         Logging::LogIfDebug("Leagues Status: no access code");
                                         onComplete(std::nullopt);
                                         return;
                                     }
                                     // With three asks, late answers to the first two are thrown
                                     // away and the third is passed on whatever its age. Without
                                     // the count, a device that is slow each time would go on
                                     // asking for ever.
                                     if (asksLeft > 1 && WallClock::UtcNow() - askedAt > AUTH_CODE_FRESH_FOR) {
                                         Logging::LogIfDebug("Leagues Status: the access code came late, asking again");
                                         AskForServerAuth(onComplete, asksLeft - 1);
                                         return;
                                     }
                                     // The values are written as they are, as the league server reads them.
                                     std::string data = "{";
                                     // Each pair is written with a comma after it, and the last
                                     // comma is taken off below. Pairs a=1 and b=2 give {"a" :
                                     // "1","b" : "2"}, and no pairs give {}.
                                     for (const auto& [key, value] : *info) {
                                         data.append("\"").append(key).append("\" : \"").append(value).append("\",");
                                     }
                                     while (!data.empty() && data.back() == ',') data.pop_back();
                                     data += "}";
                                     Logging::LogIfDebug("Leagues Status: access code received");
                                     onComplete(ClientAuthInfo{provider, data});
                                 }});
    } catch (const std::exception& error) {
        Logging::LogIfDebug(std::string("Leagues Status: the access code failed: ") + error.what());
        onComplete(std::nullopt);
    }
}

// Logging in.

int LeagueManagerFeature::AppVersion() const {
    // The same number goes out with each request and is saved when the server refuses it, so
    // HasCompatibleAppVersion compares like with like.
    int version = 0;
    FeatureManager().GetSharedProperty(SharedFeatureKeys::GAME_VERSION, version);
    return version;
}

// Starts a login only from NONE or LOGIN_FAILED. A login or registration under way and a finished
// login are left alone, and so is a failed registration, which RequestLogin does not mend.
void LeagueManagerFeature::CheckLoginState() {
    if (m_loginState == LoginState::NONE || m_loginState == LoginState::LOGIN_FAILED) RequestLogin();
}

// Does nothing while a login is already running, so Update, the switch and the games service can
// all call it without sending two. It needs a saved user id; without one it falls back to NONE,
// which Update does not retry.
void LeagueManagerFeature::RequestLogin() {
    if (m_loginState == LoginState::LOGGING_IN) return;
    if (!HasRegistered()) {
        Logging::LogError("Can't Log in, Not Registered.");
        m_loginState = LoginState::NONE;
        return;
    }
    // Set before the access code is asked for, because the answer may come at once. Set
    // afterwards, it would overwrite the LOGIN_FAILED of an immediate failure and block later
    // logins.
    m_loginState = LoginState::LOGGING_IN;
    m_loginRetry.DoAttempt();
    GetServerAuth({this, [this](std::optional<ClientAuthInfo> auth) {
                       // A missing code counts as UNAUTHORISED, which keeps Update from asking
                       // again and again for a player who is not signed in to the games service.
                       if (!auth) {
                           m_lastLoginError = RequestErrorCodes::UNAUTHORISED;
                           Logging::LogIfDebug("Auth Token Failed, setting auth failure");
                           FailAuth(LoginState::LOGIN_FAILED);
                           m_events.AddEvent(std::make_shared<EventError>(EventError::ErrorType::LOGIN_FAILED));
                           return;
                       }
                       auto request = MakeRequest<::RequestLogin>();
                       request.clientAuthInfo = *auth;
                       request.appVer = AppVersion();
                       m_client->DoRequestLogin(request)
                           ->OnSuccess({this, &LeagueManagerFeature::OnLoginAnswer})
                           ->OnError({this, &LeagueManagerFeature::OnLoginError});
                   }});
}

// The failure is recorded in the saved state next to the login state. It stays until a new token
// arrives or the league is switched on again.
void LeagueManagerFeature::FailAuth(LoginState state) {
    m_loginState = state;
    Saved().m_authFailure = true;
}

// Shared by login, registration and token refresh. An accepted request proves that both this app
// version and the authorisation are good, so the marks left by earlier refusals are cleared along
// with the last error.
void LeagueManagerFeature::StoreToken(const RequestLogin::Response& answer) {
    WeeklyLeagueManagerState& saved = Saved();
    saved.m_currentToken = answer.token;
    saved.m_incompVerNumber = WeeklyLeagueManagerState::INCOMPATIBLE_VERSION_NONE;
    saved.m_authFailure = false;
    m_lastLoginError.reset();
}

void LeagueManagerFeature::AdoptGenerations(int xpEventsPosted) {
    // Events still cached keep their generations, so new XP must number on from the highest of them; and what the
    // server has counted is what it says, whoever was signed in before.
    WeeklyLeagueManagerState& saved = Saved();
    saved.m_xpEventsConfirmed = xpEventsPosted;
    int highest = xpEventsPosted;
    if (auto* cache = saved.XpEventCache()) {
        // Events the server has already counted are dropped, or they would be sent a second time.
        // With 5 posted and 4, 5, 6 and 8 cached, 6 and 8 stay, the confirmed number is 5 and the
        // highest sent becomes 8, so new XP does not reuse a number.
        std::erase_if(cache->events,
                      [xpEventsPosted](const XpEventData& event) { return event.generation <= xpEventsPosted; });
        for (const XpEventData& event : cache->events) highest = std::max(highest, event.generation);
    }
    saved.m_xpEventSent = highest;
}

// The order matters. The token and user id are stored first, the generations are settled next, and
// the cached XP goes out last, when the login is complete and the events already counted are gone
// from the cache.
void LeagueManagerFeature::OnLoginAnswer(const RequestLogin::Response& answer) {
    StoreToken(answer);
    WeeklyLeagueManagerState& saved = Saved();
    saved.m_currentUserId = answer.user.id;
    saved.m_failedXpSends = 0;
    UpdateProfile(answer.user);
    AdoptGenerations(answer.xpEventsPosted);
    // The server's date comes in milliseconds and is converted before the time manager takes it
    // over.
    if (m_time) m_time->SyncServerTime(ExtensionsTime::JsMillisecondsToDateTime(answer.serverDate));
    auto login = std::make_shared<EventLogin>();
    login->user = answer.user;
    m_events.AddEvent(login);
    m_loginState = LoginState::LOGGED_IN;
    m_maxEventRetries = answer.maxEventRetries;
    m_loginRetry.Success();
    UpdateTableFromServer(answer.table, answer.sync.tableUpdated);
    Logging::LogIfDebug("Leagues: Logged in as " + saved.m_currentUserId);
    CheckLeagueResults(answer);
    // XP earned while the player was logged out waits in the cache and is sent now.
    if (HasCachedEvents()) SendRequestAddXp(saved.XpEventCache()->events);
}

// Clearing the id makes HasRegistered false, so no further login is tried and the player has to
// register anew. NONE also keeps Update from retrying.
void LeagueManagerFeature::ForgetUser() {
    Saved().m_currentUserId.clear();
    Saved().m_currentToken.clear();
    Logging::LogIfDebug(USER_NOT_FOUND_LINE);
    m_loginState = LoginState::NONE;
}

// LOGIN_FAILED leaves the retry to Update. A refused version and an unknown user end in NONE
// instead, since trying again with the same app or the same id would not help.
void LeagueManagerFeature::OnLoginError(RequestErrorCodes code) {
    Logging::LogError("{}: WeeklyLeague: Got Error Logging in. {}", FEATURE_NAME, RequestErrorCodeName(code));
    m_loginState = LoginState::LOGIN_FAILED;
    if (code == RequestErrorCodes::INCOMPATIBLE_VERSION) {
        m_loginState = LoginState::NONE;
        Saved().m_incompVerNumber = AppVersion();
    } else if (code == RequestErrorCodes::USER_NOT_FOUND) {
        ForgetUser();
    }
    m_lastLoginError = code;
    m_events.AddEvent(std::make_shared<EventError>(EventError::ErrorType::LOGIN_FAILED));
}

// LOGIN_FAILED and not NONE, so that Update may log the player in again once the retry timer
// allows it.
void LeagueManagerFeature::LogOutPlayer(EventLogout::Reason reason) {
    m_loginState = LoginState::LOGIN_FAILED;
    m_events.AddEvent(std::make_shared<EventLogout>(reason));
}

// Registering.

void LeagueManagerFeature::RequestRegisterPlayer(ProfileData profileData, ProfileUpdateCallback onResult) {
    // The caller gets an answer even when the request is turned away, so a screen waiting for the
    // result is not left hanging.
    if (m_loginState == LoginState::REGISTERING || m_loginState == LoginState::LOGGING_IN) {
        onResult(ProfileUpdateResult::SERVER_ERROR);
        return;
    }
    // Read once and carried into the callback, so the consent flag and the name sent agree. The
    // flag has to be set before the callback takes its copy of the profile.
    const bool childTreated = IsChildTreated();
    if (childTreated) profileData.consentFlags |= ProfileData::CONSENT_CHILD;
    GetServerAuth({this, [this, profileData, onResult, childTreated](std::optional<ClientAuthInfo> auth) {
                       if (!auth) {
                           m_lastLoginError = RequestErrorCodes::UNAUTHORISED;
                           FailAuth(LoginState::REGISTER_FAILED);
                           // Puts off the next automatic sign-up by a day; the player is told
                           // through the result straight away.
                           SetRegistrationRetryTime(RequestErrorCodes::UNAUTHORISED);
                           onResult(ProfileUpdateResult::AUTH_TOKEN_FAILED);
                           return;
                       }
                       m_loginState = LoginState::REGISTERING;
                       ::RequestRegisterPlayer request;
                       request.clientAuthInfo = *auth;
                       request.appVer = AppVersion();
                       request.profile.consentFlags = profileData.consentFlags;
                       // A child-treated player's name is not sent to the server. OnRegisterAnswer
                       // still keeps it on the device, where LocalDisplayName reads it.
                       request.profile.displayName = childTreated ? "" : profileData.displayName;
                       request.profile.customData = profileData.customData;
                       request.profile.flag = profileData.flag;
                       request.profile.lang = StringTable::GetLanguageCode();
                       m_client->DoRequestRegisterPlayer(request)
                           ->OnSuccess({this,
                                        [this, profileData, onResult](const RequestLogin::Response& answer) {
                                            OnRegisterAnswer(answer, profileData, onResult);
                                        }})
                           ->OnError(
                               {this, [this, onResult](RequestErrorCodes code) { OnRegisterError(code, onResult); }});
                   }});
}

// Does the same work as OnLoginAnswer for a new user and also clears the sign-up wait. The caller
// hears of success last, when the user, the state and the table are in place.
void LeagueManagerFeature::OnRegisterAnswer(const RequestLogin::Response& answer, const ProfileData& profileData,
                                            const ProfileUpdateCallback& onResult) {
    SetRegistrationRetryTime(RequestErrorCodes::OK);
    StoreToken(answer);
    WeeklyLeagueManagerState& saved = Saved();
    saved.m_currentUserId = answer.user.id;
    saved.m_localDisplayName = profileData.displayName;
    saved.m_failedXpSends = 0;
    UpdateProfile(answer.user);
    AdoptGenerations(answer.xpEventsPosted);
    auto login = std::make_shared<EventLogin>();
    login->user = answer.user;
    m_events.AddEvent(login);
    m_loginState = LoginState::LOGGED_IN;
    m_maxEventRetries = answer.maxEventRetries;
    Logging::LogIfDebug("Leagues: Registered as " + saved.m_currentUserId);
    UpdateTableFromServer(answer.table, answer.sync.tableUpdated);
    // Asks for a cloud save now that the new id is stored, because OnCloudSaveDataBuilt copies the
    // id and name from the saved state.
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::Cloud::OnCloudSavePointTriggered, this);
    onResult(ProfileUpdateResult::OK);
}

// Records why the sign-up failed and when it may be tried again, then tells the caller.
// REGISTER_FAILED is not retried by Update.
void LeagueManagerFeature::OnRegisterError(RequestErrorCodes code, const ProfileUpdateCallback& onResult) {
    Logging::LogError("LeagueManagerFeature: WeeklyLeague: Got Error Logging in");
    m_loginState = LoginState::REGISTER_FAILED;
    m_lastLoginError = code;
    if (code == RequestErrorCodes::INCOMPATIBLE_VERSION) Saved().m_incompVerNumber = AppVersion();
    if (code == RequestErrorCodes::UNAUTHORISED) Saved().m_authFailure = true;
    SetRegistrationRetryTime(code);
    // Only the answers with a result of their own are kept apart; a timeout, a network error and
    // the rest are reported as SERVER_ERROR.
    switch (code) {
        case RequestErrorCodes::UNAUTHORISED: onResult(ProfileUpdateResult::AUTH_TOKEN_FAILED); break;
        case RequestErrorCodes::BAD_NAME: onResult(ProfileUpdateResult::BAD_NAME); break;
        case RequestErrorCodes::INCOMPATIBLE_VERSION: onResult(ProfileUpdateResult::INCOMPATIBLE_VERSION); break;
        default: onResult(ProfileUpdateResult::SERVER_ERROR); break;
    }
}

// The hours become milliseconds to match the device clock. A timeout's 0.1 hours is 360,000 ms, or
// six minutes, and 24 hours is 86,400,000 ms.
void LeagueManagerFeature::SetRegistrationRetryTime(RequestErrorCodes code) {
    const double hours = RegistrationRetryHours(code);
    Saved().m_autoRegRetryTime =
        code == RequestErrorCodes::OK ? 0 : DeviceNowMs() + static_cast<int64_t>(hours * 3600.0 * 1000.0);
}

// The access token.

DateTime LeagueManagerFeature::GetTokenExpiry() const {
    const std::string& token = Saved().m_currentToken;
    // A missing or unreadable token is given an expiry an hour in the past, so the next check
    // while logged in asks for a new one.
    const DateTime expired = WallClock::UtcNow() - TimeSpan::FromHours(1);
    if (token.empty()) return expired;
    const size_t first = token.find('.');
    // A JWT is three parts joined by two dots, with the payload in the middle. In aaa.bbbb.cc the
    // dots are at 3 and 8, so the payload is the 4 characters from position 4; a third dot or a
    // missing second one makes the token invalid.
    const size_t second = first == std::string::npos ? first : token.find('.', first + 1);
    const bool threeParts = second != std::string::npos && token.find('.', second + 1) == std::string::npos;
    if (threeParts) {
        try {
            const std::string payload = Orvex::WebUtils::FromBase64(token.substr(first + 1, second - first - 1));
            if (const auto access = Records::FromJson<ServerAccessPayload>(payload)) {
                // The exp claim counts seconds from the Unix epoch in UTC, which is why it is
                // compared with the UTC clock.
                return DateTime::Epoch() + TimeSpan::FromSeconds(static_cast<double>(access->exp));
            }
            // NOLINTNEXTLINE(bugprone-empty-catch): a payload that does not decode is logged below
        } catch (const std::exception&) {
        }
    }
    Logging::LogError("LeagueManagerFeature: the supplied string was not a valid JWT token");
    return expired;
}

// Asks for a new token when five minutes or less remain. Nothing is checked while logged out,
// because a login brings a token of its own.
void LeagueManagerFeature::CheckTokenExpiry() {
    if (m_loginState != LoginState::LOGGED_IN) return;
    if (WallClock::UtcNow() + TOKEN_REFRESH_MARGIN >= GetTokenExpiry()) RequestTokenRefresh();
}

// Waits in real time before each check, including the first.
Sequence LeagueManagerFeature::CoCheckTokenExpiry() {
    while (true) {
        co_await RealSeconds(TOKEN_CHECK_SECONDS);
        CheckTokenExpiry();
    }
}

// Goes through the client's login call but with callbacks of its own, so the login state stays
// LOGGED_IN while it runs and no login event is raised.
void LeagueManagerFeature::RequestTokenRefresh() {
    if (m_loginState != LoginState::LOGGED_IN) return;
    GetServerAuth({this, [this](std::optional<ClientAuthInfo> auth) {
                       auto request = MakeRequest<::RequestTokenRefresh>();
                       if (auth) request.clientAuthInfo = *auth;
                       request.appVer = AppVersion();
                       m_client->DoRequestLogin(request)
                           ->OnSuccess({this, &LeagueManagerFeature::OnRefreshAnswer})
                           ->OnError({this, &LeagueManagerFeature::OnRefreshError});
                   }});
}

// Only the token and its marks change here; the profile, table and XP numbers stay as the login
// left them.
void LeagueManagerFeature::OnRefreshAnswer(const RequestLogin::Response& answer) { StoreToken(answer); }

// A timeout or network error leaves the player logged in, and the next check tries again. Only a
// refused authorisation or an unknown user ends the login.
void LeagueManagerFeature::OnRefreshError(RequestErrorCodes code) {
    Logging::LogError("{}: WeeklyLeague: Got Error Refreshing token {}", FEATURE_NAME, RequestErrorCodeName(code));
    if (code == RequestErrorCodes::INCOMPATIBLE_VERSION) {
        Saved().m_incompVerNumber = AppVersion();
    } else if (code == RequestErrorCodes::USER_NOT_FOUND) {
        ForgetUser();
    } else if (code == RequestErrorCodes::UNAUTHORISED) {
        m_loginState = LoginState::LOGIN_FAILED;
    }
    m_lastLoginError = code;
}

// Server health.

void LeagueManagerFeature::UpdateServerHealthStatus(ServerHealth health) {
    // Listeners hear of a change only, not of each answer that repeats the same health.
    if (health == m_serverHealth) return;
    LeagueServerHealthArgs args(static_cast<int>(health));
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::Leagues::OnServerHealthChanged, this, args);
    m_serverHealth = health;
}

// Steps down one level a call, so an overloaded server needs two calls to be taken as good again,
// and GOOD stays as it is.
void LeagueManagerFeature::LowerServerHealth() {
    if (m_serverHealth == ServerHealth::OVERLOADED)
        UpdateServerHealthStatus(ServerHealth::BUSY);
    else if (m_serverHealth == ServerHealth::BUSY)
        UpdateServerHealthStatus(ServerHealth::GOOD);
}

// What the rest of the game says.

void LeagueManagerFeature::OnOnlineStatusChanged(const BoolEventArgs& args) {
    // Coming back online is treated as a success for the retry timer alone. No login starts here;
    // Update makes the attempt.
    if (args.value && m_loginState == LoginState::LOGIN_FAILED) m_loginRetry.Success();
}

void LeagueManagerFeature::OnGamesServicesLoginChanged(const std::string&, EventSender sender, GameFeatureArgs&) {
    auto* games = FeatureManager().GetFeature<GameServicesFeature>();
    if (!games || sender != games) return;
    // Once logged in, the league does not follow the games service signing out, as it works with
    // its own token. A player who is not registered is not signed up by this event either.
    if (!HasRegistered() || !IsEnabled() || !HasCompatibleAppVersion() || m_loginState == LoginState::LOGGED_IN) return;
    if (games->IsLoggedIn()) {
        RequestLogin();
    } else {
        // A sign-out reported before the league is logged in counts as an authorisation failure,
        // and the next sign-in event starts the login.
        m_lastLoginError = RequestErrorCodes::UNAUTHORISED;
        FailAuth(LoginState::LOGIN_FAILED);
        m_events.AddEvent(std::make_shared<EventError>(EventError::ErrorType::LOGIN_FAILED));
    }
}

void LeagueManagerFeature::OnNotificationsReady() {
    auto* notifications = FeatureManager().GetFeature<NotificationFeature>();
    if (!notifications) return;
    // The callbacks work out their times when they are called, so they follow the league running
    // at that moment.
    notifications->RegisterNotification(NOTIFY_ID_LEAGUE_ENDED, 1,
                                        {this, &LeagueManagerFeature::OnSetNotificationLeagueEnded});
    notifications->RegisterNotification(NOTIFY_ID_LEAGUE_ENDING_SHORT, 1,
                                        {this, &LeagueManagerFeature::OnSetNotificationLeagueEndingShort});
    // The long reminder keeps its id but stays quiet: one nudge three hours before the end is enough.
    notifications->RegisterNotification(NOTIFY_ID_LEAGUE_ENDING_LONG, 1,
                                        {this, [] { return std::optional<NotificationFeature::NotificationInfo>(); }});
}

namespace {
/// The league's notifications all point at the league; none fires once its time has passed.
std::optional<NotificationFeature::NotificationInfo> LeagueNotification(const char* callback, TimeSpan fireIn,
                                                                        const char* body) {
    if (fireIn <= TimeSpan{}) {
        Logging::LogIfDebug("LeagueManagerFeature: {} was NOT set", callback);
        return std::nullopt;
    }
    Logging::LogIfDebug("LeagueManagerFeature: {} was set", callback);
    return NotificationFeature::NotificationInfo(
        StringTable::Localise(body), StringTable::Localise(CommonTermDefines::LEAGUE_NOTIFY_ACTION), fireIn);
}
}  // namespace

std::optional<NotificationFeature::NotificationInfo> LeagueManagerFeature::OnSetNotificationLeagueEnded() {
    return LeagueNotification("OnSetNotificationLeagueEnded", GetLeagueTimeRemaining(),
                              CommonTermDefines::LEAGUE_NOTIFY_END_BODY);
}

std::optional<NotificationFeature::NotificationInfo> LeagueManagerFeature::OnSetNotificationLeagueEndingShort() {
    // With five hours left the short reminder fires in two. With two hours left the difference is
    // minus one hour, so LeagueNotification sets none and only the one for the end remains.
    return LeagueNotification("OnSetNotificationLeagueEndingShort", GetLeagueTimeRemaining() - TimeSpan::FromHours(3),
                              CommonTermDefines::LEAGUE_NOTIFY_END_SHORT_BODY);
}

// Puts the id and name into the save, the same two values that OnApplyCloudSaveData takes out.
void LeagueManagerFeature::OnCloudSaveDataBuilt(const CloudSaveDataArgs& args) {
    if (!args.cloudSave || !m_state) return;
    args.cloudSave->leagueId = Saved().m_currentUserId;
    args.cloudSave->leagueDisplayName = Saved().m_localDisplayName;
}

// Takes over the user of the loaded save and starts afresh as that user. A save without a league
// id leaves the player unregistered, and then no login follows.
void LeagueManagerFeature::OnApplyCloudSaveData(const CloudSaveDataArgs& args) {
    if (!args.cloudSave || !m_state) return;
    // The token stays: the server replaces it at the next login.
    Saved().m_currentUserId = args.cloudSave->leagueId;
    Saved().m_localDisplayName = args.cloudSave->leagueDisplayName;
    m_isEnabled = m_playerOptions && m_playerOptions->GetCustomOption(PLAYER_OPTION_LEAGUE_MANAGER);
    // RequestLogin returns at once in LOGGING_IN, so the state is reset before it is called. The
    // queued events go too, since they were raised for the user before.
    m_loginState = LoginState::NONE;
    m_events.ClearEvents();
    if (IsEnabled() && HasRegistered()) RequestLogin();
}

// Gives no bonus until Init has found the title's rules.
int LeagueManagerFeature::GetRolloverXpBonus(LeagueDefines::PromoStatus status, int leagueRank) const {
    return m_titleConfig ? m_titleConfig->GetXpRolloverBonus(status, leagueRank) : 0;
}

int LeagueManagerFeature::GetPlacingPrize(int leagueRank, int placing, int totalRows) {
    GameOrvex* host = GameOrvex::InstanceOrvex();
    return host ? host->GetPlacingPrize(leagueRank, placing, totalRows) : 0;
}

// Looks the feature up for itself, and does nothing when the feature or its settings are not
// there.
void LeagueManagerFeature::OpenLeagueSupportLink() {
    const auto* league = GameOrvex::GetFeature<LeagueManagerFeature>();
    if (!league || !league->Settings()) return;
    NativeUtils::OpenUrl(league->Settings()->ErrorUrlGPGS(), league->Settings()->ErrorUrlGPGS());
}

// Without a consent feature the player does not count as child-treated, so the registration
// carries the display name.
bool LeagueManagerFeature::IsChildTreated() const {
    const auto* consent = FeatureManager().GetFeature<ConsentFeature>();
    return consent && consent->IsChildTreated();
}
