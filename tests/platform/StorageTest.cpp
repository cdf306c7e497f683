/*
 * Tests the key-value save kept in an SQLite file: what survives a kill, a full disk or damage,
 * which backups are kept and restored, and what the player is told. Most tests follow one path: a
 * PreferenceStore writes values and closes, the file is changed from outside, and a new store
 * opened on it shows what was recovered. SaveHealth watches the save and a second store and turns
 * trouble into notices. Full disks are played by lowering the file size limit, which holds for the
 * whole process and so has to be put back before later writes.
 */
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/core/Log.h"
#include "platform/encoding/Base64.h"
#include "platform/encoding/Digest.h"
#include "platform/encoding/Gzip.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveHealth.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

class Storage : public EngineTest {
protected:
    Storage() { fs::create_directories(m_folder); }
    ~Storage() override { fs::remove_all(m_folder); }

    // The process id keeps parallel runs apart. This member must stay above m_file, which is built
    // from it.
    const fs::path m_folder = fs::temp_directory_path() / fmt::format("pelluna-storage-{}", getpid());
    const fs::path m_file = m_folder / "save.db";

    /// Each day of March from `first` to `last`: that day's shells saved, and its backup taken.
    static void BackUpDays(PreferenceStore& store, int first, int last) {
        // Days must have one digit, as the label puts a 0 before them. The 3 is how many days are
        // kept: after days 1 to 5, those of 3, 4 and 5 remain, holding 3, 4 and 5 shells.
        for (int day = first; day <= last; ++day) {
            store.SetInt("shells", day);
            // A failed ASSERT only leaves this helper, so callers wrap it in
            // ASSERT_NO_FATAL_FAILURE to stop as well.
            ASSERT_TRUE(store.Flush());
            EXPECT_TRUE(store.WriteBackup(fmt::format("2026-03-0{}", day), 3)) << day;
        }
    }
};

// With 3000 bytes for each key, one flush carries about 120,000 bytes, which gives a kill
// something to interrupt.
constexpr int KEYS = 40;

/// Flushes ever newer values until it is killed, and writes a byte to `progress` after each flush.
[[noreturn]] void FlushForever(const fs::path& file, int progress) {
    PreferenceStore store(file);
    // Goes on from the round found on the disk, so the numbers keep rising from one writer process
    // to the next.
    for (int round = store.GetInt("round") + 1;; ++round) {
        store.SetInt("round", round);
        // All texts of a round repeat one letter, so a mix of two rounds shows: round 1 writes
        // 'b', round 2 'c', and round 26 is back at 'a'.
        for (int key = 0; key < KEYS; ++key) store.SetString(std::to_string(key), std::string(3000, 'a' + round % 26));
        // _exit() skips the cleanup inherited from the test process, whose fixture would otherwise
        // remove the folder the parent still uses.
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
        // With the parent's own write end closed, read() returns 0 if the writer dies early,
        // instead of blocking for good.
        close(progress[1]);
        char flushed = 0;
        // One byte means one finished flush, so there is a complete round to find however early
        // the kill comes.
        EXPECT_EQ(read(progress[0], &flushed, 1), 1);
        // The delay grows from 0 to 4750 microseconds over the 20 attempts, so that the kills land
        // at different points of the flushes.
        usleep(attempt * 250);
        kill(writer, SIGKILL);
        // Waits until the writer is really gone; only then is the file opened here.
        waitpid(writer, nullptr, 0);
        close(progress[0]);

        const PreferenceStore store(m_file);
        const int round = store.GetInt("round");
        // Strictly greater, as the writer started one above the last stored round and flushed at
        // least once. The exchange keeps this round for the next comparison.
        EXPECT_GT(round, std::exchange(lastRound, round));
        for (int key = 0; key < KEYS; ++key) {
            // The letter follows from the stored round, so the round number and all 40 texts must
            // come from the same flush. Comparing inside ASSERT_TRUE keeps the long strings out of
            // a failure message.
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
    // Opening alone must narrow the permissions: nothing is set or flushed between here and the
    // check.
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

    // Looks through the contents of the folder rather than for a file name, so this test holds
    // whatever the store calls the file it set aside.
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
    // Files may grow to 65,536 bytes, while the text below has 1,048,576. Only the soft limit is
    // lowered; the hard one stays, so that the process may raise the soft one again.
    const rlimit fullDisk{64 << 10, usual.rlim_max};
    // Going over the limit raises SIGXFSZ, which would end the process. Ignored, it lets the write
    // fail with an error the code can report.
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
    // The disk still has the 1 from before, while the open store holds 2 and the long text in
    // memory. The flush on the next line, with room again, writes them without their being set
    // anew.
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
    // A gzip stream ends in 8 bytes of checksum and length; cutting 9 also takes the last byte of
    // the packed data.
    EXPECT_THROW(Gzip::Decompress(packed.substr(0, packed.size() - 9)), std::invalid_argument);
    // The second argument limits the unpacked size: 100,000 bytes do not fit in 1000, though the
    // stream itself is whole.
    EXPECT_THROW(Gzip::Decompress(packed, 1000), std::invalid_argument);
}

TEST_F(Storage, ATextChangedOnTheDiskIsKnownAsDamaged) {
    {
        PreferenceStore store(m_file);
        store.SetString("purse", R"({"shells":1234})");
        store.SetString("fish", R"({"koi":1})");
        ASSERT_TRUE(store.Flush());
    }
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(m_file.c_str(), &database), SQLITE_OK);
    // Written past the store, so the value changes while the checksum kept for it stays that of
    // the old text.
    sqlite3_exec(database, "update preferences set value = '{\"shells\":1294}' where key = 'purse'", nullptr, nullptr,
                 nullptr);
    sqlite3_close(database);

    PreferenceStore store(m_file);
    EXPECT_FALSE(store.IsIntact("purse")) << "A changed digit reads well, but is not what was written.";
    EXPECT_TRUE(store.IsIntact("fish"));
    EXPECT_TRUE(TookError("the text of 'purse'"));
    store.SetString("purse", R"({"shells":7})");
    // Known as intact as soon as it is set, before any flush; the reopened store below shows that
    // the new checksum reached the disk too.
    EXPECT_TRUE(store.IsIntact("purse")) << "Written anew by the game.";
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(PreferenceStore(m_file).IsIntact("purse"));
}

// Damaged on the disk while the game runs, the file is set aside and written anew from memory. A text that was
// already damaged when the game opened is written back as it was found, still not matching its checksum.
TEST_F(Storage, ASaveDamagedWhileOpenIsWrittenAnewAndToldAndKeepsItsDamagedTextsKnown) {
    {
        PreferenceStore store(m_file);
        store.SetString("purse", R"({"shells":7})");
        store.SetString("aquarium", "[1,2]");
        ASSERT_TRUE(store.Flush());
    }
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(m_file.c_str(), &database), SQLITE_OK);
    sqlite3_exec(database, R"(update preferences set value = '{"shells":9999}' where key = 'purse')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(database);

    // Both stores are declared before the SaveHealth that is built on them, so they outlive it.
    PreferenceStore save(m_file), shared(m_folder / "services.db");
    SaveHealth health(save, shared);
    ASSERT_FALSE(save.IsIntact("purse"));
    const std::vector<std::pair<std::string, std::function<void()>>> breakages = {
        {"removed", [&] { fs::remove(m_file); }},
        {"garbled", [&] { Files::Write(m_file, std::string(5000, '?')); }},
    };
    int round = 0;
    // Round 1 finds the file gone and round 2 finds 5000 question marks in its place. In both, the
    // open store must write out all it holds, not just the changed round number.
    for (const auto& [name, breakage] : breakages) {
        breakage();
        // A new value gives the flush something to write.
        save.SetInt("round", ++round);
        ASSERT_TRUE(health.Flush()) << name;
        const PreferenceStore reopened(m_file);
        EXPECT_FALSE(reopened.IsIntact("purse")) << name << ": never taken for what the game wrote";
        EXPECT_EQ(reopened.GetString("purse"), R"({"shells":9999})") << name;
        EXPECT_EQ(reopened.GetString("aquarium"), "[1,2]") << name;
        EXPECT_EQ(reopened.GetInt("round"), round) << name;
        EXPECT_TRUE(TookError("the text of 'purse'")) << name;
    }
    EXPECT_TRUE(TookError("the save is corrupt"));
    EXPECT_EQ(Files::Read(m_folder / "save.db.corrupt-1"), std::string(5000, '?')) << "Kept aside whole.";
    // Two breakages but one notice, so the loop must not take notices itself.
    const std::optional<SaveNotice> told = health.TakeNotice();
    ASSERT_TRUE(told) << "The garbled file is told; the one that went, with nothing lost, is not.";
    EXPECT_EQ(told->kind, SaveNotice::Kind::SAVE_REWRITTEN);
    EXPECT_EQ(told->subject, "save.db.corrupt-1");
    EXPECT_FALSE(health.HasNotices()) << "Once.";
    EXPECT_TRUE(health.IsTrusted()) << "What the game holds was sound, so its backups go on.";
}

// Players set the clock back; a backup taken then is still the newest, is kept, and is the one restored.
TEST_F(Storage, TheLastBackupTakenIsTheNewestEvenWhenTheClockWasSetBack) {
    const fs::path backups = m_folder / "backups";
    {
        PreferenceStore store(m_file, backups);
        // Ordered by label, the three kept would be the 7th, 6th and 5th of March. By the order in
        // which they were taken they are March 1, February 28 and March 7, and the restore below
        // brings back the 9 shells of March 1.
        for (const auto& [day, shells] :
             {std::pair{"2026-03-05", 5}, {"2026-03-06", 6}, {"2026-03-07", 7}, {"2026-02-28", 8}, {"2026-03-01", 9}}) {
            store.SetInt("shells", shells);
            ASSERT_TRUE(store.Flush());
            EXPECT_TRUE(store.WriteBackup(day, 3)) << day;
        }
        std::vector<std::string> labels;
        for (const PreferenceStore::Backup& backup : store.Backups()) labels.push_back(backup.label);
        EXPECT_THAT(labels, testing::ElementsAre("2026-03-01", "2026-02-28", "2026-03-07"));
    }
    Files::Write(m_file, std::string(5000, '?'));
    const PreferenceStore store(m_file, backups);
    ASSERT_TRUE(store.Recovery());
    EXPECT_EQ(store.Recovery()->restoredFrom, "2026-03-01");
    EXPECT_EQ(store.GetInt("shells"), 9);
    EXPECT_TRUE(TookError("the save is corrupt"));
}

TEST_F(Storage, ASaveThatDoesNotOpenIsKeptAsideAndTheNewestReadableBackupTaken) {
    const fs::path backups = m_folder / "backups";
    {
        PreferenceStore store(m_file, backups);
        ASSERT_NO_FATAL_FAILURE(BackUpDays(store, 1, 5));
        // Changed after the backup of day 5 was taken. Asking for that day again succeeds, but a
        // sound backup is not replaced.
        store.SetInt("shells", 99);
        ASSERT_TRUE(store.Flush());
        EXPECT_TRUE(store.WriteBackup("2026-03-05", 3)) << "One a day: the day's backup stays as it was.";
        std::vector<std::string> labels;
        for (const PreferenceStore::Backup& backup : store.Backups()) labels.push_back(backup.label);
        EXPECT_THAT(labels, testing::ElementsAre("2026-03-05", "2026-03-04", "2026-03-03"));
    }
    // The newest backup is itself damaged: the one before it is taken.
    Files::Write(backups / "save-2026-03-05.db", std::string(2000, '!'));

    const std::vector<std::pair<std::string, std::function<void()>>> breakages = {
        {"garbled", [&] { Files::Write(m_file, std::string(5000, '?')); }},
        {"empty", [&] { Files::Write(m_file, ""); }},
        {"truncated", [&] { fs::resize_file(m_file, 1000); }},
        {"a folder", [&] { fs::remove(m_file), fs::create_directories(m_file / "inside"); }},
    };
    for (const auto& [name, breakage] : breakages) {
        {
            // Saves 99 before the damage, so the 4 found afterwards can only come from the backup
            // of March 4 and not from the broken file.
            PreferenceStore store(m_file, backups);
            store.SetInt("shells", 99);
            ASSERT_TRUE(store.Flush());
        }
        breakage();
        const PreferenceStore store(m_file, backups);
        ASSERT_TRUE(store.Recovery()) << name;
        EXPECT_EQ(store.Recovery()->restoredFrom, "2026-03-04") << name;
        EXPECT_EQ(store.GetInt("shells"), 4) << name;
        EXPECT_TRUE(fs::exists(store.Recovery()->keptAs)) << name << ": kept aside whole";
        EXPECT_TRUE(TookError("the save is corrupt")) << name;
        // Opened with no flush in between, this store shows that the restore was already written
        // while the one before it was being opened.
        EXPECT_EQ(PreferenceStore(m_file, backups).GetInt("shells"), 4) << name << ": written at once";
    }
    fs::remove_all(backups);
    Files::Write(m_file, std::string(5000, '?'));
    const PreferenceStore alone(m_file, backups);
    // Recovery() is set even with no backup to use; an empty restoredFrom is what tells a fresh
    // start after a loss from a restore.
    ASSERT_TRUE(alone.Recovery());
    EXPECT_EQ(alone.Recovery()->restoredFrom, "") << "Nothing to restore from: it starts empty, and says so.";
    EXPECT_FALSE(alone.HasKey("shells"));
    EXPECT_TRUE(TookError("the save is corrupt"));
}

// A save brought back whole from a backup holds nothing damaged, so its own backups go on. A record damaged in the
// backup too comes back known as damaged, for the game to take from an older one, and no backup is taken over them.
TEST_F(Storage, ASaveRestoredWholeKeepsItsBackupsAndOneRestoredInPartTakesNone) {
    const fs::path backups = m_folder / "backups";
    for (const bool damageTheBackup : {false, true}) {
        // Without this the second pass would find a sound backup for the same day, and
        // WriteBackup() would leave it as it is.
        fs::remove_all(backups);
        {
            PreferenceStore store(m_file, backups);
            store.SetString("purse", R"({"shells":7})");
            store.SetString("aquarium", "[1,2]");
            ASSERT_TRUE(store.Flush());
            ASSERT_TRUE(store.WriteBackup("2026-03-05", 3));
        }
        if (damageTheBackup) {
            sqlite3* database = nullptr;
            ASSERT_EQ(sqlite3_open((backups / "save-2026-03-05.db").c_str(), &database), SQLITE_OK);
            // Only one text is changed and the database still opens, so the backup is used as a
            // whole: the purse comes back sound and the aquarium comes back marked as damaged.
            sqlite3_exec(database, "update preferences set value = '[9]' where key = 'aquarium'", nullptr, nullptr,
                         nullptr);
            sqlite3_close(database);
        }
        Files::Write(m_file, std::string(5000, '?'));
        PreferenceStore save(m_file, backups), shared(m_folder / "services.db");
        SaveHealth health(save, shared);
        ASSERT_TRUE(save.Recovery()) << damageTheBackup;
        EXPECT_EQ(save.Recovery()->restoredFrom, "2026-03-05") << damageTheBackup;
        EXPECT_EQ(save.GetString("purse"), R"({"shells":7})") << damageTheBackup;
        EXPECT_EQ(save.IsIntact("aquarium"), !damageTheBackup)
            << damageTheBackup << ": never taken for what was written";
        EXPECT_EQ(save.GetString("aquarium"), damageTheBackup ? "[9]" : "[1,2]") << damageTheBackup;
        ASSERT_TRUE(save.Flush());
        // The flush must carry the mismatch along. Were a new checksum made for "[9]", the next
        // start would take the damaged text for a good one.
        EXPECT_EQ(PreferenceStore(m_file).IsIntact("aquarium"), !damageTheBackup)
            << damageTheBackup << ": nor written so";
        EXPECT_EQ(health.IsTrusted(), !damageTheBackup) << damageTheBackup;
        // No backup is taken while a damaged text is held, as it could push out an older one that
        // still has the text whole.
        EXPECT_EQ(health.BackupLatest(), !damageTheBackup) << damageTheBackup;
        EXPECT_TRUE(TookError("the save is corrupt"));
        if (damageTheBackup) EXPECT_TRUE(TookError("the text of 'aquarium'"));
        // Taken away so that the second pass starts without the file the first one set aside.
        fs::remove(m_folder / "save.db.corrupt-1");
    }
}

TEST_F(Storage, ABackupThatNoLongerReadsIsReplacedOnItsDayAndNeverPushesAGoodOneOut) {
    const fs::path backups = m_folder / "backups";
    PreferenceStore store(m_file, backups);
    const auto backUp = [&](int day, int shells) {
        // Kept as a text, since ReadBackupText() is used below to look into a backup without
        // restoring it.
        store.SetString("purse", std::to_string(shells));
        ASSERT_TRUE(store.Flush());
        EXPECT_TRUE(store.WriteBackup(fmt::format("2026-03-0{}", day), 3)) << day;
    };
    const auto good = [&] {
        std::vector<std::string> labels;
        for (const PreferenceStore::Backup& backup : store.Backups()) {
            // Backups() also lists files that no longer read, so they are sorted out here, newest
            // first as the list is.
            if (PreferenceStore::BackupReads(backup.file)) labels.push_back(backup.label);
        }
        return labels;
    };
    const fs::path third = backups / "save-2026-03-03.db";
    for (int day = 1; day <= 3; ++day) backUp(day, day);
    EXPECT_EQ(fs::status(third).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
        << "Only its owner reads it, as the save.";
    // Damaged on the disk after it was taken.
    fs::resize_file(third, 1000);
    // The backup of day 3 no longer reads, so this one replaces it and holds 30. Had it been
    // sound, it would have stayed at 3.
    backUp(3, 30);
    EXPECT_EQ(PreferenceStore::ReadBackupText(third, "purse"), "30") << "Its day's next backup takes its place.";
    EXPECT_THAT(good(), testing::ElementsAre("2026-03-03", "2026-03-02", "2026-03-01"));

    Files::Write(third, std::string(5000, '?'));
    backUp(4, 4);
    backUp(5, 5);
    // Day 1 goes because 5, 4 and 2 make three that read. The damaged file of day 3 is still there
    // between them.
    EXPECT_THAT(good(), testing::ElementsAre("2026-03-05", "2026-03-04", "2026-03-02"))
        << "Three that read are kept; the damaged one is not counted among them.";
    // Now 6, 5 and 4 are the three that read, so day 2 goes, and the damaged day 3 with it as it
    // is older than all of them.
    backUp(6, 6);
    EXPECT_THAT(good(), testing::ElementsAre("2026-03-06", "2026-03-05", "2026-03-04"));
    EXPECT_EQ(store.Backups().size(), 3u) << "The damaged one goes once it is older than all three.";
}

// The day's backups are the save as each day began; the latest is the save a few minutes ago, so that a save that
// does not open loses little play.
TEST_F(Storage, TheLatestBackupIsTakenAgainAndAgainIsRestoredFirstAndPushesNoDayOut) {
    const fs::path backups = m_folder / "backups";
    {
        PreferenceStore store(m_file, backups);
        ASSERT_NO_FATAL_FAILURE(BackUpDays(store, 1, 3));
        for (const auto& [minute, shells] : {std::pair{"2026-03-03 09:05", 40}, {"2026-03-03 09:10", 50}}) {
            store.SetInt("shells", shells);
            ASSERT_TRUE(store.Flush());
            EXPECT_TRUE(store.WriteLatestBackup(minute));
        }
        std::vector<std::string> labels;
        for (const PreferenceStore::Backup& backup : store.Backups()) labels.push_back(backup.label);
        EXPECT_THAT(labels, testing::ElementsAre("2026-03-03 09:10", "2026-03-03", "2026-03-02", "2026-03-01"))
            << "One latest, in place of the one before it, beside the three days.";
        store.SetInt("shells", 60);
        ASSERT_TRUE(store.Flush());
        // Four days now exist and three are kept, so March 1 goes. The latest backup stays out of
        // that count and takes its place in the list by when it was taken.
        EXPECT_TRUE(store.WriteBackup("2026-03-04", 3));
        labels.clear();
        for (const PreferenceStore::Backup& backup : store.Backups()) labels.push_back(backup.label);
        EXPECT_THAT(labels, testing::ElementsAre("2026-03-04", "2026-03-03 09:10", "2026-03-03", "2026-03-02"))
            << "A new day pushes out the oldest day, never the latest.";
        store.SetInt("shells", 70);
        ASSERT_TRUE(store.Flush());
        EXPECT_TRUE(store.WriteLatestBackup("2026-03-04 18:30"));
    }
    // Cut short, the save no longer opens. Two backups could replace it, the day's with 60 shells
    // and the latest with 70, so the value tells which was used.
    fs::resize_file(m_file, 1000);
    {
        const PreferenceStore store(m_file, backups);
        ASSERT_TRUE(store.Recovery());
        EXPECT_EQ(store.Recovery()->restoredFrom, "2026-03-04 18:30");
        EXPECT_EQ(store.GetInt("shells"), 70) << "The play since the day began is kept.";
        EXPECT_TRUE(TookError("the save is corrupt"));
    }
    // The latest is itself damaged: the day's backup is taken.
    fs::resize_file(backups / "save-2026-03-04 18:30-latest.db", 1000);
    Files::Write(m_file, std::string(5000, '?'));
    // The save held 70 again after the restore above, so 60 shows that the day's backup was read
    // and not something left of the save.
    const PreferenceStore store(m_file, backups);
    ASSERT_TRUE(store.Recovery());
    EXPECT_EQ(store.Recovery()->restoredFrom, "2026-03-04");
    EXPECT_EQ(store.GetInt("shells"), 60);
    EXPECT_TRUE(TookError("the save is corrupt"));
}

TEST_F(Storage, AFailingSaveIsToldOncePerSpellRetriedLessOftenAndToldWhenItWorksAgain) {
    PreferenceStore save(m_file), shared(m_folder / "services.db");
    SaveHealth health(save, shared);
    save.SetInt("shells", 1);
    ASSERT_TRUE(health.Flush());
    EXPECT_FALSE(health.HasNotices());

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, SIG_IGN);
    // With a limit of 0 no write to a file gets through, however short.
    const rlimit full{0, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    save.SetInt("shells", 2);
    int attempts = 0;
    {
        const Log::Sink log([&](LogLevel level, std::string_view) { attempts += level == LogLevel::ERROR; });
        EXPECT_FALSE(health.Flush());
        // Half a minute of frames: retried at 2, 6 and 14 seconds, each pause twice the last, not at every frame.
        for (double now = 0; now < 30; now += 1.0 / 60) health.Update(now);
        EXPECT_FALSE(health.CanCharge());
    }
    // One error from the Flush() above, three from the retries and one from CanCharge(), which
    // tries to save before it answers. After 14 seconds the next pause is 16, which would end at
    // 30, where the loop stops.
    EXPECT_EQ(attempts, 1 + 3 + 1);
    setrlimit(RLIMIT_FSIZE, &usual);
    // Room alone changes nothing: the save counts as failing until a later attempt succeeds.
    EXPECT_TRUE(health.IsFailing());
    EXPECT_TRUE(save.IsFull());
    EXPECT_TRUE(TookError("could not write"));
    const std::optional<SaveNotice> failing = health.TakeNotice();
    ASSERT_TRUE(failing);
    EXPECT_EQ(failing->kind, SaveNotice::Kind::SAVE_FAILING);
    EXPECT_TRUE(failing->diskFull);
    EXPECT_FALSE(health.HasNotices()) << "Once for the spell, however often it fails.";

    // Far past any pending retry, so this single call saves the 2 shells still held in memory and
    // brings the second notice.
    health.Update(1000);
    EXPECT_FALSE(health.IsFailing());
    EXPECT_TRUE(health.CanCharge());
    const std::optional<SaveNotice> again = health.TakeNotice();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->kind, SaveNotice::Kind::SAVING_AGAIN);
    EXPECT_EQ(PreferenceStore(m_file).GetInt("shells"), 2);
}

// A save brought back from its backup onto a disk with no room is in memory only; the file that the failed write began
// is not left behind, so that the next start finds the save as it is, still to be brought back, and never tells the
// player of a damaged save that nothing damaged. The same holds for a new save that the full disk never let be written.
TEST_F(Storage, ASaveThatAFullDiskKeptFromBeingWrittenIsNotTakenForADamagedOneAtTheNextStart) {
    const fs::path backups = m_folder / "backups";
    {
        PreferenceStore store(m_file, backups);
        ASSERT_NO_FATAL_FAILURE(BackUpDays(store, 1, 2));
    }
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, SIG_IGN);
    const auto full = [&] {
        const rlimit none{0, usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    };
    for (const char* how : {"missing", "garbled"}) {
        if (std::string(how) == "missing") {
            fs::remove(m_file);
        } else {
            Files::Write(m_file, std::string(5000, '?'));
        }
        // The disk is full before the store opens, so the restore can be read from the backup but
        // not written.
        full();
        {
            PreferenceStore store(m_file, backups);
            ASSERT_TRUE(store.Recovery()) << how;
            EXPECT_EQ(store.Recovery()->restoredFrom, "2026-03-02") << how;
            EXPECT_EQ(store.GetInt("shells"), 2) << how << ": in memory";
            EXPECT_TRUE(store.HasUnflushedChanges()) << how << ": kept for the next flush";
            EXPECT_TRUE(store.IsFull()) << how;
        }
        // The store above has been opened and closed entirely on the full disk before there is
        // room again.
        setrlimit(RLIMIT_FSIZE, &usual);
        EXPECT_TRUE(TookError("could not write")) << how;
        const PreferenceStore again(m_file, backups);
        ASSERT_TRUE(again.Recovery()) << how;
        // An empty keptAs means there was no file to set aside. A half-written one left by the
        // failed restore would have been taken for a damaged save here.
        EXPECT_TRUE(again.Recovery()->keptAs.empty()) << how << ": missing, as it is, and not emptied";
        EXPECT_EQ(again.Recovery()->restoredFrom, "2026-03-02") << how;
        EXPECT_EQ(again.GetInt("shells"), 2) << how;
        EXPECT_TRUE(TookError("is missing")) << how;
        // Only the garbled file is reported as corrupt, by the first store, which set it aside;
        // the second then found the save missing in both rounds.
        if (std::string(how) == "garbled") EXPECT_TRUE(TookError("the save is corrupt"));
    }

    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    full();
    // With neither a save nor a backup there is nothing to hold in memory, so the constructor
    // throws instead of going on as it does after a restore.
    EXPECT_THROW(PreferenceStore{m_file}, std::runtime_error) << "A new save that cannot be made is a start failure.";
    setrlimit(RLIMIT_FSIZE, &usual);
    // Opens as a first start would, which shows that the failed attempt left no file to be
    // mistaken for a save.
    const PreferenceStore fresh(m_file);
    EXPECT_FALSE(fresh.Recovery()) << "Nothing was ever saved, so nothing was damaged.";
}

// A restore that a full disk kept off the disk comes back from the same backup at the next start. The player heard of
// it, and of the disk, at the start that made it, and is not told again that the save went missing; but a save lost
// again after it reached the disk, or one that now comes back from another backup, is told as any loss.
TEST_F(Storage, ARestoreThatAFullDiskKeptOffTheDiskIsToldOnlyAtTheStartThatMadeIt) {
    const fs::path backups = m_folder / "backups";
    {
        PreferenceStore store(m_file, backups), shared(m_folder / "services.db");
        ASSERT_NO_FATAL_FAILURE(BackUpDays(store, 1, 2));
        // Makes services.db while there is room: start() opens it on a full disk too, where a
        // store that has to be created would throw.
        shared.SetInt("asked", 1);
        ASSERT_TRUE(shared.Flush());
    }
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, SIG_IGN);
    // One start of the game, on a disk with room or without: what it tells of the save's loss, and from which backup.
    const auto start = [&](bool full) {
        const rlimit none{0, usual.rlim_max};
        if (full) setrlimit(RLIMIT_FSIZE, &none);
        PreferenceStore save(m_file, backups), shared(m_folder / "services.db");
        SaveHealth health(save, shared);
        EXPECT_GT(save.GetInt("shells"), 0) << "brought back";
        EXPECT_TRUE(health.TookFromBackup()) << "and so may be behind what the player had";
        // The result is ignored, as on a full disk the flush is expected to fail.
        health.Flush();
        // Put back before the lambda returns, so that the file changes made between the starts are
        // not limited.
        setrlimit(RLIMIT_FSIZE, &usual);
        std::vector<std::string> told;
        // Takes all the notices but lists only those of a loss; one about failing writes, for
        // example, is dropped.
        while (const std::optional<SaveNotice> notice = health.TakeNotice()) {
            if (notice->kind == SaveNotice::Kind::SAVE_MISSING || notice->kind == SaveNotice::Kind::SAVE_DAMAGED)
                told.push_back(fmt::format("{} from {}",
                                           notice->kind == SaveNotice::Kind::SAVE_MISSING ? "missing" : "damaged",
                                           notice->restoredFrom));
        }
        // Logged on full disks only, so whether it was there is not checked.
        std::ignore = TookError("could not write");
        return told;
    };
    using Told = std::vector<std::string>;

    Files::Write(m_file, std::string(5000, '?'));
    EXPECT_EQ(start(true), Told{"damaged from 2026-03-02"});
    EXPECT_TRUE(TookError("the save is corrupt"));
    EXPECT_FALSE(fs::exists(m_file)) << "the full disk took none of it";
    // The same backup is brought back as at the start before, and that restore has not reached the
    // disk yet, so there is no new loss to tell.
    EXPECT_EQ(start(true), Told{}) << "still full";
    EXPECT_EQ(start(false), Told{}) << "with room again";
    EXPECT_TRUE(fs::exists(m_file));
    EXPECT_TRUE(TookError("is missing"));

    fs::remove(m_file);
    // The same backup as before, yet told: the start above had written the save, which ended the
    // untold restore.
    EXPECT_EQ(start(false), Told{"missing from 2026-03-02"}) << "lost again, once it was on the disk";
    EXPECT_TRUE(TookError("is missing"));

    // Kept off the disk once more, and then its backup no longer reads: what comes back is older, and the player hears.
    fs::remove(m_file);
    EXPECT_EQ(start(true), Told{"missing from 2026-03-02"});
    Files::Write(backups / "save-2026-03-02.db", std::string(5000, '?'));
    // The restore still waiting for room came from March 2. March 1 comes back now, with 1 shell
    // instead of 2, so it is told although the save never reached the disk in between.
    EXPECT_EQ(start(false), Told{"missing from 2026-03-01"});
    EXPECT_TRUE(TookError("is missing"));
}
