#pragma once

#include "framework/host/GameFeatureArgs.h"
#include "leagues/client/LeagueClientBase.h"

class TitleConfigBase;

/// What a mock league server receives with "OnSendMockRequest": the request as JSON, and where to answer.
struct MockRequestArgs : GameFeatureArgs {
    std::string data;
    std::function<void(const std::string&)> responseHandler;
    std::function<void(RequestErrorCodes)> onError;
};

/// Hands each request to a mock server over the event bus instead of the network.
class LeagueClientStub : public LeagueClientBase {
public:
    explicit LeagueClientStub(const TitleConfigBase* /*titleConfig*/) {}

    void Init(FeatureManager& featureManager, const std::string& serverTargetUrl) override;

protected:
    void DoRequest(std::shared_ptr<RequestPromise> promise) override;

private:
    FeatureManager* m_featureManager = nullptr;
};
