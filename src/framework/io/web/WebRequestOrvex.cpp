#include "framework/io/web/WebRequestOrvex.h"

#include <cmath>
#include <ctime>

#include "engine/core/Tasks.h"
#include "framework/diagnostics/Logging.h"
#include "platform/Platform.h"
#include "platform/encoding/Url.h"
#include "platform/http/HttpClient.h"

namespace {

using Result = WebRequestOrvex::Result;
using enum WebRequestOrvex::SpecialErrorCode;

Result ResultOf(const HttpResponse& response, float timeoutSeconds) {
    const std::string failure = "WebRequestOrvex: Failed to DoRequest. " + response.error;
    switch (response.outcome) {
        case HttpOutcome::ANSWERED: return {response.status, NONE, "", response.body, response.headers};
        case HttpOutcome::UNREACHABLE: return {400, PROBABLY_OFFLINE, failure};
        case HttpOutcome::CANCELED: return {303, CANCELED, "Request cancelled manually: " + response.error};
        case HttpOutcome::TIMED_OUT:
            if (std::isinf(timeoutSeconds)) return {408, TIMED_OUT, response.error};
            return {408, TIMED_OUT,
                    fmt::format("Request timed out by WebRequestOrvex after {} seconds", timeoutSeconds)};
        case HttpOutcome::BROKEN_BODY:
            return {204, ALREADY_IN_PROGRESS, "WebRequestOrvex: Failed to read content string. " + response.error, "",
                    response.headers};
        case HttpOutcome::FAILED: break;
    }
    return {400, NONE, failure};
}

}  // namespace

std::optional<DateTime> WebRequestOrvex::Result::GetResponseDate() const {
    const auto header = responseHeader.find("date");
    std::tm date{};
    if (header == responseHeader.end() || !strptime(header->second.c_str(), "%a, %d %b %Y %H:%M:%S", &date)) return {};
    return DateTime::From(date.tm_year + 1900, date.tm_mon + 1, date.tm_mday, date.tm_hour, date.tm_min, date.tm_sec);
}

std::optional<Json> WebRequestOrvex::Result::ParseContent(const std::type_info& wanted) const {
    if (content.empty()) return std::nullopt;
    std::string error;
    std::optional<Json> json = Json::Parse(content, &error);
    if (json && json->IsObject()) return json;
    Logging::LogError("WebRequestOrvex.Result: failed to convert to {} from json content. {}",
                      TypeRegistry::NameOf(wanted), json ? "It is not an object" : error);
    return std::nullopt;
}

WebRequestOrvex::Request::Request(const std::string& uri, float timeoutSeconds)
    : m_requestMessage{.url = uri}, m_timeout(timeoutSeconds) {
    if (Url::WebHost(uri).empty()) throw std::invalid_argument("WebRequestOrvex: '" + uri + "' is not a web address");
    if (!std::isinf(timeoutSeconds)) m_requestMessage.timeoutSeconds = timeoutSeconds;
}

WebRequestOrvex::Request::~Request() = default;

void WebRequestOrvex::Request::SetBody(std::string body, std::string contentType) {
    m_requestMessage.body = std::move(body);
    SetHeader("Content-Type", std::move(contentType));
}

void WebRequestOrvex::Request::SetFormData(const FormData& formData) {
    std::string body;
    for (const auto& [name, value] : formData) {
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", Url::Escape(name), Url::Escape(value));
    }
    SetBody(std::move(body), "application/x-www-form-urlencoded");
}

void WebRequestOrvex::Request::DoRequest(HttpRequest::Method method, OnResult onResult) {
    if (m_requestStatus != Status::NOT_STARTED) {
        return onResult({400, ALREADY_IN_PROGRESS,
                         "WebRequestOrvex: Request has already been sent, to send another use another handle"});
    }
    m_requestStatus = Status::IN_PROGRESS;
    m_requestMessage.method = method;
    m_onResult = std::move(onResult);
    m_transfer = Platform::Http().Send(std::move(m_requestMessage), [weak = weak_from_this()] {
        Tasks::Post([weak] {
            if (const Handle request = weak.lock()) request->Finish();
        });
    });
}

void WebRequestOrvex::Request::Finish() {
    m_result = ResultOf(m_transfer->Response(), m_timeout);
    m_transfer.reset();
    m_requestStatus = m_result.IsSuccessful() ? Status::SUCCESS : Status::FAILED;
    std::exchange(m_onResult, {})(m_result);
}

void WebRequestOrvex::Request::Cancel() {
    if (m_transfer) m_transfer->Cancel();
}

SequenceWait WebRequestOrvex::Request::CoWait() {
    return Until([request = shared_from_this()] { return request->IsComplete(); });
}

WebRequestOrvex::Handle WebRequestOrvex::NewRequest(const std::string& uri, float timeoutSeconds) {
    std::erase_if(m_requests, [](const Handle& request) { return request->IsComplete(); });
    return m_requests.emplace_back(std::make_shared<Request>(uri, timeoutSeconds));
}

WebRequestOrvex::Handle WebRequestOrvex::Get(const std::string& uri, float timeoutSeconds, OnResult onResult) {
    const Handle request = NewRequest(uri, timeoutSeconds);
    request->Get(std::move(onResult));
    return request;
}

WebRequestOrvex::Handle WebRequestOrvex::Post(const std::string& uri, float timeoutSeconds, OnResult onResult) {
    const Handle request = NewRequest(uri, timeoutSeconds);
    request->Post(std::move(onResult));
    return request;
}

WebRequestOrvex::Handle WebRequestOrvex::PostForm(const std::string& uri, const FormData& formData, OnResult onResult) {
    const Handle request = NewRequest(uri, NO_TIMEOUT);
    request->SetFormData(formData);
    request->Post(std::move(onResult));
    return request;
}

WebRequestOrvex::Handle WebRequestOrvex::PostJsonText(const std::string& uri, std::string json, float timeoutSeconds,
                                                      OnResult onResult) {
    const Handle request = NewRequest(uri, timeoutSeconds);
    request->SetJsonConent(std::move(json));
    request->Post(std::move(onResult));
    return request;
}
