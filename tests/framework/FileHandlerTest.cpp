/*
 * Checks the file handlers for JSON, textures and asset bundles, on disk and through background
 * tasks. The fixture gives a test its own folder and one path in it. Background work is finished
 * in two steps: wait for the tasks, then run frames so that their callbacks arrive. Bundles are
 * built in memory by Zip, which also allows entry names and contents that a handler must refuse.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "engine/core/Tasks.h"
#include "engine/render/Texture.h"
#include "framework/io/files/AssetBundleFileHandler.h"
#include "framework/io/files/JsonFileHandler.h"
#include "framework/io/files/Texture2DFileHandler.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/ZipContent.h"
#include "platform/encoding/Digest.h"
#include "support/EngineTest.h"

namespace {

/// A zip archive whose entries are stored as they are, under any name at all.
std::string Zip(const std::map<std::string, std::string>& files) {
    // Takes the first bytes of the value in memory, which is the little-endian order of the zip
    // format on a little-endian machine.
    const auto bytes = [](uint64_t value, size_t count) { return std::string(reinterpret_cast<char*>(&value), count); };
    const auto joined = [](std::initializer_list<std::string> parts) {
        std::string whole;
        for (const std::string& part : parts) whole += part;
        return whole;
    };
    std::string body, directory;
    for (const auto& [name, data] : files) {
        // The part that an entry's local header and its directory record have in common. The 8
        // zero bytes cover flags, method 0 (stored), time and date; the last 4 hold the name's
        // length and an extra field of length 0.
        const std::string header = joined({bytes(20, 2), bytes(0, 8), bytes(Digest::Crc32(data), 4),
                                           bytes(data.size(), 4), bytes(data.size(), 4), bytes(name.size(), 4)});
        // The directory record holds the offset of the entry, so it must be written before body
        // grows by that entry.
        directory += joined({"PK\1\2", bytes(20, 2), header, bytes(0, 2), bytes(0, 8), bytes(body.size(), 4), name});
        body += joined({"PK\3\4", header, name, data});
    }
    return joined({body, directory, "PK\5\6", bytes(0, 4), bytes(files.size(), 2), bytes(files.size(), 2),
                   bytes(directory.size(), 4), bytes(body.size(), 4), bytes(0, 2)});
}

class FileHandlers : public EngineTest {
protected:
    FileHandlers() { std::filesystem::create_directories(m_folder); }
    ~FileHandlers() override { std::filesystem::remove_all(m_folder); }

    static void Settle() {
        Tasks::WaitUntilIdle();
        RunFrames();
    }
    FileData LoadInBackground(FileHandler& handler) {
        FileData loaded;
        // Overwritten by the callback, so a callback that never comes is not mistaken for a load
        // without error.
        m_error = "never called";
        handler.LoadFileAsync(m_path, {&m_scope, [&](const FileData& data, const std::string& error) {
                                           loaded = data;
                                           m_error = error;
                                       }});
        // The callback writes to a local variable, so it has to run before this method returns.
        Settle();
        return loaded;
    }

    // The process id keeps test runs side by side out of each other's folder. Declared before
    // m_path, which is built from it.
    const std::filesystem::path m_folder = testing::TempDir() + "pelluna-handlers-" + std::to_string(getpid());
    const std::string m_path = m_folder / "file";
    const std::string m_manifest = R"({"template": {"kelp": {"file": "t/kelp.json"}}})";
    std::string m_error;
};

TEST_F(FileHandlers, RapidScrambledSavesAllReportAndLeaveTheLast) {
    JsonFileHandler handler(true);
    int saved = 0;
    for (int i = 1; i <= 30; ++i) {
        handler.SaveFileAsync(m_path, fmt::format(R"({{"shells":{}}})", i),
                              {&m_scope, [&](const std::string& error) { saved += error.empty(); }});
    }
    Settle();
    EXPECT_EQ(saved, 30);
    // The handler was made to scramble, so the key is not readable on disk, yet the load gives
    // back the plain text of save 30.
    EXPECT_THAT(Files::Read(m_path), testing::Not(testing::HasSubstr("shells")));
    EXPECT_EQ(std::get<std::string>(LoadInBackground(handler)), R"({"shells":30})");
}

TEST_F(FileHandlers, AFailedJsonSaveLeavesTheOldFileAndNoOther) {
    JsonFileHandler handler(false);
    ASSERT_TRUE(handler.SaveFile(m_path, "{}"));
    EXPECT_FALSE(handler.SaveFile(m_path, "shells"));
    EXPECT_TRUE(TookError("Passed string was not valid json"));

    // A limit on file sizes stands in for a full disk.
    const std::string large = R"({"a":")" + std::string(2 << 20, 'x') + R"("})";
    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    // Just the soft limit is lowered, to 1 MiB against a text of 2 MiB, so that the usual one can
    // be restored afterwards.
    const rlimit small{1 << 20, usual.rlim_max};
    // Writing past the limit raises this signal, which would end the process. Ignored, it lets the
    // write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_FALSE(handler.SaveFile(m_path, large));
    handler.SaveFileAsync(m_path, large, {&m_scope, [&](const std::string& error) { m_error = error; }});
    Settle();
    // Restored after Settle, because the background save has to run under the limit as well.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_TRUE(TookError("Failed saving json"));
    EXPECT_THAT(m_error, testing::StartsWith("Failed to write to stream: "));
    EXPECT_EQ(Files::Read(m_path), "{}");
    EXPECT_THAT(Files::List(m_folder), testing::ElementsAre("file"));
}

TEST_F(FileHandlers, ATextureLoadWaitsForItsSaveAndKeepsTranslucentColours) {
    Texture2DFileHandler handler;
    // A file that does not exist gives empty data and no error.
    EXPECT_EQ(LoadInBackground(handler), FileData());
    EXPECT_EQ(m_error, "");

    Bitmap bitmap(3, 2);
    bitmap.SetPixel(1, 0, Color(0.4f, 0.2f, 0, 0.5f));
    // The load is asked for without waiting for this save and must still find its result. A red of
    // 0.4 left multiplied by the alpha of 0.5 would read back as 0.2, far outside the tolerance.
    handler.SaveFileAsync(m_path, std::make_shared<Texture>(bitmap), {});
    const auto loaded = std::get<std::shared_ptr<Texture>>(LoadInBackground(handler));
    EXPECT_NEAR(loaded->ReadPixels().Pixel(1, 0).r, 0.4f, 0.01f);

    Files::Write(m_path, "no image");
    // Bytes that are no image give a texture of 8 by 8, not empty data.
    EXPECT_EQ(std::get<std::shared_ptr<Texture>>(handler.LoadFile(m_path))->Size(), Vec2(8, 8));
}

TEST_F(FileHandlers, ABundlesContentIsThereUntilItIsDropped) {
    AssetBundleFileHandler handler;
    Files::Write(m_path, Zip({{"manifest.json", m_manifest}, {"t/kelp.json", "{}"}}));
    auto bundle = std::get<std::shared_ptr<AssetBundle>>(LoadInBackground(handler));
    const Ref<SceneObject> kelp = bundle->LoadAsset<SceneObject>("kelp");
    EXPECT_TRUE(kelp);
    EXPECT_THAT(bundle->Names("template"), testing::ElementsAre("kelp"));
    // This was the last owner of the bundle. Its assets go with it, so the reference turns empty
    // and the name can no longer be found.
    bundle.reset();
    EXPECT_FALSE(kelp);
    EXPECT_FALSE(Resources::Find("template", "kelp"));
    EXPECT_THROW(ZipContent(m_path, 10), std::runtime_error);
    EXPECT_THROW(handler.SaveFile(m_path, {}), std::logic_error);
}

TEST_F(FileHandlers, DamagedAndEscapingBundlesAreRefused) {
    std::string damaged = Zip({{"manifest.json", m_manifest}});
    // Turns "kelp" into "help" inside the stored manifest. The JSON stays valid, so it is the
    // checksum that gives the damage away.
    damaged[damaged.find("kelp")] = 'h';
    AssetBundleFileHandler handler;
    // In turn: no archive, a wrong checksum, no manifest, an entry that climbs out with "..", and
    // an entry with an absolute path.
    for (const std::string& bytes :
         {std::string("no zip"), damaged, Zip({{"other.json", "{}"}}),
          Zip({{"manifest.json", m_manifest}, {"t/../../x", ""}}), Zip({{"manifest.json", m_manifest}, {"/x", ""}})}) {
        Files::Write(m_path, bytes);
        EXPECT_EQ(LoadInBackground(handler), FileData());
        EXPECT_EQ(m_error, "Couldn't load AssetBundle from " + m_path);
        EXPECT_TRUE(TookError("Failed loading AssetBundle"));
    }
}

}  // namespace
