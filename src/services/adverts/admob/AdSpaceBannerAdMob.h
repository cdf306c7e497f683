#pragma once

#include <memory>

#include "services/adverts/admob/AdSpaceAdMob.h"

/// A strip advert. It keeps one view for its whole life: after the first load it is only shown and hidden, so a
/// hidden banner is READY again in the same frame.
class AdSpaceBannerAdMob : public AdSpaceAdMob {
public:
    using AdSpaceAdMob::AdSpaceAdMob;

    AdOfferTypes AdType() const override { return AdOfferTypes::BANNER; }
    bool MuteAudioOnShow() const override { return false; }
    std::string CurrentAdNetwork() const override { return NO_AD_NETWORK; }
    bool IsAdInstanceValidToShow() const override { return m_currentBannerAd != nullptr; }
    void Prepare() override;
    void Load() override;
    void Show() override;
    void Complete() override;
    bool PerformAction(ActionType action) override;
    void ListenForReadyEvents() override;
    void StopListeningForReadyEvents() override;
    void ListenForCompletionEvents() override;
    void StopListeningForCompletionEvents() override;

    /// The settings' position when it is one of the seven places, else Bottom.
    AdPosition GetAdPosition() const;

private:
    std::shared_ptr<AdNetwork::BannerView> m_currentBannerAd;
    bool m_isContentLoaded = false;
};
