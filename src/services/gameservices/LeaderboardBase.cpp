/*
 * Keeps a leaderboard's load state and overlays the player's recent score on the loaded rows. When
 * a binding has its rows, BaseSetLoaded places that score as a floating row and then announces the
 * state. GetRow, GetNumRows and GetPlayerIndex present the merged table, while their Internal
 * counterparts see just the loaded one. The stored rows are never changed: the overlay is two
 * indices and one extra row.
 */
#include "services/gameservices/LeaderboardBase.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "services/gameservices/GameServicesFeature.h"

const char* LoadResultName(LeaderboardBase::LoadResult result) {
    using R = LeaderboardBase::LoadResult;
    switch (result) {
        case R::NONE: return "NONE";
        case R::LOADING: return "LOADING";
        case R::LOADED: return "LOADED";
        case R::LOADED_CACHED: return "LOADED_CACHED";
        case R::FAILED: return "FAILED";
        case R::EMPTY: return "EMPTY";
        case R::OFFLINE: return "OFFLINE";
        case R::UNAUTHORISED: return "UNAUTHORISED";
    }
    return "NONE";
}

void LeaderboardBase::Init(const GameServiceDefines::LeaderboardRecord& id, int userScope, int timeScope) {
    m_currentId = id;
    m_collectionType = userScope;
    m_collectionTimeSpan = timeScope;
    m_loadstate = LoadResult::NONE;
}

void LeaderboardBase::RefreshScores() {
    // Needs the table to be owned by a shared pointer already.
    const auto self = shared_from_this();
    const auto result = static_cast<LoadResult>(m_parentService.LoadLeaderboard(self));
    // NONE leaves the state as it is and raises no event.
    if (result != LoadResult::NONE) {
        m_loadstate = result;
        OnRefreshResult(result);
    }
}

std::string LeaderboardBase::PlatformLeaderboardId() const {
    return m_parentService.GetPlatformLeaderboardId(m_currentId);
}

void LeaderboardBase::ResetFloatingPlayerScore() {
    floatingShiftStart = -1;
    floatingShiftStop = -1;
    m_floatingPlayerRow = {};
}

// Finds where the score would stand. Where higher is better, take rows 100, 80, 60 with the player
// at index 2 and a new score of 90: stop is 2, the scan passes 80 and halts at 100, so start is 1
// and the floating row gets rank 2.
void LeaderboardBase::SetFloatingPlayerScore(int64_t score, const std::string& playerId, const std::string& name,
                                             const std::string& avatar) {
    ResetFloatingPlayerScore();
    const ComparisonType comparison = m_currentId.m_submissionComparison;
    const int rows = GetNumRowsInternal();
    const int playerIndex = GetPlayerIndexInternal();
    int start = 0;
    int stop = rows;
    int scanFrom = rows - 1;
    if (playerIndex >= 0 && playerIndex < rows) {
        // A score that does not beat the player's loaded one leaves the table without a floating
        // row.
        if (!CompareBy(comparison, score, GetRowInternal(playerIndex).Score())) return;
        stop = playerIndex;
        scanFrom = playerIndex - 1;
    }
    for (int i = scanFrom; i >= 0; --i) {
        if (CompareBy(comparison, GetRowInternal(i).Score(), score)) {
            start = i + 1;
            break;
        }
    }
    floatingShiftStart = start;
    floatingShiftStop = stop;
    m_floatingPlayerRow = {start + 1, name, playerId, score, avatar};
}

GameServicesLeaderboardRow LeaderboardBase::GetRow(int index) const {
    if (!HasFloatingPlayer()) return GetRowInternal(index);
    if (index == floatingShiftStart) return m_floatingPlayerRow;
    // Rows from start to stop move down one place. In the example above index 2 now shows the 80
    // with its rank raised by one, and the player's old 60 is covered.
    if (index > floatingShiftStart && index <= floatingShiftStop) {
        GameServicesLeaderboardRow row = GetRowInternal(index - 1);
        row.ShiftRank(1);
        return row;
    }
    return GetRowInternal(index);
}

int LeaderboardBase::GetNumRows() const {
    const int rows = GetNumRowsInternal();
    // The table grows only if the player had no loaded row, since stop then equals the row count.
    // Otherwise the floating row replaces the old one.
    return HasFloatingPlayer() && floatingShiftStop == rows ? rows + 1 : rows;
}

int LeaderboardBase::GetPlayerIndex() const {
    return HasFloatingPlayer() ? floatingShiftStart : GetPlayerIndexInternal();
}

GameServicesLeaderboardRow LeaderboardBase::GetRowByPlayerId(const std::string& playerId) const {
    for (int i = 0; i < GetNumRows(); ++i) {
        GameServicesLeaderboardRow row = GetRow(i);
        if (row.PlayerId() == playerId) return row;
    }
    return {};
}

int64_t LeaderboardBase::GetScoreByPlayerId(const std::string& playerId) const {
    for (int i = 0; i < GetNumRows(); ++i) {
        GameServicesLeaderboardRow row = GetRow(i);
        if (row.PlayerId() == playerId) return row.Score();
    }
    // Tells an absent player from one with a score of 0, which the empty row of GetRowByPlayerId
    // cannot do.
    return -1;
}

void LeaderboardInternal::SetLoadState(LoadResult state, bool silent) {
    Log::Info("OnLoadstateChanged {}", LoadResultName(state));
    m_loadstate = state;
    if (!silent) OnRefreshResult(state);
}

void LeaderboardInternal::BaseSetLoaded(bool cached) {
    ResetFloatingPlayerScore();
    const int64_t recent = m_parentService.GetRecentScore(m_currentId);
    if (recent >= 0) {
        SetFloatingPlayerScore(recent, m_parentService.PlayerId(), m_parentService.PlayerDisplayName(),
                               m_parentService.GetCurrentPlayerAvatar());
    }
    // Counted after the floating row is placed, so a board with no loaded rows but a recent score
    // is LOADED, not EMPTY.
    if (GetNumRows() == 0)
        SetLoadState(LoadResult::EMPTY);
    else
        SetLoadState(cached ? LoadResult::LOADED_CACHED : LoadResult::LOADED);
}
