#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/InventoryPelluna.h"
#include "game/Game.h"
#include "journeys/harness/Journey.h"
#include "platform/storage/Files.h"

// Profiles broken in the ways a disk, a crash or a person can break them: files and folders of the wrong kind, and a
// save that is empty, cut short, garbled or damaged in one record. Each gets a game that starts, a message for the
// player, and all that could still be read: here a purse of 1234 shells, taken from the save or from yesterday's
// backup. Anything else is a fault, counted in broken_profile_faults.

namespace fs = std::filesystem;

namespace {

constexpr int SHELLS = 1234;

struct Breakage {
    const char* name;
    std::function<void(const fs::path& profile)> breakProfile;
    const char* words;  ///< What the player is told.
    const char* error;  ///< What the log says.
};

void PutFileInPlace(const fs::path& folder) {
    fs::remove_all(folder);
    Files::Write(folder, "not a folder");
}

void Damage(const fs::path& profile, const char* sql) {
    sqlite3* database = nullptr;
    sqlite3_open((profile / "save.db").c_str(), &database);
    sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
    sqlite3_close(database);
}

const Breakage BREAKAGES[] = {
    {"a file for the cache", [](const fs::path& p) { PutFileInPlace(p / "cache"); }, "cache.not-a-folder-1",
     "was not a folder"},
    {"a file for the files", [](const fs::path& p) { PutFileInPlace(p / "files"); }, "files.not-a-folder-1",
     "was not a folder"},
    {"a file for the backups", [](const fs::path& p) { PutFileInPlace(p / "backups"); }, "backups.not-a-folder-1",
     "was not a folder"},
    {"a folder for the save",
     [](const fs::path& p) {
         fs::remove(p / "save.db");
         fs::create_directories(p / "save.db" / "inside");
     },
     "backup of", "the save is corrupt"},
    {"a save gone", [](const fs::path& p) { fs::remove(p / "save.db"); }, "backup of", "is missing"},
    {"an empty save", [](const fs::path& p) { Files::Write(p / "save.db", ""); }, "backup of", "the save is corrupt"},
    {"a save cut short", [](const fs::path& p) { fs::resize_file(p / "save.db", 2048); }, "backup of",
     "the save is corrupt"},
    {"a garbled save", [](const fs::path& p) { Files::Write(p / "save.db", std::string(8192, '~')); }, "backup of",
     "the save is corrupt"},
    {"a record cut in half",
     [](const fs::path& p) {
         Damage(p, "update preferences set value = substr(value, 1, length(value) / 2) where key = 'currencies'");
     },
     "shells and gems", "does not read"},
    {"a garbled services file", [](const fs::path& p) { Files::Write(p / "services.db", std::string(4096, '~')); },
     "services.db.corrupt-1", "the save is corrupt"},
    {"a folder for the services file",
     [](const fs::path& p) {
         fs::remove(p / "services.db");
         fs::create_directories(p / "services.db");
     },
     "services.db.corrupt-1", "the save is corrupt"},
    {"a record of the wrong shape",
     [](const fs::path& p) { Damage(p, "update preferences set value = '[1234]' where key = 'currencies'"); },
     "shells and gems", "does not read"},
};

class BrokenProfileSoak : public Journey {
protected:
    /// A player with a purse of shells, saved, and a backup of that save taken the next day.
    void PlayAndKeepABackup() {
        LaunchReturning();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        Game::Inventory()->ModifyCurrency(CurrencyCodes::SOFT, SHELLS - Shells());
        Game::Instance()->SaveGame(true);
        Relaunch(TimeSpan::FromDays(1));
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        Quit();
    }

    static int Shells() { return Game::Inventory()->GetCurrency(CurrencyCodes::SOFT); }
};

}  // namespace

TEST_F(BrokenProfileSoak, EveryBrokenProfileStartsTellsThePlayerAndKeepsWhatReads) {
    int faults = 0;
    for (const Breakage& breakage : BREAKAGES) {
        SCOPED_TRACE(breakage.name);
        MoveToNewDevice();
        PlayAndKeepABackup();
        ChangeProfile(breakage.breakProfile);
        Launch();
        bool started = false, told = false;
        RunSeconds(3);
        for (int dialog = 0; dialog < 4 && CanTap("dialog/ok"); ++dialog) {
            told = told || TextOf("dialog/body").find(breakage.words) != std::string::npos;
            RunSeconds(1);
            Tap("dialog/ok");
            RunSeconds(1);
        }
        started = Game::Instance() && Game::Instance()->IsInited();
        const bool kept = started && Shells() == SHELLS;
        const bool logged = TookError(breakage.error);
        // A damaged record is also named by the store, which knows it by its checksum.
        (void)TookError("is not what was written");
        if (!started || !told || !kept || !logged) {
            ++faults;
            ADD_FAILURE() << breakage.name << ": " << (started ? "" : "did not start; ") << (told ? "" : "not told; ")
                          << (kept ? "" : "shells lost; ") << (logged ? "" : "not logged");
        }
        Quit();
    }
    std::printf("broken_profile_cases %zu\nbroken_profile_faults %d\n", std::size(BREAKAGES), faults);
    EXPECT_EQ(faults, 0);
}
