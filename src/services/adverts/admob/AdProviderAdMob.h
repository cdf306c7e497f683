#pragma once

#include <functional>
#include <string>

#include "platform/adverts/AdNetwork.h"
#include "services/adverts/AdProviderFeature.h"

/// The advert feature over the platform's advert network and its mediation partners. It hands the player's consent
/// to the network, starts the network once consent is ready (and again once the game has also loaded), and then
/// makes one ad space for each kind.
class AdProviderAdMob : public AdProviderFeature {
public:
    static bool IsSupported() { return true; }

    using AdProviderFeature::AdProviderFeature;
    ~AdProviderAdMob() override;

    void Init() override;
    void Update() override;
    std::string ProviderName() const override { return "Admob"; }
    void SetupAdSpaces() override;
    void SetConsentTargettedAds(bool state) override;
    void DisableAds() override {}
    void SetMuted(bool muted) override { AdNetwork::Instance().SetApplicationMuted(muted); }
    void PlatformOnLeavingApp() override { LogIfAdLogging("Adverts: leaving the app"); }
    void PlatformOnReturningToApp() override { LogIfAdLogging("Adverts: returning to the app"); }

    /// Passes what the network says an advert earned on to analytics, as "paid_ad_impression".
    void HandleAdPaidEvent(const std::string& network, const AdNetwork::PaidValue& value);
    void UpdateRequestConfiguration();
    bool IsConsentReady() const { return m_consentReady; }
    const std::string& InitStatus() const { return m_adMobInitStatus; }

protected:
    void OnGameLoaded() override;

private:
    void OnConsentReady();
    void CheckAndInitialiseCore();
    void InitialiseAdMobCore();
    void InitCompleteAction() { SetupAdSpaces(); }
    void InstallPresenter();

    std::string m_adMobInitStatus;
    std::function<void()> m_deplayedInitCompleteAction;
    bool m_consentReady = false;
};
