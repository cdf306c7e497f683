#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "platform/http/HttpTransfer.h"

class Device;

/// Starts HTTP exchanges. Certificates are verified, and a redirect never leaves https for http.
class HttpClient {
public:
    /// With `loopbackOnly`, every host but this machine is unreachable.
    HttpClient(const Device& device, bool loopbackOnly);

    /// `onDone` runs on the transfer's thread when it has ended.
    [[nodiscard]] std::unique_ptr<HttpTransfer> Send(HttpRequest request, std::function<void()> onDone = {}) const;

    /// From now on, of this machine only these ports are reachable: a test's own servers. A server that runs beside
    /// the tests on the game's usual port then never answers a test that did not start it.
    void KeepToPorts(std::set<int> ports) { m_ports = std::move(ports); }

    /// Blocks until every exchange that began less than `patience` ago has ended and told its `onDone`. Between two
    /// frames of a test this hands the answers of a quick server to the same frame on every run, however busy the
    /// machine; a slower answer still arrives in its own time.
    void AwaitQuickAnswers(std::chrono::milliseconds patience) const;

private:
    class Running;

    const Device& m_device;
    bool m_loopbackOnly;
    std::optional<std::set<int>> m_ports;
    std::shared_ptr<Running> m_running;
};
