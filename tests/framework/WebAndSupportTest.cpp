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
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && !Game::Instance()->IsQuitting(); });
    }
};

}  // namespace

TEST_F(Host, AnAnswerWhoseBodyIsCutIsNeverASuccess) {
    const CannedServer server(CannedServer::Answer(500, "oo", 4));
    ReachServer(Url::WebPort(server.Url()));
    const WebRequestOrvex::Handle request = Game::WebRequest().Get(server.Url(), 60.0f);
    while (!request->IsComplete()) RunFrames();
    EXPECT_EQ(request->GetResult().statusCode, 204);
    EXPECT_FALSE(request->GetResult().IsSuccessful());
}

TEST_F(Host, ARestartDropsARequestInFlightWithoutCallingBack) {
    const CannedServer silent("");
    ReachServer(Url::WebPort(silent.Url()));
    bool called = false;
    Game::WebRequest().Get(silent.Url(), {&m_scope, [&](const auto&) { called = true; }});
    Game::Instance()->Restart();
    WaitForLoad();
    EXPECT_FALSE(called);
}

TEST_F(Host, SupportDataLeavesOutTheLeagueTokenThatTheSaveKeeps) {
    WeeklyLeagueManagerState& league = Game::WeeklyLeague()->State();
    league.m_currentToken = "secret";
    GatherSaveDataArgs gathered;
    Game::FeatureManager().BroadcastGameFeatureEvent("OnSupportDataGather", this, gathered);
    EXPECT_THAT(gathered.entries.at("weeklyLeague"), testing::HasSubstr(R"("m_currentToken":"")"));
    EXPECT_EQ(gathered.entries.at("weeklyLeague").find("secret"), std::string::npos);
    EXPECT_EQ(league.m_currentToken, "secret");
}
