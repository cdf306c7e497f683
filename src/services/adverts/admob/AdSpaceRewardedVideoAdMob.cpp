/*
 * Loads and shows a rewarded video, one advert at a time. Load discards the old advert before
 * requesting another, Show starts it and routes the reward to OnRewarded, and the shared base
 * class turns that reward into the result. An advert that has gone stale is cancelled and dropped
 * instead of shown.
 */
#include "services/adverts/admob/AdSpaceRewardedVideoAdMob.h"

#include "framework/diagnostics/Logging.h"

std::string AdSpaceRewardedVideoAdMob::CurrentAdNetwork() const {
    return m_currentRewardedAd ? m_currentRewardedAd->AdapterClassName() : NO_AD_NETWORK;
}

void AdSpaceRewardedVideoAdMob::Load() {
    if (m_currentRewardedAd) m_currentRewardedAd->Destroy();
    m_currentRewardedAd.reset();
    AdSpace::Load();
    LoadFullScreen(AdNetwork::Format::REWARDED, "Rewarded ad failed to load an ad with error : ",
                   "Rewarded ad loaded with response : ", [](AdSpaceAdMob& space, auto advert) {
                       static_cast<AdSpaceRewardedVideoAdMob&>(space).m_currentRewardedAd = std::move(advert);
                   });
}

void AdSpaceRewardedVideoAdMob::Show() {
    // Cleared even when the show is then cancelled, so an old reward cannot carry over.
    m_wasRewarded = false;
    if (IsAdInstanceValidToShow()) {
        m_currentRewardedAd->Show(
            LaterWith<AdNetwork::Reward>([](AdSpaceAdMob& space, const AdNetwork::Reward& reward) {
                // The cast holds because the space handed to the callback is the one whose Show
                // made it.
                static_cast<AdSpaceRewardedVideoAdMob&>(space).OnRewarded(reward, "Reward");
            }));
        LogAdapter();
        AdSpace::Show();
        return;
    }
    CancelStaleShow();
    m_currentRewardedAd.reset();
}

void AdSpaceRewardedVideoAdMob::ListenForCompletionEvents() {
    // Callbacks belong to the advert, so this has an effect only after a load has stored one.
    if (!m_currentRewardedAd) return;
    AdNetwork::Callbacks callbacks;
    callbacks.opened = Queued(&AdSpaceAdMob::HandleOnAdOpened);
    callbacks.closed = Queued(&AdSpaceAdMob::HandleOnAdClosed);
    callbacks.paid = LaterWith<AdNetwork::PaidValue>(
        [](AdSpaceAdMob& space, const AdNetwork::PaidValue& value) { space.HandleOnAdPaid(value); });
    callbacks.failed = QueuedFailure("Failed to show");
    m_currentRewardedAd->SetCallbacks(std::move(callbacks));
}

void AdSpaceRewardedVideoAdMob::StopListeningForCompletionEvents() {
    if (m_currentRewardedAd) m_currentRewardedAd->SetCallbacks({});
}
