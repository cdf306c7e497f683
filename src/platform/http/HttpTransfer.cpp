/*
 * Runs one HTTP exchange on a thread of its own: the constructor starts it, Exchange produces the
 * response, then m_done is raised, waiters in Response wake and onDone is called. Exchange loops
 * over redirects, and for each hop ExchangeOnce builds an Exchanger and drives it through curl's
 * multi interface until it ends or m_canceled is seen. The hops share the multi handle, which is
 * also what Cancel wakes from another thread. A std::exception thrown during the exchange becomes
 * a FAILED response.
 */
#include "platform/http/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/Log.h"
#include "platform/encoding/Url.h"
#include "platform/storage/Files.h"

namespace {

constexpr long CONNECT_TIMEOUT_SECONDS = 30;
constexpr long SILENCE_TIMEOUT_SECONDS = 100;
constexpr long MAX_REDIRECTS = 5;
constexpr int POLL_MS = 1000;

/// A curl handle set up for one request, and the answer as it arrives.
class Exchanger {
public:
    Exchanger(const HttpRequest& request, CURLM* multi) : m_request(request), m_multi(multi) {
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed by Exchange, which keeps them to the host that was asked.
        Set(CURLOPT_FOLLOWLOCATION, 0L);
        Set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        // curl may otherwise time out name lookups with a signal, which can crash a program with
        // several threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        // Otherwise cancelling would wait for a name server that does not answer.
        Set(CURLOPT_QUICK_EXIT, 1L);
        Set(CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS);
        // Less than 1 byte a second for 100 seconds counts as a dead connection and ends as
        // TIMED_OUT, even when the request set no timeout.
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, SILENCE_TIMEOUT_SECONDS);
        if (request.timeoutSeconds) {
            // To curl, 0 means never.
            Set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::clamp(*request.timeoutSeconds * 1000.0, 1.0, 2e9)));
        }
        Set(CURLOPT_ERRORBUFFER, m_curlError);
        Set(CURLOPT_WRITEFUNCTION, &Exchanger::OnBody);
        Set(CURLOPT_WRITEDATA, this);
        if (request.method == HttpRequest::Method::POST) {
            // curl does not copy the body, so the request must outlive this object. The explicit
            // size lets a body contain zero bytes, which would otherwise end it early.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            Set(CURLOPT_POSTFIELDS, request.body.data());
        }
        // This can throw, and then the destructor does not run. The handle therefore joins the
        // multi handle only afterwards, when its removal is assured.
        SetHeaders();
        curl_multi_add_handle(m_multi, m_easy.get());
    }

    // Runs on cancelling and on exceptions too, so that the multi handle never keeps an easy
    // handle that is about to be freed.
    ~Exchanger() { curl_multi_remove_handle(m_multi, m_easy.get()); }

    /// Where a redirecting answer points, resolved against the request; empty for any other answer.
    std::string RedirectUrl() const {
        // A 3xx without a Location header, as a 304 usually is, leaves the target null and so
        // passes as an ordinary answer.
        if (Status() / 100 != 3) return {};
        char* target = nullptr;
        curl_easy_getinfo(m_easy.get(), CURLINFO_REDIRECT_URL, &target);
        return target ? target : "";
    }

    // Call it once, after curl has ended the transfer, as it moves the response out. A failure
    // keeps the status and headers that arrived but drops the partial body.
    HttpResponse Finish(CURLcode code) {
        m_response.status = Status();
        ReadHeaders();
        m_response.outcome = OutcomeOf(code);
        if (code != CURLE_OK) {
            m_response.body.clear();
            // A reason left by OnBody goes first, as curl itself would only report that writing
            // failed.
            if (m_response.error.empty()) m_response.error = *m_curlError ? m_curlError : curl_easy_strerror(code);
        } else if (IsDownloading()) {
            CommitDownload();
        }
        return std::move(m_response);
    }

private:
    template <class T>
    void Set(CURLoption option, T value) {
        curl_easy_setopt(m_easy.get(), option, value);
    }

    void SetHeaders() {
        // Empty values take away what curl would add to a POST by itself.
        HttpHeaders headers = m_request.headers;
        headers.try_emplace("Content-Type");
        headers.try_emplace("Expect");
        for (const auto& [name, value] : headers) {
            std::string line = name;
            line.append(": ").append(value);
            // A line break inside a name or value would begin another header of its own.
            if (line.find_first_of("\r\n") != std::string::npos) throw std::invalid_argument("Bad header " + name);
            // Appending returns the head of the same list, so ownership is released first;
            // otherwise reset would free the list it was just given.
            m_headers.reset(curl_slist_append(m_headers.release(), line.c_str()));
        }
        Set(CURLOPT_HTTPHEADER, m_headers.get());
    }

    int Status() const {
        long status = 0;
        curl_easy_getinfo(m_easy.get(), CURLINFO_RESPONSE_CODE, &status);
        return static_cast<int>(status);
    }

    bool IsDownloading() const { return !m_request.downloadTo.empty() && Status() / 100 == 2; }

    // Made on first use, so that a 404, say, creates no file beside the target.
    Files::Writer& Download() { return m_download ? *m_download : m_download.emplace(m_request.downloadTo); }

    // curl calls this for each piece of the body. Exceptions must not pass through curl's C code,
    // so they are kept as the error text and the transfer is aborted.
    static size_t OnBody(char* data, size_t, size_t size, void* context) {
        auto& self = *static_cast<Exchanger*>(context);
        try {
            self.m_received += size;
            // The limit is inclusive: with the default of 67108864 bytes, a body of exactly that
            // size passes and one more byte fails.
            if (self.m_received > self.m_request.maxBodyBytes) throw std::length_error("The answer is too large");
            if (self.IsDownloading()) {
                self.Download().Append({data, size});
            } else {
                self.m_response.body.append(data, size);
            }
            return size;
        } catch (const std::exception& error) {
            self.m_response.error = error.what();
            return CURL_WRITEFUNC_ERROR;
        }
    }

    void CommitDownload() {
        try {
            // An empty 2xx body may never reach OnBody; the writer is then made here, and the
            // target becomes an empty file.
            Download().Commit();
        } catch (const std::exception& error) {
            m_response.outcome = HttpOutcome::BROKEN_BODY;
            m_response.error = error.what();
        }
    }

    void ReadHeaders() {
        for (curl_header* header = nullptr; (header = curl_easy_nextheader(m_easy.get(), CURLH_HEADER, -1, header));) {
            std::string name = header->name;
            // The cast to unsigned char matters, as tolower is undefined for negative values other
            // than EOF.
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            m_response.headers[name] = header->value;
        }
    }

    HttpOutcome OutcomeOf(CURLcode code) const {
        switch (code) {
            case CURLE_OK: return HttpOutcome::ANSWERED;
            case CURLE_OPERATION_TIMEDOUT: return HttpOutcome::TIMED_OUT;
            case CURLE_COULDNT_RESOLVE_HOST:
            case CURLE_COULDNT_RESOLVE_PROXY:
            case CURLE_COULDNT_CONNECT:
            case CURLE_SEND_ERROR: return HttpOutcome::UNREACHABLE;
            // The status tells how far it got: a write refused during a 200 is BROKEN_BODY, while
            // a bad certificate leaves status 0 and is FAILED.
            default: return Status() != 0 && Status() / 100 != 3 ? HttpOutcome::BROKEN_BODY : HttpOutcome::FAILED;
        }
    }

    const HttpRequest& m_request;
    CURLM* m_multi;
    HttpResponse m_response;
    size_t m_received = 0;
    std::optional<Files::Writer> m_download;
    char m_curlError[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> m_headers{nullptr, &curl_slist_free_all};
    // Declared last so that it is destroyed first: curl still points to the header list and the
    // error buffer until then.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_easy{curl_easy_init(), &curl_easy_cleanup};
};

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request, bool reachable, std::function<void()> onDone)
    : m_multi(curl_multi_init()) {
    // Started in the body, once every member is initialised, as the thread uses them at once.
    m_thread = std::thread([this, request = std::move(request), reachable, onDone = std::move(onDone)] {
        try {
            m_response = reachable ? Exchange(request)
                                   : HttpResponse{.outcome = HttpOutcome::UNREACHABLE, .error = "No network"};
        } catch (const std::exception& error) {
            m_response = {.outcome = HttpOutcome::FAILED, .error = error.what()};
        }
        // Raised only after m_response is complete. Readers on other threads rely on this order,
        // since the response itself has no lock.
        m_done = true;
        m_done.notify_all();
        if (onDone) onDone();
    });
}

HttpTransfer::~HttpTransfer() {
    // The order matters: cancelling makes the thread end soon, and the multi handle may be freed
    // only once the thread no longer uses it.
    Cancel();
    m_thread.join();
    curl_multi_cleanup(m_multi);
}

void HttpTransfer::Cancel() {
    // Set before the wakeup, so that the woken loop finds it. A wakeup sent between two polls is
    // not lost: the next poll returns at once.
    m_canceled = true;
    curl_multi_wakeup(m_multi);
}

const HttpResponse& HttpTransfer::Response() const {
    m_done.wait(false);
    return m_response;
}

HttpResponse HttpTransfer::Exchange(const HttpRequest& request) {
    if (Url::WebHost(request.url).empty()) throw std::invalid_argument("Not an http or https address");

    // A copy that changes from hop to hop, while the redirect checks below compare with the
    // original request, so a chain cannot drift away step by step.
    HttpRequest asked = request;
    for (long redirects = 0;; ++redirects) {
        std::string target;
        HttpResponse response = ExchangeOnce(asked, target);
        if (target.empty() || response.outcome != HttpOutcome::ANSWERED) return response;
        // Only to the same host and port, and never from https down to http.
        const bool sameHost = Url::WebHost(target) == Url::WebHost(request.url) &&
                              Url::WebPort(target) == Url::WebPort(request.url) &&
                              (Url::Scheme(request.url) != "https" || Url::Scheme(target) == "https");
        // Five redirects are followed, with the counter at 0 to 4; a sixth arrives with it at 5
        // and is refused.
        if (!sameHost || redirects >= MAX_REDIRECTS) {
            Log::Error("HttpTransfer: a redirect from '{}' to '{}' was refused: {}", Url::WebHost(asked.url),
                       Url::WebHost(target).empty() ? Url::Scheme(target) : Url::WebHost(target),
                       sameHost ? "too many redirects" : "it leads to another host");
            return {.outcome = HttpOutcome::FAILED,
                    .status = response.status,
                    .error = sameHost ? "Too many redirects" : "Redirected to another host"};
        }
        // As browsers do: these three ask again with GET, the others repeat the request as it was.
        if (response.status == 301 || response.status == 302 || response.status == 303) {
            asked.method = HttpRequest::Method::GET;
            asked.body.clear();
        }
        asked.url = target;
    }
}

HttpResponse HttpTransfer::ExchangeOnce(const HttpRequest& request, std::string& redirect) {
    Exchanger exchanger(request, m_multi);
    while (!m_canceled) {
        int count = 0;
        if (const CURLMcode code = curl_multi_perform(m_multi, &count)) {
            throw std::runtime_error(curl_multi_strerror(code));
        }
        if (const CURLMsg* ended = curl_multi_info_read(m_multi, &count)) {
            redirect = ended->data.result == CURLE_OK ? exchanger.RedirectUrl() : std::string();
            return exchanger.Finish(ended->data.result);
        }
        // Sleeps until a socket is ready, Cancel wakes it, or a second has passed; without it the
        // loop would spin.
        curl_multi_poll(m_multi, nullptr, 0, POLL_MS, nullptr);
    }
    return {.outcome = HttpOutcome::CANCELED, .error = "The request was canceled"};
}
