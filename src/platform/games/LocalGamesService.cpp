/*
 * Keeps a games service in JSON and data files under one folder. Requests with a callback normally
 * pass through Answer, which picks the working reply, the failing one or none, and then Later,
 * which runs it from a posted task. Authenticate has to succeed before scores, progress, codes or
 * saved games work, since it sets the signed-in player and makes the account's folder. The methods
 * that feed the screens read the files at once, outside that path. Damaged JSON reads as empty,
 * and the writers of players, boards and achievements move it aside before they write.
 */
#include "platform/games/LocalGamesService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Tasks.h"
#include "platform/games/AccessCode.h"
#include "platform/storage/Files.h"

namespace {

constexpr const char* KEY_FILE = "service.key";
constexpr const char* PLAYER_FILE = "player.json";
constexpr const char* ACHIEVEMENTS_FILE = "achievements.json";
constexpr const char* DATA_EXTENSION = ".data";
constexpr const char* META_EXTENSION = ".json";

int64_t NowMs() { return static_cast<int64_t>((WallClock::UtcNow() - DateTime::Epoch()).TotalMilliseconds()); }

std::string RandomHex(int bytes) {
    std::random_device device;
    std::string hex;
    // The mask leaves one byte, so each turn adds exactly two digits: 16 bytes give 32 characters.
    for (int i = 0; i < bytes; ++i) hex += fmt::format("{:02x}", device() & 0xff);
    return hex;
}

/// The object a file holds; an empty one when there is no file, or when it does not read, which `damaged` then tells.
nlohmann::json ReadJson(const std::filesystem::path& path, bool* damaged = nullptr) {
    // A missing file leaves `damaged` untouched, so the caller must start it at false.
    if (!Files::Exists(path)) return nlohmann::json::object();
    try {
        nlohmann::json json = nlohmann::json::parse(Files::Read(path));
        if (json.is_object()) return json;
        Log::Warning("Games service: cannot read {}: not an object", path.filename().string());
    } catch (const std::exception& error) {
        Log::Warning("Games service: cannot read {}: {}", path.filename().string(), error.what());
    }
    if (damaged) *damaged = true;
    return nlohmann::json::object();
}

/// Moves a file that does not read out of the way of the one about to be written in its place, so that what it held
/// (a player's id, the scores, the achievements) is never overwritten unseen.
void KeepDamagedAside(const std::filesystem::path& path) {
    std::filesystem::path aside;
    // The empty path forces the first turn; then the count goes on until a name is free:
    // player.json.damaged, then player.json.damaged-2.
    for (int number = 1; aside.empty() || std::filesystem::exists(aside); ++number) {
        aside = path;
        aside += number == 1 ? ".damaged" : fmt::format(".damaged-{}", number);
    }
    // A failed rename throws, which takes the callers past their write, so the damaged file stays
    // as it was.
    std::filesystem::rename(path, aside);
    Log::Warning("Games service: {} did not read; it was kept as {}", path.filename().string(),
                 aside.filename().string());
}

void MakePrivateFolder(const std::filesystem::path& folder) {
    // create_directories returns true only when it made the folder, so one that exists keeps the
    // permissions it has.
    if (std::filesystem::create_directories(folder)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
}

}  // namespace

LocalGamesService::LocalGamesService(std::filesystem::path folder, std::string account)
    : m_folder(std::move(folder)), m_account(std::move(account)) {}

// A running task holds the flag alive while it works, so a task nested in it needs the value, not
// only the expired pointer, to learn that the service is gone.
LocalGamesService::~LocalGamesService() { *m_alive = false; }

// Takes XDG_DATA_HOME only as an absolute path, then falls back on HOME. With neither, the path is
// empty, and HasLocalUser then refuses every account.
std::filesystem::path LocalGamesService::DefaultFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return std::filesystem::path(data) / "pelluna-games";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local/share/pelluna-games";
    }
    return {};
}

void LocalGamesService::SetAccount(std::string account) {
    m_account = std::move(account);
    m_signedIn = false;
    m_player = {};
}

// The account becomes a folder name below m_folder, so it must be one plain name; an empty
// m_folder would turn the paths relative.
bool LocalGamesService::HasLocalUser() const {
    return !m_folder.empty() && !m_account.empty() && Files::IsPlainName(m_account);
}

// SignOut clears only the flag and leaves m_player filled, so the flag decides here.
GamesService::Player LocalGamesService::LocalPlayer() const { return m_signedIn ? m_player : Player(); }

std::filesystem::path LocalGamesService::AccountFolder() const { return m_folder / "accounts" / m_account; }

// Posts the work again until the count is used up: with 2 frames it is posted three times and runs
// in the third task. Even 0 frames take one post, so the work does not run inside the call that
// asked for it. If the service is destroyed first, the work is dropped and its callback never
// comes.
void LocalGamesService::Later(std::function<void()> work, int frames) {
    std::weak_ptr<bool> alive = m_alive;
    Tasks::Post([this, alive, work = std::move(work), frames]() mutable {
        const auto living = alive.lock();
        if (!living || !*living) return;
        if (frames > 0)
            Later(std::move(work), frames - 1);
        else
            work();
    });
}

void LocalGamesService::SetAnswers(Answers answers, Operation operation) {
    // Setting ANY forgets the single settings, so it has to come first: FAIL for ANY and then
    // NORMALLY for READ leaves only reading intact.
    if (operation == Operation::ANY) m_answers.clear();
    m_answers[operation] = answers;
}

LocalGamesService::Answers LocalGamesService::AnswersFor(Operation operation) const {
    const auto own = m_answers.find(operation);
    if (own != m_answers.end()) return own->second;
    const auto every = m_answers.find(Operation::ANY);
    return every != m_answers.end() ? every->second : Answers::NORMALLY;
}

// The kind of answer and the lag are fixed when the request is made; the answer's own checks run
// later. SILENT drops both functions, so the caller hears nothing.
void LocalGamesService::Answer(Operation operation, std::function<void()> answer, std::function<void()> failure) {
    switch (AnswersFor(operation)) {
        case Answers::NORMALLY: Later(std::move(answer), m_lagFrames); break;
        case Answers::FAIL: Later(std::move(failure), m_lagFrames); break;
        case Answers::SILENT: break;
    }
}

void LocalGamesService::Authenticate(std::function<void(bool, std::string)> onResult) {
    if (!HasLocalUser()) {
        Answer(
            Operation::SIGN_IN, [onResult] { onResult(false, "no account"); },
            [onResult] { onResult(false, "no account"); });
        return;
    }
    Answer(
        Operation::SIGN_IN,
        [this, onResult] {
            try {
                MakePrivateFolder(AccountFolder());
                const std::filesystem::path file = AccountFolder() / PLAYER_FILE;
                nlohmann::json player = ReadJson(file);
                // A usable id is kept, because the boards store scores under it; without one the
                // account gets a fresh id and its own name.
                if (!player.contains("id") || !player["id"].is_string() || player["id"].get<std::string>().empty()) {
                    player = {{"id", RandomHex(16)}, {"name", m_account}};
                    // A file here that names no player is damaged: it may hold the only copy of the player's id.
                    if (Files::Exists(file)) KeepDamagedAside(file);
                    Files::Write(file, player.dump());
                }
                m_player = {player["id"].get<std::string>(), player.value("name", m_account), false};
                // Set before the callback, so that it can already use the service as the signed-in
                // player.
                m_signedIn = true;
                onResult(true, "");
            } catch (const std::exception& error) {
                Log::Warning("Games service: cannot sign in: {}", error.what());
                onResult(false, "failed");
            }
        },
        [onResult] { onResult(false, "failed"); });
}

void LocalGamesService::ReportScore(int64_t score, const std::string& boardId, std::function<void(bool)> onResult) {
    // The board id becomes a file name, so it must be plain. This refusal skips Answer: neither
    // the lag nor a SILENT setting holds it back.
    if (!m_signedIn || !Files::IsPlainName(boardId)) {
        Later([onResult] { onResult(false); }, 0);
        return;
    }
    // Copied now, so the score goes to the player who earned it even if the account changes before
    // the answer runs.
    const Player player = m_player;
    Answer(
        Operation::SCORES,
        [this, score, boardId, player, onResult] {
            try {
                MakePrivateFolder(m_folder / "boards");
                const std::filesystem::path file = m_folder / "boards" / (boardId + ".json");
                bool damaged = false;
                nlohmann::json board = ReadJson(file, &damaged);
                nlohmann::json& entry = board[player.id];
                // A player new to the board has a null entry here, which takes a first score
                // however low. After that only a better one is written: with 120 kept, 90 or
                // another 120 changes nothing and still answers true.
                if (!entry.is_object() || entry.value("score", INT64_MIN) < score) {
                    entry = {{"name", player.name}, {"score", score}};
                    // A damaged board reads as empty, so this branch is sure to be taken and the
                    // old file is moved before the write.
                    if (damaged) KeepDamagedAside(file);
                    Files::Write(file, board.dump());
                }
                onResult(true);
            } catch (const std::exception& error) {
                Log::Warning("Games service: cannot keep a score: {}", error.what());
                onResult(false);
            }
        },
        [onResult] { onResult(false); });
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent,
                                       std::function<void(bool)> onResult) {
    if (!m_signedIn) {
        Later([onResult] { onResult(false); }, 0);
        return;
    }
    Answer(
        Operation::SCORES,
        [this, achievementId, percent, onResult] {
            try {
                const std::filesystem::path file = AccountFolder() / ACHIEVEMENTS_FILE;
                bool damaged = false;
                nlohmann::json achievements = ReadJson(file, &damaged);
                const double kept = achievements.value(achievementId, 0.0);
                // A lower report does not undo a higher one, and the result stays in range: with
                // 40 kept, 25 leaves 40 and 130 gives 100.
                achievements[achievementId] = std::clamp(std::max(kept, percent), 0.0, 100.0);
                if (damaged) KeepDamagedAside(file);
                Files::Write(file, achievements.dump());
                onResult(true);
            } catch (const std::exception& error) {
                Log::Warning("Games service: cannot keep an achievement: {}", error.what());
                onResult(false);
            }
        },
        [onResult] { onResult(false); });
}

std::vector<GamesService::Score> LocalGamesService::BoardNow(const std::string& boardId) const {
    std::vector<Score> scores;
    if (!Files::IsPlainName(boardId)) return scores;
    const nlohmann::json board = ReadJson(m_folder / "boards" / (boardId + ".json"));
    for (const auto& [id, entry] : board.items()) {
        if (entry.is_object() && entry.contains("score")) scores.push_back({id, 0, entry.value("score", int64_t{0})});
    }
    // Equal scores keep the order of the JSON object, which is sorted by player id, and still get
    // ranks of their own: 80, 80 and 50 rank 1, 2 and 3.
    std::stable_sort(scores.begin(), scores.end(), [](const Score& a, const Score& b) { return a.value > b.value; });
    for (size_t i = 0; i < scores.size(); ++i) scores[i].rank = static_cast<int>(i) + 1;
    return scores;
}

std::map<std::string, double> LocalGamesService::AchievementsNow() const {
    std::map<std::string, double> progress;
    if (!m_signedIn) return progress;
    // Named, so that it outlives the loop over its items.
    const nlohmann::json achievements = ReadJson(AccountFolder() / ACHIEVEMENTS_FILE);
    for (const auto& [id, value] : achievements.items()) {
        if (value.is_number()) progress[id] = value.get<double>();
    }
    return progress;
}

std::string LocalGamesService::NameOf(const std::string& playerId) const {
    std::error_code ignored;
    // With the error code, a missing accounts folder ends the loop at once instead of throwing.
    // Each call reads player files until one matches.
    for (const auto& account : std::filesystem::directory_iterator(m_folder / "accounts", ignored)) {
        const nlohmann::json player = ReadJson(account.path() / PLAYER_FILE);
        if (player.value("id", "") == playerId) return player.value("name", "");
    }
    return {};
}

// Both scopes are ignored: a request gets the whole board. The sign-in is judged when the answer
// runs, not when it was asked for.
void LocalGamesService::LoadScores(const std::string& boardId, TimeScope, UserScope,
                                   std::function<void(bool, std::vector<Score>)> onResult) {
    Answer(
        Operation::SCORES,
        [this, boardId, onResult] { onResult(m_signedIn, m_signedIn ? BoardNow(boardId) : std::vector<Score>()); },
        [onResult] { onResult(false, {}); });
}

void LocalGamesService::LoadUsers(const std::vector<std::string>& ids,
                                  std::function<void(std::vector<Profile>)> onResult) {
    Answer(
        Operation::SCORES,
        [this, ids, onResult] {
            std::vector<Profile> profiles;
            for (const std::string& id : ids) {
                // Unknown ids are left out, so match the profiles by id and not by position.
                if (std::string name = NameOf(id); !name.empty()) profiles.push_back({id, name});
            }
            onResult(profiles);
        },
        [onResult] { onResult({}); });
}

// Calls the presenter at once, outside Answer; without a sign-in or a presenter nothing happens.
void LocalGamesService::ShowLeaderboards(const std::string& defaultBoardId) {
    if (m_signedIn && m_presenter) m_presenter(Screen::LEADERBOARDS, defaultBoardId);
}

void LocalGamesService::ShowAchievements() {
    if (m_signedIn && m_presenter) m_presenter(Screen::ACHIEVEMENTS, "");
}

// The file's text is the key itself: a new one is 64 hex characters used as they stand, not
// decoded, so a game server needs the same text. A failure gives an empty key, with which Issue
// makes no code.
std::string LocalGamesService::ServiceKey() const {
    if (m_folder.empty()) return {};
    const std::filesystem::path file = m_folder / KEY_FILE;
    try {
        if (Files::Exists(file)) return Files::Read(file);
        MakePrivateFolder(m_folder);
        const std::string key = RandomHex(32);
        Files::Write(file, key);
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        return key;
    } catch (const std::exception& error) {
        Log::Warning("Games service: no key for access codes: {}", error.what());
        return {};
    }
}

// The refresh flag has no effect, since each request builds a fresh code with its own nonce. The
// expiry is `now` plus 600,000 milliseconds.
void LocalGamesService::RequestServerSideAccess(bool, std::function<void(std::string)> onCode) {
    Answer(
        Operation::ACCESS,
        [this, onCode] {
            if (!m_signedIn) return onCode("");
            const int64_t now = NowMs();
            onCode(AccessCode::Issue({m_player.id, m_player.name, now, now + AccessCode::LIFETIME_MS, RandomHex(16)},
                                     ServiceKey()));
        },
        [onCode] { onCode(""); });
}

std::optional<GamesService::SavedGame> LocalGamesService::ReadMeta(const std::string& name) const {
    const std::filesystem::path meta = SavesFolder() / (name + META_EXTENSION);
    // The description file decides whether a game exists. One that does not read still counts,
    // with no description and a time of 0.
    if (!Files::Exists(meta)) return std::nullopt;
    const nlohmann::json json = ReadJson(meta);
    return SavedGame{name, json.value("description", ""), json.value("lastModified", int64_t{0})};
}

std::vector<GamesService::SavedGame> LocalGamesService::ListSavedGames() const {
    std::vector<SavedGame> games;
    for (const std::string& file : Files::List(SavesFolder())) {
        // Bytes without a description file are thus never listed.
        if (!file.ends_with(META_EXTENSION)) continue;
        const std::string name = file.substr(0, file.size() - std::string_view(META_EXTENSION).size());
        if (auto game = ReadMeta(name)) games.push_back(*game);
    }
    return games;
}

void LocalGamesService::FetchSavedGames(std::function<void(Status, std::vector<SavedGame>)> onResult) {
    Answer(
        Operation::LIST,
        [this, onResult] {
            if (!m_signedIn) return onResult(Status::AUTHENTICATION_ERROR, {});
            onResult(Status::SUCCESS, ListSavedGames());
        },
        [onResult] { onResult(Status::ERROR, {}); });
}

void LocalGamesService::OpenSavedGame(const std::string& name,
                                      std::function<void(Status, std::optional<SavedGame>)> onOpen) {
    Answer(
        Operation::OPEN,
        [this, name, onOpen] {
            if (!m_signedIn) return onOpen(Status::AUTHENTICATION_ERROR, std::nullopt);
            if (name.empty() || !Files::IsPlainName(name)) return onOpen(Status::ERROR, std::nullopt);
            // Opening writes nothing: a missing game comes back with a time of 0, and its files
            // appear with the first commit.
            onOpen(Status::SUCCESS, ReadMeta(name).value_or(SavedGame{name, "", 0}));
        },
        [onOpen] { onOpen(Status::ERROR, std::nullopt); });
}

void LocalGamesService::ReadSavedGame(const SavedGame& game, std::function<void(Status, std::string)> onRead) {
    Answer(
        Operation::READ,
        [this, game, onRead] {
            if (!m_signedIn) return onRead(Status::AUTHENTICATION_ERROR, "");
            if (!Files::IsPlainName(game.name)) return onRead(Status::ERROR, "");
            const std::filesystem::path data = SavesFolder() / (game.name + DATA_EXTENSION);
            try {
                // A game opened but never committed has no data file and reads as empty with
                // SUCCESS.
                onRead(Status::SUCCESS, Files::Exists(data) ? Files::Read(data) : std::string());
            } catch (const std::exception& error) {
                Log::Warning("Games service: cannot read a saved game: {}", error.what());
                onRead(Status::ERROR, "");
            }
        },
        [onRead] { onRead(Status::ERROR, ""); });
}

void LocalGamesService::CommitSavedGame(const SavedGame& game, const std::string& description, const std::string& bytes,
                                        std::function<void(Status, std::optional<SavedGame>)> onCommit) {
    Answer(
        Operation::WRITE,
        [this, game, description, bytes, onCommit] {
            if (!m_signedIn) return onCommit(Status::AUTHENTICATION_ERROR, std::nullopt);
            if (!Files::IsPlainName(game.name)) return onCommit(Status::ERROR, std::nullopt);
            try {
                MakePrivateFolder(SavesFolder());
                const SavedGame written{game.name, description, NowMs()};
                // The bytes first: a game whose description is written always has its bytes.
                Files::Write(SavesFolder() / (game.name + DATA_EXTENSION), bytes);
                Files::Write(
                    SavesFolder() / (game.name + META_EXTENSION),
                    nlohmann::json{{"description", description}, {"lastModified", written.lastModified}}.dump());
                onCommit(Status::SUCCESS, written);
            } catch (const std::exception& error) {
                Log::Warning("Games service: cannot write a saved game: {}", error.what());
                onCommit(Status::ERROR, std::nullopt);
            }
        },
        [onCommit] { onCommit(Status::ERROR, std::nullopt); });
}

void LocalGamesService::DeleteSavedGame(const SavedGame& game) {
    // There is no callback to fail, so FAIL and SILENT alike just leave the files alone.
    if (!m_signedIn || !Files::IsPlainName(game.name) || AnswersFor(Operation::WRITE) != Answers::NORMALLY) return;
    std::error_code ignored;
    // The description goes first: if the work stops between the two, the game is already off the
    // list rather than listed without its bytes.
    std::filesystem::remove(SavesFolder() / (game.name + META_EXTENSION), ignored);
    std::filesystem::remove(SavesFolder() / (game.name + DATA_EXTENSION), ignored);
}

void LocalGamesService::ShowSavedGamesPicker(const SavedGamesPicker& picker,
                                             std::function<void(Status, std::optional<SavedGame>)> onResult) {
    Answer(
        Operation::LIST,
        [this, picker, onResult] {
            if (!m_signedIn) return onResult(Status::AUTHENTICATION_ERROR, std::nullopt);
            if (!m_pickerPresenter) return onResult(Status::ERROR, std::nullopt);
            std::vector<SavedGame> games = ListSavedGames();
            // Latest first, so that the cut below drops the oldest; equal times keep the folder's
            // order.
            std::ranges::stable_sort(games, std::greater{}, &SavedGame::lastModified);
            // A negative limit counts as 0, as resize would take it for a huge size. With 14 games
            // and a limit of 10, the 4 oldest go.
            if (static_cast<int>(games.size()) > std::max(picker.maxShown, 0))
                games.resize(std::max(picker.maxShown, 0));
            // The presenter may answer twice (a pick, then the close); the caller hears the first only.
            auto answered = std::make_shared<bool>(false);
            // The callback holds the shared flag and no pointer to the service, so it does not
            // need the service to outlive the picker. A closed list is SUCCESS with nothing, not
            // an error.
            m_pickerPresenter(picker, std::move(games), [answered, onResult](std::optional<SavedGame> chosen) {
                if (*answered) return;
                *answered = true;
                onResult(Status::SUCCESS, std::move(chosen));
            });
        },
        [onResult] { onResult(Status::ERROR, std::nullopt); });
}
