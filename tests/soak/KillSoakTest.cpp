#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "soak/SoakSettings.h"

// A writer is killed with SIGKILL at random moments while it buys, wins prizes and saves, as the game does: the charge
// and the goods change in memory and go to the profile in one flush, beside a large save record. After each kill the
// profile is opened again. SOAK_SEED picks the moments and SOAK_KILLS their number (200 by default). The same writer
// then plays on a disk that fills up at a random moment, SOAK_FULL_DISKS times (50 by default).

namespace fs = std::filesystem;

namespace {

constexpr int START_SHELLS = 1'000'000;
constexpr int PRICE = 7;

/// One purchase, prize or save of the whole record, in memory until the next flush.
void PlayOnce(PreferenceStore& store, std::mt19937& random) {
    const int shells = store.GetInt("shells", START_SHELLS);
    const int owned = store.GetInt("owned");
    switch (random() % 3) {
        case 0:  // A purchase: the charge and its goods.
            store.SetInt("shells", shells - PRICE);
            store.SetInt("owned", owned + 1);
            break;
        case 1:  // A prize: goods won, counted apart so that the balance still adds up.
            store.SetInt("prizes", store.GetInt("prizes") + 1);
            store.SetString("prizeLog", store.GetString("prizeLog") + "p");
            break;
        default:  // A save of the whole record.
            store.SetString("gameSave", std::string(2000 + random() % 60'000, char('a' + random() % 26)));
    }
}

/// Buys, wins and saves until it is killed, and writes a byte to `progress` after each flush.
[[noreturn]] void PlayForever(const fs::path& file, int progress, uint32_t seed) {
    std::mt19937 random(seed);
    PreferenceStore store(file);
    for (;;) {
        PlayOnce(store, random);
        if (!store.Flush() || write(progress, "!", 1) != 1) _exit(1);
    }
}

/// What a flush left in the profile, as the writer saw it.
struct Flushed {
    int shells = START_SHELLS, owned = 0, prizes = 0;
    bool full = false;    ///< The flush that the full disk refused, rather than one that went through.
    bool logged = false;  ///< Of a refused flush: the failure was in the log.
};

/// Plays on a disk with `room` bytes left for the profile, reporting each flush to `progress`, until one is refused.
[[noreturn]] void PlayUntilTheDiskIsFull(const fs::path& file, int progress, uint32_t seed, rlim_t room) {
    int errors = 0;
    const Log::Sink log([&](LogLevel level, std::string_view) { errors += level >= LogLevel::ERROR; });
    std::mt19937 random(seed);
    PreferenceStore store(file);
    // A limit on the size of the files that this process writes stands in for the disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(fs::file_size(file)) + room;
    setrlimit(RLIMIT_FSIZE, &limit);
    // The profile grows as a player's does, so that it meets the end of the room.
    std::string diary;
    for (;;) {
        PlayOnce(store, random);
        diary += std::string(4000 + random() % 8000, char('a' + random() % 26));
        store.SetString("diary", diary);
        Flushed flushed;
        flushed.full = !store.Flush();
        flushed.logged = errors > 0;
        flushed.shells = store.GetInt("shells", START_SHELLS);
        flushed.owned = store.GetInt("owned");
        flushed.prizes = store.GetInt("prizes");
        if (write(progress, &flushed, sizeof flushed) != sizeof flushed) _exit(1);
        if (flushed.full) _exit(0);
    }
}

/// A store that was set aside as corrupt is a save that did not load: how many there are, each reported and removed.
int SetAside(const fs::path& folder, const std::string& after) {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") == std::string::npos) continue;
        ++found;
        ADD_FAILURE() << "set aside after " << after;
        fs::remove(entry.path());
    }
    return found;
}

}  // namespace

TEST(KillSoak, AKilledGameNeitherLosesItsSaveNorChargesWithoutGoods) {
    const int seed = EnvOr("SOAK_SEED", 1), kills = EnvOr("SOAK_KILLS", 200);
    std::printf("kill seed %d (SOAK_SEED reruns it)\n", seed);
    const fs::path folder = fs::temp_directory_path() / ("pelluna-kills-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "profile.db";
    std::mt19937 random{uint32_t(seed)};
    int losses = 0, lastPrizes = 0;
    for (int kill = 0; kill < kills; ++kill) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) PlayForever(file, progress[1], uint32_t(random()));
        close(progress[1]);
        char flushed = 0;
        ASSERT_EQ(read(progress[0], &flushed, 1), 1) << "the writer could not flush, seed " << seed;
        usleep(useconds_t(random() % 20'000));
        ::kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        close(progress[0]);

        try {
            const PreferenceStore store(file);
            const int shells = store.GetInt("shells", START_SHELLS), owned = store.GetInt("owned");
            const int prizes = store.GetInt("prizes");
            const bool balanced = shells + owned * PRICE == START_SHELLS;
            const bool prizesKept = prizes >= lastPrizes && int(store.GetString("prizeLog").size()) == prizes;
            lastPrizes = prizes;
            if (!balanced || !prizesKept) {
                ++losses;
                ADD_FAILURE() << "after kill " << kill << ": " << shells << " shells, " << owned << " owned, " << prizes
                              << " prizes, seed " << seed;
            }
        } catch (const std::exception& error) {
            ++losses;
            ADD_FAILURE() << "the profile does not load after kill " << kill << ": " << error.what() << ", seed "
                          << seed;
        }
        losses += SetAside(folder, fmt::format("kill {}, seed {}", kill, seed));
    }
    fs::remove_all(folder);
    std::printf("store_kill_losses %d\n", losses);
    EXPECT_EQ(losses, 0);
}

TEST(KillSoak, AFullDiskKeepsTheLastGoodSaveAndLogsTheFailure) {
    const int seed = EnvOr("SOAK_SEED", 1), disks = EnvOr("SOAK_FULL_DISKS", 50);
    const fs::path folder = fs::temp_directory_path() / ("pelluna-full-disk-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "profile.db";
    {
        PreferenceStore first(file);
        first.SetInt("shells", START_SHELLS);
        ASSERT_TRUE(first.Flush());
    }
    std::mt19937 random{uint32_t(seed)};
    int losses = 0, unlogged = 0;
    for (int disk = 0; disk < disks; ++disk) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) PlayUntilTheDiskIsFull(file, progress[1], uint32_t(random()), rlim_t(random() % 40'000));
        close(progress[1]);
        Flushed last, flushed;
        {
            const PreferenceStore before(file);
            last = {before.GetInt("shells", START_SHELLS), before.GetInt("owned"), before.GetInt("prizes")};
        }
        bool refused = false;
        while (read(progress[0], &flushed, sizeof flushed) == sizeof flushed) {
            if (flushed.full) {
                refused = true;
                unlogged += !flushed.logged;
                if (!flushed.logged)
                    ADD_FAILURE() << "a refused flush was not logged, disk " << disk << ", seed " << seed;
                break;
            }
            last = flushed;
        }
        close(progress[0]);
        int status = 0;
        waitpid(writer, &status, 0);
        ASSERT_TRUE(refused && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the writer ended without meeting the full disk, disk " << disk << ", seed " << seed;

        try {
            const PreferenceStore store(file);
            const Flushed kept{store.GetInt("shells", START_SHELLS), store.GetInt("owned"), store.GetInt("prizes")};
            if (kept.shells != last.shells || kept.owned != last.owned || kept.prizes != last.prizes) {
                ++losses;
                ADD_FAILURE() << "after the full disk " << disk << " the profile holds " << kept.shells << " shells, "
                              << kept.owned << " owned and " << kept.prizes << " prizes, not the last good "
                              << last.shells << ", " << last.owned << " and " << last.prizes << ", seed " << seed;
            }
        } catch (const std::exception& error) {
            ++losses;
            ADD_FAILURE() << "the profile does not load after the full disk " << disk << ": " << error.what()
                          << ", seed " << seed;
        }
        losses += SetAside(folder, fmt::format("the full disk {}, seed {}", disk, seed));
    }
    fs::remove_all(folder);
    std::printf("full_disk_losses %d\nfull_disk_unlogged %d\n", losses, unlogged);
    EXPECT_EQ(losses + unlogged, 0);
}
