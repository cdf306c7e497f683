#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "platform/http/HttpMessages.h"

/// One exchange, running on a thread of its own from construction. It ends exactly once. Dropping it cancels it and
/// waits for the thread, which takes a moment at most. Get one from HttpClient::Send.
///
///     auto transfer = Platform::Http().Send({.url = url, .downloadTo = path});
///     while (!transfer->IsDone()) co_await NextFrame();
class HttpTransfer {
public:
    /// `onDone` runs on the transfer's thread once IsDone is true; it must not drop the transfer.
    HttpTransfer(HttpRequest request, bool reachable, std::function<void()> onDone);
    ~HttpTransfer();

    void Cancel();
    bool IsDone() const { return m_done; }
    /// Blocks until the transfer has ended, so ask IsDone first on the main thread.
    const HttpResponse& Response() const;

private:
    /// Follows redirects to the host that was asked, and refuses the others.
    HttpResponse Exchange(const HttpRequest& request);
    /// One request and its answer; `redirect` is where a redirecting answer points.
    HttpResponse ExchangeOnce(const HttpRequest& request, std::string& redirect);

    void* m_multi;  ///< The curl handle that Cancel wakes.
    HttpResponse m_response;
    std::atomic<bool> m_canceled = false;
    std::atomic<bool> m_done = false;
    std::thread m_thread;
};
