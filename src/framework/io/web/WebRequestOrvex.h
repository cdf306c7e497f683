#pragma once

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/sequence/Sequence.h"
#include "platform/http/HttpMessages.h"

class HttpTransfer;

/// HTTP for game code. Each request ends with exactly one Result, on the main thread and in a later frame; requests
/// still running when this is destroyed end without one. An address that is not absolute http or https throws at once.
///
///     web.PostJson(url, record, 15, {this, &Client::OnReply});
///     const auto request = web.Get(url);  co_await request->CoWait();  request->GetResult();
class WebRequestOrvex {
public:
    static constexpr float NO_TIMEOUT = std::numeric_limits<float>::infinity();

    enum class SpecialErrorCode { NONE, PROBABLY_OFFLINE, ALREADY_IN_PROGRESS, CANCELED, TIMED_OUT };

    struct Result {
        /// Always ask this instead of looking at the status: an unreadable body is reported as 204.
        bool IsSuccessful() const { return statusCode >= 200 && statusCode <= 299 && errorMessage.empty(); }
        bool WasCanceled() const { return specialErrorCode == SpecialErrorCode::CANCELED; }
        bool DidTimeout() const { return specialErrorCode == SpecialErrorCode::TIMED_OUT; }
        /// The server's clock, in UTC.
        std::optional<DateTime> GetResponseDate() const;

        /// Nothing for an empty body, and with an error for one that is not a JSON object.
        template <class T>
        std::optional<T> GetFromJsonContent() const {
            const std::optional<Json> json = ParseContent(typeid(T));
            std::optional<T> record;
            if (json) Records::OverwriteFromValue(*json, record.emplace());
            return record;
        }

        int statusCode = 0;
        SpecialErrorCode specialErrorCode = SpecialErrorCode::NONE;
        std::string errorMessage;  ///< Empty whenever a whole response arrived, whatever its status.
        std::string content;
        HttpHeaders responseHeader;  ///< Names in lower case.

    private:
        std::optional<Json> ParseContent(const std::type_info& wanted) const;
    };

    using OnResult = Action<const Result&>;
    using FormData = std::map<std::string, std::string>;

    /// One request, which can be sent once. It must be owned by a shared_ptr, and is dropped with its last owner.
    class Request : public std::enable_shared_from_this<Request> {
    public:
        enum class Status { NOT_STARTED, IN_PROGRESS, FAILED, SUCCESS };

        Request(const std::string& uri, float timeoutSeconds);
        ~Request();

        void SetHeader(const std::string& name, std::string value) {
            m_requestMessage.headers[name] = std::move(value);
        }
        void SetContent(std::string content) { SetBody(std::move(content), "text/plain; charset=utf-8"); }
        void SetJsonConent(std::string json) { SetBody(std::move(json), "application/json; charset=utf-8"); }
        void SetFormData(const FormData& formData);

        void Get(OnResult onResult = {}) { DoRequest(HttpRequest::Method::GET, std::move(onResult)); }
        void Post(OnResult onResult = {}) { DoRequest(HttpRequest::Method::POST, std::move(onResult)); }
        /// The result still arrives, as CANCELED, unless the exchange had ended already.
        void Cancel();

        bool IsComplete() const { return m_requestStatus == Status::FAILED || m_requestStatus == Status::SUCCESS; }
        SequenceWait CoWait();
        /// Blank until the request is complete.
        const Result& GetResult() const { return m_result; }

    private:
        void SetBody(std::string body, std::string contentType);
        void DoRequest(HttpRequest::Method method, OnResult onResult);
        void Finish();

        HttpRequest m_requestMessage;
        float m_timeout;
        Status m_requestStatus = Status::NOT_STARTED;
        Result m_result;
        OnResult m_onResult;
        std::unique_ptr<HttpTransfer> m_transfer;
    };

    using Handle = std::shared_ptr<Request>;

    Handle Get(const std::string& uri, OnResult onResult = {}) { return Get(uri, NO_TIMEOUT, std::move(onResult)); }
    Handle Get(const std::string& uri, float timeoutSeconds, OnResult onResult = {});
    Handle Post(const std::string& uri, OnResult onResult = {}) { return Post(uri, NO_TIMEOUT, std::move(onResult)); }
    Handle Post(const std::string& uri, float timeoutSeconds, OnResult onResult = {});
    Handle PostForm(const std::string& uri, const FormData& formData, OnResult onResult = {});

    /// `data` is JSON text, or a described record.
    template <class T>
    Handle PostJson(const std::string& uri, const T& data, float timeoutSeconds, OnResult onResult = {}) {
        if constexpr (std::is_convertible_v<const T&, std::string>) {
            return PostJsonText(uri, data, timeoutSeconds, std::move(onResult));
        } else {
            return PostJsonText(uri, Records::ToJson(data), timeoutSeconds, std::move(onResult));
        }
    }
    template <class T>
    Handle PostJson(const std::string& uri, const T& data, OnResult onResult = {}) {
        return PostJson(uri, data, NO_TIMEOUT, std::move(onResult));
    }

private:
    Handle PostJsonText(const std::string& uri, std::string json, float timeoutSeconds, OnResult onResult);
    Handle NewRequest(const std::string& uri, float timeoutSeconds);

    std::vector<Handle> m_requests;
};
