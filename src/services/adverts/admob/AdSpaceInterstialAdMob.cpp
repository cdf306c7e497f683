#include "services/adverts/admob/AdSpaceInterstialAdMob.h"

#include "framework/diagnostics/Logging.h"

std::string AdSpaceInterstialAdMob::CurrentAdNetwork() const {
    return m_currentInterstitial ? m_currentInterstitial->AdapterClassName() : NO_AD_NETWORK;
}

void AdSpaceInterstialAdMob::Load() {
    if (m_currentInterstitial) m_currentInterstitial->Destroy();
    m_currentInterstitial.reset();
    AdSpace::Load();
    AdNetwork::Instance().Load(
        AdNetwork::Format::INTERSTITIAL, UnitId(), GetAdRequest(),
        [life = Life(), self = this](std::shared_ptr<AdNetwork::Advert> advert, std::optional<std::string> error) {
            // Kept on the main thread too: the network may answer from anywhere.
            PostTo(life, self, [advert, error](AdSpaceAdMob& space) {
                auto& self = static_cast<AdSpaceInterstialAdMob&>(space);
                if (!advert || error) {
                    Logging::LogError("interstitial ad failed to load an ad with error : {}", error.value_or(""));
                    self.HandleFailure("Failed to load", error.value_or(""));
                    return;
                }
                Logging::LogAlways("Interstitial ad loaded with response : {}", advert->ResponseInfo());
                self.m_currentInterstitial = advert;
                self.HandleOnAdLoaded();
            });
        });
}

void AdSpaceInterstialAdMob::Show() {
    if (IsAdInstanceValidToShow()) {
        m_currentInterstitial->Show();
        LogAdapter();
        AdSpace::Show();
        return;
    }
    Logging::LogError("Show called for {} but it is no longer loaded, or the ad instance was destroyed before it was "
                      "shown",
                      TypeName());
    PerformAction(ActionType::CANCEL_AD);
    m_currentInterstitial.reset();
}

void AdSpaceInterstialAdMob::ListenForCompletionEvents() {
    if (!m_currentInterstitial) return;
    AdNetwork::Callbacks callbacks;
    callbacks.closed = Queued(&AdSpaceAdMob::HandleOnAdClosed);
    callbacks.opened = Queued(&AdSpaceAdMob::HandleOnAdOpened);
    callbacks.paid = LaterWith<AdNetwork::PaidValue>(
        [](AdSpaceAdMob& space, const AdNetwork::PaidValue& value) { space.HandleOnAdPaid(value); });
    callbacks.failed = QueuedFailure("Failed to load");
    m_currentInterstitial->SetCallbacks(std::move(callbacks));
}

void AdSpaceInterstialAdMob::StopListeningForCompletionEvents() {
    if (m_currentInterstitial) m_currentInterstitial->SetCallbacks({});
}
