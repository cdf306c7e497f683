/*
 * Declares the rewarded interstitial, which adds its own advert to the shared reward handling.
 */
#pragma once

#include <memory>

#include "services/adverts/admob/AdSpaceRewardedAdMob.h"

/// Full-screen adverts that pay a reward without being asked for.
class AdSpaceRewardedInterstitalAdMob : public AdSpaceRewardedAdMob {
public:
    using AdSpaceRewardedAdMob::AdSpaceRewardedAdMob;

    AdOfferTypes AdType() const override { return AdOfferTypes::REWARDED_INTERSTITIAL; }
    std::string CurrentAdNetwork() const override;
    // Holding an advert is enough here; CanShowAd is not asked, unlike for the other full-screen
    // kinds.
    bool IsAdInstanceValidToShow() const override { return m_currentRewardedInterstitialAd != nullptr; }
    void Load() override;
    void Show() override;
    // Load's own callback reports success or failure, so nothing needs attaching.
    void ListenForReadyEvents() override {}
    void StopListeningForReadyEvents() override {}
    void ListenForCompletionEvents() override;
    void StopListeningForCompletionEvents() override;

protected:
    const char* CompleteName() const override { return "RewardedInterstitialAd"; }

private:
    std::shared_ptr<AdNetwork::Advert> m_currentRewardedInterstitialAd;
};
