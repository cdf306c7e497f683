/*
 * Runs a cloud-save data source against a local games service kept in a temporary folder, and
 * checks both the answers and the log lines. A request is started, the main queue is drained, and
 * only then is the answer read. An outer optional left empty means the callback never ran, which
 * keeps silence apart from a negative answer. Within a test the same source and service are used
 * throughout, so a save made early on is still there after the service has been told to fail and
 * then to answer normally again.
 */
#include <unistd.h>

#include <filesystem>

#include "engine/core/Tasks.h"
#include "platform/games/LocalGamesService.h"
#include "services/cloudsave/GoogleDriveDataSource.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

using Answers = LocalGamesService::Answers;
using Operation = LocalGamesService::Operation;

class GoogleDriveDataSourceTest : public EngineTest {
protected:
    // The folder exists before signing in, and the pump lets the sign-in finish, so each test body
    // starts with a signed-in service.
    GoogleDriveDataSourceTest() {
        fs::create_directories(m_folder);
        m_service.Authenticate([](bool, std::string) {});
        Pump();
    }
    ~GoogleDriveDataSourceTest() override { fs::remove_all(m_folder); }

    // Several passes give a callback that queues further work the chance to finish before the
    // result is read.
    static void Pump() {
        for (int i = 0; i < 8; ++i) Tasks::DrainMainQueue();
    }

    // The callback writes to a local of this method, so it has to run inside Pump.
    std::optional<bool> Sync() {
        std::optional<bool> result;
        m_source.SyncData({&m_scope, [&result](bool success) { result = success; }});
        Pump();
        return result;
    }

    std::optional<std::optional<std::string>> Load(const std::string& key) {
        std::optional<std::optional<std::string>> answer;
        m_source.LoadSaveData(key, {&m_scope, [&answer](std::optional<std::string> text) { answer = text; }});
        Pump();
        return answer;
    }

    // The process id keeps test processes running at the same time out of each other's folders.
    // The service needs the folder and the source needs the service, so the order of these three
    // members matters.
    const fs::path m_folder = fs::temp_directory_path() / fmt::format("pelluna-drive-{}", getpid());
    LocalGamesService m_service{m_folder, "mira"};
    GoogleDriveDataSource m_source{m_service};
};

TEST_F(GoogleDriveDataSourceTest, ListingsSayWhatTheyFoundAndAFailedOneKeepsTheLastSavedRecord) {
    EXPECT_EQ(Sync(), true);
    EXPECT_TRUE(Logged("CloudSaveProviderGoogleDrive: Found 0 save games"));
    EXPECT_TRUE(m_source.GetSaveGames().empty());
    EXPECT_FALSE(m_source.GetLastSavedRecordId());

    m_source.SaveFile("record1", "abc", "Level 3");
    Pump();
    EXPECT_TRUE(Logged("Saving to record1"));
    EXPECT_TRUE(Logged("Game Level 3 written"));
    EXPECT_EQ(Sync(), true);
    EXPECT_TRUE(Logged("CloudSaveProviderGoogleDrive: Found save record1 [0]"));
    EXPECT_TRUE(Logged("CloudSaveProviderGoogleDrive: Found last saved record record1"));
    EXPECT_EQ(Load("record1"), std::optional<std::string>("abc"));
    EXPECT_TRUE(Logged("GoogleDriveDataSource: onSaveLoaded triggered"));

    // Only listing fails here: the list is emptied, while the id found by the previous listing
    // stays.
    m_service.SetAnswers(Answers::FAIL, Operation::LIST);
    EXPECT_EQ(Sync(), false);
    EXPECT_TRUE(TookError("CloudSaveProviderGoogleDrive: OnSaveGamesFetched returned with error status ERROR"));
    EXPECT_TRUE(m_source.GetSaveGames().empty());
    EXPECT_EQ(m_source.GetLastSavedRecordId(), "record1");

    m_service.SetAnswers(Answers::NORMALLY);
    m_service.SignOut();
    EXPECT_EQ(Sync(), false);
    EXPECT_TRUE(Logged(
        "CloudSaveProviderGoogleDrive: OnSaveGamesFetched returned with non critial error AUTHENTICATION_ERROR"));
}

TEST_F(GoogleDriveDataSourceTest, AReadThatFailsOrFindsNothingAnswersOnceAndSaysWhy) {
    // Called back, but with no text; an empty outer optional would mean no callback.
    const auto nothing = std::make_optional(std::optional<std::string>());
    m_source.SaveFile("empty", "", "");
    Pump();
    EXPECT_EQ(Load("empty"), std::optional<std::string>(""));
    EXPECT_TRUE(TookError("GoogleDriveDataSource: snapshot.snapshotData is null. Probably no save there."));
    EXPECT_EQ(Load(""), nothing) << "An empty key opens nothing.";

    m_service.SetAnswers(Answers::FAIL, Operation::OPEN);
    EXPECT_EQ(Load("empty"), nothing);
    EXPECT_TRUE(Logged("CloudSaveDataSource: failed to open file with key empty"));
    EXPECT_TRUE(Logged("GoogleDriveDataSource: Failed to LoadSaveData with status ERROR"));
    m_source.SaveFile("empty", "lost", "");
    Pump();
    m_service.SetAnswers(Answers::NORMALLY);
    // Had the save under the failed open gone through, this would read "lost".
    EXPECT_EQ(Load("empty"), std::optional<std::string>("")) << "A failed open writes nothing.";
    EXPECT_TRUE(TookError("snapshot.snapshotData is null"));
    EXPECT_EQ(TimesLogged("Saving to"), 1);
}

}  // namespace
