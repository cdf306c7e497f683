#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/encoding/Base64.h"
#include "platform/encoding/Digest.h"
#include "platform/encoding/Gzip.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

class Storage : public EngineTest {
protected:
    Storage() { fs::create_directories(m_folder); }
    ~Storage() override { fs::remove_all(m_folder); }

    const fs::path m_folder = fs::temp_directory_path() / fmt::format("pelluna-storage-{}", getpid());
    const fs::path m_file = m_folder / "save.db";
};

constexpr int KEYS = 40;

/// Flushes ever newer values until it is killed, and writes a byte to `progress` after each flush.
[[noreturn]] void FlushForever(const fs::path& file, int progress) {
    PreferenceStore store(file);
    for (int round = store.GetInt("round") + 1;; ++round) {
        store.SetInt("round", round);
        for (int key = 0; key < KEYS; ++key) store.SetString(std::to_string(key), std::string(3000, 'a' + round % 26));
        if (!store.Flush() || write(progress, "!", 1) != 1) _exit(1);
    }
}

}  // namespace

TEST_F(Storage, AProcessKilledDuringAFlushLeavesTheOldValuesOrTheNew) {
    int lastRound = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) FlushForever(m_file, progress[1]);
        close(progress[1]);
        char flushed = 0;
        EXPECT_EQ(read(progress[0], &flushed, 1), 1);
        usleep(attempt * 250);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        close(progress[0]);

        const PreferenceStore store(m_file);
        const int round = store.GetInt("round");
        EXPECT_GT(round, std::exchange(lastRound, round));
        for (int key = 0; key < KEYS; ++key) {
            ASSERT_TRUE(store.GetString(std::to_string(key)) == std::string(3000, 'a' + round % 26)) << key;
        }
    }
    EXPECT_EQ(fs::status(m_file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Storage, AnOlderSaveReadableByOthersIsMadePrivateWhenOpened) {
    {
        PreferenceStore store(m_file);
        store.SetString("token", "secret");
        ASSERT_TRUE(store.Flush());
    }
    fs::permissions(m_file,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(PreferenceStore(m_file).GetString("token"), "secret");
    EXPECT_EQ(fs::status(m_file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Storage, ACorruptStoreIsSetAsideAndANewOneWorks) {
    const std::string garbage(5000, '?');
    Files::Write(m_file, garbage);
    PreferenceStore store(m_file);
    store.SetInt("shells", 3);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(m_file).GetInt("shells"), 3);
    EXPECT_TRUE(TookError("save.db"));

    std::vector<std::string> contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder)) contents.push_back(Files::Read(entry));
    EXPECT_THAT(contents, testing::Contains(garbage));
}

TEST_F(Storage, AFailedWriteIsReportedAndLosesNothing) {
    PreferenceStore store(m_file);
    store.SetInt("shells", 1);
    ASSERT_TRUE(store.Flush());
    Files::Write(m_folder / "note", "old");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit fullDisk{64 << 10, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    const std::string tooMuch(1 << 20, 'x');
    store.SetInt("shells", 2);
    store.SetString("diary", tooMuch);
    EXPECT_FALSE(store.Flush());
    EXPECT_THROW(Files::Write(m_folder / "note", tooMuch), std::runtime_error);
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_TRUE(TookError("save.db"));
    EXPECT_EQ(Files::Read(m_folder / "note"), "old");
    EXPECT_EQ(PreferenceStore(m_file).GetInt("shells"), 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(m_file).GetInt("shells"), 2);
}

TEST(Encodings, MatchThePublishedVectorsAndRefuseBadInput) {
    EXPECT_EQ(Base64::Encode("fooba"), "Zm9vYmE=");
    EXPECT_EQ(Base64::Decode("Zm9vYg=="), "foob");
    EXPECT_THROW(Base64::Decode("Zm*v"), std::invalid_argument);
    EXPECT_EQ(Digest::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    const std::string text(100'000, 'o'), packed = Gzip::Compress(text);
    EXPECT_EQ(Gzip::Decompress(packed), text);
    EXPECT_THROW(Gzip::Decompress(packed.substr(0, packed.size() - 9)), std::invalid_argument);
    EXPECT_THROW(Gzip::Decompress(packed, 1000), std::invalid_argument);
}
