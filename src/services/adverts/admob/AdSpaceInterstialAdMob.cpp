/*
 * Loads and shows one full-screen advert at a time. Load discards the old advert and asks for a
 * new one, which the callback stores; Show uses it only while the network still accepts it. The
 * completion listeners sit on the advert itself, so they have to be attached again for each newly
 * loaded one.
 */
#include "services/adverts/admob/AdSpaceInterstialAdMob.h"

#include "framework/diagnostics/Logging.h"

std::string AdSpaceInterstialAdMob::CurrentAdNetwork() const {
    return m_currentInterstitial ? m_currentInterstitial->AdapterClassName() : NO_AD_NETWORK;
}

void AdSpaceInterstialAdMob::Load() {
    // Destroy comes before reset, because afterwards there is no pointer left to call it on.
    if (m_currentInterstitial) m_currentInterstitial->Destroy();
    m_currentInterstitial.reset();
    AdSpace::Load();
    LoadFullScreen(AdNetwork::Format::INTERSTITIAL, "interstitial ad failed to load an ad with error : ",
                   "Interstitial ad loaded with response : ", [](AdSpaceAdMob& space, auto advert) {
                       static_cast<AdSpaceInterstialAdMob&>(space).m_currentInterstitial = std::move(advert);
                   });
}

void AdSpaceInterstialAdMob::Show() {
    if (IsAdInstanceValidToShow()) {
        m_currentInterstitial->Show();
        LogAdapter();
        AdSpace::Show();
        return;
    }
    // An advert that can no longer be shown is dropped, and AdSpace::Show is not reached.
    CancelStaleShow();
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
