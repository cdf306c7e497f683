#include "economy/inventory/InventoryPelluna.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/UserInfo.h"
#include "game/Game.h"
#include "journeys/harness/Journey.h"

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

TEST_F(StartUp, ACorruptRecordResetsOnlyItself) {
    Launch({{"options", "{\"music\":"}, {"currencies", R"({"currencies": [{"m_code": "ST", "localBal": 7}]})"}});
    WaitForLoad();
    EXPECT_TRUE(Game::PlayerOptions().Music());
    EXPECT_EQ(Game::Inventory()->TotalCoins(), 7);
}

TEST_F(StartUp, RestartsKeepTheSaveAndDoubleNoLoop) {
    Launch();
    WaitForLoad();
    Game::Inventory()->CoinsWon(9);
    for (int i = 0; i < 3; ++i) {
        Game::Instance()->SaveGame(false);
        Time::SetScale(0);
        Time::SetFixedDelta(0);
        Game::Instance()->Restart();
        WaitForLoad();
    }
    EXPECT_EQ(Game::Inventory()->TotalCoins(), 9);
    EXPECT_EQ(Time::FixedDelta(), Time::DEFAULT_FIXED_STEP);
    EXPECT_EQ(CountInOneFrame("OnEndOfFrame"), 2);
    EXPECT_EQ(CountInOneFrame("OnGameLoaded"), 1) << "A late listener is called at once.";
}
