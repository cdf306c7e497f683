#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include "platform/device/Device.h"
#include "platform/encoding/Url.h"

HttpClient::HttpClient(const Device& device, bool loopbackOnly) : m_device(device), m_loopbackOnly(loopbackOnly) {
    [[maybe_unused]] static const CURLcode ONCE = curl_global_init(CURL_GLOBAL_DEFAULT);
}

std::unique_ptr<HttpTransfer> HttpClient::Send(HttpRequest request, std::function<void()> onDone) const {
    const std::string host = Url::WebHost(request.url);
    const bool outside = !host.empty() && host != "localhost" && host != "127.0.0.1" && host != "[::1]";
    const bool closed = !outside && m_ports && !m_ports->contains(Url::WebPort(request.url));
    const bool reachable = m_device.OnlineOverride().value_or(true) && !(m_loopbackOnly && outside) && !closed;
    return std::make_unique<HttpTransfer>(std::move(request), reachable, std::move(onDone));
}
