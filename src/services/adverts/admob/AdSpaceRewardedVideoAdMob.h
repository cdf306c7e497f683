/*
 * Declares the rewarded video, which joins a single loaded advert to the shared reward handling.
 */
#pragma once

#include <memory>

#include "services/adverts/admob/AdSpaceRewardedAdMob.h"

/// Adverts that the player chooses to watch for a reward.
class AdSpaceRewardedVideoAdMob : public AdSpaceRewardedAdMob {
public:
    using AdSpaceRewardedAdMob::AdSpaceRewardedAdMob;

    AdOfferTypes AdType() const override { return AdOfferTypes::REWARDED; }
    std::string CurrentAdNetwork() const override;
    // The null check must come first; after that the network decides whether the advert is still
    // usable.
    bool IsAdInstanceValidToShow() const override { return m_currentRewardedAd && m_currentRewardedAd->CanShowAd(); }
    void Load() override;
    void Show() override;
    // Load's result comes through the callback it passes on, so there is nothing to attach or
    // detach.
    void ListenForReadyEvents() override {}
    void StopListeningForReadyEvents() override {}
    void ListenForCompletionEvents() override;
    void StopListeningForCompletionEvents() override;

protected:
    const char* CompleteName() const override { return "RewardedAd"; }

private:
    std::shared_ptr<AdNetwork::Advert> m_currentRewardedAd;
};
