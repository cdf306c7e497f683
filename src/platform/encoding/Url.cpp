/*
 * Escapes text for links and picks the scheme, host and port out of addresses. Host and port share
 * one path: the scheme is checked first, and libcurl parses the address only if that is http or
 * https.
 */
#include "platform/encoding/Url.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace Url {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsLetterOrDigit(char c) { return IsLetter(c) || (c >= '0' && c <= '9'); }

}  // namespace

std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (IsLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += c;
        } else {
            // The cast keeps bytes above 127 from formatting as negative numbers: the byte 0xC3
            // gives %C3.
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

std::string Scheme(std::string_view link) {
    const size_t colon = link.find(':');
    // An empty link has no colon, so front() is never reached on one.
    if (colon == std::string_view::npos || !IsLetter(link.front())) return {};
    std::string scheme;
    for (const char c : link.substr(0, colon)) {
        if (!IsLetterOrDigit(c) && c != '+' && c != '-' && c != '.') return {};
        scheme += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return scheme;
}

namespace {
/// One part of an absolute http or https address, or nothing.
std::optional<std::string> WebPart(const std::string& address, CURLUPart part, unsigned int flags) {
    const std::string scheme = Scheme(address);
    // c_str() would end at an embedded NUL, and libcurl would then judge only the text before it.
    if ((scheme != "http" && scheme != "https") || address.find('\0') != std::string::npos) return {};

    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    char* found = nullptr;
    if (curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return {};
    if (curl_url_get(url.get(), part, &found, flags) != CURLUE_OK) return {};
    // The string is copied before the temporary owner frees libcurl's buffer at the end of the
    // statement.
    return std::unique_ptr<char, decltype(&curl_free)>(found, &curl_free).get();
}
}  // namespace

std::string WebHost(const std::string& address) { return WebPart(address, CURLUPART_HOST, 0).value_or(""); }

int WebPort(const std::string& address) {
    // The flag makes libcurl fill in 443 for an https address that names no port.
    const std::optional<std::string> port = WebPart(address, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    return port ? std::atoi(port->c_str()) : 0;
}

}  // namespace Url
