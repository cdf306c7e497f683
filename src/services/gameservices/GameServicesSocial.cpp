/*
 * Runs sign-in, score and achievement reports, and leaderboard loading over the platform service
 * held in m_platform. Sign-in and loading finish in callbacks: Authenticate ends in
 * OnAuthenticateResult, and PlatformLoadScores fills the table it was given. Once a table has its
 * scores, LoadUsers fetches the profiles not yet known into m_userInfo, where tables look up names
 * as rows are read. InitPlatform must have set the service first; without it the player counts as
 * signed out.
 */
#include "services/gameservices/GameServicesSocial.h"

#include <set>

#include "engine/core/Log.h"
#include "framework/host/FeatureManager.h"
#include "services/gameservices/GameServicesSettings.h"

GameServicesSocial::GameServicesSocial(::FeatureManager& featureManager, GameServiceDefines::Provider provider)
    : GameServicesFeature(featureManager, provider) {}

std::string GameServicesSocial::Username() { return IsLoggedIn() ? m_platform->LocalPlayer().name : std::string(); }

std::string GameServicesSocial::PlayerId() { return IsLoggedIn() ? m_platform->LocalPlayer().id : std::string(); }

bool GameServicesSocial::IsLoggedIn() { return m_platform && m_platform->IsSignedIn(); }

void GameServicesSocial::Authenticate() {
    // A call made while an earlier sign-in is still pending is dropped here too, so two requests
    // never overlap.
    if (IsLoggedIn() || m_loggingIn) {
        Log::Info("GameServicesSocial: Already authenticated");
        return;
    }
    Log::Info("GameServicesSocial: Authenticating...");
    // Set before the platform is called, so that an answer delivered during the call itself can
    // clear it and it does not stay set.
    m_loggingIn = true;
    if (!m_platform || !m_platform->HasLocalUser()) {
        Log::Error("GameServicesSocial: Failed to sign in with {}", GameServiceDefines::ProviderName(m_provider));
        m_loggingIn = false;
        OnLoginError("failed");
        return;
    }
    const Action<bool, const std::string&> answer{this, &GameServicesSocial::OnAuthenticateResult};
    m_platform->Authenticate([answer](bool success, std::string reason) { answer(success, reason); });
}

void GameServicesSocial::OnAuthenticateResult(bool success, const std::string& reason) {
    m_loggingIn = false;
    // Tested before success, so a reported success without a local user still ends as a login
    // error.
    if (!m_platform || !m_platform->HasLocalUser()) {
        Log::Error("GameServicesSocial: authenticated without a local user");
        OnLoginError(reason);
    } else if (success) {
        const GamesService::Player player = m_platform->LocalPlayer();
        Log::Info("GameServicesSocial: Authentication for {}[{}]{} successful.", player.name, player.id,
                  player.underage ? "(underage)" : "");
        UpdateLoginState();
        SetLastSuccessfulLogInTime();
    } else {
        Log::Warning("GameServicesSocial: Failed to authenticate with {}. {}",
                     GameServiceDefines::ProviderName(m_provider), reason);
        // While the game is offline a failed sign-in is only logged, and no login error is raised.
        if (FeatureManager().IsGameOnline()) OnLoginError(reason);
    }
    UpdateLoginState();
}

// True means the score was handed to the platform, not that it was accepted: the answer comes
// through the callback and cannot change this result.
bool GameServicesSocial::SubmitScoreInternal(int64_t score, const std::string& platformBoardId, int64_t) {
    Log::Info("GameServicesGPGS : Submitting score to GPGS");
    if (platformBoardId.empty()) {
        Log::Error("GameServicesGPGS SubmitScoreInternal Trying to submit to null leaderboard id");
        return false;
    }
    if (!IsLoggedIn()) return false;
    m_platform->ReportScore(score, platformBoardId, [score](bool) { Log::Info("Posted Score!{}", score); });
    return true;
}

void GameServicesSocial::ReportAchievementProgressInternal(const std::string& platformAchievementId, double percent) {
    if (!IsLoggedIn()) return;
    m_platform->ReportProgress(platformAchievementId, percent, [percent](bool success) {
        if (success)
            Log::Info("GameServices: Successfully reported achievement progress : {}", percent);
        else
            Log::Info("GameServices: Failed to report achievement");
    });
}

void GameServicesSocial::ShowNativeAchievementUI(bool promptSignIn) {
    if (IsLoggedIn())
        m_platform->ShowAchievements();
    else if (promptSignIn)
        Authenticate();
}

std::shared_ptr<LeaderboardBase> GameServicesSocial::CreateLeaderboard() {
    return AllocateLeaderboard(std::make_shared<LeaderboardSocial>(*this));
}

void GameServicesSocial::PlatformLoadScores(std::shared_ptr<LeaderboardBase> leaderboard) {
    auto table = std::dynamic_pointer_cast<LeaderboardSocial>(leaderboard);
    if (!table || !m_platform) {
        // The load must be marked complete even when nothing could be requested, just as the
        // answer below does after success or failure.
        LoadScoresComplete();
        return;
    }
    // The lambda holds the table by shared pointer, so the table stays alive until the answer
    // arrives even if its screen has let go of it.
    const Action<bool, const std::vector<GamesService::Score>&> answer{
        this, [this, table](bool success, const std::vector<GamesService::Score>& scores) {
            if (success) {
                Log::Info("GameServicesGPGS OnScoreListLoaded");
                // The scores must be stored before SetLoadedData, which searches them for the
                // player and counts the rows.
                table->m_lb = scores;
                table->SetLoadedData(false);
            } else {
                Log::Info("Error retrieving leaderboardi");
                table->SetLoadState(LeaderboardBase::LoadResult::FAILED);
            }
            LoadScoresComplete();
            LoadUsers(*table);
        }};
    // The casts pass the table's numbers on unchanged, so the service's enums must number their
    // scopes as the table does: 0, 1, 2 for today, week and all time, and 0, 1 for global and
    // friends.
    m_platform->LoadScores(
        table->m_boardId, static_cast<GamesService::TimeScope>(table->TimeSpan()),
        static_cast<GamesService::UserScope>(table->CollectionType()),
        [answer](bool success, std::vector<GamesService::Score> scores) { answer(success, scores); });
}

void GameServicesSocial::LoadUsers(const LeaderboardSocial& table) {
    if (!table.m_lb || !m_platform) return;
    // A set asks for each user once. With scores from a, b and a, where b is already known, only a
    // is requested.
    std::set<std::string> missing;
    for (const GamesService::Score& score : *table.m_lb) {
        if (!m_userInfo.contains(score.userId)) missing.insert(score.userId);
    }
    if (missing.empty()) return;
    const Action<const std::vector<GamesService::Profile>&> answer{
        this, [this](const std::vector<GamesService::Profile>& profiles) {
            for (const GamesService::Profile& profile : profiles) m_userInfo[profile.id] = profile;
        }};
    m_platform->LoadUsers({missing.begin(), missing.end()},
                          [answer](std::vector<GamesService::Profile> profiles) { answer(profiles); });
}

void GameServicesSocial::LeaderboardSocial::Init(const GameServiceDefines::LeaderboardRecord& id, int userScope,
                                                 int timeScope) {
    LeaderboardInternal::Init(id, userScope, timeScope);
    m_boardId = id.GetPlatformId(GameServiceDefines::Provider::GOOGLE_PLAY);
    // Drops the rows of the previous board, so a table used again reports zero rows until its new
    // scores arrive.
    m_lb.reset();
    m_playerIndex = -1;
}

// Finds the player's row, then lets BaseSetLoaded place the recent score. The index must be
// settled first, because that placement reads it through GetPlayerIndexInternal.
void GameServicesSocial::LeaderboardSocial::SetLoadedData(bool cached) {
    m_playerIndex = -1;
    const std::string player = m_parentService.PlayerId();
    if (m_lb) {
        for (size_t i = 0; i < m_lb->size(); ++i) {
            if ((*m_lb)[i].userId == player) m_playerIndex = static_cast<int>(i);
        }
    }
    BaseSetLoaded(cached);
}

// An index outside the table gives an error row instead of reading past the end. The name is
// looked up on each call, so it appears once the profile has arrived, without loading the scores
// again.
GameServicesLeaderboardRow GameServicesSocial::LeaderboardSocial::GetRowInternal(int index) const {
    if (!m_lb || index < 0 || index >= static_cast<int>(m_lb->size())) return {0, STRING_ERROR, STRING_ERROR, 0, ""};
    const GamesService::Score& score = (*m_lb)[index];
    GameServicesLeaderboardRow row{score.rank, STRING_LOADING, score.userId, score.value, ""};
    if (const GameServicesSocial* parent = GetParent()) {
        if (const auto found = parent->m_userInfo.find(score.userId); found != parent->m_userInfo.end()) {
            row.m_playerName = found->second.userName;
        }
    }
    return row;
}

int GameServicesSocial::LeaderboardSocial::GetNumRowsInternal() const {
    return m_lb ? static_cast<int>(m_lb->size()) : 0;
}

// The table holds its parent as the base feature type, so the cast yields null if that parent is
// not a GameServicesSocial.
GameServicesSocial* GameServicesSocial::LeaderboardSocial::GetParent() const {
    return dynamic_cast<GameServicesSocial*>(&m_parentService);
}
