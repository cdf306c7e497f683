/*
 * Carries each league request from a typed call to a promise and turns the answer text back into a
 * record. The DoRequest operations differ only in their types, their log text and whether they
 * stamp the request time; Send does the work and passes the promise to the transport's DoRequest.
 * The transport then drives the Invoke methods, and a success answer is read by ReadLeagueAnswer
 * before the caller sees it.
 */
#include "leagues/client/LeagueClientBase.h"

#include "engine/core/Fields.h"
#include "framework/diagnostics/Logging.h"

void ILeagueClient::RequestPromise::InvokeOnRequested() {
    Logging::LogIfDebug(std::string("Promise ") + ClassName() + " Requested");
    m_onRequested();
}

// Also reached from InvokeOnSuccess when the answer cannot be read. Completion is not called here,
// since the transport calls it after either outcome.
void ILeagueClient::RequestPromise::InvokeOnError(RequestErrorCodes code) {
    Logging::LogIfDebug("Promise  {} Error {}", ClassName(), RequestErrorCodeName(code));
    m_onError(code);
}

void ILeagueClient::RequestPromise::InvokeOnComplete() {
    Logging::LogIfDebug(std::string("Promise  ") + ClassName() + " Complete");
    m_onComplete();
}

bool ReadLeagueAnswer(const std::string& text, ResponseBase& answer) {
    const std::optional<Json> json = Json::Parse(text);
    if (!json || !json->IsObject()) return false;
    // The fields are written before the range check, so a refused answer is already changed.
    // InvokeOnSuccess fills a local record and drops it on false.
    Records::OverwriteFromValue(*json, answer);
    if (const std::string why = answer.OutOfRange(); !why.empty()) {
        Logging::LogError("WeeklyLeague: an answer of the league server is refused, as {}", why);
        return false;
    }
    return true;
}

// The caller can set its callbacks only once this has returned the promise, so a transport that
// answers inside DoRequest answers too early for them.
template <class P, class R>
std::shared_ptr<P> LeagueClientBase::Send(const R& request, const char* logLine, bool stampsTime) {
    Logging::LogIfDebug(logLine);
    // The copy has exactly type R, so a derived record passed as its base would lose its own part.
    // It also lets the request outlive the caller's argument.
    auto promise = std::make_shared<P>(std::make_shared<R>(request));
    if (stampsTime) m_lastRequestTime = WallClock::LocalNow();
    DoRequest(promise);
    return promise;
}

std::shared_ptr<ILeagueClient::PromiseLogin> LeagueClientBase::DoRequestLogin(const RequestLogin& request) {
    // A token refresh is a login record too, and must keep its own request name and fields.
    if (const auto* refresh = dynamic_cast<const RequestTokenRefresh*>(&request)) {
        return Send<PromiseLogin>(*refresh, "WeeklyLeague: DoRequestLogin", false);
    }
    return Send<PromiseLogin>(request, "WeeklyLeague: DoRequestLogin", false);
}

std::shared_ptr<ILeagueClient::PromiseAddExperience> LeagueClientBase::DoRequestAddExperience(
    const RequestAddXp& request) {
    return Send<PromiseAddExperience>(request, "WeeklyLeague: DoRequestAddExperience", false);
}

std::shared_ptr<ILeagueClient::PromiseGetLeagueTable> LeagueClientBase::DoRequestGetLeagueTable(
    const RequestGetLeagueTable& request) {
    return Send<PromiseGetLeagueTable>(request, "WeeklyLeague: DoRequestGetLeagueTable", true);
}

std::shared_ptr<ILeagueClient::PromiseGetLeagueInfo> LeagueClientBase::DoRequestGetLeagueInfo(
    const RequestGetLeagueInfo& request) {
    return Send<PromiseGetLeagueInfo>(request, "WeeklyLeague: DoRequestGetLeagueProfiles", true);
}

std::shared_ptr<ILeagueClient::PromiseSetProfileInfo> LeagueClientBase::DoRequestSetProfileInfo(
    const RequestSetProfileInfo& request) {
    return Send<PromiseSetProfileInfo>(request, "WeeklyLeague: DoRequestSetProfileInfo", true);
}

std::shared_ptr<ILeagueClient::PromiseRegisterPlayer> LeagueClientBase::DoRequestRegisterPlayer(
    const RequestRegisterPlayer& request) {
    return Send<PromiseRegisterPlayer>(request, "WeeklyLeague: DoRequestSetProfileInfo", true);
}

std::shared_ptr<ILeagueClient::PromiseReportPlayer> LeagueClientBase::DoRequestReportPlayer(
    const RequestReportPlayer& request) {
    return Send<PromiseReportPlayer>(request, "WeeklyLeague: DoRequestReportPlayer", true);
}
