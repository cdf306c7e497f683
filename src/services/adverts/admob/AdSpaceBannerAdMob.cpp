/*
 * Drives one banner view through the advert flow. Prepare creates the view once, Load sends the
 * first request, and AD_READY passing through PerformAction marks the content as loaded, which
 * lets later loads finish without the network. Show and Complete then only switch the view's
 * visibility and report to the flow. Each use of the view is guarded by a null check, so calls
 * made before Prepare do not touch it.
 */
#include "services/adverts/admob/AdSpaceBannerAdMob.h"

#include "framework/diagnostics/Logging.h"

AdPosition AdSpaceBannerAdMob::GetAdPosition() const {
    // -1 stands for no settings and fails the range check like a bad number: -1 or 7 gives Bottom,
    // while 6 is kept.
    const int position = Config() ? static_cast<int>(Config()->position) : -1;
    return position >= 0 && position <= 6 ? static_cast<AdPosition>(position) : AdPosition::Bottom;
}

void AdSpaceBannerAdMob::Prepare() {
    AdSpace::Prepare();
    // A later Prepare keeps the view, and with it the content already loaded.
    if (m_currentBannerAd) return;
    // Adaptive is full width at the network's own height; 0 by 0 asks for that.
    const bool adaptive = !Config() || Config()->useAdaptiveSize;
    const int width = adaptive ? 0 : Config()->size.width;
    const int height = adaptive ? 0 : Config()->size.height;
    m_currentBannerAd = AdNetwork::Instance().CreateBanner(UnitId(), width, height, static_cast<int>(GetAdPosition()));
}

void AdSpaceBannerAdMob::Load() {
    if (m_currentBannerAd && m_isContentLoaded) {
        PerformAction(ActionType::AD_READY);
        return;
    }
    if (!m_currentBannerAd) {
        Logging::LogError(
            "Load called for {} before it was correctly prepared, or the ad instance was destroyed "
            "before it was loaded",
            TypeName());
        return;
    }
    AdSpace::Load();
    m_currentBannerAd->Load(GetAdRequest());
}

bool AdSpaceBannerAdMob::PerformAction(ActionType action) {
    // The view is hidden before the base class acts, since a banner shows itself once loaded and
    // must wait for Show.
    if (action == ActionType::AD_READY && m_currentBannerAd) {
        m_currentBannerAd->Hide();
        m_isContentLoaded = true;
    }
    return AdSpace::PerformAction(action);
}

void AdSpaceBannerAdMob::ListenForReadyEvents() {
    if (!m_currentBannerAd) return;
    m_currentBannerAd->onLoaded = Queued(&AdSpaceAdMob::HandleOnAdLoaded);
    m_currentBannerAd->onLoadFailed = QueuedFailure("Failed to load");
}

void AdSpaceBannerAdMob::StopListeningForReadyEvents() {
    if (!m_currentBannerAd) return;
    m_currentBannerAd->onLoaded = {};
    m_currentBannerAd->onLoadFailed = {};
}

void AdSpaceBannerAdMob::Show() {
    if (m_currentBannerAd) m_currentBannerAd->Show();
    LogAdapter();
    AdSpace::Show();
    // Reported here at once, because the banner's opened callback only logs.
    PerformAction(ActionType::AD_SHOWN);
}

void AdSpaceBannerAdMob::ListenForCompletionEvents() {
    if (!m_currentBannerAd) return;
    m_currentBannerAd->onClosed = Later([](AdSpaceAdMob& space) {
        Logging::LogIfDebug("Banner Ad Closed");
        if (const auto state = space.State()) state->ProcessAction(ActionType::CLOSE_AD);
    });
    m_currentBannerAd->onOpened = [] { Logging::LogIfDebug("Banner Ad Opened"); };
}

void AdSpaceBannerAdMob::StopListeningForCompletionEvents() {
    if (!m_currentBannerAd) return;
    m_currentBannerAd->onClosed = {};
    m_currentBannerAd->onOpened = {};
}

void AdSpaceBannerAdMob::Complete() {
    AdSpace::Complete();
    if (m_currentBannerAd) m_currentBannerAd->Hide();
    // Starts the next round, in which Prepare finds the view in place and Load answers with
    // AD_READY.
    PerformAction(ActionType::PREPARE_AD);
}
