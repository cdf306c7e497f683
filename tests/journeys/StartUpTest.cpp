#include "economy/inventory/InventoryPelluna.h"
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
    void WaitForLoad() {
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && !Game::Instance()->IsQuitting(); });
        RunFrames(3);
    }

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
    const PreferenceStore onDisk(Platform::ProfileFolder() / "save.db");
    EXPECT_THAT(onDisk.GetString("options"), testing::HasSubstr("30"));
    EXPECT_THAT(onDisk.GetString(Game::FeatureManager().GetSettings<StatsSettings>()->saveKey),
                testing::HasSubstr("456"));
    ReturnToApp();
}

TEST_F(StartUp, ACorruptRecordResetsOnlyItself) {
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
            Game::FileManager().SaveFileAsync("restarts", "record", fmt::format("[{}]", i * 5 + j),
                                              {&m_scope, [&](const std::string& error) { saved += error.empty(); }});
        }
        Game::WebRequest().Get(silent.Url());
        Game::Instance()->SaveGame(false);
        Time::SetScale(0);
        Time::SetFixedDelta(0);
        Game::Instance()->Restart();
        WaitForLoad();
    }
    EXPECT_EQ(Game::Inventory()->TotalCoins(), 9);
    Tasks::WaitUntilIdle();
    RunFrames(1);
    EXPECT_EQ(saved, 15);
    Game::FileManager().RegisterFileStore("restarts", std::make_shared<JsonFileHandler>(false),
                                          FileStoreType::Persistent, ".json");
    EXPECT_EQ(Game::FileManager().LoadFile<std::string>("restarts", "record"), "[14]");
    EXPECT_EQ(Time::FixedDelta(), Time::DEFAULT_FIXED_STEP);
    EXPECT_EQ(CountInOneFrame("OnEndOfFrame"), 2);
    EXPECT_EQ(CountInOneFrame("OnGameLoaded"), 1) << "A late listener is called at once.";
}
