/*
 * Requests are sent to local servers through WebRequestOrvex, and each way of ending is read from
 * the Result: answered, timed out, cancelled or unreachable. The handle stays usable after the
 * end, and a callback given to the request is called once. Reading a body as a record and spacing
 * out retries are tested without a network. The retry test moves only engine time, while real
 * requests need real time to pass as well.
 */
#include <unistd.h>

#include "framework/io/web/ExponentialRetry.h"
#include "framework/io/web/WebRequestOrvex.h"
#include "platform/Platform.h"
#include "support/CannedServer.h"
#include "support/EngineTest.h"

namespace {

using enum WebRequestOrvex::SpecialErrorCode;

class WebRequests : public EngineTest {
protected:
    ~WebRequests() override {
        m_platform.reset();
        std::filesystem::remove_all(m_profile);
    }

    WebRequestOrvex::Result Await(const WebRequestOrvex::Handle& request) {
        // The server works in real time, so each frame is followed by a millisecond of sleep. The
        // frame limit keeps a request that never ends from hanging the test, and the failed
        // expectation then reports it.
        for (int frame = 0; frame < 5000 && !request->IsComplete(); ++frame) {
            RunFrames();
            usleep(1000);
        }
        EXPECT_TRUE(request->IsComplete());
        return request->GetResult();
    }

    const std::filesystem::path m_profile = testing::TempDir() + "pelluna-web-" + std::to_string(getpid());
    std::optional<Platform> m_platform{std::in_place, PlatformConfig{m_profile, true}};
    WebRequestOrvex m_web;
};

TEST_F(WebRequests, EveryWayARequestEndsGivesOneResult) {
    const CannedServer missing(CannedServer::Answer(404, "no kelp"));
    const CannedServer silent(""), late("");
    int calls = 0;
    // Every call makes a new callback on the same counter. Four requests that end in four
    // different ways must bring it to exactly 4.
    const auto counted = [&] { return WebRequestOrvex::OnResult{&m_scope, [&](const auto&) { ++calls; }}; };

    const auto answered = Await(m_web.Get(missing.Url(), counted()));
    EXPECT_EQ(answered.statusCode, 404);
    EXPECT_EQ(answered.specialErrorCode, NONE);
    EXPECT_EQ(answered.content, "no kelp");
    EXPECT_FALSE(answered.IsSuccessful());

    const auto timedOut = Await(m_web.Get(silent.Url(), 0.25f, counted()));
    EXPECT_EQ(timedOut.statusCode, 408);
    EXPECT_TRUE(timedOut.DidTimeout());
    EXPECT_EQ(timedOut.errorMessage, "Request timed out by WebRequestOrvex after 0.25 seconds");

    const WebRequestOrvex::Handle cancelled = m_web.Post(late.Url(), counted());
    // Cancelled before a frame has run. The request still completes with a result and its
    // callback, so a caller need not treat this case apart.
    cancelled->Cancel();
    const auto cancelledResult = Await(cancelled);
    EXPECT_EQ(cancelledResult.statusCode, 303);
    EXPECT_TRUE(cancelledResult.WasCanceled());
    EXPECT_THAT(cancelledResult.errorMessage, testing::StartsWith("Request cancelled manually: "));

    // Nothing is expected to listen on port 1 of this machine, so the connection fails without the
    // test needing a network.
    const auto offline = Await(m_web.Get("http://127.0.0.1:1/", counted()));
    EXPECT_EQ(offline.statusCode, 400);
    EXPECT_EQ(offline.specialErrorCode, PROBABLY_OFFLINE);

    WebRequestOrvex::Result again;
    // A handle serves one request only, even after that has ended. The refusal is given during the
    // call itself, as no frame runs before it is checked, and its callback is not the counted one.
    cancelled->Get({&m_scope, [&](const WebRequestOrvex::Result& result) { again = result; }});
    EXPECT_EQ(again.statusCode, 400);
    EXPECT_EQ(again.specialErrorCode, ALREADY_IN_PROGRESS);

    // Further frames give a wrongly repeated callback the time to show up in the count.
    RunFrames(3);
    EXPECT_EQ(calls, 4);
    EXPECT_THROW(m_web.Get("file:///etc/passwd"), std::invalid_argument);
}

TEST_F(WebRequests, ABodyIsReadAsARecordOnlyIfItIsJson) {
    struct Reply {
        void Describe(Fields& fields) { fields("pearls", pearls); }
        int pearls = 0;
    };
    WebRequestOrvex::Result result;
    EXPECT_FALSE(result.GetFromJsonContent<Reply>());
    result.content = R"({"pearls": 3})";
    EXPECT_EQ(result.GetFromJsonContent<Reply>().value().pearls, 3);
    result.content = "<html>";
    EXPECT_FALSE(result.GetFromJsonContent<Reply>());
    EXPECT_TRUE(TookError("WebRequestOrvex.Result: failed to convert to "));
    // The values lie on both sides of each border: 199 / 100 is 1, 200 and 299 give 2, and 300
    // gives 3.
    for (const int status : {199, 200, 299, 300}) {
        EXPECT_EQ(WebRequestOrvex::Result{status}.IsSuccessful(), status / 100 == 2) << status;
    }
}

TEST_F(WebRequests, RetriesWaitLongerEachTimeUpToTheirLimit) {
    ExponentialRetry retry(10, 100);
    EXPECT_TRUE(retry.CanRetry());
    // The wait is the first delay times the square of the attempt number: 10, 40, 90, and then
    // 160, which is cut to the limit of 100. Each is checked half a second before and after its
    // end.
    for (const double wait : {10, 40, 90, 100}) {
        retry.DoAttempt();
        RunSeconds(wait - 0.5);
        EXPECT_FALSE(retry.CanRetry()) << wait;
        RunSeconds(1);
        EXPECT_TRUE(retry.CanRetry()) << wait;
    }
    retry.DoAttempt();
    retry.Success();
    EXPECT_TRUE(retry.CanRetry());
    // After a success this delay blocks for 2 seconds and leaves one attempt counted. The next
    // attempt is therefore the second and waits 40 seconds, so 39 are not enough.
    retry.SetDelaySecs(2);
    EXPECT_FALSE(retry.CanRetry());
    RunSeconds(2.5);
    EXPECT_TRUE(retry.CanRetry());
    retry.DoAttempt();
    EXPECT_EQ(retry.NumAttempts(), 2);
    RunSeconds(39);
    EXPECT_FALSE(retry.CanRetry());
}

}  // namespace
