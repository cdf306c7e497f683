#pragma once

#include <functional>
#include <memory>

#include "platform/http/HttpTransfer.h"

class Device;

/// Starts HTTP exchanges. Certificates are verified, and a redirect never leaves https for http.
class HttpClient {
public:
    /// With `loopbackOnly`, every host but this machine is unreachable.
    HttpClient(const Device& device, bool loopbackOnly);

    /// `onDone` runs on the transfer's thread when it has ended.
    [[nodiscard]] std::unique_ptr<HttpTransfer> Send(HttpRequest request, std::function<void()> onDone = {}) const;

private:
    const Device& m_device;
    bool m_loopbackOnly;
};
