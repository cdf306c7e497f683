#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The platform's games service: one player account that signs in, its leaderboards and achievements, the service's
/// own two screens, its saved games, and a server-side access code that a game server can verify.
///
/// Every answer comes through its callback, exactly once, on the main thread and never inside the call that asked
/// for it. Main thread only.
class GamesService {
public:
    /// The name a player is known by who has no name of their own; the gifts read it as no name at all.
    static constexpr const char* PLACEHOLDER_NAME = "Player";

    enum class Status { SUCCESS, TIMEOUT, AUTHENTICATION_ERROR, ERROR };

    /// The signed-in player. Empty fields while signed out.
    struct Player {
        std::string id;
        std::string name;
        bool underage = false;
    };

    enum class TimeScope { TODAY = 0, WEEK = 1, ALL_TIME = 2 };
    enum class UserScope { GLOBAL = 0, FRIENDS_ONLY = 1 };

    struct Score {
        std::string userId;
        int rank = 0;  ///< From 1.
        int64_t value = 0;
    };

    struct Profile {
        std::string id;
        std::string userName;
    };

    /// A saved game of the signed-in account.
    struct SavedGame {
        std::string name;
        std::string description;
        int64_t lastModified = 0;  ///< Milliseconds since 1970.
    };

    /// How the service's own saved-game picker is shown.
    struct SavedGamesPicker {
        std::string title;
        int maxShown = 10;  ///< The latest saved games, up to this many.
        bool allowCreate = false;
        bool allowDelete = true;
    };

    virtual ~GamesService() = default;

    // Sign-in.

    /// False when the device has no account that could sign in.
    virtual bool HasLocalUser() const = 0;
    virtual bool IsSignedIn() const = 0;
    virtual Player LocalPlayer() const = 0;
    /// Answers whether the player is signed in, and a reason when not.
    virtual void Authenticate(std::function<void(bool success, std::string reason)> onResult) = 0;

    // Leaderboards and achievements, by the service's own ids.

    virtual void ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> onResult) = 0;
    /// `percent` from 0 to 100; 100 unlocks.
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                std::function<void(bool)> onResult) = 0;
    /// The scores of one board, best first.
    virtual void LoadScores(const std::string& boardId, TimeScope timeScope, UserScope userScope,
                            std::function<void(bool, std::vector<Score>)> onResult) = 0;
    virtual void LoadUsers(const std::vector<std::string>& ids, std::function<void(std::vector<Profile>)> onResult) = 0;
    /// The service's own screens. An empty board shows every board.
    virtual void ShowLeaderboards(const std::string& defaultBoardId) = 0;
    virtual void ShowAchievements() = 0;

    // Server-side access.

    /// A short-lived code that names the signed-in player to a game server, which verifies it with the service.
    /// Empty when signed out or when the service cannot issue one.
    virtual void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string code)> onCode) = 0;

    // Saved games of the signed-in account, named by the game.

    virtual void FetchSavedGames(std::function<void(Status, std::vector<SavedGame>)> onResult) = 0;
    /// Opens one for reading and writing, making it when missing. Of two copies the latest saved wins.
    virtual void OpenSavedGame(const std::string& name,
                               std::function<void(Status, std::optional<SavedGame>)> onOpen) = 0;
    virtual void ReadSavedGame(const SavedGame& game, std::function<void(Status, std::string bytes)> onRead) = 0;
    /// Replaces the bytes and the description of an opened game.
    virtual void CommitSavedGame(const SavedGame& game, const std::string& description, const std::string& bytes,
                                 std::function<void(Status, std::optional<SavedGame>)> onCommit) = 0;
    virtual void DeleteSavedGame(const SavedGame& game) = 0;
    /// The service's own list of the account's saved games. SUCCESS comes with the game the player picked, or with
    /// nothing when the player closed the list without a choice.
    virtual void ShowSavedGamesPicker(const SavedGamesPicker& picker,
                                      std::function<void(Status, std::optional<SavedGame>)> onResult) = 0;
};

const char* StatusName(GamesService::Status status);
