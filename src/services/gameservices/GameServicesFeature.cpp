/*
 * Stands between the game and a platform binding that derived classes supply: the logic here
 * decides what to send and when, and the pure virtual methods do the sending. Init must find its
 * settings, the consent feature and the player options before it starts the platform and a
 * sign-in; Update then polls the sign-in state. Scores pass through a record per leaderboard that
 * remembers the best one, so a score can be held back and sent in place of a worse later one.
 * Table loads wait in a queue with one in flight, which LoadScoresComplete moves on.
 */
#include "services/gameservices/GameServicesFeature.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureArgs.h"
#include "framework/host/GameOrvex.h"
#include "services/consent/ConsentFeature.h"
#include "services/gameservices/GameServicesSettings.h"
#include "services/gameservices/LeaderboardBase.h"

using GameServiceDefines::LeaderboardRecord;

namespace {
constexpr const char* AGE_CHANGED = "OnAgeChanged";
}

GameServicesFeature::GameServicesFeature(::FeatureManager& featureManager, GameServiceDefines::Provider provider)
    : GameFeature(featureManager), m_provider(provider) {}

GameServicesFeature::~GameServicesFeature() {
    // The flag is set just before Init subscribes, so it is false when Init gave up early and
    // there is nothing to undo.
    if (m_initialised)
        FeatureManager().StopListeningForGameFeatureEvent(AGE_CHANGED, {this, &GameServicesFeature::OnAgeChanged});
}

bool GameServicesFeature::LoadSettings() {
    m_settings = FeatureManager().LoadSettings<GameServicesSettings>("gameServicesSettings");
    return true;
}

void GameServicesFeature::Init() {
    if (!m_settings) return;
    m_consent = FeatureManager().GetFeature<ConsentFeature>();
    if (!m_consent) {
        Log::Warning("GameServicesFeature: no consent feature, so no sign-in");
        return;
    }
    if (!FeatureManager().GetRequiredSharedProperty(SharedFeatureKeys::PLAYER_OPTIONS, m_playerOptions)) return;
    m_initialised = true;
    FeatureManager().ListenForGameFeatureEvent(AGE_CHANGED, {this, &GameServicesFeature::OnAgeChanged});
    ClearRecentScores();
    InitPlatform();
    Authenticate();
}

void GameServicesFeature::Update() {
    m_loginStatusTimer += Time::UnscaledDelta();
    const bool inGame = FeatureManager()
                            .QueryCustomGameData<BoolEventArgs>(GameQueryKeys::General::IsInGame, BoolEventArgs(false))
                            .value;
    // The timer keeps running during play although the check is put off. After a game of 60
    // seconds the first update outside it checks at once, instead of waiting another 5 seconds.
    if (inGame || m_loginStatusTimer <= LOGIN_STATUS_INTERVAL) return;
    m_loginStatusTimer = 0;
    UpdateLoginState();
}

void GameServicesFeature::OnAgeChanged(const std::string&, EventSender, GameFeatureArgs&) {}

void GameServicesFeature::IssueLeaderboardChallenge(const std::string&, const std::string&, const std::string&) {
    Log::Info("IssueLeaderboardChallenge not supported");
}

void GameServicesFeature::ShowNativeLeaderboardUI(const std::string&) {
    Log::Info("ShowNativeLeaderboardUI Not Implemented");
}

void GameServicesFeature::ShowNativeLeaderboardUI() { Log::Info("ShowNativeLeaderboardUI Not Implemented"); }

void GameServicesFeature::ShowNativeAchievementUI(bool) { Log::Info("ShowNativeAchievementUI Not Implemented"); }

void GameServicesFeature::ReportAchievementProgressInternal(const std::string& id, double percent) {
    Log::Info("Game Services Base : Reporting Achievement Progress{}{}", id, percent);
}

void GameServicesFeature::GetAuthTokenInfo(AuthTokenInfoCallback callback) {
    PlatformGetAuthTokenInfo(std::move(callback));
}

std::string GameServicesFeature::GetPlatformLeaderboardId(const LeaderboardRecord& record) const {
    return record.GetPlatformId(m_provider);
}

bool GameServicesFeature::SubmitScore(int64_t score, const std::string& boardId, const std::string& customTargetId,
                                      int64_t playerData) {
    const LeaderboardRecord* record = m_settings ? m_settings->GetLeaderboardById(boardId) : nullptr;
    if (!record) {
        Log::Error("GameServices Submit Score, unknown leaderboard Id. Should match the game center Id");
        return false;
    }
    return SubmitScore(score, *record, customTargetId, playerData);
}

bool GameServicesFeature::SubmitScore(int64_t score, const LeaderboardRecord& record, const std::string& customTargetId,
                                      int64_t playerData) {
    int64_t scoreToSend = score;
    if (!CanSubmitScores()) {
        // Called only for its effect on the held record; the result is ignored because nothing can
        // be sent now.
        SubmitRecentScore(record, score, scoreToSend);
        return false;
    }
    // False means that the held best is already confirmed by the server and this score does not
    // beat it, so there is nothing worth sending.
    if (!SubmitRecentScore(record, score, scoreToSend)) return false;
    const std::string target = customTargetId.empty() ? GetPlatformLeaderboardId(record) : customTargetId;
    return SubmitScoreInternal(scoreToSend, target, playerData);
}

// Decides whether a score goes out and which one. With GREATER and an unconfirmed 500 held, a new
// 300 does not beat it, so scoreToSend becomes 500 and the earlier best gets another chance. A new
// 600 replaces the 500 and is sent itself. Had the 500 been confirmed by the server, the 300 would
// send nothing.
bool GameServicesFeature::SubmitRecentScore(const LeaderboardRecord& record, int64_t score, int64_t& scoreToSend) {
    Log::Info("Game Services Base - Submitting score {} to {}", score, record.Id());
    scoreToSend = score;
    auto [entry, made] = m_recentScores.try_emplace(record.Id());
    if (made) {
        entry->second.m_id = record;
        entry->second.Init();
    }
    RecentScoreRecord& recent = entry->second;
    if (recent.SetScore(score, record.m_submissionComparison)) return true;
    if (recent.IsServerValidated()) return false;
    scoreToSend = recent.Score();
    return true;
}

void GameServicesFeature::SubmitScoreCombined(int64_t score, const std::string& boardId) {
    auto* feature = GameOrvex::GetFeature<GameServicesFeature>();
    if (!feature) return;
    feature->SubmitScore(score, boardId);
    Log::Info("Leaderboards : Submitting score Leaderboard {} score {}", boardId, score);
}

void GameServicesFeature::ReportAchievementComplete(const std::string& achievementId) {
    ReportAchievementProgress(achievementId, 100);
}

// Unlike a score, progress reported while signed out is not held for later: it is dropped without
// a log line.
void GameServicesFeature::ReportAchievementProgress(const std::string& achievementId, double percent) {
    auto* feature = GameOrvex::GetFeature<GameServicesFeature>();
    if (!feature || !feature->IsLoggedIn()) return;
    const auto* record = feature->m_settings ? feature->m_settings->GetAchievementById(achievementId) : nullptr;
    if (!record) {
        Log::Warning("Achievement '{}' not found on game services platform.", achievementId);
        return;
    }
    feature->ReportAchievementProgressInternal(record->GetPlatformId(feature->m_provider), percent);
}

int64_t GameServicesFeature::GetRecentScore(const LeaderboardRecord& record) const {
    const auto found = m_recentScores.find(record.Id());
    // SCORE_UNSET stands for "no score held", so callers must test for it before they use the
    // result as a score.
    return found == m_recentScores.end() ? GameServiceDefines::SCORE_UNSET : found->second.Score();
}

void GameServicesFeature::ClearRecentScores() { m_recentScores.clear(); }

// Squares the held score with the server's. An empty serverScore means there is none to compare
// with, so the held one counts as unsent.
void GameServicesFeature::ValidateRecentScore(const LeaderboardRecord& record, std::optional<int64_t> serverScore,
                                              bool resubmit) {
    const auto found = m_recentScores.find(record.Id());
    if (found == m_recentScores.end() || !found->second.IsSet()) return;
    RecentScoreRecord& recent = found->second;
    // The comparison runs even when resubmit is false, because it can also raise the held score to
    // the server's better one.
    const bool send = serverScore ? !recent.ValidateScoreFromServer(*serverScore, record.m_submissionComparison) : true;
    // This goes directly to the binding, without the checks in CanSubmitScores and with player
    // data 0.
    if (send && resubmit) SubmitScoreInternal(recent.Score(), GetPlatformLeaderboardId(record), 0);
}

void GameServicesFeature::SetLastSuccessfulLogInTime() { m_lastSuccessfulLogInTime = Time::PreciseUnscaledNow(); }

bool GameServicesFeature::CanSubmitScores() {
    if (!IsLoggedIn()) return false;
    // A recorded sign-in must be at least 3 seconds old. After one at 100.0, a score at 102.0 is
    // held and one at 103.0 may go out. With no time recorded, being signed in is enough.
    return !m_lastSuccessfulLogInTime ||
           Time::PreciseUnscaledNow() - *m_lastSuccessfulLogInTime >= MIN_TIME_LOGIN_SECONDS;
}

void GameServicesFeature::UpdateLoginState() {
    const bool loggedIn = IsLoggedIn();
    const bool online = FeatureManager().IsGameOnline();
    const std::string playerId = PlayerId();
    if (loggedIn == m_loggedIn && online == m_isOnline && playerId == m_lastLoginId) return;
    // Stored before the announcement, since LoginStatusChanged reads m_loggedIn, and a listener
    // that calls UpdateLoginState again must find no change or it would announce without end.
    m_loggedIn = loggedIn;
    m_isOnline = online;
    m_lastLoginId = playerId;
    LoginStatusChanged();
}

void GameServicesFeature::LoginStatusChanged() {
    // Cleared before the broadcast, so listeners that ask for a recent score on hearing of a
    // sign-out no longer get the old one.
    if (!m_loggedIn) ClearRecentScores();
    OnLoginChanged();
}

void GameServicesFeature::OnLoginChanged() {
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::Cloud::OnGamesServicesLoginChanged, this);
}

void GameServicesFeature::OnLoginError(const std::string& reason) {
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::Cloud::OnGamesServicesLoginError, this,
                                               StringEventArgs(reason));
}

std::shared_ptr<LeaderboardBase> GameServicesFeature::AllocateLeaderboard(
    std::shared_ptr<LeaderboardBase> leaderboard) {
    // The feature keeps a share in the table, so it stays alive even if the caller lets go of it.
    m_allocatedLeaderboards.push_back(leaderboard);
    return leaderboard;
}

int GameServicesFeature::TestFailures() {
    using R = LeaderboardBase::LoadResult;
    // Tested before the sign-in, so a player who is both offline and signed out is told OFFLINE.
    if (!FeatureManager().IsGameOnline()) return static_cast<int>(R::OFFLINE);
    if (!IsLoggedIn()) return static_cast<int>(R::UNAUTHORISED);
    return static_cast<int>(R::NONE);
}

float GameServicesFeature::RequestRecord::GetLastReqTime(int timeScope, int userScope) const {
    // One slot for each pair of scopes, in rows of three: time scope 2 with user scope 1 gives 2 +
    // 1 * 3 = 5, the last of the six. Nothing checks the range, so the time scope must be 0 to 2
    // and the user scope 0 or 1.
    return m_lastRequestTime[timeScope + userScope * TimeScopeTotal];
}

void GameServicesFeature::RequestRecord::SetLastReqTime(int timeScope, int userScope, float now) {
    m_lastRequestTime[timeScope + userScope * TimeScopeTotal] = now;
}

bool GameServicesFeature::HasRequestIntervalPassed(const LeaderboardBase& leaderboard) {
    const auto found = m_requestRegister.find(leaderboard.LeaderboardId().Id());
    if (found == m_requestRegister.end()) return true;
    const float last = found->second.GetLastReqTime(leaderboard.TimeSpan(), leaderboard.CollectionType());
    // Slots start at -1, so a pair of scopes not yet requested passes even if another pair of the
    // same leaderboard has been.
    if (last < 0) return true;
    // The interval must be exceeded, not just reached: with the default 300, a request at 100
    // blocks the next one up to and including 400.
    return Time::UnscaledNow() - last > GetMinRequestInterval();
}

void GameServicesFeature::RegisterRequest(const LeaderboardBase& leaderboard) {
    m_requestRegister[leaderboard.LeaderboardId().Id()].SetLastReqTime(
        leaderboard.TimeSpan(), leaderboard.CollectionType(), Time::UnscaledNow());
}

int GameServicesFeature::LoadLeaderboard(std::shared_ptr<LeaderboardBase> leaderboard) {
    Log::Info("LoadLeaderboard {}", leaderboard->PlatformLeaderboardId());
    // The test against 0 relies on LoadResult::NONE having that value.
    if (const int failure = TestFailures(); failure != 0) return failure;
    // Asking again too soon is no failure: nothing is queued, and the caller gets NONE rather than
    // LOADING.
    if (!HasRequestIntervalPassed(*leaderboard)) return static_cast<int>(LeaderboardBase::LoadResult::NONE);
    PushScoreRequest(leaderboard);
    return static_cast<int>(LeaderboardBase::LoadResult::LOADING);
}

void GameServicesFeature::PushScoreRequest(std::shared_ptr<LeaderboardBase> leaderboard) {
    for (const auto& queued : m_currentLeaderBoardRequest) {
        // Compared by pointer, so the same table waits only once, while two table objects for one
        // leaderboard may both be queued.
        if (queued == leaderboard) return;
    }
    // Queued before the load starts, because a binding that finishes at once calls
    // LoadScoresComplete, which expects this table at the front. A size of 1 means that nothing
    // else is in flight.
    m_currentLeaderBoardRequest.push_back(leaderboard);
    if (m_currentLeaderBoardRequest.size() == 1) {
        RegisterRequest(*leaderboard);
        PlatformLoadScores(leaderboard);
    }
}

// The binding must call this once for each PlatformLoadScores, also after a failed load. Without
// the call the finished table stays at the front, and those behind it never start.
void GameServicesFeature::LoadScoresComplete() {
    if (m_currentLeaderBoardRequest.empty()) {
        Log::Error(
            "LoadScoresComplete No Leaderboards in request list?"
            "?"
            "?!");
    } else {
        m_currentLeaderBoardRequest.pop_front();
    }
    if (!m_currentLeaderBoardRequest.empty()) PlatformLoadScores(m_currentLeaderBoardRequest.front());
}

std::shared_ptr<LeaderboardBase> GameServicesFeature::GetRequestingLeaderboard() const {
    // The front table is the one in flight; null means that no load is running.
    return m_currentLeaderBoardRequest.empty() ? nullptr : m_currentLeaderBoardRequest.front();
}

void GameServicesFeature::ReconcileAchievements() { OnReconcileAchievements(); }

bool RecentScoreRecord::SetScore(int64_t newScore, ComparisonType comparison) {
    // The first score is taken whatever its value, as there is nothing to beat. Since -1 marks an
    // empty record, it cannot be held as a real score.
    if (IsSet() && !CompareBy(comparison, newScore, m_score)) return false;
    m_score = newScore;
    m_isServerValidated = false;
    return true;
}

// True means that the server needs nothing from us. With GREATER and an unconfirmed 500 held, a
// server score of 600 is adopted and gives true, 500 agrees and gives true, and 400 gives false,
// so the 500 is worth sending again.
bool RecentScoreRecord::ValidateScoreFromServer(int64_t serverScore, ComparisonType comparison) {
    if (SetScore(serverScore, comparison)) {
        // Set after SetScore, which clears the flag whenever it accepts a score.
        m_isServerValidated = true;
        return true;
    }
    // Once the held score is confirmed, a lower answer from the server no longer counts as a
    // reason to resend.
    if (!m_isServerValidated && serverScore != m_score) return false;
    return true;
}

void RecentScoreRecord::Init() {
    m_score = GameServiceDefines::SCORE_UNSET;
    m_isServerValidated = false;
}

// Replaces the held score without comparing, so even a worse one is taken, and it counts as
// unconfirmed.
void RecentScoreRecord::SetNewScore(int64_t score) {
    m_score = score;
    m_isServerValidated = false;
}
