/*
 * Declares the interstitial kind, which holds at most one loaded advert and asks it whether it can
 * still be shown.
 */
#pragma once

#include <memory>

#include "services/adverts/admob/AdSpaceAdMob.h"

/// Full-screen adverts between the game's moments.
class AdSpaceInterstialAdMob : public AdSpaceAdMob {
public:
    using AdSpaceAdMob::AdSpaceAdMob;

    AdOfferTypes AdType() const override { return AdOfferTypes::INTERSTITIAL; }
    std::string CurrentAdNetwork() const override;
    bool IsAdInstanceValidToShow() const override {
        return m_currentInterstitial && m_currentInterstitial->CanShowAd();
    }
    void Prepare() override { AdSpace::Prepare(); }
    void Load() override;
    void Show() override;
    // The answer to a load arrives through the callback given in Load, so there are no ready
    // events to subscribe to.
    void ListenForReadyEvents() override {}
    void StopListeningForReadyEvents() override {}
    void ListenForCompletionEvents() override;
    void StopListeningForCompletionEvents() override;

private:
    std::shared_ptr<AdNetwork::Advert> m_currentInterstitial;
};
