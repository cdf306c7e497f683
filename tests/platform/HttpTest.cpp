/*
 * Sends requests through the HTTP client to small servers on this machine that give canned
 * answers, and checks how the exchanges end. Exchange() builds a device that is forced online and
 * a client, sends one request, waits for the response and checks that the completion callback ran
 * exactly once. Tests that need a port limit or a wait over several transfers build their own
 * client. A CannedServer made inside a request expression lives until that whole statement ends,
 * so it is still there while Exchange() waits.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "platform/device/Device.h"
#include "platform/encoding/Url.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpTransfer.h"
#include "platform/storage/Files.h"
#include "support/CannedServer.h"

namespace {

HttpResponse Exchange(HttpRequest request, bool cancel = false) {
    Device device{DeviceInfo()};
    device.SetOnlineOverride(true);
    // Atomic, so the count holds whichever thread runs the callback.
    std::atomic<int> endings = 0;
    auto transfer = HttpClient(device, true).Send(std::move(request), [&] { ++endings; });
    if (cancel) transfer->Cancel();
    // The response is copied out before the transfer is released, and the endings are counted
    // after that, so one reported as late as the release would still be counted.
    const HttpResponse response = transfer->Response();
    transfer.reset();
    EXPECT_EQ(endings, 1);
    return response;
}

}  // namespace

TEST(Http, EveryExchangeEndsOnceWithItsOutcome) {
    const HttpResponse found = Exchange({.url = CannedServer(CannedServer::Answer(200, "blub")).Url()});
    EXPECT_TRUE(found.IsSuccessful());
    EXPECT_EQ(found.body, "blub");
    EXPECT_EQ(found.headers.at("x-fish"), "koi");

    const HttpResponse missing = Exchange({.url = CannedServer(CannedServer::Answer(404, "")).Url()});
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.IsSuccessful());

    using enum HttpOutcome;
    // The empty answer makes a server that stays silent, so only the timeout here, and Cancel() on
    // the next line, can end the exchange.
    EXPECT_EQ(Exchange({.url = CannedServer("").Url(), .timeoutSeconds = 0.1}).outcome, TIMED_OUT);
    EXPECT_EQ(Exchange({.url = CannedServer("").Url()}, true).outcome, CANCELED);
    // The body has 2 bytes where 4 were promised, so it ends short. The next case sends its 4
    // bytes whole, but against a limit of 3.
    EXPECT_EQ(Exchange({.url = CannedServer(CannedServer::Answer(200, "bl", 4)).Url()}).outcome, BROKEN_BODY);
    EXPECT_EQ(Exchange({.url = CannedServer(CannedServer::Answer(200, "blub")).Url(), .maxBodyBytes = 3}).outcome,
              BROKEN_BODY);
    // Nothing listens on the port below all others.
    EXPECT_EQ(Exchange({.url = "http://127.0.0.1:1/"}).outcome, UNREACHABLE);
}

TEST(Http, RedirectsAreFollowedOnlyToTheHostThatWasAsked) {
    const auto redirect = [](const std::string& to) {
        return fmt::format("HTTP/1.1 302 Found\r\nLocation: {}\r\nContent-Length: 0\r\n\r\n", to);
    };
    std::atomic<int> refusals = 0;
    const Log::Sink log([&](LogLevel level, std::string_view line) {
        refusals += level == LogLevel::ERROR && line.find("was refused") != line.npos;
    });
    // Two answers from one server: the first request gets the redirect, the one that follows it to
    // /moved gets the body.
    const CannedServer same({redirect("/moved"), CannedServer::Answer(200, "here")});
    const HttpResponse followed = Exchange({.url = same.Url()});
    EXPECT_TRUE(followed.IsSuccessful());
    EXPECT_EQ(followed.body, "here");

    const CannedServer elsewhere(CannedServer::Answer(200, "theirs"));
    // Another port, another name for this machine and another scheme: all three count as leaving
    // the host that was asked, which makes the 3 refusals below.
    for (const std::string& target :
         {elsewhere.Url(), fmt::format("http://localhost:{}/", Url::WebPort(elsewhere.Url())),
          std::string("ftp://x/")}) {
        const HttpResponse refused = Exchange({.url = CannedServer(redirect(target)).Url()});
        EXPECT_EQ(refused.outcome, HttpOutcome::FAILED) << target;
        EXPECT_EQ(refused.status, 302);
        EXPECT_TRUE(refused.body.empty()) << "Nothing of the other host's answer is used.";
    }
    EXPECT_EQ(refusals, 3) << "Each refusal is logged.";
}

TEST(Http, OnlyAWholeSuccessfulDownloadReplacesItsFile) {
    const auto file = std::filesystem::temp_directory_path() / ("pelluna-download-" + std::to_string(getpid()));
    // The three calls share one file, so what a failed download leaves there is what the first one
    // wrote.
    const auto download = [&](const std::string& answer) {
        Exchange({.url = CannedServer(answer).Url(), .downloadTo = file});
        return Files::Read(file);
    };
    EXPECT_EQ(download(CannedServer::Answer(200, "first")), "first");
    EXPECT_EQ(download(CannedServer::Answer(200, "sec", 6)), "first");
    EXPECT_EQ(download(CannedServer::Answer(500, "oops")), "first");
    std::filesystem::remove(file);
}

TEST(Http, KeptToItsPortsTheClientReachesNoOtherServerOfThisMachine) {
    Device device{DeviceInfo()};
    device.SetOnlineOverride(true);
    HttpClient client(device, true);
    const CannedServer own(CannedServer::Answer(200, "ours"));
    const CannedServer beside(CannedServer::Answer(200, "theirs"));
    client.KeepToPorts({Url::WebPort(own.Url())});
    EXPECT_EQ(client.Send({.url = own.Url()})->Response().body, "ours");
    EXPECT_EQ(client.Send({.url = beside.Url()})->Response().outcome, HttpOutcome::UNREACHABLE);

    // The scheme's own port where the address names none; nothing for what is not a web address.
    EXPECT_EQ(Url::WebPort("http://127.0.0.1/a"), 80);
    EXPECT_EQ(Url::WebPort("https://example.com:8443/b"), 8443);
    EXPECT_EQ(Url::WebPort("mailto:someone@example.com"), 0);
}

TEST(Http, AwaitingQuickAnswersHasTheirCallbacksRunAndGivesUpOnASilentServerOnce) {
    using std::chrono::milliseconds;
    using Clock = std::chrono::steady_clock;
    Device device{DeviceInfo()};
    device.SetOnlineOverride(true);
    const HttpClient client(device, true);
    const CannedServer quick(CannedServer::Answer(200, "quick"));
    const CannedServer silent("");
    std::atomic<bool> told = false;
    const Clock::time_point start = Clock::now();
    const auto answered = client.Send({.url = quick.Url()}, [&] { told = true; });
    const auto waiting = client.Send({.url = silent.Url()});

    client.AwaitQuickAnswers(milliseconds(300));
    EXPECT_GE(Clock::now() - start, milliseconds(300)) << "the silent one is given its patience";
    EXPECT_TRUE(told) << "the quick answer's callback has run";
    EXPECT_FALSE(waiting->IsDone());

    const Clock::time_point again = Clock::now();
    // The silent transfer is still pending, yet this second wait must return within 250 ms: its
    // 300 ms of patience were spent in the first call.
    client.AwaitQuickAnswers(milliseconds(300));
    EXPECT_LT(Clock::now() - again, milliseconds(250)) << "and no more";
}
