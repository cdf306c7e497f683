#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "services/gameservices/GameServiceDefines.h"

class GameServicesFeature;

/// One row of a leaderboard table.
struct GameServicesLeaderboardRow {
    int m_rank = 0;
    std::string m_playerName;
    std::string m_playerId;
    int64_t m_score = 0;
    std::string m_avatar;  ///< An image resource, or empty.

    int Rank() const { return m_rank; }
    const std::string& PlayerName() const { return m_playerName; }
    const std::string& PlayerId() const { return m_playerId; }
    int64_t Score() const { return m_score; }
    const std::string& Avatar() const { return m_avatar; }
    void ShiftRank(int n) { m_rank += n; }
};

/// A loadable table of one leaderboard. Once loaded, the player's latest better score stands in it at the place it
/// would take (the floating player), before the service itself shows it.
class LeaderboardBase : public Tracked, public std::enable_shared_from_this<LeaderboardBase> {
public:
    enum class LoadResult {
        NONE = 0,
        LOADING = 1,
        LOADED = 2,
        LOADED_CACHED = 3,
        FAILED = 4,
        EMPTY = 5,
        OFFLINE = 6,
        UNAUTHORISED = 7
    };

    explicit LeaderboardBase(GameServicesFeature& parent) : m_parentService(parent) {}
    virtual ~LeaderboardBase() = default;

    virtual void Init(const GameServiceDefines::LeaderboardRecord& id, int userScope, int timeScope);
    virtual GameServicesLeaderboardRow GetRowInternal(int index) const = 0;
    virtual int GetNumRowsInternal() const = 0;
    /// -1 when the player is not in the loaded table.
    virtual int GetPlayerIndexInternal() const = 0;
    virtual void ClearScores() { ResetFloatingPlayerScore(); }

    Action<LoadResult> OnRefreshResult;
    Action<> OnRefreshRequired;

    LoadResult Loadstate() const { return m_loadstate; }
    bool IsWaitingForScores() const { return m_loadstate == LoadResult::LOADING; }
    void RefreshScores();
    void DoRefresh() { OnRefreshRequired(); }
    int TimeSpan() const { return m_collectionTimeSpan; }
    int CollectionType() const { return m_collectionType; }
    const GameServiceDefines::LeaderboardRecord& LeaderboardId() const { return m_currentId; }
    std::string PlatformLeaderboardId() const;

    void ResetFloatingPlayerScore();
    void SetFloatingPlayerScore(int64_t score, const std::string& playerId, const std::string& name,
                                const std::string& avatar);
    bool HasFloatingPlayer() const { return floatingShiftStart >= 0; }
    GameServicesLeaderboardRow GetRow(int index) const;
    int GetNumRows() const;
    int GetPlayerIndex() const;
    GameServicesLeaderboardRow GetRowByPlayerId(const std::string& playerId) const;
    int64_t GetScoreByPlayerId(const std::string& playerId) const;

    GameServicesFeature& ParentService() const { return m_parentService; }

protected:
    LoadResult m_loadstate = LoadResult::NONE;
    GameServicesFeature& m_parentService;
    GameServiceDefines::LeaderboardRecord m_currentId;
    int m_collectionType = 0;      ///< User scope: global 0, friends 1.
    int m_collectionTimeSpan = 2;  ///< Time scope: today 0, week 1, all time 2.
    GameServicesLeaderboardRow m_floatingPlayerRow;
    int floatingShiftStart = -1;
    int floatingShiftStop = -1;

    friend class GameServicesFeature;
};

/// A table that its binding fills.
class LeaderboardInternal : public LeaderboardBase {
public:
    using LeaderboardBase::LeaderboardBase;

    void SetLoadState(LoadResult state, bool silent = false);
    void BaseSetLoaded(bool cached);
};

const char* LoadResultName(LeaderboardBase::LoadResult result);
