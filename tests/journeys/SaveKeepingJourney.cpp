#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include <fmt/format.h>

#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Time.h"
#include "framework/save/IGameSave.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"
#include "platform/Platform.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveHealth.h"

namespace fs = std::filesystem;

namespace {

/// Runs one statement on a profile's save as a tool outside the game would, past the store and its checksums.
void EditSave(const fs::path& profile, const std::string& sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((profile / "save.db").c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

/// Every file this process writes from now on is limited to `bytes`, as on a disk with no room left; nothing for 0.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 0) {
        getrlimit(RLIMIT_FSIZE, &m_usual);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit full{bytes, m_usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() { Free(); }
    void Free() { setrlimit(RLIMIT_FSIZE, &m_usual); }

private:
    rlimit m_usual{};
};

class SaveKeepingJourney : public Journey {
protected:
    void WaitForLoad() {
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        RunFrames(2);
    }

    /// Waits for the dialog whose body holds `words`, and answers it.
    void HearOut(const std::string& words, const std::string& shot = "") {
        WaitUntil([&] { return TextOf("dialog/body").find(words) != std::string::npos && CanTap("dialog/ok"); });
        // Its buttons answer once it has come all the way in.
        RunSeconds(1);
        if (!shot.empty()) Screenshot(shot);
        Tap("dialog/ok");
        WaitUntil([&] { return TextOf("dialog/body").find(words) == std::string::npos; });
    }

    static int Shells() { return Game::Inventory()->GetCurrency(CurrencyCodes::SOFT); }
    static int Gems() { return Game::Inventory()->GetCurrency(CurrencyCodes::PREMIUM); }

    /// A purchase of a play at the prize machine, as the volcano asks for one; whether it was charged.
    bool BuyAPrizePlay() {
        bool bought = false;
        Game::Inventory()->DoPurchaseFlow(
            Game::Inventory()->ItemPrizeMachinePlay(),
            {&m_buyer, [&](const PurchaseResult& result, const auto*) { bought = result.IsSuccessful(); }});
        return bought;
    }

    Tracked m_buyer;

    /// A player with shells and gems, saved, and a backup of that save from the day after.
    void PlayAndKeepABackup() {
        LaunchReturning();
        WaitForLoad();
        Game::Inventory()->ModifyCurrency(CurrencyCodes::SOFT, 1234 - Shells());
        Game::Inventory()->ModifyCurrency(CurrencyCodes::PREMIUM, 56 - Gems());
        Game::Instance()->SaveGame(true);
        Relaunch(TimeSpan::FromDays(1));
        WaitForLoad();
        Quit();
    }
};

}  // namespace

TEST_F(SaveKeepingJourney, ADamagedRecordIsKeptAsideToldOnceAndTakenFromTheNewestBackup) {
    PlayAndKeepABackup();
    ChangeProfile([](const fs::path& profile) {
        EXPECT_TRUE(fs::exists(profile / "backups" / "save-2026-03-04.db")) << "One at the first start, too.";
        EXPECT_FALSE(PreferenceStore::ReadBackupText(profile / "backups" / "save-2026-03-05.db", "currencies")
                         .value_or("")
                         .empty());
        EditSave(profile,
                 "update preferences set value = substr(value, 1, length(value) / 2) where key = 'currencies'");
    });
    const std::string damaged = Platform::Preferences().GetString("currencies");
    Launch();
    HearOut("shells and gems", "saves/damagedRecord");
    EXPECT_TRUE(TookError("the text of 'currencies'"));
    EXPECT_TRUE(TookError("the record 'currencies' does not read"));
    RunSeconds(1);
    EXPECT_EQ(TextOf("dialog/body").find("could not be read"), std::string::npos) << "Told once.";
    EXPECT_EQ(Shells(), 1234) << "Taken from the backup of the day before.";
    EXPECT_EQ(Gems(), 56);
    EXPECT_EQ(Game::Save().GetStringValue("currencies.damaged"), damaged) << "The damaged text is kept whole.";

    Game::Instance()->SaveGame(true);
    Relaunch();
    WaitForLoad();
    RunSeconds(2);
    EXPECT_FALSE(IsVisible("dialog/body")) << "Told once: the record reads again.";
    EXPECT_EQ(Shells(), 1234);
}

TEST_F(SaveKeepingJourney, AnOldVersionsRecordThatDoesNotReadIsKeptAsideAndTold) {
    struct OldRecord {
        const char* key;
        const char* words;
    };
    LaunchReturning();
    WaitForLoad();
    Quit();
    for (const OldRecord& old : {OldRecord{"STATS", "your records"}, OldRecord{"ST", "shells and gems"}}) {
        const std::string cut = R"({"m_amount": 12)";
        ChangeProfile([&](const fs::path& profile) {
            // The old version kept shells under their code, before the purse had a record of its own.
            EditSave(profile, fmt::format("delete from preferences where key = 'currencies'; insert or replace into "
                                          "preferences (key, value) values ('{}', '{}')",
                                          old.key, cut));
        });
        Launch();
        HearOut(old.words);
        EXPECT_TRUE(TookError(fmt::format("the record '{}' does not read", old.key))) << old.key;
        EXPECT_EQ(Game::Save().GetStringValue(fmt::format("{}.damaged", old.key)), cut) << "Kept whole: " << old.key;
        EXPECT_FALSE(Game::Save().HasKey(old.key)) << "Moved out, and not met again: " << old.key;
        Quit();
    }
}

TEST_F(SaveKeepingJourney, ASaveThatDoesNotOpenComesBackFromTheNewestBackup) {
    PlayAndKeepABackup();
    ChangeProfile([](const fs::path& profile) { Files::Write(profile / "save.db", std::string(3000, '#')); });
    EXPECT_TRUE(Platform::Preferences().HasKey(CONSENT_KEY)) << "Not a new player, to be asked the age again.";
    Launch();
    HearOut("backup of 2026-03-05", "saves/restoredSave");
    EXPECT_TRUE(TookError("the save is corrupt"));
    EXPECT_EQ(Shells(), 1234);
    EXPECT_EQ(Gems(), 56);
}

TEST_F(SaveKeepingJourney, AFullDiskIsToldOnceChargesWaitAndSavingAgainIsTold) {
    LaunchReturning();
    WaitForLoad();
    Game::Inventory()->ModifyCurrency(CurrencyCodes::SOFT, 5000);
    Game::Instance()->SaveGame(true);
    int charged = 0;
    {
        FullDisk full;
        EXPECT_TRUE(BuyAPrizePlay()) << "The charge that meets the full disk stays in memory with its goods.";
        charged = Shells();
        EXPECT_TRUE(Platform::Saves().IsFailing());
        for (int tries = 0; tries < 2; ++tries) {
            EXPECT_FALSE(BuyAPrizePlay()) << "No charge while the save fails.";
            RunSeconds(3);
        }
        EXPECT_EQ(Shells(), charged);
        EXPECT_TRUE(Platform::Saves().IsFailing()) << "Retried, and still failing.";
    }
    // Each dialog answered in turn, as they come, until saving works again.
    std::vector<std::string> heard;
    while (heard.empty() || heard.back().find("being saved again") == std::string::npos) {
        WaitUntil([] { return CanTap("dialog/ok"); }, SaveHealth::LONGEST_RETRY_SECONDS);
        heard.push_back(TextOf("dialog/body"));
        const bool full = heard.back().find("disk is full") != std::string::npos;
        const bool again = heard.back().find("being saved again") != std::string::npos;
        HearOut(heard.back(), full ? "saves/fullDisk" : again ? "saves/savingAgain" : "");
    }
    const auto told = [&](const std::string& words) {
        return std::ranges::count_if(heard, [&](const std::string& body) { return body.find(words) != body.npos; });
    };
    EXPECT_EQ(told("disk is full"), 1) << "Once for the whole spell.";
    EXPECT_EQ(told("purchase waits"), 2) << "At each purchase that waited.";
    EXPECT_TRUE(TookError("could not write"));
    EXPECT_FALSE(Platform::Saves().IsFailing());

    EXPECT_TRUE(BuyAPrizePlay());
    const int afterPlay = Shells();
    EXPECT_LT(afterPlay, charged);
    Quit();
    Launch();
    WaitForLoad();
    EXPECT_EQ(Shells(), afterPlay) << "Both charges reached the disk with their goods.";
}

TEST_F(SaveKeepingJourney, AFileInPlaceOfAFolderIsKeptAsideAndTheGameStarts) {
    ChangeProfile([](const fs::path& profile) {
        fs::remove_all(profile / "files");
        Files::Write(profile / "files", "a note the player left");
    });
    LaunchReturning();
    HearOut("files.not-a-folder-1", "saves/folderKeptAside");
    EXPECT_TRUE(TookError("was not a folder"));
    EXPECT_TRUE(fs::is_directory(Platform::PersistentFolder()));
    EXPECT_EQ(Files::Read(Platform::ProfileFolder() / "files.not-a-folder-1"), "a note the player left");
}

TEST_F(SaveKeepingJourney, WordOfTheSaveWaitsWhileThePlayerSteers) {
    LaunchReturning();
    WaitForLoad();
    Tap("homeScreen/go");
    RunSeconds(2);
    ASSERT_FALSE(Game::State()->IsHome());
    {
        const FullDisk full;
        Game::Instance()->SaveGame(true);
    }
    RunSeconds(3);
    EXPECT_TRUE(TookError("could not write"));
    EXPECT_FALSE(IsVisible("dialog")) << "Not in the middle of a run.";
    EXPECT_TRUE(Platform::Saves().HasNotices()) << "Kept for when the run is over.";
}
