/*
 * Tests the league server through its one address, /league, where the "req" field picks the
 * action: sign-up, login, token refresh, XP and tables. The fixture supplies fresh access codes
 * and remembers the player's id and token. Week changes are played by setting the server's clock
 * just before or after a week's start, followed by a new login or refresh, because tokens run out
 * within about an hour. A few checks call the week and key helpers directly.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "platform/games/AccessCode.h"
#include "server/LeagueServerFixture.h"
#include "server/core/ServerStore.h"
#include "server/league/LeagueCrypto.h"
#include "server/league/LeagueWeeks.h"

namespace {

using nlohmann::json;

TEST_F(LeagueServer, APlayerSignsUpWithAFreshAccessCodeOnlyAndGetsATableFilledWithComputerPlayers) {
    const auto [status, body] = Register("mira", "Mira");
    ASSERT_EQ(status, 200) << body;
    const json answer = json::parse(body);
    EXPECT_FALSE(answer["token"].get<std::string>().empty());
    EXPECT_EQ(answer["user"]["displayName"], "Mira");
    EXPECT_EQ(answer["table"]["rows"].size(), 16u) << "The player and fifteen computer players.";
    EXPECT_EQ(answer["table"]["top"], 3);
    EXPECT_EQ(answer["table"]["mid"], -1) << "Nobody goes down from the lowest league.";
    // The table closes at the moment the next week starts.
    EXPECT_EQ(answer["table"]["endTime"], LeagueWeeks::WeekStartMs(LeagueWeeks::WeekOf(START_MS) + 1));

    // The request is built once and posted twice, so the second post carries a nonce that has
    // already been used.
    const json once = RegisterRequest(Code("ana", m_lastNonce), "Ana");
    EXPECT_EQ(Post("/league", once).first, 200);
    EXPECT_EQ(Post("/league", once).first, 401) << "A code is good for one sign-in.";
    // The fields and the expiry are in order here; only the signing key is wrong.
    EXPECT_EQ(Post("/league",
                   RegisterRequest(AccessCode::Issue({"mira", "Mira", START_MS, START_MS + 60000, "n9"}, "another key"),
                                   "Mira"))
                  .first,
              401);
    EXPECT_EQ(Post("/league", RegisterRequest("", "Mira")).first, 401);

    const auto again = Register("mira", "Mira Two");
    EXPECT_EQ(json::parse(again.second)["user"]["id"], answer["user"]["id"]) << "The same account keeps its player.";
}

TEST_F(LeagueServer, NamesAreFilteredAndAChildSignsUpWithoutOne) {
    // In turn: too short, too long, a rude word, a control character and nothing but blanks. The
    // name is part of the player id, so each try is a new account.
    for (const std::string name : {"X", "A name far too long for us", "You stupid fish", "bad\tname", "   "}) {
        EXPECT_EQ(Register("p-" + name, name).first, 480) << name;
    }
    // Consent value 2 marks a child. An empty name is then accepted, and a name that is sent
    // anyway comes back empty.
    EXPECT_EQ(Register("kid", "", 2).first, 200);
    EXPECT_EQ(Register("kid2", "Pip", 2).first, 200);
    EXPECT_EQ(json::parse(Register("kid3", "Named", 2).second)["user"]["displayName"], "");
}

TEST_F(LeagueServer, OldVersionsAndBadOrOldTokensAreRefused) {
    SignIn("mira");
    // Set after SignIn(), which sends version 1 and would be refused with 552 from here on.
    Server().Store().SetMeta("league.minAppVersion", "3");
    EXPECT_EQ(Post("/league", LoginRequest(Code("mira", m_lastNonce), 2)).first, 552);
    EXPECT_EQ(Post("/league", LoginRequest(Code("mira", m_lastNonce), 3)).first, 200);

    // Post() doesn't update m_token, so this is still the token from SignIn(). The later login
    // hasn't made it invalid.
    EXPECT_EQ(Post("/league", {{"req", "getTable"}, {"user", m_user}, {"token", m_token}}).first, 200);
    EXPECT_EQ(Post("/league", {{"req", "getTable"}, {"user", m_user}, {"token", m_token + "x"}}).first, 401);
    EXPECT_EQ(Post("/league", {{"req", "getTable"}, {"user", "someone else"}, {"token", m_token}}).first, 401);
    // After 61 minutes the token has run out. That gives 560, while a forged or borrowed token
    // gives 401, so the two can be told apart.
    Server().Clock().Advance(61 * 60'000);
    EXPECT_EQ(Post("/league", {{"req", "getTable"}, {"user", m_user}, {"token", m_token}}).first, 560);
    // A refresh needs a new access code, not the expired token, which is left out here.
    EXPECT_EQ(
        Post("/league", {{"req", "refreshToken"},
                         {"user", m_user},
                         {"appVer", 3},
                         {"clientAuthInfo", {{"provider", "LOCAL_MOCK"}, {"data", Auth(Code("mira", m_lastNonce))}}}})
            .first,
        200);
    EXPECT_EQ(Post("/league", LoginRequest(Code("somebody", m_lastNonce), 3)).first, 401) << "Another player's code.";
    EXPECT_EQ(
        Post("/league", {{"req", "login"},
                         {"user", "nobody"},
                         {"appVer", 3},
                         {"clientAuthInfo", {{"provider", "LOCAL_MOCK"}, {"data", Auth(Code("mira", m_lastNonce))}}}})
            .first,
        550);
    // The body is valid JSON but an array, while a request has to be an object.
    EXPECT_EQ(Post("/league", json::parse("[1]")).first, 400);
}

TEST_F(LeagueServer, EachXpGenerationCountsOnceAndOnlyWithItsChecksum) {
    SignIn("mira");
    EXPECT_EQ(AddXp({Event("gc", 300, 1, "wrong key")}).first, 570);
    // Generation 1 is still free, because the refused event before it wasn't counted.
    const json first = json::parse(AddXp({Event("gc", 300, 1), Event("gc", 200, 2)}).second);
    EXPECT_EQ(first["xpEventsPosted"], 2);
    const json again = json::parse(AddXp({Event("gc", 200, 2), Event("gc", 50, 3)}).second);
    // Two events were sent but the answer is 3: the number runs on across batches and isn't the
    // size of this one.
    EXPECT_EQ(again["xpEventsPosted"], 3);
    // Starts at -1 so that a table without the player's row fails the check below. The expected
    // sum is 300 + 200 + 50 = 550; counting generation 2 twice would give 750.
    int xp = -1;
    for (const json& row : again["table"]["rows"]) {
        if (row["id"] == m_user) xp = row["xp"];
    }
    EXPECT_EQ(xp, 550) << "Generation 2 was counted once.";
    // Greater than the old value minus one means that the time may stay the same but must not go
    // back.
    EXPECT_GT(again["sync"]["tableUpdated"].get<int64_t>(), first["sync"]["tableUpdated"].get<int64_t>() - 1);
}

TEST_F(LeagueServer, ComputerPlayersScoreThroughTheWeek) {
    int previous = -1;
    for (int day = 0; day <= 7; ++day) {
        // Samples the score at the start of week 10 and after each of its seven days. It has to
        // start at 0 and never fall.
        const int xp = LeagueWeeks::BotXp(42, 5000, 10, LeagueWeeks::WeekStartMs(10) + day * 24 * 3600'000LL);
        if (day == 0) EXPECT_EQ(xp, 0);
        EXPECT_GE(xp, previous);
        previous = xp;
    }
    // `previous` now holds the score at the very end of the week.
    EXPECT_GT(previous, 2000);
    EXPECT_LT(previous, 10000);
}

TEST_F(LeagueServer, AWeeksEndPromotesTheWinnerAndTellsTheResultOnce) {
    SignIn("mira");
    // A million points puts the player far ahead of the computer players, so first place doesn't
    // depend on their scores.
    AddXp({Event("gc", 1'000'000, 1)});
    Server().Clock().Set(LeagueWeeks::WeekStartMs(LeagueWeeks::WeekOf(START_MS) + 1) + 1000);
    // The player is known by now, so this is a login. It is the first request of the new week, and
    // its answer brings the result of the old one.
    SignIn("mira");
    const json answer = m_lastAnswer;
    ASSERT_EQ(answer["results"].size(), 1u) << answer.dump();
    const json& result = answer["results"][0];
    // Places count from 0, so 0 is the winner, who moves from rank 0 to rank 1.
    EXPECT_EQ(result["leaguePlacing"], 0);
    EXPECT_EQ(result["rankPrev"], 0);
    EXPECT_EQ(result["rankNow"], 1);
    EXPECT_EQ(result["rolloverBonus"], 0);
    EXPECT_EQ(result["finalTable"]["rows"][0]["id"], m_user);
    EXPECT_EQ(result["profiles"].size(), 16u);
    EXPECT_EQ(answer["user"]["rank"], 1);
    EXPECT_EQ(answer["table"]["rank"], 1);
    EXPECT_EQ(answer["sync"]["leagueRollover"], 0);

    const json table = json::parse(Post("/league", {{"req", "getTable"}, {"user", m_user}, {"token", m_token}}).second);
    EXPECT_TRUE(table["results"].empty()) << "A result is told once.";
}

/// The best run of a statistics list of the wire form, 0 without one.
int BestRun(const json& stats) {
    for (const json& entry : stats) {
        // value() gives an empty string for an entry without an id, so such an entry is passed
        // over. The best run is the second number of "s".
        if (entry.value("id", "") == LeagueWeeks::GAME_COMPLETE) return entry["s"][1];
    }
    return 0;
}

/// Each computer player of `rows` has a profile whose best run of all time is at least its best run in the table.
void ExpectRivalsBestRunsCoverTheirWeeks(const json& rows, const json& profiles, const std::string& player) {
    int rivals = 0;
    for (const json& row : rows) {
        if (row["id"] == player) continue;
        const auto profile = std::ranges::find_if(profiles, [&row](const json& p) { return p["id"] == row["id"]; });
        // Ends the search for a missing profile before it is dereferenced. It leaves only this
        // helper, not the test that called it.
        ASSERT_NE(profile, profiles.end()) << row.dump();
        EXPECT_GE(BestRun((*profile)["evStats"]), BestRun(row["xpEvs"])) << row.dump() << " " << profile->dump();
        // Adds 1 for a rival with a run above zero. Without this count the comparison could pass
        // with nothing but zeros on both sides.
        rivals += BestRun(row["xpEvs"]) > 0;
    }
    EXPECT_GT(rivals, 10) << "Most computer players have swum by then.";
}

TEST_F(LeagueServer, ARivalsBestRunIsNeverBelowItsBestRunOfTheWeek) {
    SignIn("mira");
    // One hour before the week ends, when the rivals have had nearly the whole week to score.
    Server().Clock().Set(LeagueWeeks::WeekStartMs(LeagueWeeks::WeekOf(START_MS) + 1) - LeagueWeeks::HOUR_MS);
    SignIn("mira");
    // Reads the user and token at the time of the call, so it uses those of the latest SignIn().
    const auto post = [this](const char* req) {
        return json::parse(Post("/league", {{"req", req}, {"user", m_user}, {"token", m_token}}).second);
    };
    // The rows and the profiles come from two separate requests, and they have to agree with each
    // other.
    ExpectRivalsBestRunsCoverTheirWeeks(post("getTable")["table"]["rows"], post("getLeagueInfo")["profiles"], m_user);

    // Moves from one hour before the week's end to one hour after it, so the next login carries
    // the finished table.
    Server().Clock().Advance(2 * LeagueWeeks::HOUR_MS);
    SignIn("mira");
    ASSERT_EQ(m_lastAnswer["results"].size(), 1u) << m_lastAnswer.dump();
    const json& result = m_lastAnswer["results"][0];
    ExpectRivalsBestRunsCoverTheirWeeks(result["finalTable"]["rows"], result["profiles"], m_user);
}

// The game reads only the new token from a refresh: a week that ends before one is told by the next answer instead,
// or its result and its prize would be lost to a player who keeps the game open.
TEST_F(LeagueServer, AWeeksEndThatATokenRefreshMeetsIsToldByTheNextAnswer) {
    SignIn("mira");
    AddXp({Event("gc", 1'000'000, 1)});
    Server().Clock().Set(LeagueWeeks::WeekStartMs(LeagueWeeks::WeekOf(START_MS) + 1) + 1000);
    const auto [status, body] =
        Post("/league", {{"req", "refreshToken"},
                         {"user", m_user},
                         {"token", m_token},
                         {"appVer", 1},
                         {"clientAuthInfo", {{"provider", "LOCAL_MOCK"}, {"data", Auth(Code("mira", m_lastNonce))}}}});
    ASSERT_EQ(status, 200) << body;
    const json refresh = json::parse(body);
    EXPECT_TRUE(refresh["results"].empty()) << refresh.dump();
    EXPECT_EQ(refresh["user"]["rank"], 1) << "the week is closed all the same";

    // Uses the token from the refresh, since m_token dates from the week before. This is the next
    // answer, so it must bring the result held back above.
    const json table =
        json::parse(Post("/league", {{"req", "getTable"}, {"user", m_user}, {"token", refresh["token"]}}).second);
    ASSERT_EQ(table["results"].size(), 1u) << table.dump();
    EXPECT_EQ(table["results"][0]["rankNow"], 1);
}

TEST_F(LeagueServer, TheSigningKeyIsMadeOnceAndReadableByItsOwnerOnly) {
    const std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) / ("league-key-" + std::to_string(getpid()));
    // Without the removal, a file left by an earlier run would be read and the making of the key
    // would go untested.
    std::filesystem::remove(file);
    const std::string key = LeagueCrypto::LoadOrMakeSigningKey(file);
    // The second call finds the file and must return the stored key, or tokens signed earlier
    // would stop being valid after a restart.
    EXPECT_EQ(LeagueCrypto::LoadOrMakeSigningKey(file), key);
    struct stat info{};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions: 0600 is read and write for the
    // owner and nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::filesystem::remove(file);
}

}  // namespace
