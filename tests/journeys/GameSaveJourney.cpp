/*
 * Starts the game on prepared preferences and checks what loading makes of them: values under old
 * keys move into the present records, unusable ones fall back, and saved volumes reach the audio.
 * A test hands its preferences to Launch or LaunchReturning, waits with WaitForLoad, then reads
 * the records through Game. Where a value must last, the test relaunches and reads it again, which
 * tells a saved value from one that was merely in memory.
 */
#include "economy/inventory/InventoryPelluna.h"
#include "engine/audio/AudioManager.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/StatsFeature.h"
#include "framework/save/IGameSave.h"
#include "game/Game.h"
#include "game/save/GameSaveData.h"
#include "journeys/harness/Journey.h"
#include "ui/audio/MusicManager.h"

namespace {

/// The record of a player whose last start was on an older version of the game.
constexpr const char* UPDATED_PLAYER = R"({"guid": "an-old-friend", "firstPlayedVersion": 0, "lastPlayedVersion": 0})";

class GameSaveJourney : public Journey {
protected:
    // Checks the instance as well as its init, since there may be no Game yet early in a launch.
    // The two extra frames let work that follows the init run before a test reads its results.
    void WaitForLoad() {
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        RunFrames(2);
    }
};

}  // namespace

TEST_F(GameSaveJourney, TheValuesOfOldKeysMoveIntoThePresentRecordsOnce) {
    Launch({
        {"OPTION_ENABLED_MUSIC", 2},
        {"OPTION_ENABLED_SFX", 0},
        {"NOTIFICATION_STATE", 3},
        {"SELECTED_CHAR", "koiBlue"},
        {"POWERUP_OFFER_TIME", "1750000000000"},
        {"leagueFish", "koiBlue"},
    });
    WaitForLoad();
    const GameSaveData& record = Game::GameSaveState();
    EXPECT_EQ(record.selectedCharacter, "koiBlue");
    EXPECT_EQ(record.powerupTime, 1750000000000);
    EXPECT_EQ(record.leagueFish, "koiBlue");
    EXPECT_EQ(Game::PlayerOptions().Notifications(), NotificationState::DECLINED_REQUESTED);
    EXPECT_EQ(Game::PlayerOptions().GetCustomOptionInt("OPTION_MUSIC_VOLUME"), 0) << "A music switch that was off.";
    EXPECT_TRUE(Game::PlayerOptions().Music()) << "Silence is a volume of 0, with the switch on.";
    EXPECT_EQ(Game::PlayerOptions().GetCustomOptionInt("OPTION_SFX_VOLUME"), 100) << "An unset switch counts as on.";
    for (const char* gone : {"OPTION_ENABLED_MUSIC", "OPTION_ENABLED_SFX", "NOTIFICATION_STATE", "leagueFish"}) {
        EXPECT_FALSE(Game::Save().HasKey(gone)) << gone;
    }

    // The old "leagueFish" key is gone by now, so after the relaunch its value can come from
    // nowhere but the saved record. The record is fetched anew there, because the reference above
    // belongs to the game before the relaunch.
    Game::Instance()->SaveGame(true);
    Relaunch();
    WaitForLoad();
    EXPECT_EQ(Game::GameSaveState().leagueFish, "koiBlue");
    EXPECT_EQ(Game::GameSaveState().powerupTime, 1750000000000);
}

TEST_F(GameSaveJourney, AnOfferTimeThatDoesNotReadIsDueAtOnce) {
    Launch({{"POWERUP_OFFER_TIME", "soon"}});
    WaitForLoad();
    // An unreadable time becomes 0, which any clock has passed. That differs from the -1 of a
    // player who never had an offer time, as the next test shows.
    EXPECT_EQ(Game::GameSaveState().powerupTime, 0);
}

TEST_F(GameSaveJourney, ANewPlayerHasNothingToMoveAndStartsWithTheStartingFish) {
    Launch();
    WaitForLoad();
    EXPECT_EQ(Game::GameSaveState().powerupTime, -1);
    EXPECT_EQ(Game::GameSaveState().selectedCharacter, "");
    // The fallback happens on reading: the getter answers with the starting fish, while the record
    // is left without a choice.
    EXPECT_EQ(Game::Instance()->GetSelectedCharacter(), Game::Inventory()->GetStartingFish()->ItemId);
}

TEST_F(GameSaveJourney, OnlyAFishOfTheCatalogueCanBeSelected) {
    Launch();
    WaitForLoad();
    // An unknown id is refused without an exception and leaves the record as it was.
    Game::Instance()->SetSelectedCharacter("noSuchFish");
    EXPECT_EQ(Game::GameSaveState().selectedCharacter, "");
    Game::Instance()->SetSelectedCharacter("koiBlue");
    // No SaveGame comes before this relaunch, so the choice survives only if SetSelectedCharacter
    // wrote it.
    Relaunch();
    WaitForLoad();
    EXPECT_EQ(Game::GameSaveState().selectedCharacter, "koiBlue") << "Choosing saves.";
    EXPECT_EQ(Game::Instance()->GetSelectedCharacter(), "koiBlue");
}

TEST_F(GameSaveJourney, ASavedFishThatIsNoLongerInTheCatalogueGivesTheStartingFish) {
    // The setter would refuse this id, so it is planted directly in the saved record, as a fish
    // dropped from the catalogue would be found.
    Launch({{"gameSave", R"({"selectedCharacter": "retiredFish"})"}});
    WaitForLoad();
    EXPECT_EQ(Game::Instance()->GetSelectedCharacter(), Game::Inventory()->GetStartingFish()->ItemId);
}

TEST_F(GameSaveJourney, SavedVolumesAreHeardAsTheSlidersSetThem) {
    LaunchReturning(
        {{"options",
          R"({"additionalIds": ["OPTION_MUSIC_VOLUME", "OPTION_SFX_VOLUME"], "additionalValues": [50, 20]})"}});
    WaitForLoad();
    // Options run from 0 to 100 and are cubed on the way to the audio: 20 becomes 0.2 and is
    // played at 0.008. Likewise the music's 50 becomes 0.5 and is played at 0.125.
    EXPECT_FLOAT_EQ(AudioManager::BusVolume("SFX"), 0.2f * 0.2f * 0.2f);
    Game::Music()->PlayMusic("songAquarium");
    // The music's volume is read once the song has had ten seconds to settle.
    RunSeconds(10);
    EXPECT_NEAR(Game::Music()->Volume(), 0.5f * 0.5f * 0.5f, 0.001f);
    EXPECT_FLOAT_EQ(Game::Instance()->GetCurrentMusicVolume(), 0.5f) << "The option itself stays linear.";
}

struct BestScoreCase {
    const char* name;
    std::optional<int> oldScore;  ///< What an old version stored under "BEST_SCORE", if anything.
    float best;                   ///< The statistic before the update.
    float expected;
};

class BestScoreMigration : public GameSaveJourney, public testing::WithParamInterface<BestScoreCase> {};

TEST_P(BestScoreMigration, AnUpdateKeepsTheBetterOfTheTwoScores) {
    const BestScoreCase& test = GetParam();
    Preferences prepared = {
        {"userInfo", UPDATED_PLAYER},
        {"stats", fmt::format(R"({{"m_keys": ["best"], "m_values": [{}]}})", test.best)},
    };
    // Without an old score the key is left out altogether, since a stored 0 would be a different
    // case from a key that never existed.
    if (test.oldScore) prepared["BEST_SCORE"] = *test.oldScore;
    Launch(prepared);
    WaitForLoad();
    // The premise of every case: UPDATED_PLAYER must count as an update. Were it not so, the cases
    // that expect the statistic unchanged would pass without testing anything.
    ASSERT_TRUE(Game::Instance()->VersionJustUpdated());
    // The larger score wins whichever side holds it: 500 against 800 leaves 800, and 900 against
    // 800 gives 900.
    EXPECT_EQ(Game::Stats().GetStatPersistent("best"), test.expected);
}

// GoogleTest builds test names from these, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(, BestScoreMigration,
                         testing::Values(BestScoreCase{"NoOldScore", std::nullopt, 800, 800},
                                         BestScoreCase{"ALowerOldScore", 500, 800, 800},
                                         BestScoreCase{"AHigherOldScore", 900, 800, 900},
                                         BestScoreCase{"OnlyAnOldScore", 300, 0, 300}),
                         [](const auto& info) { return std::string(info.param.name); });
