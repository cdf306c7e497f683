/*
 * Decides whether a rewarded advert paid. OnRewarded sets m_wasRewarded, Close holds back the base
 * close while the reward is outstanding, and Complete turns the flag into the result. The flag
 * lasts until a derived Show clears it.
 */
#include "services/adverts/admob/AdSpaceRewardedAdMob.h"

#include "engine/sequence/Scheduler.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "services/adverts/AdFlowStates.h"

void AdSpaceRewardedAdMob::OnRewarded(const AdNetwork::Reward& reward, const std::string& line) {
    Logging::LogIfDebug("{} {}[{}] given for {}", line, reward.type, reward.amount, UnitId());
    m_wasRewarded = true;
    // A reward that arrives during the wait ends it early; otherwise the normal close does the
    // work.
    if (m_waitToCloseTimeoutHandle.IsRunning()) Close();
}

void AdSpaceRewardedAdMob::Close() {
    if (m_wasRewarded) {
        m_waitToCloseTimeoutHandle.Stop();
        AdSpace::Close();
        return;
    }
    // A second close during the wait does not restart the timer.
    if (m_waitToCloseTimeoutHandle.IsRunning()) return;
    m_waitToCloseTimeoutHandle =
        Scheduler::CallDelayed(WAIT_FOR_REWARD, {this, [this] { AdSpace::Close(); }}, Segment::REAL_TIME);
}

void AdSpaceRewardedAdMob::Complete() {
    const std::optional<DateTime> shown = LastShowTime();
    const double seconds = shown ? SecondsSince(*shown) : 0;
    Logging::LogIfDebug("Adverts : {} completed with {}={}", CompleteName(), "m_wasRewarded", m_wasRewarded);
    // With no settings the limit is 10 seconds: an unrewarded advert opened and shown 12 seconds
    // ago is paid, one shown 9 seconds ago ends as AD_SHOW_FAILED.
    const float antiStingy = Config() ? Config()->antiStingyTime : 10;
    // An advert that never opened was not watched, so the wait for it is no reason to pay: its request failed.
    if (shown && WasOnScreen() && !m_wasRewarded && seconds >= antiStingy) {
        Logging::LogIfDebug("Anti stingy timer passed but reward was not recived, giving anyway");
        m_wasRewarded = true;
        TriggerAdEvent(GameFeatureEventTypes::Ads::OnForceRewardGiven);
    }
    SendCompleteEvent(m_wasRewarded ? AdShowResult::AD_COMPLETED : AdShowResult::AD_SHOW_FAILED);
    GoToState<AdNotReadyState>();
}
