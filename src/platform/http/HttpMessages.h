#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

using HttpHeaders = std::map<std::string, std::string>;

struct HttpRequest {
    enum class Method { GET, POST };

    std::string url;  ///< http or https.
    Method method = Method::GET;
    HttpHeaders headers;
    std::string body;
    std::optional<double> timeoutSeconds;  ///< For the whole exchange. Without one, only a dead connection gives up.
    /// If set, the body of a 2xx answer replaces this file, and only once it has arrived whole.
    std::filesystem::path downloadTo;
    size_t maxBodyBytes = 64 << 20;
};

enum class HttpOutcome {
    ANSWERED,     ///< A whole answer, of any status.
    UNREACHABLE,  ///< The name did not resolve, the connection failed, or the request could not be sent.
    TIMED_OUT,
    CANCELED,
    BROKEN_BODY,  ///< An answer began, but its body was cut short, too large, or could not be stored.
    FAILED,       ///< Anything else: a bad address, a bad certificate, a peer that does not speak HTTP.
};

struct HttpResponse {
    bool IsSuccessful() const { return outcome == HttpOutcome::ANSWERED && status >= 200 && status <= 299; }

    HttpOutcome outcome = HttpOutcome::FAILED;
    int status = 0;       ///< 0 if no answer began.
    HttpHeaders headers;  ///< Names in lower case.
    std::string body;
    std::string error;  ///< Empty when ANSWERED.
};
