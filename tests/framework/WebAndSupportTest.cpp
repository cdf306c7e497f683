/*
 * The tests here run the whole game and send its web requests to small local servers whose answers
 * the test controls. They cover answers that arrive damaged, late or after a restart, and the
 * support data that leaves the game. Each server's port is opened with ReachServer before the
 * request is made. Waiting happens either on the game's state or, with AwaitRealTime, on what the
 * server has really done.
 */
#include "framework/io/web/WebRequestOrvex.h"
#include "framework/save/StateSaveContainer.h"
#include "game/Game.h"
#include "journeys/harness/Journey.h"
#include "leagues/LeagueManagerFeature.h"
#include "platform/encoding/Url.h"
#include "support/CannedServer.h"

namespace {

class Host : public Journey {
protected:
    Host() {
        Launch();
        WaitForLoad();
    }
    void WaitForLoad() {
        // This also serves after a restart. The instance on its way out may still be there and
        // inited, and the quitting check keeps it from being taken for the new one.
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && !Game::Instance()->IsQuitting(); });
    }
};

}  // namespace

TEST_F(Host, AnAnswerWhoseBodyIsCutIsNeverASuccess) {
    const CannedServer server(CannedServer::Answer(500, "oo", 4));
    ReachServer(Url::WebPort(server.Url()));
    const WebRequestOrvex::Handle request = Game::WebRequest().Get(server.Url(), 60.0f);
    WaitUntil("the request to end", [&] { return request->IsComplete(); }, 90);
    // The result carries 204, which lies in the successful range, so IsSuccessful has to look at
    // more than the status code.
    EXPECT_EQ(request->GetResult().statusCode, 204);
    EXPECT_FALSE(request->GetResult().IsSuccessful());
}

TEST_F(Host, ARestartDropsARequestInFlightWithoutCallingBack) {
    // The first server answers only once the restart is over; the second answers at once, after the first has.
    CannedServer late(CannedServer::Answer(200, "late"), CannedServer::Timing::ON_RELEASE);
    const CannedServer after(CannedServer::Answer(200, "after"));
    ReachServer(Url::WebPort(late.Url()));
    ReachServer(Url::WebPort(after.Url()));
    bool lateCalled = false, afterCalled = false;
    Game::WebRequest().Get(late.Url(), {&m_scope, [&](const auto&) { lateCalled = true; }});
    // Without this wait the restart could come before the request has reached the server, and
    // nothing would be in flight.
    AwaitRealTime([&] { return late.Asked(); });
    Game::Instance()->Restart();
    WaitForLoad();

    late.Release();
    AwaitRealTime([&] { return late.Answered(); });
    Game::WebRequest().Get(after.Url(), {&m_scope, [&](const auto&) { afterCalled = true; }});
    // The late answer went out before this request was made. Once this callback has come, the late
    // one has had its chance, and the same m_scope is proven still alive, so the silence comes
    // from the restart.
    AwaitRealTime([&] { return afterCalled; });
    EXPECT_FALSE(lateCalled) << "the answer came, to a request that the restart had dropped";
}

// The counterpart to the restart test: the same held answer does call back when nothing drops the
// request.
TEST_F(Host, ARequestThatIsNotDroppedIsCalledBackWhenItsHeldAnswerComes) {
    CannedServer late(CannedServer::Answer(200, "late"), CannedServer::Timing::ON_RELEASE);
    ReachServer(Url::WebPort(late.Url()));
    bool called = false;
    Game::WebRequest().Get(late.Url(), {&m_scope, [&](const auto&) { called = true; }});
    AwaitRealTime([&] { return late.Asked(); });
    RunSeconds(1);
    EXPECT_FALSE(called);
    late.Release();
    AwaitRealTime([&] { return called; });
}

TEST_F(Host, SupportDataLeavesOutTheLeagueTokenThatTheSaveKeeps) {
    WeeklyLeagueManagerState& league = Game::WeeklyLeague()->State();
    league.m_currentToken = "secret";
    GatherSaveDataArgs gathered;
    Game::FeatureManager().BroadcastGameFeatureEvent("OnSupportDataGather", this, gathered);
    // The field stays in the entry with an empty value. Blanking it must happen on what is
    // gathered, not on the live state, which still needs the token.
    EXPECT_THAT(gathered.entries.at("weeklyLeague"), testing::HasSubstr(R"("m_currentToken":"")"));
    EXPECT_EQ(gathered.entries.at("weeklyLeague").find("secret"), std::string::npos);
    EXPECT_EQ(league.m_currentToken, "secret");
}
