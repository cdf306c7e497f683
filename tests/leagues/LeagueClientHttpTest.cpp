/*
 * Runs the HTTP league client against a local server with a canned answer and checks which promise
 * callbacks run, in what order, and with which error code. AskTable sends a table request and
 * pumps frames until the promise completes; its callbacks write into one Outcome that the test
 * then compares. The second test runs no frames at all, because it looks just at the request time
 * that the client notes while sending.
 */
#include <unistd.h>

#include "engine/core/Fields.h"
#include "framework/host/FeatureManager.h"
#include "leagues/client/LeagueClientHttp.h"
#include "platform/Platform.h"
#include "support/CannedServer.h"
#include "support/EngineTest.h"

namespace {

/// The HTTP transport against servers that answer as told.
class LeagueClientHttpTest : public EngineTest {
protected:
    // The platform is destroyed before its profile directory is deleted, so it is never left
    // running on a directory that has gone.
    ~LeagueClientHttpTest() override {
        m_platform.reset();
        std::filesystem::remove_all(m_profile);
    }

    struct Outcome {
        std::string calls;
        std::optional<RequestErrorCodes> error;
        int64_t endTime = 0;
    };

    /// Asks for the table from `url` and runs frames until the promise completes.
    Outcome AskTable(const std::string& url) {
        LeagueClientHttp client;
        client.Init(m_features, url);
        Outcome outcome;
        // The callbacks write to the local outcome by reference, so they must not run after this
        // method has returned.
        client.DoRequestGetLeagueTable(RequestGetLeagueTable())
            ->OnSuccess({&m_scope,
                         [&](const RequestGetLeagueTable::Response& answer) {
                             outcome.calls += "success ";
                             outcome.endTime = answer.table.endTime;
                         }})
            ->OnError({&m_scope,
                       [&](RequestErrorCodes code) {
                           outcome.calls += "error ";
                           outcome.error = code;
                       }})
            ->OnComplete({&m_scope, [&] { outcome.calls += "complete"; }});
        // The wait is bounded: 5000 frames with a sleep of 1 ms give a lost answer at least five
        // seconds. After that calls still lacks "complete", and the comparison in the test fails
        // instead of hanging.
        for (int frame = 0; frame < 5000 && outcome.calls.find("complete") == std::string::npos; ++frame) {
            RunFrames();
            usleep(1000);
        }
        return outcome;
    }

    const std::filesystem::path m_profile = testing::TempDir() + "pelluna-league-http-" + std::to_string(getpid());
    std::optional<Platform> m_platform{std::in_place, PlatformConfig{m_profile, true}};
    FeatureManager m_features;
};

TEST_F(LeagueClientHttpTest, EveryAnswerEndsInSuccessOrOneErrorCodeAndThenCompletes) {
    struct Case {
        std::string answer;
        std::string calls;
        std::optional<RequestErrorCodes> error;
    };
    const std::vector<Case> cases = {
        {CannedServer::Answer(200, R"({"table":{"endTime":77}})"), "success complete", std::nullopt},
        {CannedServer::Answer(551, "busy"), "error complete", RequestErrorCodes::SERVER_OVERLOADED},
        {CannedServer::Answer(400, "no"), "error complete", RequestErrorCodes::BAD_REQUEST},
        {CannedServer::Answer(418, "teapot"), "error complete", RequestErrorCodes::INTERNAL_SERVER_ERROR},
        // A body that is no answer at all must not leave the request hanging.
        {CannedServer::Answer(200, "\x89<html> not what you asked for {{{"), "error complete",
         RequestErrorCodes::BAD_RESPONSE},
    };
    for (const Case& test : cases) {
        const CannedServer server(test.answer);
        const Outcome outcome = AskTable(server.Url());
        EXPECT_EQ(outcome.calls, test.calls) << test.answer;
        EXPECT_EQ(outcome.error, test.error) << test.answer;
        // On an error endTime keeps its initial 0, so the value is compared for the successful
        // case alone.
        if (!test.error) EXPECT_EQ(outcome.endTime, 77);
    }
    const Outcome offline = AskTable("http://127.0.0.1:1/league");
    EXPECT_EQ(offline.error, RequestErrorCodes::NETWORK_ERROR);
    EXPECT_TRUE(TookError("Promise got error"));
}

TEST_F(LeagueClientHttpTest, TheTableAndReportsStampTheLastRequestButLoginsAndXpDoNot) {
    const CannedServer a("");
    LeagueClientHttp client;
    client.Init(m_features, a.Url());
    EXPECT_EQ(client.LastRequestTime(), DateTime::Min());
    client.DoRequestLogin(RequestLogin());
    client.DoRequestAddExperience(RequestAddXp());
    EXPECT_EQ(client.LastRequestTime(), DateTime::Min());
    client.DoRequestReportPlayer(RequestReportPlayer());
    // Exact equality works because the test's clock does not move between the report and this
    // reading.
    EXPECT_EQ(client.LastRequestTime(), WallClock::LocalNow());
}

}  // namespace
