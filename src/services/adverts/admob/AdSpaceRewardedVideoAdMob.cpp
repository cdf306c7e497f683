#include "services/adverts/admob/AdSpaceRewardedVideoAdMob.h"

#include "framework/diagnostics/Logging.h"

std::string AdSpaceRewardedVideoAdMob::CurrentAdNetwork() const {
    return m_currentRewardedAd ? m_currentRewardedAd->AdapterClassName() : NO_AD_NETWORK;
}

void AdSpaceRewardedVideoAdMob::Load() {
    if (m_currentRewardedAd) m_currentRewardedAd->Destroy();
    m_currentRewardedAd.reset();
    AdSpace::Load();
    AdNetwork::Instance().Load(
        AdNetwork::Format::REWARDED, UnitId(), GetAdRequest(),
        [life = Life(), self = this](std::shared_ptr<AdNetwork::Advert> advert, std::optional<std::string> error) {
            PostTo(life, self, [advert, error](AdSpaceAdMob& space) {
                auto& rewarded = static_cast<AdSpaceRewardedVideoAdMob&>(space);
                if (!advert || error) {
                    Logging::LogError("Rewarded ad failed to load an ad with error : {}", error.value_or(""));
                    rewarded.HandleFailure("Failed to load", error.value_or(""));
                    return;
                }
                Logging::LogAlways("Rewarded ad loaded with response : {}", advert->ResponseInfo());
                rewarded.m_currentRewardedAd = advert;
                rewarded.HandleOnAdLoaded();
            });
        });
}

void AdSpaceRewardedVideoAdMob::Show() {
    m_wasRewarded = false;
    if (IsAdInstanceValidToShow()) {
        m_currentRewardedAd->Show(LaterWith<AdNetwork::Reward>([](AdSpaceAdMob& space, const AdNetwork::Reward& reward) {
            static_cast<AdSpaceRewardedVideoAdMob&>(space).OnRewarded(reward, "Reward");
        }));
        LogAdapter();
        AdSpace::Show();
        return;
    }
    Logging::LogError("Show called for {} but it is no longer loaded, or the ad instance was destroyed before it was "
                      "shown",
                      TypeName());
    PerformAction(ActionType::CANCEL_AD);
    m_currentRewardedAd.reset();
}

void AdSpaceRewardedVideoAdMob::ListenForCompletionEvents() {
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
