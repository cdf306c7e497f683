#pragma once

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Delegate.h"
#include "leagues/records/LeagueRequests.h"

class FeatureManager;

/// The league manager's way to the league server. Each request answers at once with a promise, on which the caller
/// then sets its callbacks: exactly one of success or error, then completion, all on the main thread.
///
///     m_client->DoRequestGetLeagueTable(request)
///         ->OnSuccess({this, [this](const RequestGetLeagueTable::Response& answer) { ... }})
///         ->OnError({this, &LeagueManagerFeature::OnTableError});
class ILeagueClient {
public:
    /// One request in flight. Each callback is one, not a list; setting it again replaces it.
    class RequestPromise : public std::enable_shared_from_this<RequestPromise> {
    public:
        explicit RequestPromise(std::shared_ptr<const RequestBase> request) : m_request(std::move(request)) {}
        virtual ~RequestPromise() = default;

        const std::string& RequestTypeId() const { return m_request->req; }
        const RequestBase& Request() const { return *m_request; }

        void InvokeOnRequested();
        void InvokeOnError(RequestErrorCodes code);
        void InvokeOnComplete();
        /// An answer that does not read as the answer record ends as BAD_RESPONSE.
        virtual void InvokeOnSuccess(const std::string& response) = 0;

    protected:
        virtual const char* ClassName() const = 0;

        Action<RequestErrorCodes> m_onError;
        Action<> m_onRequested;
        Action<> m_onComplete;
        std::shared_ptr<const RequestBase> m_request;
    };

    template <class Answer, const char* NAME>
    class Promise : public RequestPromise {
    public:
        using RequestPromise::RequestPromise;

        std::shared_ptr<Promise> OnSuccess(Action<const Answer&> callback) {
            m_onSuccess = std::move(callback);
            return Self();
        }
        std::shared_ptr<Promise> OnError(Action<RequestErrorCodes> callback) {
            m_onError = std::move(callback);
            return Self();
        }
        std::shared_ptr<Promise> OnRequested(Action<> callback) {
            m_onRequested = std::move(callback);
            return Self();
        }
        std::shared_ptr<Promise> OnComplete(Action<> callback) {
            m_onComplete = std::move(callback);
            return Self();
        }

        void InvokeOnSuccess(const std::string& response) override;

    protected:
        const char* ClassName() const override { return NAME; }

    private:
        std::shared_ptr<Promise> Self() { return std::static_pointer_cast<Promise>(shared_from_this()); }

        Action<const Answer&> m_onSuccess;
    };

    static constexpr char LOGIN[] = "PromiseLogin";
    static constexpr char ADD_EXPERIENCE[] = "PromiseAddExperience";
    static constexpr char GET_LEAGUE_TABLE[] = "PromiseGetLeagueTable";
    static constexpr char GET_LEAGUE_INFO[] = "PromiseGetLeagueInfo";
    static constexpr char SET_PROFILE_INFO[] = "PromiseSetProfileInfo";
    static constexpr char REGISTER_PLAYER[] = "PromiseRegisterPlayer";
    static constexpr char REPORT_PLAYER[] = "PromiseReportPlayer";

    using PromiseLogin = Promise<RequestLogin::Response, LOGIN>;
    using PromiseAddExperience = Promise<RequestAddXp::Response, ADD_EXPERIENCE>;
    using PromiseGetLeagueTable = Promise<RequestGetLeagueTable::Response, GET_LEAGUE_TABLE>;
    using PromiseGetLeagueInfo = Promise<RequestGetLeagueInfo::Response, GET_LEAGUE_INFO>;
    using PromiseSetProfileInfo = Promise<RequestSetProfileInfo::Response, SET_PROFILE_INFO>;
    using PromiseRegisterPlayer = Promise<RequestLogin::Response, REGISTER_PLAYER>;
    using PromiseReportPlayer = Promise<RequestReportPlayer::Response, REPORT_PLAYER>;

    virtual ~ILeagueClient() = default;

    virtual void Init(FeatureManager& featureManager, const std::string& serverTargetUrl) = 0;
    virtual void UpdateClient() = 0;
    /// Device local time of the last table, league-info, profile, registration or report request.
    virtual DateTime LastRequestTime() const = 0;
    /// A token refresh goes this way too.
    virtual std::shared_ptr<PromiseLogin> DoRequestLogin(const RequestLogin& request) = 0;
    virtual std::shared_ptr<PromiseAddExperience> DoRequestAddExperience(const RequestAddXp& request) = 0;
    virtual std::shared_ptr<PromiseGetLeagueTable> DoRequestGetLeagueTable(const RequestGetLeagueTable& request) = 0;
    virtual std::shared_ptr<PromiseGetLeagueInfo> DoRequestGetLeagueInfo(const RequestGetLeagueInfo& request) = 0;
    virtual std::shared_ptr<PromiseSetProfileInfo> DoRequestSetProfileInfo(const RequestSetProfileInfo& request) = 0;
    virtual std::shared_ptr<PromiseRegisterPlayer> DoRequestRegisterPlayer(const RequestRegisterPlayer& request) = 0;
    virtual std::shared_ptr<PromiseReportPlayer> DoRequestReportPlayer(const RequestReportPlayer& request) = 0;
};

/// Reads an answer record; false for a text that is not one.
bool ReadLeagueAnswer(const std::string& text, ResponseBase& answer);

template <class Answer, const char* NAME>
void ILeagueClient::Promise<Answer, NAME>::InvokeOnSuccess(const std::string& response) {
    Answer answer;
    if (!ReadLeagueAnswer(response, answer)) {
        InvokeOnError(RequestErrorCodes::BAD_RESPONSE);
        return;
    }
    m_onSuccess(answer);
}
