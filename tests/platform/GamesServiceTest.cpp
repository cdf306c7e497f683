/*
 * Checks the games service that keeps its players, saved games and boards in a local folder, and
 * the signed access codes it issues. The service answers through callbacks that run when the main
 * queue is drained, so the tests make a request, call Pump and then look at what the callback
 * stored. Several services on one folder stand for several devices or players, and they share data
 * through its files. SignIn comes before the requests that need a player.
 */
#include <unistd.h>

#include <map>

#include "engine/core/DateTime.h"
#include "engine/core/Tasks.h"
#include "platform/games/AccessCode.h"
#include "platform/games/LocalGamesService.h"
#include "platform/storage/Files.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

using Status = GamesService::Status;

// Each test gets an empty folder of its own, made before the test body and removed with all its
// files afterwards.
class LocalGames : public EngineTest {
protected:
    LocalGames() { fs::create_directories(m_folder); }
    ~LocalGames() override { fs::remove_all(m_folder); }

    // Eight rounds by default, because one request can lead to another from inside its callback,
    // as opening and then committing does.
    static void Pump(int frames = 8) {
        for (int i = 0; i < frames; ++i) Tasks::DrainMainQueue();
    }

    static void SignIn(LocalGamesService& service) {
        bool signedIn = false;
        service.Authenticate([&](bool success, std::string) { signedIn = success; });
        Pump();
        // A failed ASSERT leaves this helper only; the test that called it carries on.
        ASSERT_TRUE(signedIn);
    }

    // Opens the game and commits to it from inside the first callback. A failed open becomes the
    // result, and TIMEOUT is this helper's own word for no answer at all. The callbacks write to
    // locals by reference, so an answer has to come within the Pump below.
    static Status Commit(LocalGamesService& service, const std::string& name, const std::string& bytes) {
        std::optional<Status> result;
        service.OpenSavedGame(name, [&](Status opened, std::optional<GamesService::SavedGame> game) {
            if (opened != Status::SUCCESS) return void(result = opened);
            service.CommitSavedGame(*game, "desc", bytes, [&](Status committed, auto) { result = committed; });
        });
        Pump();
        return result.value_or(Status::TIMEOUT);
    }

    // Gives nothing when opening or reading fails or stays unanswered, and an empty string for a
    // game that opens but has no data yet.
    static std::optional<std::string> Read(LocalGamesService& service, const std::string& name) {
        std::optional<std::string> bytes;
        service.OpenSavedGame(name, [&](Status opened, std::optional<GamesService::SavedGame> game) {
            if (opened != Status::SUCCESS) return;
            service.ReadSavedGame(*game, [&](Status read, std::string data) {
                if (read == Status::SUCCESS) bytes = data;
            });
        });
        Pump();
        return bytes;
    }

    const fs::path m_folder = fs::temp_directory_path() / fmt::format("pelluna-games-{}", getpid());
};

}  // namespace

TEST(AccessCode, AcceptsOnlyAnUnexpiredCodeSignedWithItsKey) {
    const AccessCode::Claims claims{"p1", "Mira", 1000, 1000 + AccessCode::LIFETIME_MS, "n1"};
    const std::string code = AccessCode::Issue(claims, "key");
    const auto verified = AccessCode::Verify(code, "key", 2000);
    ASSERT_TRUE(verified);
    EXPECT_EQ(verified->playerId, "p1");
    EXPECT_EQ(verified->playerName, "Mira");
    EXPECT_EQ(verified->nonce, "n1");

    std::string tampered = code;
    // Changes one character within the payload, and picks a replacement that is sure to differ
    // from it.
    tampered[2] = tampered[2] == 'A' ? 'B' : 'A';
    const AccessCode::Claims other{"p2", "Mira", 1000, 1000 + AccessCode::LIFETIME_MS, "n1"};
    const std::string otherPayload = AccessCode::Issue(other, "key");
    // The text before the dot is the payload and the rest its signature: this joins the claims of
    // p2 to the signature made for p1.
    const std::string swapped = otherPayload.substr(0, otherPayload.find('.')) + code.substr(code.find('.'));
    // Each row spoils one thing. In the third the time equals the expiry exactly, so a code is no
    // longer valid at that very millisecond.
    for (const auto& [text, key, now] : std::vector<std::tuple<std::string, std::string, int64_t>>{
             {code, "other key", 2000},
             {code, "", 2000},
             {code, "key", 1000 + AccessCode::LIFETIME_MS},
             {tampered, "key", 2000},
             {swapped, "key", 2000},
             {code + ".x", "key", 2000},
             {"", "key", 2000},
         }) {
        EXPECT_FALSE(AccessCode::Verify(text, key, now)) << text << " / " << key;
    }
    // Without a key no code is issued, just as an empty key verifies none.
    EXPECT_EQ(AccessCode::Issue(claims, ""), "");
}

TEST_F(LocalGames, TwoProfilesOnOneAccountShareThePlayerAndTheSavedGames) {
    LocalGamesService first(m_folder, "mira");
    LocalGamesService second(m_folder, "mira");
    LocalGamesService stranger(m_folder, "oskar");
    SignIn(first);
    SignIn(second);
    SignIn(stranger);
    EXPECT_FALSE(first.LocalPlayer().id.empty());
    EXPECT_EQ(first.LocalPlayer().id, second.LocalPlayer().id);
    EXPECT_NE(first.LocalPlayer().id, stranger.LocalPlayer().id);

    // The length is given because the bytes contain zeros; without it the string would end at the
    // first one, as "a".
    ASSERT_EQ(Commit(first, "record1", std::string("a\0b\0", 4)), Status::SUCCESS);
    EXPECT_EQ(Read(second, "record1"), std::string("a\0b\0", 4));
    std::vector<GamesService::SavedGame> listed;
    second.FetchSavedGames([&](Status, std::vector<GamesService::SavedGame> games) { listed = games; });
    Pump();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "record1");
    EXPECT_EQ(listed[0].description, "desc");
    // The same name under another account is a new, empty game.
    EXPECT_EQ(Read(stranger, "record1"), "");
}

TEST_F(LocalGames, AFailedOrSilentServiceWritesNothingAndANameFromOutsideStaysInside) {
    LocalGamesService service(m_folder, "mira");
    SignIn(service);
    ASSERT_EQ(Commit(service, "record1", "kept"), Status::SUCCESS);

    service.SetAnswers(LocalGamesService::Answers::FAIL);
    EXPECT_EQ(Commit(service, "record1", "lost"), Status::ERROR);
    // A silent service never calls back, so the TIMEOUT comes from Commit itself.
    service.SetAnswers(LocalGamesService::Answers::SILENT);
    EXPECT_EQ(Commit(service, "record1", "lost"), Status::TIMEOUT);
    // Normal answers have to be back before the read, or it would fail whatever the file holds.
    service.SetAnswers(LocalGamesService::Answers::NORMALLY);
    EXPECT_EQ(Read(service, "record1"), "kept");

    EXPECT_EQ(Commit(service, "../escaped", "x"), Status::ERROR);
    // This is where the name would lead if "../" were followed out of the account's own folder.
    EXPECT_FALSE(fs::exists(m_folder / "accounts" / "escaped.data"));
    EXPECT_FALSE(LocalGamesService(m_folder, "../up").HasLocalUser());
}

TEST_F(LocalGames, AFileThatDoesNotReadIsKeptAsideWholeBeforeAnotherIsWrittenInItsPlace) {
    {
        // The inner block ends this service before its files are cut, so the one made later has to
        // read them from disk.
        LocalGamesService mira(m_folder, "mira");
        SignIn(mira);
        mira.ReportProgress("firstSwim", 50, [](bool) {});
        mira.ReportScore(300, "scorenormal", [](bool) {});
        Pump();
    }
    const fs::path account = m_folder / "accounts" / "mira";
    std::map<fs::path, std::string> halves;
    for (const fs::path& file :
         {account / "player.json", account / "achievements.json", m_folder / "boards" / "scorenormal.json"}) {
        const std::string whole = Files::Read(file);
        // Half of a JSON text no longer parses. The exact half is remembered to compare with the
        // copy set aside.
        halves[file] = whole.substr(0, whole.size() / 2);
        Files::Write(file, halves[file]);
    }
    LocalGamesService again(m_folder, "mira");
    SignIn(again);
    // Together with signing in, these calls cause all three files to be written again.
    again.ReportProgress("secondSwim", 10, [](bool) {});
    again.ReportScore(100, "scorenormal", [](bool) {});
    Pump();
    for (const auto& [file, half] : halves) {
        fs::path aside = file;
        // += appends to the file name without a separator, as in player.json.damaged.
        aside += ".damaged";
        ASSERT_TRUE(Files::Exists(aside)) << file;
        EXPECT_EQ(Files::Read(aside), half) << file;
        EXPECT_NE(Files::Read(file), half) << file << " is written anew";
    }
}

TEST_F(LocalGames, LagDelaysAnAnswerByFrames) {
    LocalGamesService service(m_folder, "mira");
    service.SetLagFrames(3);
    bool answered = false;
    service.Authenticate([&](bool, std::string) { answered = true; });
    // With a lag of 3, three rounds bring no answer yet and the fourth does.
    Pump(3);
    EXPECT_FALSE(answered);
    Pump(1);
    EXPECT_TRUE(answered);
}

TEST_F(LocalGames, BoardsKeepEachPlayersBestAndAccessCodesNameThePlayer) {
    LocalGamesService mira(m_folder, "mira");
    LocalGamesService oskar(m_folder, "oskar");
    SignIn(mira);
    SignIn(oskar);
    // The lower score comes second, so a board that kept the latest one would show 100.
    for (const int score : {300, 100}) mira.ReportScore(score, "scorenormal", [](bool) {});
    oskar.ReportScore(200, "scorenormal", [](bool) {});
    Pump();
    // Asked through mira's service, the board also holds oskar's score, because both use the same
    // folder. Ranks start at 1, so the entry at index 1 has rank 2.
    const std::vector<GamesService::Score> board = mira.BoardNow("scorenormal");
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0].userId, mira.LocalPlayer().id);
    EXPECT_EQ(board[0].value, 300);
    EXPECT_EQ(board[1].rank, 2);
    EXPECT_EQ(mira.NameOf(oskar.LocalPlayer().id), "oskar");

    std::string code;
    oskar.RequestServerSideAccess(false, [&](std::string issued) { code = issued; });
    Pump();
    // oskar's code verifies with the key read through mira's service: the key belongs to the
    // folder and not to an account.
    const auto claims = AccessCode::Verify(
        code, mira.ServiceKey(), static_cast<int64_t>((WallClock::UtcNow() - DateTime::Epoch()).TotalMilliseconds()));
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->playerId, oskar.LocalPlayer().id);
    // The key file grants no rights to other users of the machine.
    EXPECT_EQ(fs::status(m_folder / "service.key").permissions() & fs::perms::others_all, fs::perms::none);

    oskar.SignOut();
    oskar.RequestServerSideAccess(false, [&](std::string issued) { code = issued; });
    Pump();
    // `code` still held the earlier code, so an empty string shows that the callback did run and
    // brought none.
    EXPECT_EQ(code, "");
}
