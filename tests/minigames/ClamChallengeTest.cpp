/*
 * Plays the clam's minigame challenge inside a launched game: picking a target score, keeping the
 * best result, and waiting until the next challenge. Each test launches a prepared player through
 * LaunchOwning, and the decoration given there decides which minigame is on offer. After that,
 * some tests call the challenge manager directly, while others let the game run and look at what
 * it picked or logged. What was played last is read from saved preferences, so those tests put
 * their values in before the launch.
 */
#include <fmt/format.h>

#include "aquarium/characters/AquariumClam.h"
#include "engine/core/EnumNames.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "minigames/clam/ClamChallengeManager.h"

namespace {

using Difficulty = ClamChallengeManager::ChallengeDifficulty;
using Minigames = LiveEventDefinitionPelluna::Minigames;

class ClamChallengeTest : public Journey {
protected:
    // Asks the game on each call instead of keeping a reference, so a test that relaunches reaches
    // the manager of the new run.
    static Ref<ClamChallengeManager> Challenges() { return Game::ClamChallengeManager(); }

    /// A returning player with five fish who has met the event calendar, and owns the given decoration.
    void LaunchOwning(const std::string& decoration, Preferences more = {}) {
        // The decoration opens the list without a comma, and each fish below brings its own in
        // front, so the joined text is a valid JSON array.
        std::string items = fmt::format(
            R"({{"ItemId": "{}", "ItemClass": "aquariumDeco", "RemainingUses": 1, "ackLevel": 2}})", decoration);
        for (const char* fish : {"koiBlue", "koiGold", "pufferSun", "jellyRose", "mantaTeal"}) {
            items +=
                fmt::format(R"(, {{"ItemId": "{}", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2}})", fish);
        }
        // `more` is a copy, so the caller's map is untouched. These three keys replace any the
        // caller gave under the same names; its other keys go into the launch as they are.
        more["stats"] = R"({"m_keys": ["sessionsTotal"], "m_values": [3]})";
        more["ONBOARDING"] = R"({"points": ["pressGo", "firstStartup", "eventCalendar", "eventCalendarReminder"]})";
        more["OWNED_ITEMS"] = fmt::format(R"({{"Items": [{}]}})", items);
        Launch(more);
        // State() can still be null while the game starts, so it is tested before it is used.
        WaitUntil([] { return Game::State() && Game::State()->CurrentStateID() == "HOME"; });
    }
};

}  // namespace

TEST_F(ClamChallengeTest, TheTargetFollowsTheBestScoreTheDrawAndTheGamesBounds) {
    LaunchOwning("decoSetMG0");
    // `best` is the stored best score and `roll` the draw that picks the difficulty; `target` and
    // `difficulty` are what must come out.
    struct Row {
        Minigames game;
        int best, roll, target;
        Difficulty difficulty;
    };
    // Easy takes 0.75 of the best rounded up, medium 0.9 rounded down and hard 1.1 rounded up, and
    // the game's bounds apply after the rounding. FoodDrop with a best of 11 and a medium draw
    // gives 9.9, cut to 9 and raised to 10. KnifeBall with a best of 30 and a hard draw gives 33,
    // held at 25.
    const Row rows[] = {
        {Minigames::Stack, 20, 50, 18, Difficulty::MEDIUM},  // 20 × 0.9, cut down
        {Minigames::Stack, 20, 10, 15, Difficulty::EASY},    // 20 × 0.75, rounded up
        {Minigames::Stack, 20, 90, 22, Difficulty::HARD},    // 20 × 1.1, rounded up
        {Minigames::Stack, 19, 32, 15, Difficulty::EASY},    // the last easy draw: 14.25 up
        {Minigames::Stack, 19, 33, 17, Difficulty::MEDIUM},  // the first medium one: 17.1 down
        {Minigames::Stack, 19, 67, 21, Difficulty::HARD},    // the first hard one: 20.9 up
        {Minigames::Stack, 15, 90, 15, Difficulty::BASE},    // a best at the base counts as none
        {Minigames::Stack, 0, 90, 15, Difficulty::BASE},
        {Minigames::Stack, 60, 90, 35, Difficulty::HARD},   // capped
        {Minigames::Memory, 40, 90, 10, Difficulty::HARD},  // capped
        {Minigames::Memory, 11, 10, 10, Difficulty::EASY},  // 9 raised to the floor of 10
        {Minigames::FoodDrop, 11, 50, 10, Difficulty::MEDIUM},
        {Minigames::HackySack, 30, 90, 20, Difficulty::HARD},
        {Minigames::KnifeBall, 30, 90, 25, Difficulty::HARD},
    };
    for (const Row& row : rows) {
        const std::string name = EnumTable::Of<Minigames>().NameOf(static_cast<int64_t>(row.game));
        // The stat is kept under the enum value's name. The bests for Stack go down from 20 to 19,
        // 15 and 0, so the stat must accept a lower value as well: if 20 stayed, draw 33 would
        // give 18 instead of 17.
        GameOrvex::Stats().SetStat(name, static_cast<float>(row.best), true);
        EXPECT_EQ(Challenges()->PickMinigameScoreTarget(row.game, row.roll), row.target)
            << name << " best " << row.best << " draw " << row.roll;
        // Picking a target also stores its difficulty, so this is read after the pick.
        EXPECT_EQ(Challenges()->CurrentDifficulty(), row.difficulty)
            << name << " best " << row.best << " draw " << row.roll;
    }
    using Reward = std::pair<std::string, int>;
    // The reward depends on the difficulty alone, as a currency code and an amount. Hard changes
    // the currency, so its 10 cannot be compared with the 200 for medium.
    EXPECT_EQ(ClamChallengeManager::PickMinigameCurrencyReward(Difficulty::BASE), Reward("ST", 100));
    EXPECT_EQ(ClamChallengeManager::PickMinigameCurrencyReward(Difficulty::EASY), Reward("ST", 100));
    EXPECT_EQ(ClamChallengeManager::PickMinigameCurrencyReward(Difficulty::MEDIUM), Reward("ST", 200));
    EXPECT_EQ(ClamChallengeManager::PickMinigameCurrencyReward(Difficulty::HARD), Reward("GM", 10));
}

TEST_F(ClamChallengeTest, OnlyAHigherScoreIsKeptAndItSurvivesARelaunch) {
    LaunchOwning("decoSetMG0");
    // 12 is kept, 8 ignored, 15 kept and 3 ignored. The falling scores show that the last one
    // posted does not simply win.
    for (int score : {12, 8, 15, 3}) Challenges()->PostMinigameScore(score);
    EXPECT_EQ(Challenges()->GetCurrentMinigameScore(), 15);
    // After this the score can only come from what was saved.
    Relaunch();
    WaitUntil([] { return Game::State() && Game::State()->CurrentStateID() == "HOME"; });
    EXPECT_EQ(Challenges()->GetCurrentMinigameScore(), 15);
}

TEST_F(ClamChallengeTest, AMinigameTheClamCannotNameOffersNoChallengeAndIsTriedAgain) {
    // The balancing game is not one of the five the clam knows.
    LaunchOwning("decoSetMG6");
    RunSeconds(3);
    EXPECT_TRUE(TookError("has failed to select a challenge properly"));
    EXPECT_FALSE(Challenges()->CurrentChallenge());
    EXPECT_NE(Game::State()->StateHome()->Clam()->State(), AquariumClam::ClamState::GIVE_CLAM_CHALLENGE)
        << "No marker for a challenge that was not picked.";
    RunSeconds(2);
    EXPECT_TRUE(TookError("has failed to select a challenge properly")) << "Each second tries again.";
}

TEST_F(ClamChallengeTest, TheOldLastPlayedValueIsTakenOverAndABadOneIsReportedAndLeftAside) {
    const DateTime yesterday = WallClock::LocalNow().AddDays(-1);
    const int64_t millis = ExtensionsTime::ToJsMillis(yesterday);
    LaunchOwning("decoSetMG0", {{"MINIGAME_CHALLENGE_LASTPLAYED_LEGACY_KEY", std::to_string(millis)}});
    // The old value is taken over unchanged, as milliseconds.
    EXPECT_EQ(Challenges()->State()->lastPlayed, millis);
    EXPECT_FALSE(Challenges()->HasTimePassedSinceLastChallenge());
    RunSeconds(3);
    EXPECT_FALSE(Challenges()->CurrentChallenge()) << "A challenge played yesterday keeps the next one away.";
}

TEST_F(ClamChallengeTest, AnUnreadableOldLastPlayedValueLeavesTheFirstChallengeDue) {
    // "soon" is no number, so lastPlayed stays 0, which counts as never played and makes a
    // challenge due.
    LaunchOwning("decoSetMG0", {{"MINIGAME_CHALLENGE_LASTPLAYED_LEGACY_KEY", "soon"}});
    EXPECT_TRUE(TookError("Failed to parse last played save time from legacy value"));
    EXPECT_EQ(Challenges()->State()->lastPlayed, 0);
    // The game picks the challenge by itself while it runs, so the test waits for it.
    WaitUntil([] { return Challenges()->CurrentChallenge() != nullptr; });
}

TEST_F(ClamChallengeTest, AClockThatWentBackStartsTheWaitForTheNextChallengeAgain) {
    LaunchOwning("decoSetMG0");
    const DateTime now = GameOrvex::TimeManager().Now();
    Challenges()->State()->SetLastPlayedTime(now.AddDays(2));
    // A last play two days ahead plus the wait of three days gives 5. That same call reports the
    // problem and moves the last play to now, so the second call gives 3. The order matters, and
    // the first result has to be kept in a variable. The tolerance of 0.01 days, about 14 minutes,
    // covers the time the test takes.
    const TimeSpan early = Challenges()->GetTimeUntilNextChallenge();
    EXPECT_TRUE(TookError("Next challenge time was too far into future"));
    EXPECT_NEAR(early.TotalDays(), 5, 0.01);
    EXPECT_NEAR(Challenges()->GetTimeUntilNextChallenge().TotalDays(), 3, 0.01) << "Now counts as the last play.";
}
