#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <condition_variable>
#include <map>
#include <mutex>

#include "platform/device/Device.h"
#include "platform/encoding/Url.h"

/// The exchanges that have not ended yet, by when they began. Their threads take them off, and outlive the client.
class HttpClient::Running {
public:
    using Clock = std::chrono::steady_clock;

    uint64_t Begin() {
        const std::scoped_lock lock(m_mutex);
        m_began.emplace(++m_last, Clock::now());
        return m_last;
    }

    void End(uint64_t exchange) {
        {
            const std::scoped_lock lock(m_mutex);
            m_began.erase(exchange);
        }
        m_ended.notify_all();
    }

    void AwaitYoungerThan(std::chrono::milliseconds patience) {
        std::unique_lock lock(m_mutex);
        while (true) {
            // The oldest that is still young enough to wait for decides how long to wait.
            std::optional<Clock::time_point> until;
            const Clock::time_point now = Clock::now();
            for (const auto& [exchange, began] : m_began) {
                if (began + patience > now && (!until || began + patience < *until)) until = began + patience;
            }
            if (!until) return;
            m_ended.wait_until(lock, *until);
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::map<uint64_t, Clock::time_point> m_began;
    uint64_t m_last = 0;
};

HttpClient::HttpClient(const Device& device, bool loopbackOnly)
    : m_device(device), m_loopbackOnly(loopbackOnly), m_running(std::make_shared<Running>()) {
    [[maybe_unused]] static const CURLcode ONCE = curl_global_init(CURL_GLOBAL_DEFAULT);
}

void HttpClient::AwaitQuickAnswers(std::chrono::milliseconds patience) const { m_running->AwaitYoungerThan(patience); }

std::unique_ptr<HttpTransfer> HttpClient::Send(HttpRequest request, std::function<void()> onDone) const {
    const std::string host = Url::WebHost(request.url);
    const bool outside = !host.empty() && host != "localhost" && host != "127.0.0.1" && host != "[::1]";
    const bool closed = !outside && m_ports && !m_ports->contains(Url::WebPort(request.url));
    const bool reachable = m_device.OnlineOverride().value_or(true) && !(m_loopbackOnly && outside) && !closed;
    // The exchange counts as running until its `onDone` has returned, so that a caller's answer is in hand by then.
    const uint64_t exchange = m_running->Begin();
    return std::make_unique<HttpTransfer>(std::move(request), reachable,
                                          [running = m_running, exchange, onDone = std::move(onDone)] {
                                              if (onDone) onDone();
                                              running->End(exchange);
                                          });
}
