#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/sequence/Sequence.h"
#include "framework/host/GameFeature.h"
#include "framework/host/GameFeatureEventCallback.h"
#include "services/adverts/AdInfo.h"
#include "services/adverts/AdMobConfig.h"
#include "services/adverts/AdOfferTimingConfig.h"
#include "ui/dialogs/DialogResult.h"

class AdSpace;
class TimeManager;

/// Adverts: the one feature between the game and an advert network. It owns an ad space per advert type and the offer
/// timing, and ends every advert request with exactly one "OnAdComplete" carrying an `AdShowResult`. A caller's own
/// callback hears only the completion of the type it asked for (NO_OFFER when there was no slot). The network's
/// binding derives from it, starts the network and makes the spaces.
class AdProviderFeature : public GameFeature {
public:
    using AdOfferTypes = ::AdOfferTypes;
    using TimingSlot = AdOfferTimingConfig::TimingSlot;
    using AdSelectionType = AdOfferTimingConfig::AdSelectionType;
    /// Puts an offer to the player, who answers through the callback once.
    using DoOfferDelegate = Action<Action<DialogResult>>;
    using ReadyCallback = Delegate<bool()>;

    // Seconds.
    static constexpr float STATIC_INTERSTITIAL_INITIAL_TIME = 2;
    static constexpr float AD_LOAD_FAIL_RETRY_TIME = 15;
    static constexpr float AD_LOAD_FAIL_RETRY_TIME_MAX = 120;
    static constexpr float REWARDED_VIDEO_INITIAL_TIME = 3;
    static constexpr float ANTI_STINGY_TIME = 10;
    static constexpr float ADVERT_TIMEOUT_ANDROID_NOTSTARTED = 10;
    static constexpr float ADVERT_TIMEOUT_IOS_NOTSTARTED = 10;
    static constexpr float ADVERT_TIMEOUT_ANDROID_STARTED = 30;
    static constexpr float ADVERT_TIMEOUT_IOS_STARTED = 60;
    static constexpr float ADVERT_VIDEO_FETCH_TIMEOUT = 30;
    static constexpr float ADVERT_INTERSTITIAL_FETCH_TIMEOUT = 30;
    static constexpr float ADVERT_BANNER_FETCH_TIMEOUT = 30;
    static constexpr float MIN_LOAD_INTERVAL_VIDEO = 5;

    explicit AdProviderFeature(::FeatureManager& featureManager);
    ~AdProviderFeature() override;

    void Update() override;
    bool LoadSettings() override;
    void PreInit() override;
    void Init() override;

    virtual std::string ProviderName() const = 0;
    virtual void ShowDebug(bool value);
    virtual void SetupCustomCallbacks() {}
    virtual void ShowAdapterStatus() {}
    virtual void SetupAdSpaces() = 0;
    virtual void SetConsentTargettedAds(bool state) = 0;
    virtual void DisableAds() = 0;
    virtual void SetMuted(bool muted);
    virtual bool OnPressedBackButton() { return false; }
    virtual void PlatformOnLeavingApp() = 0;
    virtual void PlatformOnReturningToApp() = 0;

    std::vector<std::shared_ptr<AdSpace>> GetRegisteredAdSpaces() const;
    AdSpace* GetAdSpace(AdOfferTypes type) const;
    const AdSpaceConfig* GetAdSpaceConfig(AdOfferTypes type) const;
    std::optional<DateTime> GetTimeAdWasLastShown(AdOfferTypes type) const;
    std::optional<DateTime> GetTimeAdWasLastPrepared(AdOfferTypes type) const;
    bool HasAdLoadEnded(float maxDuration, AdOfferTypes type) const;
    float GetTimeUntilAdTimesOut(AdOfferTypes type) const;

    bool IsOfferTypeEnabled(AdOfferTypes type) const;
    bool CheckOfferReadyCustom(AdOfferTypes type) const;
    void SetCustomOfferReadyCallback(AdOfferTypes type, ReadyCallback callback);
    bool IsReadyToShow(AdOfferTypes type) const;
    bool IsAdLoaded(AdOfferTypes type) const { return IsReadyToShow(type); }
    bool IsShowingAd(AdOfferTypes type) const;
    bool IsPreparingAd(AdOfferTypes type) const;
    bool IsAdSpaceEnabled(AdOfferTypes type) const;
    bool IsOfferDue(const std::string& offerId) const;
    bool HasOfferId(const std::string& id) const;
    bool HasOfferPlacementId(const std::string& id) const;

    /// A space that is not enabled is not kept. One whose advert is up stays, and the newcomer is dropped.
    void RegisterAdSpace(std::shared_ptr<AdSpace> space);
    void ShowAd(AdOfferTypes type);
    void ShowAd(AdOfferTypes type, GameFeatureEventCallback onComplete);
    /// The callback hears true only for AD_COMPLETED.
    void ShowAd(AdOfferTypes type, Action<bool> onComplete);
    void CancelAd(AdOfferTypes type);
    void HideBannerAd();
    void PrepareAd(AdOfferTypes type);
    void PrepareAd(const std::vector<AdOfferTypes>& types);
    void PrepareAllAds();
    std::shared_ptr<TimingSlot> GetNextAdOffer(const std::string& placementSlot,
                                               AdSelectionType selection = AdSelectionType::FIRST_IN_LIST);
    std::shared_ptr<TimingSlot> GetNextReadyAdOffer(const std::string& placementSlot,
                                                    AdSelectionType selection = AdSelectionType::FIRST_IN_LIST);
    /// False, after a NO_AD_AVAILABLE completion, when the slot is missing or its type is not ready. It does not
    /// apply the slot's OFFER_SHOW push-backs: whoever puts the offer on screen calls `OnOfferShown`.
    bool ShowAdOffer(std::shared_ptr<TimingSlot> slot, GameFeatureEventCallback onComplete);
    bool ShowAdOffer(std::shared_ptr<TimingSlot> slot, Action<bool> onComplete);
    /// Ends when the advert is no longer up; the outcome goes only to the callback.
    Sequence CoShowAdOffer(std::shared_ptr<TimingSlot> slot, Action<bool> onComplete);
    Sequence TryShowAdSlot(std::string placementSlot, DoOfferDelegate doOffer,
                           AdSelectionType selection = AdSelectionType::FIRST_IN_LIST);
    Sequence TryShowAdSlot(std::string placementSlot, Action<bool> onComplete, DoOfferDelegate doOffer,
                           DoOfferDelegate showConsentDelegate);
    Sequence CoCheckAdConsent();

    void TriggerAdCompleteEvent(AdOfferTypes type, AdShowResult result);
    void TriggerCustomAdEvent(const AdSpace& space, const std::string& eventType);
    void TriggerAnalyticsLog(const std::string& log);
    void ListenForGameFeatureEvent(const std::string& eventType, GameFeatureEventCallback callback);
    void StopListeningForGameFeatureEvent(const std::string& eventType, const GameFeatureEventCallback& callback);

    /// The "AdLimiting" flags of the consent feature; NONE without an answer.
    int GetAdLimiting() const;
    bool IsChildDirected() const;

    ITimeManager* TimeManager() const { return m_time; }
    DateTime NowSystem() const;
    bool IsInit() const { return m_inited; }
    bool IsGameLoaded() const { return m_gameLoaded; }
    bool IsChineseMainlandUser() const { return m_isChineseMainlandUser; }
    const std::string& LastProviderRewardedVideo() const { return m_lastProviderRewardedVideo; }
    std::string GetMediationGameId() const { return m_settings ? m_settings->GetMediationGameID() : ""; }
    void DEBUG_SetTimeUntilNextStaticAdvert(float) {}
    void LogIfAdLogging(const std::string&) const {}
    AdMobConfig* Settings() const { return m_settings.Get(); }
    AdOfferTimingConfig* Offers() const { return m_settings ? &m_settings->Offers() : nullptr; }
    bool IsEnabled() const { return m_enabled; }

protected:
    virtual void OnGameLoaded();
    virtual void OnSettingsReloaded(const FeatureSettingsArgs& args);
    virtual void OnTargettedAdsConsentChanged(const BoolEventArgs& args);
    void OnLeavingApp() { PlatformOnLeavingApp(); }
    void OnReturningToApp() { PlatformOnReturningToApp(); }

    bool m_enabled = true;
    bool m_inited = false;
    bool m_gameLoaded = false;
    bool m_showDebug = false;

private:
    /// A caller waiting for the end of a request of one type.
    struct CompletionWaiter {
        AdOfferTypes type;
        GameFeatureEventCallback eventCallback;
        Action<bool> boolCallback;
    };

    void WaitForCompletion(AdOfferTypes type, GameFeatureEventCallback eventCallback, Action<bool> boolCallback);
    void OnAnyAdComplete(const std::string& eventType, EventSender sender, GameFeatureArgs& args);
    bool BeginSlotAdvert(const std::shared_ptr<TimingSlot>& slot);
    Sequence CoWaitWhileShowing(AdOfferTypes type);

    std::vector<std::pair<AdOfferTypes, std::shared_ptr<AdSpace>>> m_adSpaces;
    std::vector<std::shared_ptr<AdSpace>> m_updating;
    std::map<AdOfferTypes, ReadyCallback> m_customOfferCallbacks;
    std::vector<CompletionWaiter> m_waiters;
    Ref<AdMobConfig> m_settings;
    ITimeManager* m_time = nullptr;
    bool m_isChineseMainlandUser = false;
    std::string m_lastProviderRewardedVideo;
};
