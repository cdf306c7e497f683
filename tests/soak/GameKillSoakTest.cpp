/*
 * Checks that purchases survive a sudden kill. The same binary plays both parts: the soak test
 * starts itself again with a filter that picks the player test, which buys and saves in an endless
 * loop. After each flush the player writes its total spending to a pipe; the parent reads those
 * lines, kills the child, opens the profile and compares. The profile lives on through all the
 * kills, so each round starts from the save that the last one left.
 */
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/CurrencyState.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/OwnedItems.h"
#include "engine/core/Fields.h"
#include "engine/core/Json.h"
#include "framework/host/GameOrvex.h"
#include "game/Game.h"
#include "journeys/harness/Journey.h"
#include "platform/Platform.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveHealth.h"
#include "soak/SoakGoods.h"
#include "soak/SoakSettings.h"

// The real game, run as a child process of this test, buys decorations and saves until it is killed with SIGKILL at a
// random moment; then the profile is opened as the next launch would open it. After each flush the player reports what
// it has spent, so a relaunch must find at least that much spent, and every shell charged must have its decoration:
// a charge without its goods, goods without their charge, a profile that does not open or a record found damaged are
// each a loss. SOAK_SEED picks the moments and SOAK_GAME_KILLS their number (200 by default).

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* PROFILE_VARIABLE = "SOAK_PLAYER_PROFILE";
// Carries the number of the pipe's write end. The child can use that number directly, because
// posix_spawn without file actions leaves descriptors open that are not marked close-on-exec.
constexpr const char* PROGRESS_VARIABLE = "SOAK_PLAYER_PROGRESS";
class KillSoakPlayer : public Journey {};

}  // namespace

// Run only by the soak below, as its child.
TEST_F(KillSoakPlayer, BuysAndSavesUntilKilled) {
    const char* folder = std::getenv(PROFILE_VARIABLE);
    const char* progress = std::getenv(PROGRESS_VARIABLE);
    // In an ordinary run of all tests the variables are not set, and without this skip the endless
    // loop below would never return.
    if (!folder || !progress) GTEST_SKIP() << "the kill soak's player";
    const int report = std::atoi(progress);
    UseProfile(folder);
    // Asked before the launch, while the profile is still as the last kill left it. Only a profile
    // without a saved purse gets the starting money.
    const bool fresh = !Platform::Preferences().HasKey(CurrencyState::SAVE_KEY);
    fresh ? LaunchReturning() : Launch();
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    InventoryPelluna& inventory = *Game::Inventory();
    if (fresh) {
        inventory.ModifyCurrency(CurrencyCodes::SOFT, 1'000'000);
        Game::Instance()->SaveGame(true);
        // Shells plus spending is the sum that must stay constant. With 1,000,000 shells and
        // nothing spent, a purchase for 120 leaves 999,880 and 120, which still add up. The file
        // is written before the first report, and so before the parent begins its countdown to the
        // kill.
        const int start = inventory.GetCurrency(CurrencyCodes::SOFT) +
                          SpentOn(Platform::Preferences().GetString(OwnedItems::SAVE_KEY));
        Files::Write(fs::path(folder) / "start", std::to_string(start));
    }
    // Seeded by process id, so each relaunch buys differently. SOAK_SEED therefore repeats the
    // kill delays but not the purchases.
    std::mt19937 random{uint32_t(getpid())};
    const Tracked buyer;
    for (;;) {
        if (random() % 3 == 0) {
            Game::Instance()->SaveGame(true);
        } else {
            const auto& [good, price] = GOODS[random() % std::size(GOODS)];
            inventory.DoPurchaseFlow(inventory.GetCatalogItemById(good),
                                     {&buyer, [](const PurchaseResult&, const CatalogItemDefinition*) {}});
        }
        // Spending is reported only when it has been flushed. An earlier report would make the
        // parent demand purchases that a kill may rightly undo.
        if (!Platform::Saves().IsFailing() && !Platform::Preferences().HasUnflushedChanges()) {
            const std::string line =
                fmt::format("{}\n", SpentOn(Platform::Preferences().GetString(OwnedItems::SAVE_KEY)));
            // A direct write has no buffer in the process, so a reported line is already in the
            // pipe when SIGKILL arrives.
            if (write(report, line.data(), line.size()) != ssize_t(line.size())) _exit(1);
        }
        RunFrames(int(random() % 4));
    }
}

TEST(KillSoak, TheRealGameKilledAtRandomMomentsKeepsWhatItFlushed) {
    const int seed = EnvOr("SOAK_SEED", 1), kills = EnvOr("SOAK_GAME_KILLS", 200);
    std::printf("game kill seed %d (SOAK_SEED reruns it)\n", seed);
    const fs::path folder = fs::temp_directory_path() / ("pelluna-game-kills-" + std::to_string(getpid()));
    // Cleared once, before the loop and not inside it, so that later rounds test a save that has
    // been through many kills.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::mt19937 random{uint32_t(seed)};
    int losses = 0, lastSpent = 0, purchases = 0;
    for (int kill = 0; kill < kills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
        variables.push_back(fmt::format("{}={}", PROFILE_VARIABLE, folder.string()));
        variables.push_back(fmt::format("{}={}", PROGRESS_VARIABLE, pipeEnds[1]));
        std::vector<char*> environment;
        // Pointers are taken only after the last string has been added, since a growing vector
        // moves its strings. The list must end in a null pointer.
        for (std::string& variable : variables) environment.push_back(variable.data());
        environment.push_back(nullptr);
        std::string self = fs::read_symlink("/proc/self/exe").string(), filter = "--gtest_filter=KillSoakPlayer.*";
        std::string quiet = "--gtest_brief=1";
        char* arguments[] = {self.data(), filter.data(), quiet.data(), nullptr};
        pid_t player = 0;
        ASSERT_EQ(posix_spawn(&player, self.c_str(), nullptr, nullptr, arguments, environment.data()), 0);
        // The parent has to give up its own write end, or read would not report the end of the
        // pipe when the child dies early and the loop would wait out its deadline.
        close(pipeEnds[1]);

        // Reports until a random moment after the first, up to two seconds on.
        std::string reported, pending;
        bool first = false;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd wait{pipeEnds[0], POLLIN, 0};
            if (poll(&wait, 1, 50) > 0) {
                char bytes[512];
                const ssize_t got = read(pipeEnds[0], bytes, sizeof bytes);
                if (got <= 0) break;
                pending.append(bytes, size_t(got));
                // Keeps the last complete line only: from "120\n240\n3" it reports 240 and leaves
                // "3" waiting for the rest of its number.
                for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                    reported = pending.substr(0, end);
                }
            }
            if (!first && !reported.empty()) {
                first = true;
                // The first report replaces the three minutes allowed for launching with a delay
                // of 0 to 1999 milliseconds, so the kill falls while the player is buying and
                // saving.
                deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(random() % 2000);
            }
        }
        ::kill(player, SIGKILL);
        // Waits until the child is really gone, so that it no longer writes to the profile when
        // the store is opened below.
        waitpid(player, nullptr, 0);
        close(pipeEnds[0]);
        ASSERT_TRUE(first) << "the player never flushed, kill " << kill << ", seed " << seed;
        const int flushedSpent = std::atoi(reported.c_str());

        try {
            const PreferenceStore store(folder / "save.db", folder / "backups");
            const std::string currencies = store.GetString(CurrencyState::SAVE_KEY);
            const std::string owned = store.GetString(OwnedItems::SAVE_KEY);
            const int start = std::atoi(Files::Read(folder / "start").c_str());
            const int shells = ShellsIn(currencies), spent = SpentOn(owned);
            const bool sound =
                !store.Recovery() && store.IsIntact(CurrencyState::SAVE_KEY) && store.IsIntact(OwnedItems::SAVE_KEY);
            // The last report is only a lower bound, as the player may have flushed more before it
            // died. Comparing with the previous round as well catches a save that fell back to an
            // older state.
            if (!sound || shells + spent != start || spent < flushedSpent || spent < lastSpent) {
                ++losses;
                ADD_FAILURE() << "after kill " << kill << ": " << shells << " shells and " << spent << " spent of "
                              << start << ", " << flushedSpent << " spent when last flushed"
                              << (sound ? "" : ", and the save was damaged") << ", seed " << seed;
            }
            // Counts the rounds in which spending grew, not single purchases; a total near zero
            // would mean that the kills hardly tested anything.
            purchases += (spent - lastSpent) > 0;
            lastSpent = spent;
        } catch (const std::exception& error) {
            ++losses;
            ADD_FAILURE() << "the profile does not open after kill " << kill << ": " << error.what() << ", seed "
                          << seed;
        }
    }
    fs::remove_all(folder);
    std::printf("game_kills %d\ngame_kill_purchases_seen %d\nkill_losses %d\n", kills, purchases, losses);
    EXPECT_EQ(losses, 0);
}
