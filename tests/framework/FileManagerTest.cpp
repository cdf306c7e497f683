/*
 * Checks the FileManager, which maps a store name and an id to a path and passes the work to the
 * store's handler. The fixture registers two stores on one JSON handler: a persistent one with a
 * default extension and a temporary one without. Ids are tried through both the direct and the
 * background calls, and background results are read after Settle unless they are due at once.
 */
#include <unistd.h>

#include "engine/core/Tasks.h"
#include "framework/io/files/FileManager.h"
#include "framework/io/files/JsonFileHandler.h"
#include "platform/Platform.h"
#include "platform/storage/Files.h"
#include "support/EngineTest.h"

namespace {

class FileStores : public EngineTest {
protected:
    FileStores() {
        m_files.RegisterFileStore("cloud", m_json, FileStoreType::Persistent, ".cloud");
        m_files.RegisterFileStore("bare", m_json, FileStoreType::Temporary);
    }
    ~FileStores() override {
        // Background saves may still be writing, so they end first; then the platform is taken
        // down, and its folder is removed last.
        Tasks::WaitUntilIdle();
        m_platform.reset();
        std::filesystem::remove_all(m_profile);
    }

    static void Settle() {
        Tasks::WaitUntilIdle();
        RunFrames();
    }

    const std::filesystem::path m_profile = testing::TempDir() + "pelluna-stores-" + std::to_string(getpid());
    // Optional, so that the destructor can end it before the folder goes. It is declared after
    // m_profile, which it is built from.
    std::optional<Platform> m_platform{std::in_place, PlatformConfig{m_profile, true}};
    Orvex::FileManager m_files;
    std::shared_ptr<JsonFileHandler> m_json = std::make_shared<JsonFileHandler>(false);
};

TEST_F(FileStores, IdsKeepTheDefaultExtensionAndListWithoutIt) {
    EXPECT_EQ(m_files.GetFilePath("bare", "abc"), (Platform::CacheFolder() / "bare" / "abc").string());
    EXPECT_EQ(m_files.GetFilePath("cloud", "abc"), (Platform::PersistentFolder() / "cloud" / "abc.cloud").string());
    // The id already ends in the store's extension, which is not added twice: the file is listed
    // as "x".
    ASSERT_TRUE(m_files.SaveFile("cloud", "x.cloud", std::string("{}")));
    ASSERT_TRUE(m_files.SaveFile("cloud", "abc", std::string(R"({"n":1})")));
    EXPECT_THAT(m_files.GetAllLocalFiles("cloud"), testing::UnorderedElementsAre("abc", "x"));
    EXPECT_EQ(m_files.LoadFile<std::string>("cloud", "abc"), R"({"n":1})");
    EXPECT_FALSE(m_files.LoadFile<Texture>("cloud", "abc")) << "Data of another type is none, without an error.";
    EXPECT_FALSE(m_files.HasFile("cloud", ""));

    m_files.DeleteFile("cloud", "abc");
    // Deleting a file that is already gone does nothing.
    m_files.DeleteFile("cloud", "abc");
    EXPECT_FALSE(m_files.HasFile("cloud", "abc"));
    EXPECT_TRUE(m_files.GetAllLocalFiles("elsewhere").empty());
}

// Ids come from servers, so an id that is no plain file name must reach nothing outside the store.
TEST_F(FileStores, AnIdThatIsNoPlainNameFailsAsAnUnknownStoreDoes) {
    // Placed in the parent of the store's folder, where "../outside" plus the extension would
    // lead. The last check of the test reads it again to show that no save or delete got there.
    Files::Write(Platform::PersistentFolder() / "outside.cloud", "{}");
    // Joining an absolute path to a folder with std::filesystem drops the folder, so such an id
    // would leave the store without any "..".
    const std::string absolute = (Platform::PersistentFolder() / "outside").string();
    // The length given with "a\0b" keeps the null character in the string, which would otherwise
    // end after the "a".
    for (const std::string& id :
         std::vector<std::string>{"../outside", absolute, "a/b", "a\\b", ".", "..", std::string("a\0b", 3)}) {
        EXPECT_EQ(m_files.GetFilePath("cloud", id), "") << id;
        EXPECT_FALSE(m_files.HasFile("cloud", id)) << id;
        EXPECT_FALSE(m_files.LoadFile<std::string>("cloud", id)) << id;
        EXPECT_FALSE(m_files.SaveFile("cloud", id, std::string("{}"))) << id;
        m_files.DeleteFile("cloud", id);

        std::vector<std::string> reports;
        m_files.SaveFileAsync("cloud", id, std::string("{}"),
                              {&m_scope, [&](const std::string& error) { reports.push_back(error); }});
        m_files.LoadFileAsync<std::string>(
            "cloud", id, {&m_scope, [&](const std::optional<std::string>& data, const std::string& error) {
                              EXPECT_FALSE(data);
                              reports.push_back(error);
                          }});
        // Checked before any frame has run: a refused id is reported from within the call itself,
        // with the same message as an unknown store.
        EXPECT_EQ(reports, std::vector<std::string>(2, "File store cloud not registered")) << id;
    }
    Settle();
    EXPECT_EQ(Files::Read(Platform::PersistentFolder() / "outside.cloud"), "{}");
}

TEST_F(FileStores, BackgroundSavesOfOnePathLandInTheOrderAskedEachReportingItsOwnOutcome) {
    std::vector<std::string> reports;
    const auto report = [&](std::string name) {
        // The name is copied because the callback runs after this lambda's parameter is gone,
        // while reports is the test's own list.
        return FileHandler::OnSaved{&m_scope, [&reports, name](const std::string& error) {
                                        reports.push_back(name + (error.empty() ? "" : " failed"));
                                    }};
    };
    for (int i = 1; i <= 20; ++i) m_files.SaveFileAsync("cloud", "save", fmt::format(R"({{"n":{}}})", i), report("ok"));
    // Empty data holds no string, so this save fails. It must neither touch the result of save 20
    // nor turn the reports of the others into failures.
    m_files.SaveFileAsync("cloud", "save", FileData(), report("number"));
    // False while saves of the path are still pending, and true once they have all finished.
    EXPECT_FALSE(FileHandler::CheckPendingSaves(m_files.GetFilePath("cloud", "save")));
    Settle();
    EXPECT_TRUE(FileHandler::CheckPendingSaves(m_files.GetFilePath("cloud", "save")));
    EXPECT_EQ(std::ranges::count(reports, "ok"), 20);
    EXPECT_EQ(std::ranges::count(reports, "number failed"), 1);
    EXPECT_TRUE(TookError("data passed was not a string"));
    EXPECT_EQ(m_files.LoadFile<std::string>("cloud", "save"), R"({"n":20})");

    // A store registered again keeps serving, and the handler of the old registration still finishes its save.
    m_files.SaveFileAsync("cloud", "save", std::string(R"({"n":21})"), report("replaced"));
    // Registered while save 21 is still under way. The new handler reads what the old one wrote,
    // since both use the same path.
    m_files.RegisterFileStore("cloud", std::make_shared<JsonFileHandler>(false), FileStoreType::Persistent, ".cloud");
    m_json.reset();
    Settle();
    EXPECT_EQ(reports.back(), "replaced");
    EXPECT_EQ(m_files.LoadFile<std::string>("cloud", "save"), R"({"n":21})");
}

}  // namespace
