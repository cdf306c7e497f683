#pragma once

#include "engine/core/Tracked.h"
#include "leagues/client/ILeagueClient.h"

/// The request operations, written once: each makes its promise, stamps the time of the request where that counts
/// and hands the promise to the transport.
class LeagueClientBase : public ILeagueClient, public Tracked {
public:
    static constexpr int START_RANK = 0;

    void UpdateClient() override {}
    DateTime LastRequestTime() const override { return m_lastRequestTime; }
    std::shared_ptr<PromiseLogin> DoRequestLogin(const RequestLogin& request) override;
    std::shared_ptr<PromiseAddExperience> DoRequestAddExperience(const RequestAddXp& request) override;
    std::shared_ptr<PromiseGetLeagueTable> DoRequestGetLeagueTable(const RequestGetLeagueTable& request) override;
    std::shared_ptr<PromiseGetLeagueInfo> DoRequestGetLeagueInfo(const RequestGetLeagueInfo& request) override;
    std::shared_ptr<PromiseSetProfileInfo> DoRequestSetProfileInfo(const RequestSetProfileInfo& request) override;
    std::shared_ptr<PromiseRegisterPlayer> DoRequestRegisterPlayer(const RequestRegisterPlayer& request) override;
    std::shared_ptr<PromiseReportPlayer> DoRequestReportPlayer(const RequestReportPlayer& request) override;

protected:
    /// Sends the promise's request and calls it back exactly once with success or error, then with completion.
    virtual void DoRequest(std::shared_ptr<RequestPromise> promise) = 0;

private:
    template <class P, class R>
    std::shared_ptr<P> Send(const R& request, const char* logLine, bool stampsTime);

    DateTime m_lastRequestTime = DateTime::Min();
};
