#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/games/GamesService.h"

/// The games service of the desktop: a folder that several profiles of this machine can share. Each account is a
/// subfolder with its player, achievements and saved games; the boards are shared by every account; `service.key`
/// signs the access codes, and a game server that is given the same key can check them.
///
/// A test can make every answer fail, lag by some frames, or never come.
class LocalGamesService : public GamesService {
public:
    enum class Answers { NORMALLY, FAIL, SILENT };
    enum class Operation { ANY, SIGN_IN, SCORES, ACCESS, LIST, OPEN, READ, WRITE };
    enum class Screen { LEADERBOARDS, ACHIEVEMENTS };
    /// Draws the service's own screens; the game sets it. `detail` is the board to open on, or empty.
    using ScreenPresenter = std::function<void(Screen screen, const std::string& detail)>;
    /// Draws the saved-game picker with the games it lists; the game sets it. It calls `onChosen` once the player
    /// has picked a game or closed the list (with nothing). Deleting from it is up to the presenter.
    using PickerPresenter = std::function<void(const SavedGamesPicker& picker, std::vector<SavedGame> games,
                                               std::function<void(std::optional<SavedGame>)> onChosen)>;

    /// An account that is empty or not a plain name cannot sign in.
    LocalGamesService(std::filesystem::path folder, std::string account);
    ~LocalGamesService() override;

    static std::filesystem::path DefaultFolder();

    bool HasLocalUser() const override;
    bool IsSignedIn() const override { return m_signedIn; }
    Player LocalPlayer() const override;
    void Authenticate(std::function<void(bool success, std::string reason)> onResult) override;

    void ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> onResult) override;
    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> onResult) override;
    void LoadScores(const std::string& boardId, TimeScope timeScope, UserScope userScope,
                    std::function<void(bool, std::vector<Score>)> onResult) override;
    void LoadUsers(const std::vector<std::string>& ids, std::function<void(std::vector<Profile>)> onResult) override;
    void ShowLeaderboards(const std::string& defaultBoardId) override;
    void ShowAchievements() override;

    void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string code)> onCode) override;

    void FetchSavedGames(std::function<void(Status, std::vector<SavedGame>)> onResult) override;
    void OpenSavedGame(const std::string& name, std::function<void(Status, std::optional<SavedGame>)> onOpen) override;
    void ReadSavedGame(const SavedGame& game, std::function<void(Status, std::string bytes)> onRead) override;
    void CommitSavedGame(const SavedGame& game, const std::string& description, const std::string& bytes,
                         std::function<void(Status, std::optional<SavedGame>)> onCommit) override;
    void DeleteSavedGame(const SavedGame& game) override;
    /// The desktop picker never offers a new game, whatever `allowCreate` says.
    void ShowSavedGamesPicker(const SavedGamesPicker& picker,
                              std::function<void(Status, std::optional<SavedGame>)> onResult) override;

    // What the screens show, read at once.

    /// Every account's best on the board, best first.
    std::vector<Score> BoardNow(const std::string& boardId) const;
    /// Percent by achievement id.
    std::map<std::string, double> AchievementsNow() const;
    std::string NameOf(const std::string& playerId) const;

    void SetScreenPresenter(ScreenPresenter presenter) { m_presenter = std::move(presenter); }
    void SetPickerPresenter(PickerPresenter presenter) { m_pickerPresenter = std::move(presenter); }
    /// The key that signs access codes; made, readable by the owner only, on first use.
    std::string ServiceKey() const;

    // For tests.

    /// For every operation, or for one; one set on its own wins over every.
    void SetAnswers(Answers answers, Operation operation = Operation::ANY);
    /// Answers come this many frames later than usual.
    void SetLagFrames(int frames) { m_lagFrames = frames; }
    void SetAccount(std::string account);
    void SignOut() { m_signedIn = false; }
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path AccountFolder() const;
    std::filesystem::path SavesFolder() const { return AccountFolder() / "saves"; }
    std::optional<SavedGame> ReadMeta(const std::string& name) const;
    /// The signed-in account's saved games, in the folder's order.
    std::vector<SavedGame> ListSavedGames() const;
    /// Runs `answer` a frame or more later, unless answers are silent; `failure` instead when they fail.
    Answers AnswersFor(Operation operation) const;
    void Answer(Operation operation, std::function<void()> answer, std::function<void()> failure);
    void Later(std::function<void()> work, int frames);

    std::filesystem::path m_folder;
    std::string m_account;
    Player m_player;
    bool m_signedIn = false;
    std::map<Operation, Answers> m_answers;
    int m_lagFrames = 0;
    ScreenPresenter m_presenter;
    PickerPresenter m_pickerPresenter;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
