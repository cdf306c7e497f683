/*
 * Launches the whole game and checks how much of the player's state comes through a relaunch,
 * leaving the app, repeated restarts and a load that fails. The tests plant records at launch or
 * change values through the Game services, move the game on with the harness, then read the
 * outcome back from those services or from the preference store. Tests that expect a loaded game
 * call WaitForLoad before touching any service, and again after a relaunch or restart. The failing
 * load waits for a quit request instead.
 */
#include <fstream>

#include "economy/inventory/InventoryPelluna.h"
#include "engine/Engine.h"
#include "engine/core/Tasks.h"
#include "framework/io/files/FileManager.h"
#include "framework/io/files/JsonFileHandler.h"
#include "framework/io/web/WebRequestOrvex.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/UserInfo.h"
#include "framework/save/IGameSave.h"
#include "game/Game.h"
#include "journeys/harness/Journey.h"
#include "platform/Platform.h"
#include "platform/encoding/Url.h"
#include "platform/storage/PreferenceStore.h"
#include "support/CannedServer.h"

namespace {

class StartUp : public Journey {
protected:
    // Loaded means that an instance exists, has inited and is not quitting. The last condition
    // matters after Restart: a host on its way out may still report itself as inited, and the test
    // would carry on against it.
    void WaitForLoad() {
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && !Game::Instance()->IsQuitting(); });
        RunFrames(3);
    }

    // Counts the calls made while the listener is being registered as well as those of the one
    // frame that follows. The listener is tied to the local scope because it writes to a local
    // count, which is gone once this returns.
    int CountInOneFrame(const std::string& event) {
        int count = 0;
        const Tracked scope;
        Game::FeatureManager().ListenForGameFeatureEvent(event, {&scope, [&] { ++count; }});
        RunFrames(1);
        return count;
    }
};

}  // namespace

TEST_F(StartUp, AnOptionAStatisticAndTheUserIdSurviveClosingTheWindow) {
    Launch();
    WaitForLoad();
    // Copied out before the relaunch, so that the comparison is with the id of the first run.
    const std::string userId = Game::UserInfo().GetUserId();
    EXPECT_FALSE(userId.empty());
    Game::PlayerOptions().SetCustomOption("OPTION_MUSIC_VOLUME", 40);
    Game::Stats().SetStat("best", 123, true);
    Relaunch();
    WaitForLoad();
    EXPECT_EQ(Game::UserInfo().GetUserId(), userId);
    EXPECT_EQ(Game::PlayerOptions().GetCustomOptionInt("OPTION_MUSIC_VOLUME"), 40);
    EXPECT_EQ(Game::Stats().GetStatPersistent("best"), 123);
}

TEST_F(StartUp, LeavingTheAppPutsTheSaveOnDisk) {
    Launch();
    WaitForLoad();
    Game::PlayerOptions().SetCustomOption("OPTION_MUSIC_VOLUME", 30);
    Game::Stats().SetStat("best", 456, true);
    LeaveApp();
    EXPECT_FALSE(Platform::Preferences().HasUnflushedChanges());
    // A second store opened on the same file reads what was written to disk, not what the running
    // game still holds in memory.
    const PreferenceStore onDisk(Platform::ProfileFolder() / "save.db");
    EXPECT_THAT(onDisk.GetString("options"), testing::HasSubstr("30"));
    EXPECT_THAT(onDisk.GetString(Game::FeatureManager().GetSettings<StatsSettings>()->saveKey),
                testing::HasSubstr("456"));
    ReturnToApp();
}

TEST_F(StartUp, ACorruptRecordResetsOnlyItself) {
    // The options record is cut off in the middle of its JSON, while the currencies record beside
    // it is whole. The 7 coins must therefore load even though the options fall back to their
    // defaults.
    Launch({{"options", "{\"music\":"}, {"currencies", R"({"currencies": [{"m_code": "ST", "localBal": 7}]})"}});
    WaitForLoad();
    EXPECT_TRUE(Game::PlayerOptions().Music());
    EXPECT_EQ(Game::Inventory()->TotalCoins(), 7);
    EXPECT_TRUE(TookError("the record 'options' does not read"));
    EXPECT_EQ(Game::Save().GetStringValue("options.damaged"), "{\"music\":") << "Kept aside whole.";
}

TEST_F(StartUp, RestartsKeepTheSaveAndDoubleNoLoop) {
    Launch();
    WaitForLoad();
    Game::Inventory()->CoinsWon(9);
    const CannedServer silent("");
    ReachServer(Url::WebPort(silent.Url()));
    int saved = 0;
    for (int i = 0; i < 3; ++i) {
        // A background save and a request are in flight as the host that started them goes.
        Game::FileManager().RegisterFileStore("restarts", std::make_shared<JsonFileHandler>(false),
                                              FileStoreType::Persistent, ".json");
        for (int j = 0; j < 5; ++j) {
            // The rounds write 0 to 4, 5 to 9 and 10 to 14 to the same record. The callback adds
            // one only when its error is empty, so 15 successes are expected, and the last text
            // written is [14].
            Game::FileManager().SaveFileAsync("restarts", "record", fmt::format("[{}]", i * 5 + j),
                                              {&m_scope, [&](const std::string& error) { saved += error.empty(); }});
        }
        Game::WebRequest().Get(silent.Url());
        Game::Instance()->SaveGame(false);
        // The clock is stopped just before the restart. The new game has to load regardless and
        // bring the fixed step back to its default, which is checked after the loop.
        Time::SetScale(0);
        Time::SetFixedDelta(0);
        Game::Instance()->Restart();
        WaitForLoad();
    }
    EXPECT_EQ(Game::Inventory()->TotalCoins(), 9);
    // Saves may still be running when the last load is done, so the tasks are drained and a frame
    // is run before the count is read.
    Tasks::WaitUntilIdle();
    RunFrames(1);
    EXPECT_EQ(saved, 15);
    Game::FileManager().RegisterFileStore("restarts", std::make_shared<JsonFileHandler>(false),
                                          FileStoreType::Persistent, ".json");
    EXPECT_EQ(Game::FileManager().LoadFile<std::string>("restarts", "record"), "[14]");
    EXPECT_EQ(Time::FixedDelta(), Time::DEFAULT_FIXED_STEP);
    // A frame loop left behind by one of the three earlier hosts would push this count above 2.
    EXPECT_EQ(CountInOneFrame("OnEndOfFrame"), 2);
    EXPECT_EQ(CountInOneFrame("OnGameLoaded"), 1) << "A late listener is called at once.";
}

namespace {

/// The game's own template, with one of the assets it names made missing.
std::string GameTemplateNaming(const std::string& offers) {
    std::ifstream file(std::filesystem::path(PELLUNA_SOURCES) / ".." / "content" / "templates" / "game" / "game.json");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The search is for this exact spelling, spacing included. If the template is reformatted, or
    // the file cannot be opened and the text is empty, the throw stops the test; an unchanged
    // template would leave no asset missing.
    const size_t at = text.find(R"("offers": "offers")");
    if (at == std::string::npos) throw std::runtime_error("the game's template no longer names its offers");
    // 18 is the length of the text searched for: 8 for the quoted key, 2 for the colon and space,
    // 8 for the quoted value. With lostOffers the entry becomes "offers": "lostOffers".
    return text.replace(at, 18, R"("offers": ")" + offers + "\"");
}

}  // namespace

TEST_F(StartUp, AMissingOrUnreadableRequiredAssetStopsTheLoadNamingItAndItsFileAndKeepsTheSave) {
    struct Case {
        const char* what;
        // Runs before Launch, so that the load already meets the spoilt content.
        void (*spoil)();
        std::vector<std::string> named;  ///< What the reason must name.
    };
    for (const Case& c : {
             Case{"missing",
                  [] { AddTemplate("game", GameTemplateNaming("lostOffers")); },
                  {R"("lostOffers")", "template/game", "there is no data of that name"}},
             Case{"unreadable",
                  [] { AddData("offers", "{ this is not JSON"); },
                  {R"("offers")", "data/offers", "cannot be read"}},
         }) {
        SCOPED_TRACE(c.what);
        c.spoil();
        Launch({{"stats", std::string(R"({"m_keys": ["best"], "m_values": [77]})")}});
        const std::string saved = Platform::Preferences().GetString("stats");
        // WaitForLoad would not do here, as it waits for IsInited, which must stay false in this
        // test.
        WaitUntil([] { return Engine::QuitRequested(); });
        EXPECT_THAT(Engine::StopReason(), testing::StartsWith("the game cannot load: "));
        for (const std::string& name : c.named) EXPECT_THAT(Engine::StopReason(), testing::HasSubstr(name));
        EXPECT_FALSE(Game::Instance()->IsInited()) << "the load went no further";
        // The game is shut down before the record is compared, so a save made on the way out would
        // be noticed too.
        Quit();
        EXPECT_EQ(Platform::Preferences().GetString("stats"), saved) << "the save is as it was";
    }
}
