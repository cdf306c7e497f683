/*
 * Tests how scores are held and sent, how a floating player is placed in a leaderboard, and when a
 * table may load. FakeGames stands in for the platform: it notes each score and each load request,
 * and leaves a load pending until the test completes it. Table supplies fixed rows, while the
 * fixture's online flag and the fake's signedIn flag set the conditions. Time matters, as both a
 * recent sign-in and a recent load hold back the next request.
 */
#include "engine/sequence/Scheduler.h"
#include "framework/host/FeatureManager.h"
#include "services/gameservices/GameServicesFeature.h"
#include "services/gameservices/LeaderboardBase.h"
#include "support/EngineTest.h"

namespace {

/// A games service that records what it is asked to send.
class FakeGames : public GameServicesFeature {
public:
    explicit FakeGames(::FeatureManager& features)
        : GameServicesFeature(features, GameServiceDefines::Provider::LOCAL_MOCK) {}

    void PlatformGetAuthTokenInfo(AuthTokenInfoCallback callback) override { callback(nullptr); }
    std::string GetCurrentPlayerAvatar() override { return {}; }
    std::string Username() override { return "Mira"; }
    std::string PlayerDisplayName() override { return "Mira"; }
    // The id is empty while signed out, and "me" matches the id that Table gives to the player's
    // own row.
    std::string PlayerId() override { return signedIn ? "me" : ""; }
    bool AllowsInGameLogin() override { return false; }
    void InitPlatform() override {}
    void Authenticate() override {}
    bool SubmitScoreInternal(int64_t score, const std::string&, int64_t) override {
        sent.push_back(score);
        return true;
    }
    // Defined further down, because it makes a Table and needs that type to be complete.
    std::shared_ptr<LeaderboardBase> CreateLeaderboard() override;
    void PlatformLoadScores(std::shared_ptr<LeaderboardBase> table) override { loading.push_back(table); }
    bool IsLoggedIn() override { return signedIn; }

    // The flag is set first, so that IsLoggedIn already gives the new answer when the login state
    // is updated. Recording the time starts the MIN_TIME_LOGIN_SECONDS during which scores are
    // held and not sent.
    void SignIn() {
        signedIn = true;
        UpdateLoginState();
        SetLastSuccessfulLogInTime();
    }
    void SignOut() {
        signedIn = false;
        UpdateLoginState();
    }

    bool signedIn = false;
    std::vector<int64_t> sent;
    std::vector<std::shared_ptr<LeaderboardBase>> loading;
};

/// A loaded table of fixed rows, best first.
class Table : public LeaderboardInternal {
public:
    Table(GameServicesFeature& parent, std::vector<int64_t> scores, int playerIndex)
        : LeaderboardInternal(parent), m_scores(std::move(scores)), m_player(playerIndex) {}

    // Indexes start at 0 and ranks at 1, so index 1 has rank 2. An index of -1 for the player
    // matches no row, which makes a table without the player in it.
    GameServicesLeaderboardRow GetRowInternal(int index) const override {
        return {index + 1, "p" + std::to_string(index), index == m_player ? "me" : "p" + std::to_string(index),
                m_scores[index], ""};
    }
    int GetNumRowsInternal() const override { return static_cast<int>(m_scores.size()); }
    int GetPlayerIndexInternal() const override { return m_player; }

private:
    std::vector<int64_t> m_scores;
    int m_player;
};

std::shared_ptr<LeaderboardBase> FakeGames::CreateLeaderboard() {
    return AllocateLeaderboard(std::make_shared<Table>(*this, std::vector<int64_t>{500, 400}, -1));
}

class GameServices : public EngineTest {
protected:
    GameServices() {
        games.LoadSettings();
        // The callback reads the online member at each call, so a test can cut the connection
        // later by changing the flag.
        Scheduler::Run(features.Init({&scope, [this] { return online; }}, {}));
    }

    Tracked scope;
    bool online = true;
    ::FeatureManager features;
    // Built from features and so declared after it; members are destroyed in reverse order, which
    // means the service goes before the manager it refers to.
    FakeGames games{features};
};

}  // namespace

TEST_F(GameServices, AHeldBetterScoreIsSentUntilASignOutForgetsIt) {
    games.SignIn();
    RunSeconds(GameServicesFeature::MIN_TIME_LOGIN_SECONDS + 0.1);
    EXPECT_TRUE(games.SubmitScore(100, "scorenormal"));
    EXPECT_TRUE(games.SubmitScore(80, "scorenormal"));
    // Submitting 80 sends 100 again, because the best score held for the board is what goes out.
    EXPECT_EQ(games.sent, (std::vector<int64_t>{100, 100}));

    games.SignOut();
    games.SignIn();
    RunSeconds(GameServicesFeature::MIN_TIME_LOGIN_SECONDS + 0.1);
    // The sign-out dropped the held 100, so now 80 is itself the best and is sent as it is.
    EXPECT_TRUE(games.SubmitScore(80, "scorenormal"));
    EXPECT_EQ(games.sent.back(), 80);

    EXPECT_FALSE(games.SubmitScore(5, "noSuchBoard"));
    EXPECT_TRUE(TookError("unknown leaderboard Id"));
}

TEST_F(GameServices, AScoreJustAfterSignInOrWhileSignedOutIsOnlyHeld) {
    EXPECT_FALSE(games.SubmitScore(300, "scorenormal"));
    // Signing in keeps the 300 held from before, whereas a sign-out would forget it.
    games.SignIn();
    EXPECT_FALSE(games.SubmitScore(50, "scorenormal"));
    EXPECT_TRUE(games.sent.empty());
    RunSeconds(GameServicesFeature::MIN_TIME_LOGIN_SECONDS + 0.1);
    // The best held since before the sign-in goes with the first submission that may be sent.
    EXPECT_TRUE(games.SubmitScore(20, "scorenormal"));
    EXPECT_EQ(games.sent, (std::vector<int64_t>{300}));
}

TEST_F(GameServices, TheFloatingPlayerTakesItsPlaceInTheTable) {
    GameServiceDefines::LeaderboardRecord board;
    board.m_gamecenterId = "scorenormal";
    struct Case {
        const char* what;
        std::vector<int64_t> rows;
        int playerRow;
        int64_t score;
        int expectedIndex;  ///< -1: no floating player.
        int expectedRows;
    };
    // In "between", 450 goes below 500 at index 1 and the table grows to 4 rows. In "beats own
    // row" it takes the same place, but the player's old row of 300 drops out, so there are still
    // 3. A score of 350 against an own row of 400 adds no floating player.
    for (const Case& c : std::vector<Case>{
             {"better than all", {500, 400, 300}, -1, 900, 0, 4},
             {"worse than all", {500, 400, 300}, -1, 10, 3, 4},
             {"between", {500, 400, 300}, -1, 450, 1, 4},
             {"beats own row", {500, 400, 300}, 2, 450, 1, 3},
             {"does not beat own row", {500, 400, 300}, 1, 350, -1, 3},
         }) {
        Table table(games, c.rows, c.playerRow);
        table.Init(board, 0, 2);
        table.SetFloatingPlayerScore(c.score, "me", "Mira", "");
        EXPECT_EQ(table.HasFloatingPlayer() ? table.GetPlayerIndex() : -1, c.expectedIndex) << c.what;
        EXPECT_EQ(table.GetNumRows(), c.expectedRows) << c.what;
        if (c.expectedIndex < 0) continue;
        EXPECT_EQ(table.GetRow(c.expectedIndex).Score(), c.score) << c.what;
        EXPECT_EQ(table.GetRow(c.expectedIndex).Rank(), c.expectedIndex + 1) << c.what;
        // Rows below the floating player must move down a rank: in "between", the 400 row is rank
        // 2 by itself and has to read as 3.
        for (int i = c.expectedIndex + 1; i < table.GetNumRows(); ++i) {
            EXPECT_EQ(table.GetRow(i).Rank(), i + 1) << c.what << " row " << i;
        }
        EXPECT_EQ(table.GetScoreByPlayerId("me"), c.score) << c.what;
    }
}

TEST_F(GameServices, ATableLoadsOnceInItsIntervalAndNotOfflineOrSignedOut) {
    GameServiceDefines::LeaderboardRecord board;
    board.m_gamecenterId = "scorenormal";
    const std::shared_ptr<LeaderboardBase> table = games.CreateLeaderboard();
    table->Init(board, 0, 2);

    table->RefreshScores();
    EXPECT_EQ(table->Loadstate(), LeaderboardBase::LoadResult::UNAUTHORISED);
    games.SignIn();
    online = false;
    table->RefreshScores();
    EXPECT_EQ(table->Loadstate(), LeaderboardBase::LoadResult::OFFLINE);
    online = true;
    // The two refused attempts did not use up the interval, so this call loads at once. The next
    // one finds a load under way and adds no request.
    table->RefreshScores();
    table->RefreshScores();
    EXPECT_EQ(table->Loadstate(), LeaderboardBase::LoadResult::LOADING);
    EXPECT_EQ(games.loading.size(), 1u);

    auto* loaded = static_cast<LeaderboardInternal*>(table.get());
    // The fake never answers a load, so it is finished by hand: first the table is marked as
    // loaded, then the service is told that the load is complete.
    loaded->BaseSetLoaded(false);
    games.LoadScoresComplete();
    EXPECT_EQ(table->Loadstate(), LeaderboardBase::LoadResult::LOADED);
    table->RefreshScores();
    EXPECT_EQ(games.loading.size(), 1u) << "within the interval";
    RunSeconds(games.GetMinRequestInterval() + 1);
    table->RefreshScores();
    EXPECT_EQ(games.loading.size(), 2u);
}
