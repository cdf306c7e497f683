#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/storage/PreferenceStore.h"

// A writer is killed with SIGKILL at random moments while it buys, wins prizes and saves, as the game does: the charge
// and the goods change in memory and go to the profile in one flush, beside a large save record. After each kill the
// profile is opened again. SOAK_SEED picks the moments and SOAK_KILLS their number (200 by default).

namespace fs = std::filesystem;

namespace {

constexpr int START_SHELLS = 1'000'000;
constexpr int PRICE = 7;

int EnvOr(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

/// Buys, wins and saves until it is killed, and writes a byte to `progress` after each flush.
[[noreturn]] void PlayForever(const fs::path& file, int progress, uint32_t seed) {
    std::mt19937 random(seed);
    PreferenceStore store(file);
    for (;;) {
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
        if (!store.Flush() || write(progress, "!", 1) != 1) _exit(1);
    }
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
        // A store that was set aside as corrupt is a save that did not load.
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                ++losses;
                ADD_FAILURE() << "set aside after kill " << kill << ", seed " << seed;
                fs::remove(entry.path());
            }
        }
    }
    fs::remove_all(folder);
    std::printf("kill_losses %d\n", losses);
    EXPECT_EQ(losses, 0);
}
