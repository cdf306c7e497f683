/*
 * Loads and shows a rewarded interstitial, reporting each step to the main-thread flow. Load
 * stores the advert and then announces it, Show passes the reward on to OnRewarded, and the
 * completion callbacks forward closing, opening, payment and failure. Network answers are posted
 * rather than handled where they arrive.
 */
#include "services/adverts/admob/AdSpaceRewardedInterstitalAdMob.h"

#include "framework/diagnostics/Logging.h"

std::string AdSpaceRewardedInterstitalAdMob::CurrentAdNetwork() const {
    return m_currentRewardedInterstitialAd ? m_currentRewardedInterstitialAd->AdapterClassName() : NO_AD_NETWORK;
}

void AdSpaceRewardedInterstitalAdMob::Load() {
    AdSpace::Load();
    // Queued like the other kinds: the network may answer from its own thread, and the flow is the main thread's.
    AdNetwork::Instance().Load(
        AdNetwork::Format::REWARDED_INTERSTITIAL, UnitId(), GetAdRequest(),
        [life = Life(), self = this](std::shared_ptr<AdNetwork::Advert> advert, std::optional<std::string> error) {
            // self is a bare pointer, so it travels together with life; the posted function works
            // through the space it is given, not through a captured this.
            PostTo(life, self, [advert, error](AdSpaceAdMob& space) {
                auto& rewarded = static_cast<AdSpaceRewardedInterstitalAdMob&>(space);
                // Either a missing advert or an error counts as a failure, and an error without
                // text is passed on as an empty string.
                if (!advert || error) {
                    Logging::LogIfDebug("Adverts : Rewarded Interstitial failed to load");
                    rewarded.HandleFailure("Failed to load", error.value_or(""));
                    return;
                }
                Logging::LogIfDebug("Adverts : Rewarded Interstitial adLoadCallback successfull");
                // Stored before HandleOnAdLoaded, so that whatever reacts to the loaded advert
                // already finds it through IsAdInstanceValidToShow and ListenForCompletionEvents.
                rewarded.m_currentRewardedInterstitialAd = advert;
                rewarded.HandleOnAdLoaded();
            });
        });
}

void AdSpaceRewardedInterstitalAdMob::Show() {
    // Cleared before each show, or a reward from the previous advert would count for this one.
    m_wasRewarded = false;
    if (m_currentRewardedInterstitialAd) {
        m_currentRewardedInterstitialAd->Show(
            LaterWith<AdNetwork::Reward>([](AdSpaceAdMob& space, const AdNetwork::Reward& reward) {
                static_cast<AdSpaceRewardedInterstitalAdMob&>(space).OnRewarded(reward, "RewardInterstitial");
            }));
    }
    LogAdapter();
    AdSpace::Show();
}

void AdSpaceRewardedInterstitalAdMob::ListenForCompletionEvents() {
    if (!m_currentRewardedInterstitialAd) return;
    AdNetwork::Callbacks callbacks;
    callbacks.closed = Queued(&AdSpaceAdMob::HandleOnAdClosed);
    // Opening sends AD_SHOWN straight to the current state, which is checked first because there
    // may be none.
    callbacks.opened = Later([](AdSpaceAdMob& space) {
        Logging::LogIfDebug("Did present full screen content for {} {}", space.TypeName(), space.UnitId());
        if (const auto state = space.State()) state->ProcessAction(ActionType::AD_SHOWN);
    });
    callbacks.impression = Later([](AdSpaceAdMob& space) {
        Logging::LogIfDebug("Recorded Impression for {} {}", space.TypeName(), space.UnitId());
    });
    callbacks.failed = QueuedFailure("Failed to load");
    callbacks.paid = LaterWith<AdNetwork::PaidValue>(
        [](AdSpaceAdMob& space, const AdNetwork::PaidValue& value) { space.HandleOnAdPaid(value); });
    m_currentRewardedInterstitialAd->SetCallbacks(std::move(callbacks));
}

void AdSpaceRewardedInterstitalAdMob::StopListeningForCompletionEvents() {
    // An empty set of callbacks replaces the old ones, so the advert stops reporting to this
    // space.
    if (m_currentRewardedInterstitialAd) m_currentRewardedInterstitialAd->SetCallbacks({});
}
