/*
 * Broadcasts each league request as an event, for a mock server to answer through the two handlers
 * it carries.
 */
#include "leagues/client/LeagueClientStub.h"

#include "framework/host/FeatureManager.h"

void LeagueClientStub::Init(FeatureManager& featureManager, const std::string& /*serverTargetUrl*/) {
    m_featureManager = &featureManager;
}

void LeagueClientStub::DoRequest(std::shared_ptr<RequestPromise> promise) {
    promise->InvokeOnRequested();
    if (!m_featureManager) return;
    MockRequestArgs args;
    args.data = Records::ToJson(promise->Request());
    // The arguments live only until DoRequest returns, so a mock that answers later must copy the
    // handlers; they keep the promise alive.
    args.responseHandler = [promise](const std::string& text) {
        promise->InvokeOnSuccess(text);
        promise->InvokeOnComplete();
    };
    args.onError = [promise](RequestErrorCodes code) {
        promise->InvokeOnError(code);
        promise->InvokeOnComplete();
    };
    m_featureManager->BroadcastGameFeatureEvent(GameFeatureEventTypes::Leagues::OnSendMockRequest, &args, args);
}
