/*
 * Posts each league request as JSON to one address and turns the HTTP result into promise
 * callbacks. Init must store the address before the first request goes out.
 */
#include "leagues/client/LeagueClientHttp.h"

#include "framework/diagnostics/Logging.h"

void LeagueClientHttp::Init(FeatureManager& /*featureManager*/, const std::string& serverTargetUrl) {
    m_serverUrl = serverTargetUrl;
    Logging::LogAlways("WeeklyLeague: LeagueClientHttp running targetting " + serverTargetUrl);
}

// Offline is tested first and so wins over the status code. A status that is itself a request
// error code passes unchanged, and what remains becomes INTERNAL_SERVER_ERROR.
RequestErrorCodes LeagueClientHttp::ErrorCodeOf(const WebRequestOrvex::Result& result) {
    if (result.specialErrorCode == WebRequestOrvex::SpecialErrorCode::PROBABLY_OFFLINE) {
        return RequestErrorCodes::NETWORK_ERROR;
    }
    if (IsRequestErrorCode(result.statusCode)) return static_cast<RequestErrorCodes>(result.statusCode);
    return RequestErrorCodes::INTERNAL_SERVER_ERROR;
}

void LeagueClientHttp::DoRequest(std::shared_ptr<RequestPromise> promise) {
    promise->InvokeOnRequested();
    // The callback holds the promise by value, which keeps it and its request alive while the post
    // is pending, even if the caller drops its pointer.
    m_webRequest.PostJson(m_serverUrl, Records::ToJson(promise->Request()), Timeout,
                          {this, [promise](const WebRequestOrvex::Result& result) {
                               if (result.IsSuccessful()) {
                                   promise->InvokeOnSuccess(result.content);
                               } else {
                                   Logging::LogError("Promise got error " + result.errorMessage);
                                   promise->InvokeOnError(ErrorCodeOf(result));
                               }
                               promise->InvokeOnComplete();
                           }});
}
