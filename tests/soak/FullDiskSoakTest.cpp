#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <random>

#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/OwnedItems.h"
#include "game/Game.h"
#include "journeys/harness/Journey.h"
#include "platform/Platform.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveHealth.h"
#include "soak/SoakGoods.h"
#include "soak/SoakSettings.h"

// The real game buys decorations and saves while the disk fills up at a random moment, SOAK_FULL_DISK_PLAYS times
// (20 by default). A charge made while the game knew it could not save, one that is not on the disk right after it was
// made, or one that had not reached the disk after the disk had room again, is an unsaved charge; so is a player who
// was not told.

namespace {

class FullDiskSoak : public Journey {
protected:
    /// What the purchases so far cost, as the store holds it now.
    static int Spent() { return SpentOn(Platform::Preferences().GetString(OwnedItems::SAVE_KEY)); }
    /// The same, as the save on the disk holds it, read without writing to the full disk.
    static int SpentOnDisk() {
        return SpentOn(PreferenceStore::ReadBackupText(Platform::ProfileFolder() / "save.db", OwnedItems::SAVE_KEY)
                           .value_or(std::string()));
    }

    bool Buy(const char* good) {
        bool bought = false;
        Game::Inventory()->DoPurchaseFlow(Game::Inventory()->GetCatalogItemById(good),
                                          {&m_buyer, [&](const PurchaseResult& result, const CatalogItemDefinition*) {
                                               bought = result.IsSuccessful();
                                           }});
        return bought;
    }

    /// Answers every dialog, until none has come for a few seconds; whether one said the disk was full.
    bool HearOutDialogs() {
        bool toldFull = false;
        for (int quiet = 0; quiet < 3;) {
            RunSeconds(1);
            if (!CanTap("dialog/ok")) {
                ++quiet;
                continue;
            }
            quiet = 0;
            toldFull = toldFull || TextOf("dialog/body").find("disk is full") != std::string::npos;
            Tap("dialog/ok");
        }
        return toldFull;
    }

    Tracked m_buyer;
};

}  // namespace

TEST_F(FullDiskSoak, NoChargeGoesUnsavedWhenTheDiskFills) {
    const int seed = EnvOr("SOAK_SEED", 1), plays = EnvOr("SOAK_FULL_DISK_PLAYS", 20);
    std::printf("full disk seed %d (SOAK_SEED reruns it)\n", seed);
    std::mt19937 random{uint32_t(seed)};
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, SIG_IGN);
    int unsaved = 0, untold = 0, charges = 0, waited = 0;
    for (int play = 0; play < plays; ++play) {
        MoveToNewDevice();
        LaunchReturning();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        Game::Inventory()->ModifyCurrency(CurrencyCodes::SOFT, 100'000);
        Game::Instance()->SaveGame(true);
        const int steps = 20 + int(random() % 20), fullAt = int(random() % steps);
        for (int step = 0; step < steps; ++step) {
            if (step == fullAt) {
                const rlimit full{rlim_t(random() % 2 ? 0 : 4096), usual.rlim_max};
                setrlimit(RLIMIT_FSIZE, &full);
            }
            const bool failing = Platform::Saves().IsFailing();
            const int shells = Game::Inventory()->GetCurrency(CurrencyCodes::SOFT);
            if (random() % 4 == 0) {
                Game::Instance()->SaveGame(true);
            } else if (Buy(GOODS[random() % std::size(GOODS)].first)) {
                ++charges;
                // A charge is saved with its goods at once, or not made: one that is not on the disk now, the first
                // to meet the full disk included, lives in memory only.
                if (failing || SpentOnDisk() != Spent()) {
                    ++unsaved;
                    ADD_FAILURE() << "charged, but not saved, play " << play << " step " << step << ", seed " << seed;
                }
            } else {
                waited += Game::Inventory()->GetCurrency(CurrencyCodes::SOFT) == shells;
            }
            RunFrames(1 + int(random() % 30));
        }
        setrlimit(RLIMIT_FSIZE, &usual);
        const bool failed = Platform::Saves().IsFailing() || TookError("could not write");
        // Once the retry goes through, every charge so far is on the disk with its goods.
        WaitUntil([] { return !Platform::Saves().IsFailing(); }, SaveHealth::LONGEST_RETRY_SECONDS + 5);
        {
            const PreferenceStore disk(Platform::ProfileFolder() / "save.db");
            const int shells = ShellsIn(Platform::Preferences().GetString(CurrencyState::SAVE_KEY)), spent = Spent();
            const int diskShells = ShellsIn(disk.GetString(CurrencyState::SAVE_KEY));
            const int diskSpent = SpentOn(disk.GetString(OwnedItems::SAVE_KEY));
            if (diskShells != shells || diskSpent != spent) {
                unsaved += std::max(1, (spent - diskSpent) / 120);
                ADD_FAILURE() << "once the disk had room again, it held " << diskShells << " shells and " << diskSpent
                              << " spent, not " << shells << " and " << spent << ", play " << play << ", seed " << seed;
            }
        }
        const bool toldFull = HearOutDialogs();
        if (failed && !toldFull) {
            ++untold;
            ADD_FAILURE() << "a full disk was not told, play " << play << ", seed " << seed;
        }
        while (TookError("could not write")) {
        }
        Quit();
    }
    std::printf(
        "full_disk_plays %d\nfull_disk_charges %d\nfull_disk_charges_waited %d\nfull_disk_untold %d\n"
        "full_disk_unsaved_charges %d\n",
        plays, charges, waited, untold, unsaved);
    EXPECT_EQ(unsaved + untold, 0);
}
