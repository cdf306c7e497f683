#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/CurrencyState.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/OwnedItems.h"
#include "economy/offers/OfferManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Tracked.h"
#include "engine/scene/SceneObject.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/save/IGameSave.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"
#include "level/GameStateNormalGame.h"
#include "level/ui/UIInGame.h"
#include "live/events/LiveEventPelluna.h"
#include "platform/Platform.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveHealth.h"
#include "services/notifications/NotificationFeature.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "world/fish/Fish.h"

namespace fs = std::filesystem;

namespace {

/// Runs one statement on a profile's save as a tool outside the game would, past the store and its checksums.
void EditSave(const fs::path& profile, const std::string& sql, const char* file = "save.db") {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((profile / file).c_str(), &database), SQLITE_OK);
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

/// A file that this process may not write while it stands: made immutable where that is allowed (as the superuser,
/// whom file modes do not stop), and read-only by its mode otherwise. `Held()` tells whether either took.
class Unwritable {
public:
    explicit Unwritable(fs::path file) : m_file(std::move(file)) {
        m_descriptor = open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        if (m_descriptor >= 0 && ioctl(m_descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_immutable = ioctl(m_descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (!m_immutable && geteuid() != 0) {
            m_mode = fs::status(m_file).permissions();
            fs::permissions(m_file, fs::perms::owner_read);
        }
    }
    ~Unwritable() {
        int flags = 0;
        if (m_immutable && ioctl(m_descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(m_descriptor, FS_IOC_SETFLAGS, &flags);
        }
        if (m_mode) fs::permissions(m_file, *m_mode);
        if (m_descriptor >= 0) close(m_descriptor);
    }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;
    bool Held() const { return m_immutable || m_mode; }

private:
    fs::path m_file;
    int m_descriptor = -1;
    bool m_immutable = false;
    std::optional<fs::perms> m_mode;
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

    /// Answers each dialog in turn, as it comes, until one says `last`, each pictured as `shotOf` names it (none when
    /// empty); at most `most` of them. Gives what they said, in order.
    std::vector<std::string> HearEachUntil(const std::string& last, size_t most,
                                           const std::function<std::string(const std::string&)>& shotOf) {
        std::vector<std::string> heard;
        while (heard.empty() || heard.back().find(last) == std::string::npos) {
            if (heard.size() >= most) {
                ADD_FAILURE() << most << " dialogs, and none said \"" << last << "\"";
                break;
            }
            WaitUntil([] { return CanTap("dialog/ok"); }, SaveHealth::LONGEST_RETRY_SECONDS);
            heard.push_back(TextOf("dialog/body"));
            HearOut(heard.back(), shotOf(heard.back()));
        }
        return heard;
    }

    static int Shells() { return Game::Inventory()->GetCurrency(CurrencyCodes::SOFT); }
    static int Gems() { return Game::Inventory()->GetCurrency(CurrencyCodes::PREMIUM); }
    /// The shells in the save on the disk, read past the store and without writing to it.
    static int ShellsOnDisk() {
        const std::optional<std::string> purse =
            PreferenceStore::ReadBackupText(Platform::ProfileFolder() / "save.db", CurrencyState::SAVE_KEY);
        std::optional<CurrencyState> state = purse ? Records::FromJson<CurrencyState>(*purse) : std::nullopt;
        return state ? state->GetCurrency(CurrencyCodes::SOFT) : -1;
    }

    /// Quits, and expects the latest backup the game took as it closed to hold `shells`; the minute it was labelled.
    /// Read as the game left it, before the journey's own reopening of the profile takes a copy of its own.
    std::string QuitAndReadTheLatestBackup(int shells) {
        const std::string closed = WallClock::LocalNow().ToString("%Y-%m-%d %H:%M");
        Quit();
        const fs::path latest = Platform::ProfileFolder() / "backups" / fmt::format("save-{}-latest.db", closed);
        EXPECT_TRUE(fs::exists(latest)) << "The game took its latest backup as it closed.";
        const std::optional<std::string> purse = PreferenceStore::ReadBackupText(latest, CurrencyState::SAVE_KEY);
        std::optional<CurrencyState> kept = purse ? Records::FromJson<CurrencyState>(*purse) : std::nullopt;
        EXPECT_EQ(kept ? kept->GetCurrency(CurrencyCodes::SOFT) : -1, shells);
        return closed;
    }

    /// A purchase of a play at the prize machine, as the volcano asks for one; whether it was charged.
    bool BuyAPrizePlay() {
        bool bought = false;
        Game::Inventory()->DoPurchaseFlow(
            Game::Inventory()->ItemPrizeMachinePlay(),
            {&m_buyer, [&](const PurchaseResult& result, const auto*) { bought = result.IsSuccessful(); }});
        return bought;
    }

    /// Cuts the shut game's save short, as a disk that lost its end would, starts the game, and hears out which
    /// backup it came back from (its label begins with `from`).
    void TruncateTheSaveAndLaunch(const std::string& from, const std::string& shot = "") {
        ChangeProfile([](const fs::path& profile) { fs::resize_file(profile / "save.db", 2048); });
        Launch();
        HearOut("backup of " + from, shot);
        EXPECT_TRUE(TookError("the save is corrupt"));
    }

    /// Saves and starts again: the save reads, so nothing more is said of it, and the shells are `shells`.
    void ExpectToldOnceAfterARelaunch(int shells) {
        Game::Instance()->SaveGame(true);
        Relaunch();
        WaitForLoad();
        RunSeconds(2);
        EXPECT_FALSE(IsVisible("dialog/body")) << "Told once: the record reads again.";
        EXPECT_EQ(Shells(), shells);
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

    ExpectToldOnceAfterARelaunch(1234);
}

// Emptied, or made null, on the disk: no text is left to read, but its checksum says there was one.
TEST_F(SaveKeepingJourney, ARecordEmptiedOnTheDiskIsDamagedTooAndTakenFromTheBackup) {
    PlayAndKeepABackup();
    for (const char* emptied : {"''", "null"}) {
        ChangeProfile([&](const fs::path& profile) {
            EditSave(profile, fmt::format("update preferences set value = {} where key = 'currencies'", emptied));
        });
        Launch();
        HearOut("shells and gems");
        EXPECT_TRUE(TookError("the text of 'currencies'")) << emptied;
        EXPECT_TRUE(TookError("the record 'currencies' does not read")) << emptied;
        EXPECT_EQ(Shells(), 1234) << "Taken from the backup, not started afresh: " << emptied;
        EXPECT_EQ(Gems(), 56) << emptied;
        Quit();
    }
}

TEST_F(SaveKeepingJourney, TheStoreReadsARecordOrANewOneAndKeepsADamagedTextAside) {
    LaunchReturning();
    WaitForLoad();
    IGameSave& save = Game::Save();
    Game::Instance()->SaveGame(false);
    const std::string fresh = Records::ToJson(CurrencyState());
    EXPECT_EQ(Records::ToJson(save.LoadFromJsonOrNewString<CurrencyState>("purse.none")), fresh);
    save.SetStringValue("purse.copy", save.GetStringValue(CurrencyState::SAVE_KEY));
    EXPECT_EQ(save.LoadFromJsonOrNewString<CurrencyState>("purse.copy").GetCurrency(CurrencyCodes::SOFT), Shells());
    const std::string cut = save.GetStringValue(CurrencyState::SAVE_KEY).substr(0, 12);
    save.SetStringValue("purse.cut", cut);
    EXPECT_EQ(Records::ToJson(save.LoadFromJsonOrNewString<CurrencyState>("purse.cut")), fresh);
    EXPECT_TRUE(TookError("the record 'purse.cut' does not read"));
    EXPECT_EQ(save.GetStringValue("purse.cut.damaged"), cut) << "Kept whole.";
    EXPECT_TRUE(save.IsHeld("purse.cut")) << "Until the player has been told.";
    HearOut("could not be read");
    EXPECT_FALSE(save.IsHeld("purse.cut"));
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

// A record rewritten whole, with a checksum that matches, as a bad copy or another program leaves it. A text that names
// none of the record's fields is no record the game wrote, and is told of and taken from the backup rather than read as
// a new player's purse or collection; a field the game does not know, beside its own, is only passed over.
TEST_F(SaveKeepingJourney, ARecordRewrittenWithNoneOfItsFieldsIsToldAndTakenFromTheBackup) {
    const struct {
        const char* key;
        std::string text;
        const char* words;  ///< What the player is told of; none when the record reads as it is.
    } CASES[] = {
        {CurrencyState::SAVE_KEY, "{}", "shells and gems"},
        {CurrencyState::SAVE_KEY, R"({"purse":{"ST":99}})", "shells and gems"},
        {OwnedItems::SAVE_KEY, "{}", "fish and decorations"},
        {OwnedItems::SAVE_KEY, R"({"m_items":[]})", "fish and decorations"},
        {CurrencyState::SAVE_KEY,
         R"({"currencies":[{"m_code":"ST","serverBal":0,"localBal":1234,"syncBal":0},)"
         R"({"m_code":"GM","serverBal":0,"localBal":56,"syncBal":0}],"fromALaterVersion":[1,2]})",
         nullptr},
    };
    PlayAndKeepABackup();
    int fish = 0;
    ChangeProfile([&](const fs::path& profile) {
        const std::optional<std::string> owned =
            PreferenceStore::ReadBackupText(profile / "save.db", OwnedItems::SAVE_KEY);
        fish = owned ? static_cast<int>(Records::FromJson<OwnedItems>(*owned).value_or(OwnedItems()).Items.size()) : 0;
    });
    ASSERT_GT(fish, 0);
    for (const auto& test : CASES) {
        SCOPED_TRACE(fmt::format("{} = {}", test.key, test.text));
        ChangeProfile([&](const fs::path& profile) {
            PreferenceStore save(profile / "save.db");
            save.SetString(test.key, test.text);
            ASSERT_TRUE(save.Flush()) << "Written with its checksum, as the game writes.";
        });
        Launch();
        WaitForLoad();
        if (test.words) {
            HearOut(test.words);
            EXPECT_TRUE(TookError(fmt::format("the record '{}' does not read", test.key)));
            bool kept = false;
            for (int number = 1; number <= 3; ++number) {
                kept |= Game::Save().GetStringValue(PreferenceStore::AsideKey(test.key, number)) == test.text;
            }
            EXPECT_TRUE(kept) << "Kept whole.";
        } else {
            RunSeconds(2);
            EXPECT_FALSE(IsVisible("dialog/body")) << "Nothing is wrong with it.";
        }
        EXPECT_EQ(Shells(), 1234);
        EXPECT_EQ(Gems(), 56);
        EXPECT_EQ(static_cast<int>(Game::Inventory()->GetOwnedItems().Items.size()), fish);
        Game::Instance()->SaveGame(true);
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

// A save gone from the disk while the game was shut, its backups still beside it, was made and lost, not never made:
// it comes back from the newest backup, told, rather than as a new game with no shells, whose own backups would soon
// push the good ones out.
TEST_F(SaveKeepingJourney, ASaveGoneWhileTheGameIsShutComesBackFromTheNewestBackup) {
    PlayAndKeepABackup();
    ChangeProfile([](const fs::path& profile) { fs::remove(profile / "save.db"); });
    Launch();
    HearOut("could not be found. Your progress was brought back from the backup of 2026-03-05",
            "saves/restoredMissing");
    EXPECT_TRUE(TookError("is missing"));
    EXPECT_EQ(Shells(), 1234);
    EXPECT_EQ(Gems(), 56);
}

// Gone, with not one of its backups that reads, the save begins anew; but the player is told why the shells are gone.
TEST_F(SaveKeepingJourney, ASaveGoneWithNoBackupThatReadsBeginsAnewAndSaysSo) {
    PlayAndKeepABackup();
    ChangeProfile([](const fs::path& profile) {
        fs::remove(profile / "save.db");
        for (const auto& entry : fs::directory_iterator(profile / "backups")) {
            Files::Write(entry.path(), std::string(3000, '#'));
        }
    });
    Launch();
    HearOut("could not be found and no backup of it could be read");
    EXPECT_TRUE(TookError("is missing"));
    EXPECT_EQ(Shells(), 0);
}

// The home that comes up behind the word of a restored save shows its locked buttons locked from its first frame:
// the shop and the events, not open yet, never flash live while the home is still arriving.
TEST_F(SaveKeepingJourney, BehindARestoredSavesWordTheLockedButtonsShowLockedFromTheFirstFrame) {
    PlayAndKeepABackup();
    ChangeProfile([](const fs::path& profile) { Files::Write(profile / "save.db", std::string(3000, '#')); });
    std::vector<std::string> seen;
    EveryFrame([&seen] {
        if (!Game::Instance() || !Game::Instance()->IsInited()) return;
        const struct {
            const char* button;
            bool open;
        } LOCKED[] = {{"shop", Game::Onboarding().IsConditionMet("shopAvailable")},
                      {"events", LiveEventPelluna::IsPlayerReadyForEventsTutorial()}};
        for (const auto& locked : LOCKED) {
            const std::string path = std::string("homeScreen/") + locked.button;
            const Ref<SceneObject> button = locked.open ? nullptr : Find(path);
            if (!button) continue;
            if (!button->GetComponent<UIButtonPelluna>()->IsDisabled() || !IsVisible(path + "/lock"))
                seen.push_back(fmt::format("{} live at {:.2f} s", locked.button, Time::Now()));
        }
    });
    Launch();
    HearOut("backup of 2026-03-05");
    EXPECT_TRUE(TookError("the save is corrupt"));
    WaitUntil(AtHome);
    RunSeconds(1);
    EveryFrame({});
    ASSERT_FALSE(Game::Onboarding().IsConditionMet("shopAvailable")) << "the shop is still to be opened";
    EXPECT_TRUE(IsVisible("homeScreen/shop")) << "the band came up";
    EXPECT_TRUE(seen.empty()) << seen.size() << " frames, the first: " << (seen.empty() ? "" : seen.front());
}

// Damaged while the game is shut, the save comes back as the game closed, from its latest backup, and the player is
// told the minute of it: not the day's first save, which would lose the play since.
TEST_F(SaveKeepingJourney, ASaveDamagedWhileTheGameIsShutComesBackAsTheGameClosed) {
    PlayAndKeepABackup();
    Launch();
    WaitForLoad();
    Game::Inventory()->ModifyCurrency(CurrencyCodes::SOFT, 2345 - Shells());
    RunSeconds(1);
    const std::string closed = WallClock::LocalNow().ToString("%Y-%m-%d %H:%M");
    Quit();
    TruncateTheSaveAndLaunch(closed, "saves/restoredLatest");
    EXPECT_EQ(Shells(), 2345) << "Not the 1234 the day began with.";
    EXPECT_EQ(Gems(), 56);
}

// The save does not open, and in the backup it comes back from the purse is damaged too: the purse is taken from the
// backup before, and the player hears of both, rather than starting again with no shells.
TEST_F(SaveKeepingJourney, ARecordDamagedInTheBackupTooComesFromTheOneBefore) {
    PlayAndKeepABackup();
    ChangeProfile([](const fs::path& profile) {
        std::string latest;
        for (const auto& entry : fs::directory_iterator(profile / "backups")) {
            if (entry.path().filename().string().ends_with("-latest.db")) latest = entry.path().filename().string();
        }
        ASSERT_FALSE(latest.empty()) << "Taken as the game closed.";
        EditSave(profile, "update preferences set value = substr(value, 1, length(value) / 2) where key = 'currencies'",
                 ("backups/" + latest).c_str());
        Files::Write(profile / "save.db", std::string(3000, '#'));
    });
    Launch();
    HearOut("backup of ", "");
    HearOut("shells and gems", "saves/damagedInTheBackupToo");
    EXPECT_TRUE(TookError("the save is corrupt"));
    EXPECT_TRUE(TookError("the text of 'currencies'"));
    EXPECT_TRUE(TookError("the record 'currencies' does not read"));
    EXPECT_EQ(Shells(), 1234) << "Taken from the day's backup, not begun again at nothing.";
    EXPECT_EQ(Gems(), 56);
}

// A game that opened on a restored save keeps taking its backups, so that when the save is damaged again the play
// since the restore comes back too, and not the same old backup a second time.
TEST_F(SaveKeepingJourney, AfterARestoreThePlaySinceIsKeptShouldTheSaveBeDamagedAgain) {
    PlayAndKeepABackup();
    TruncateTheSaveAndLaunch("");
    EXPECT_EQ(Shells(), 1234);
    Game::Inventory()->ModifyCurrency(CurrencyCodes::SOFT, 3456 - Shells());
    RunSeconds(1);
    const std::string closed = QuitAndReadTheLatestBackup(3456);
    TruncateTheSaveAndLaunch(closed, "saves/restoredAgain");
    EXPECT_EQ(Shells(), 3456) << "Not the 1234 of the first restore.";
    EXPECT_EQ(Gems(), 56);
    EXPECT_TRUE(fs::exists(Platform::ProfileFolder() / "save.db.corrupt-2")) << "Both damaged files kept aside.";
}

// Once the player has heard of a damaged record, what the game took for it goes to the disk at once, over the damaged
// text, and the game goes on keeping its backups, so that the play after it is kept too.
TEST_F(SaveKeepingJourney, ARecordTakenFromABackupIsWrittenBackOnceToldAndTheBackupsGoOn) {
    PlayAndKeepABackup();
    ChangeProfile([](const fs::path& profile) {
        EditSave(profile, "update preferences set value = 'Zq#' || substr(value, 9) where key = 'currencies'");
    });
    Launch();
    HearOut("shells and gems");
    EXPECT_TRUE(TookError("the text of 'currencies'"));
    EXPECT_TRUE(TookError("the record 'currencies' does not read"));
    RunSeconds(1);
    EXPECT_EQ(ShellsOnDisk(), 1234) << "Written back whole as soon as the player was told.";
    EXPECT_TRUE(Platform::Saves().IsTrusted());
    Game::Inventory()->ModifyCurrency(CurrencyCodes::SOFT, 3456 - Shells());
    RunSeconds(1);
    QuitAndReadTheLatestBackup(3456);
}

// Garbled on the disk while the game runs: the game holds all of it, so nothing is lost, but the player hears of it.
TEST_F(SaveKeepingJourney, ASaveGarbledWhileThePlayerPlaysIsWrittenAnewAndTold) {
    LaunchReturning();
    WaitForLoad();
    Game::Inventory()->ModifyCurrency(CurrencyCodes::SOFT, 1234 - Shells());
    Game::Instance()->SaveGame(true);
    const fs::path save = Platform::ProfileFolder() / "save.db";
    Files::Write(save, std::string(3000, '#'));
    Game::Inventory()->ModifyCurrency(CurrencyCodes::SOFT, 1);
    Game::Instance()->SaveGame(true);
    HearOut("Nothing was lost", "saves/rewrittenSave");
    EXPECT_TRUE(TookError("the save is corrupt"));
    EXPECT_EQ(Files::Read(Platform::ProfileFolder() / "save.db.corrupt-1"), std::string(3000, '#')) << "Kept whole.";
    EXPECT_EQ(ShellsOnDisk(), 1235);
    Relaunch();
    WaitForLoad();
    RunSeconds(2);
    EXPECT_FALSE(IsVisible("dialog/body")) << "Told once, and not taken for a save that did not open.";
    EXPECT_EQ(Shells(), 1235);
}

TEST_F(SaveKeepingJourney, AFullDiskIsToldOnceChargesWaitAndSavingAgainIsTold) {
    LaunchReturning();
    WaitForLoad();
    Game::Inventory()->ModifyCurrency(CurrencyCodes::SOFT, 5000);
    Game::Instance()->SaveGame(true);
    const int charged = Shells();
    {
        FullDisk full;
        ASSERT_FALSE(Platform::Saves().IsFailing()) << "Nothing has met the full disk yet.";
        for (int tries = 0; tries < 3; ++tries) {
            EXPECT_FALSE(BuyAPrizePlay()) << "No charge while the save cannot be written, the first one included.";
            EXPECT_TRUE(Platform::Saves().IsFailing());
            RunSeconds(3);
        }
        EXPECT_EQ(Shells(), charged);
        EXPECT_TRUE(Platform::Saves().IsFailing()) << "Retried, and still failing.";
    }
    // Each dialog answered in turn, as they come, until saving works again.
    const std::vector<std::string> heard = HearEachUntil("being saved again", 20, [](const std::string& body) {
        if (body.find("disk is full") != std::string::npos) return std::string("saves/fullDisk");
        return std::string(body.find("being saved again") != std::string::npos ? "saves/savingAgain" : "");
    });
    const auto told = [&](const std::string& words) {
        return std::ranges::count_if(heard, [&](const std::string& body) { return body.find(words) != body.npos; });
    };
    EXPECT_EQ(told("disk is full"), 1) << "Once for the whole spell.";
    EXPECT_EQ(told("purchase waits"), 3) << "At each purchase that waited.";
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

TEST_F(SaveKeepingJourney, ASaveThatMayNotBeWrittenSaysSoChargesWaitAndSavingAgainIsTold) {
    LaunchReturning();
    WaitForLoad();
    Game::Inventory()->ModifyCurrency(CurrencyCodes::SOFT, 5000);
    Game::Instance()->SaveGame(true);
    const int charged = Shells();
    {
        const Unwritable locked(Platform::ProfileFolder() / "save.db");
        if (!locked.Held()) GTEST_SKIP() << "This file system lets the save be written whatever is asked.";
        EXPECT_FALSE(BuyAPrizePlay()) << "No charge while the save cannot be written.";
        EXPECT_TRUE(Platform::Saves().IsFailing());
        HearEachUntil("read-only", 5, [](const std::string& body) {
            return std::string(body.find("read-only") != std::string::npos ? "saves/readOnly" : "");
        });
        EXPECT_EQ(Shells(), charged);
    }
    WaitUntil([] { return TextOf("dialog/body").find("being saved again") != std::string::npos; },
              SaveHealth::LONGEST_RETRY_SECONDS);
    HearOut("being saved again");
    EXPECT_TRUE(TookError("could not write"));
    EXPECT_TRUE(BuyAPrizePlay());
    const int afterPlay = Shells();
    EXPECT_LT(afterPlay, charged);
    EXPECT_EQ(ShellsOnDisk(), afterPlay);
}

// The desktop's list of scheduled reminders is the only record of them, so a rewrite that the disk cannot take leaves
// the list before it.
TEST_F(SaveKeepingJourney, RemindersThatAFullDiskCannotTakeLeaveTheListBeforeThem) {
    LaunchReturning();
    WaitForLoad();
    NotificationFeature* notifications = Game::GetFeature<NotificationFeature>();
    ASSERT_TRUE(notifications);
    const Tracked owner;
    notifications->RegisterNotification(103, 5, {&owner, [] {
                                                     return std::optional<NotificationFeature::NotificationInfo>(
                                                         {"Your fish misses you", "Pelluna", TimeSpan::FromHours(3)});
                                                 }});
    notifications->SetNotificationState(NotificationState::ACCEPTED);
    const auto leave = [] {
        Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp, nullptr);
    };
    leave();
    const fs::path list = Platform::ProfileFolder() / "notifications.json";
    const std::string before = Files::Read(list);
    ASSERT_NE(before.find("Your fish misses you"), std::string::npos) << before;
    {
        const FullDisk full;
        leave();
    }
    EXPECT_EQ(Files::Read(list), before);
}

// What a purchase brings is given partly by its caller, after the charge (new prizes for gems, an evolved decoration):
// that is on the disk with the charge as soon as the purchase is over, not at some later save.
TEST_F(SaveKeepingJourney, WhatAPurchaseBringsIsOnTheDiskWithItsCharge) {
    LaunchReturning();
    WaitForLoad();
    Game::Inventory()->ModifyCurrency(CurrencyCodes::PREMIUM, 500);
    Game::Instance()->SaveGame(true);
    const fs::path disk = Platform::ProfileFolder() / "save.db";
    const std::optional<std::string> prizesBefore = PreferenceStore::ReadBackupText(disk, "PRIZES");
    bool bought = false;
    // As the volcano's hurry button does.
    Game::Inventory()->DoPurchaseFlow(Game::Inventory()->GetCatalogItemById("prizeHurry"),
                                      {&m_buyer, [&](const PurchaseResult& result, const auto*) {
                                           bought = result.IsSuccessful();
                                           if (!bought) return;
                                           Game::Offers()->HurryPrizeRollover();
                                           Game::Offers()->Save();
                                       }});
    ASSERT_TRUE(bought);
    const std::string prizes = Platform::Preferences().GetString("PRIZES");
    ASSERT_NE(prizesBefore, prizes) << "The hurry changed the prizes.";
    EXPECT_EQ(PreferenceStore::ReadBackupText(disk, "PRIZES"), prizes) << "The new prizes were paid for.";
    EXPECT_EQ(PreferenceStore::ReadBackupText(disk, CurrencyState::SAVE_KEY),
              Platform::Preferences().GetString(CurrencyState::SAVE_KEY));
}

// The save written before the charge fits on the disk, but the charge's own does not: the purchase has been made, so
// it stays made in memory, goods and all, the player is told, and the retry takes both to the disk together.
TEST_F(SaveKeepingJourney, AChargeWhoseOwnSaveMeetsAFullDiskIsToldAndKeptUntilASaveGoesThrough) {
    LaunchReturning();
    WaitForLoad();
    Game::Inventory()->ModifyCurrency(CurrencyCodes::SOFT, 5000);
    Game::Instance()->SaveGame(true);
    const int before = Shells();
    std::optional<FullDisk> full;
    bool armed = true;
    Tracked scope;
    // Every save point says so before the store is written, the purchase's own included.
    Game::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::OnGameSaved, {&scope, [&] {
                                                                                              if (armed) full.emplace();
                                                                                              armed = false;
                                                                                          }});
    ASSERT_TRUE(BuyAPrizePlay()) << "The write before the charge went through.";
    ASSERT_TRUE(full.has_value()) << "The purchase saved at once.";
    const int charged = Shells();
    EXPECT_LT(charged, before);
    EXPECT_TRUE(Platform::Saves().IsFailing());
    EXPECT_EQ(ShellsOnDisk(), before) << "The disk is full: the charge is in memory only.";
    EXPECT_FALSE(BuyAPrizePlay()) << "The next charge waits.";
    EXPECT_EQ(Shells(), charged);
    full->Free();
    std::vector<std::string> heard;
    while (heard.empty() || heard.back().find("being saved again") == std::string::npos) {
        ASSERT_LT(heard.size(), 20u) << "twenty dialogs, and still no word that saving works again";
        WaitUntil([] { return CanTap("dialog/ok"); }, SaveHealth::LONGEST_RETRY_SECONDS);
        heard.push_back(TextOf("dialog/body"));
        HearOut(heard.back());
    }
    const auto told = [&](const std::string& words) {
        return std::ranges::count_if(heard, [&](const std::string& body) { return body.find(words) != body.npos; });
    };
    EXPECT_EQ(told("disk is full"), 1) << "The player heard that this charge is not on the disk yet.";
    EXPECT_EQ(told("purchase waits"), 1);
    EXPECT_TRUE(TookError("could not write"));
    EXPECT_EQ(ShellsOnDisk(), charged) << "The retry took the charge to the disk.";
    Quit();
    Launch();
    WaitForLoad();
    EXPECT_EQ(Shells(), charged);
}

TEST_F(SaveKeepingJourney, DamagedPrivacyChoicesAreNotUsedButKeptAsideAndTold) {
    constexpr const char* CHOICE = "IABTCF_PurposeConsents";
    LaunchReturning();
    WaitForLoad();
    Quit();
    ChangeProfile([&](const fs::path& profile) {
        PreferenceStore services(profile / "services.db");
        services.SetString(CHOICE, "0000000000");
        EXPECT_TRUE(services.Flush());
        // Consent to everything, which the player never gave.
        EditSave(profile, fmt::format("update preferences set value = '1111111111' where key = '{}'", CHOICE),
                 "services.db");
    });
    Launch();
    HearOut("privacy choices could not be read", "saves/damagedChoices");
    EXPECT_TRUE(TookError("is not what was written"));
    EXPECT_TRUE(TookError(fmt::format("the setting '{}' does not read", CHOICE)));
    EXPECT_NE(Platform::SharedPreferences().GetString(CHOICE), "1111111111");
    EXPECT_EQ(Platform::SharedPreferences().GetString(PreferenceStore::AsideKey(CHOICE, 1)), "1111111111")
        << "Kept whole.";
    EXPECT_TRUE(Platform::Saves().IsTrusted()) << "The save itself is sound, and keeps its backups.";
    Game::Instance()->SaveGame(true);
    Relaunch();
    WaitForLoad();
    RunSeconds(2);
    EXPECT_FALSE(IsVisible("dialog/body")) << "Told once.";
    Quit();

    ChangeProfile([](const fs::path& profile) { Files::Write(profile / "services.db", std::string(3000, '#')); });
    Launch();
    HearOut("services.db.corrupt-1", "saves/damagedChoicesFile");
    EXPECT_TRUE(TookError("the save is corrupt"));
    EXPECT_EQ(Files::Read(Platform::ProfileFolder() / "services.db.corrupt-1"), std::string(3000, '#'));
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

// Shells below zero in a record written whole, which no play leaves. The newest backup's sound purse is taken and told
// of, rather than the shells starting from 0 and that 0 going on to the cloud. With no backup that has one, they start
// again from 0 at once, so that what the player wins afterwards is theirs and not paid into a debt no one can see, and
// the player hears of it.
TEST_F(SaveKeepingJourney, ShellsSavedBelowZeroComeFromTheBackupOrStartAgainFromZeroToldAndKeepWhatIsWonSince) {
    PlayAndKeepABackup();
    const std::string below = R"({"currencies":[{"m_code":"ST","serverBal":100,"localBal":-600,"syncBal":0},)"
                              R"({"m_code":"GM","serverBal":0,"localBal":56,"syncBal":0}]})";
    for (const bool withBackups : {true, false}) {
        SCOPED_TRACE(withBackups ? "with its backups" : "with no backup");
        ChangeProfile([&](const fs::path& profile) {
            if (!withBackups) fs::remove_all(profile / "backups");
            PreferenceStore save(profile / "save.db");
            save.SetString(CurrencyState::SAVE_KEY, below);
            ASSERT_TRUE(save.Flush()) << "Written with its checksum, as the game writes.";
        });
        Launch();
        if (withBackups) {
            HearOut("shells and gems", "saves/balanceBelowZeroFromTheBackup");
            EXPECT_TRUE(TookError("the record 'currencies' does not read"));
            EXPECT_EQ(Shells(), 1234) << "Taken from the backup.";
        } else {
            HearOut("-500", "saves/balanceBelowZero");
            EXPECT_TRUE(TookError("added up to -500"));
            EXPECT_EQ(Shells(), 0);
        }
        EXPECT_EQ(Gems(), 56) << "The gems were sound, and stay.";
        EXPECT_EQ(Game::Save().GetStringValue(PreferenceStore::AsideKey(CurrencyState::SAVE_KEY, 1)), below)
            << "The record as it was is kept whole.";
        Game::Inventory()->ModifyCurrency(CurrencyCodes::SOFT, 30);
        const int won = withBackups ? 1264 : 30;
        EXPECT_EQ(Shells(), won) << "What is won since is the player's.";
        ExpectToldOnceAfterARelaunch(won);
        Quit();
    }
}

// A new player's first start hears what the start found of the save before the welcome, and nothing after it until
// the first run is over: word over the splash stayed up through the whole welcome and the first run's lesson.
TEST_F(SaveKeepingJourney, ANewPlayersWelcomeAndFirstRunAreNeverHiddenByWordOfTheSave) {
    ChangeProfile([](const fs::path& profile) { Files::Write(profile / "services.db", std::string(3000, '#')); });
    Launch();
    SimulateWater();
    HearOut("services.db.corrupt-1", "saves/toldBeforeTheWelcome");
    EXPECT_TRUE(TookError("the save is corrupt"));
    WaitFor("intro1");
    {
        const FullDisk full;
        Game::Instance()->SaveGame(true);
    }
    EXPECT_TRUE(TookError("could not write"));
    std::string toldOver;
    WaitUntil("the first run's lesson on steering", [&] {
        if (toldOver.empty() && IsVisible("dialog/body")) toldOver = Game::State()->CurrentStateID();
        const auto states = Game::State();
        return states && states->IsNormalMode() && states->StateNormal()->UiInGame()->DoingTutorialPause();
    });
    EXPECT_EQ(toldOver, "") << "Told over the welcome.";
    RunSeconds(1);
    Screenshot("saves/firstRunLessonUntold");
    EXPECT_FALSE(IsVisible("dialog/body"));
    EXPECT_TRUE(Platform::Saves().HasNotices()) << "Kept for later.";
    // The finger on the control zone, as the lesson asks, and the run goes on.
    Press(At(0.5f, 0.1f));
    RunSeconds(1);
    EXPECT_FALSE(IsVisible("dialog/body"));
    Game::Player()->Die();
    Release();
    WaitUntil([] { return Game::State()->IsHome(); });
    HearOut("disk is full", "saves/toldAfterTheFirstRun");
}
