#pragma once

#include "framework/io/web/WebRequestOrvex.h"
#include "leagues/client/LeagueClientBase.h"

/// Sends each league request as one JSON POST to the league server's address.
class LeagueClientHttp : public LeagueClientBase {
public:
    static constexpr float REQUEST_TIMEOUT_DEFAULT = 30.0f;  ///< Seconds.
    static constexpr float Timeout = REQUEST_TIMEOUT_DEFAULT;

    void Init(FeatureManager& featureManager, const std::string& serverTargetUrl) override;

    /// The answer code of an HTTP result that is no success.
    static RequestErrorCodes ErrorCodeOf(const WebRequestOrvex::Result& result);

protected:
    void DoRequest(std::shared_ptr<RequestPromise> promise) override;

private:
    WebRequestOrvex m_webRequest;
    std::string m_serverUrl;
};
