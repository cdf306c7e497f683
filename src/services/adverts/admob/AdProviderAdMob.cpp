/*
 * Brings the advert network up in stages and passes consent and age choices to it. Init installs
 * the presenter, sends the starting consent and listens for consent events. OnConsentReady and
 * OnGameLoaded then register InitialiseAdMobCore for the moment Firebase setup completes. The
 * network's answer is parked in m_deplayedInitCompleteAction, and the next Update runs it, which
 * creates the ad spaces in the game's own frame.
 */
#include "services/adverts/admob/AdProviderAdMob.h"

#include "engine/core/Tasks.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/AnalyticsEventTypes.h"
#include "framework/host/FeatureManager.h"
#include "services/adverts/AdvertPlaceholder.h"
#include "services/adverts/admob/AdSpaceBannerAdMob.h"
#include "services/adverts/admob/AdSpaceInterstialAdMob.h"
#include "services/adverts/admob/AdSpaceRewardedInterstitalAdMob.h"
#include "services/adverts/admob/AdSpaceRewardedVideoAdMob.h"
#include "services/consent/ConsentFeature.h"

namespace Consent = GameFeatureEventTypes::Consent;

// The network is a shared instance, so the presenter installed by Init would otherwise stay in it
// after this provider has gone.
AdProviderAdMob::~AdProviderAdMob() { AdNetwork::Instance().SetPresenter({}); }

void AdProviderAdMob::Init() {
    AdProviderFeature::Init();
    InstallPresenter();
    const ConsentFeature* consent = FeatureManager().GetFeature<ConsentFeature>();
    // A missing consent feature counts as a refusal.
    const bool targeted = consent && consent->IsTargetedAdsAllowed();
    SetConsentTargettedAds(targeted);
    Logging::LogIfDebug("{}: Init with starting targeted ads allowed state of {}", "AdProviderAdMob", targeted);
    FeatureManager().ListenForGameFeatureEvent(Consent::OnAgeChanged,
                                               {this, &AdProviderAdMob::UpdateRequestConfiguration});
    FeatureManager().ListenForGameFeatureEvent(Consent::OnConsentReady, {this, &AdProviderAdMob::OnConsentReady});
}

void AdProviderAdMob::InstallPresenter() {
    AdNetwork::Presenter presenter;
    // These callbacks capture nothing, so they do not depend on this provider's lifetime.
    presenter.showFullScreen = [](const AdNetwork::Advert& advert) { AdvertPlaceholder::ShowFor(advert); };
    presenter.hideFullScreen = [] { AdvertPlaceholder::HideAll(); };
    presenter.banner = [](const AdNetwork::BannerView& banner, bool visible) {
        AdvertPlaceholder::ShowBanner(banner, visible);
    };
    AdNetwork::Instance().SetPresenter(std::move(presenter));
}

void AdProviderAdMob::Update() {
    if (m_deplayedInitCompleteAction) {
        const std::function<void()> action = std::move(m_deplayedInitCompleteAction);
        // Cleared before the call, so the action runs once and a new one stored while it runs is
        // kept. The explicit reset is needed because a moved-from std::function may still hold
        // something.
        m_deplayedInitCompleteAction = {};
        action();
    }
    AdProviderFeature::Update();
}

void AdProviderAdMob::OnConsentReady() {
    m_consentReady = true;
    // Done before the listener below is registered, so the age tags are set before that listener
    // can start the network.
    UpdateRequestConfiguration();
    FeatureManager().ListenForEventOneShot(GameFeatureEventTypes::Google::OnFirebaseSetupComplete,
                                           {this, &AdProviderAdMob::InitialiseAdMobCore});
    CheckAndInitialiseCore();
}

void AdProviderAdMob::OnGameLoaded() {
    AdProviderFeature::OnGameLoaded();
    CheckAndInitialiseCore();
}

void AdProviderAdMob::CheckAndInitialiseCore() {
    Logging::LogIfDebug("Adverts : {}. {}: {}. {}: {}", "CheckAndInitialiseCore", "m_consentReady", m_consentReady,
                        "m_gameLoaded", m_gameLoaded);
    // Consent and game load may come in either order; the later of the two gets past this test,
    // and the earlier one registers nothing here.
    if (m_consentReady && m_gameLoaded) {
        FeatureManager().ListenForEventOneShot(GameFeatureEventTypes::Google::OnFirebaseSetupComplete,
                                               {this, &AdProviderAdMob::InitialiseAdMobCore});
    }
}

void AdProviderAdMob::InitialiseAdMobCore() {
    // Copied into both callbacks and tested before `this` is touched, since either may run after
    // the provider has been destroyed.
    const LifeId life = Life();
    Tasks::Post([this, life] {
        if (!life.IsAlive()) return;
        Logging::LogIfDebug("Adverts : About to call InitialiseAdMobCore");
        AdNetwork::Instance().Initialise([this, life](const std::string& status) {
            // The network's thread only leaves a note for the next frame.
            if (!life.IsAlive()) return;
            m_adMobInitStatus = status;
            m_deplayedInitCompleteAction = [this] { InitCompleteAction(); };
        });
    });
}

void AdProviderAdMob::SetupAdSpaces() {
    RegisterAdSpace(AdSpace::Make<AdSpaceRewardedVideoAdMob>(*this));
    RegisterAdSpace(AdSpace::Make<AdSpaceInterstialAdMob>(*this));
    RegisterAdSpace(AdSpace::Make<AdSpaceBannerAdMob>(*this));
    RegisterAdSpace(AdSpace::Make<AdSpaceRewardedInterstitalAdMob>(*this));
}

void AdProviderAdMob::UpdateRequestConfiguration() {
    // Starts blank on each call, and at most one tag is set. A child-directed player under GDPR
    // gets the age-of-consent tag; one elsewhere, or with no consent feature to ask, gets the
    // child-directed tag. For other players the blank configuration is still sent.
    AdNetwork::RequestConfiguration configuration;
    if (IsChildDirected()) {
        const ConsentFeature* consent = FeatureManager().GetFeature<ConsentFeature>();
        if (consent && consent->IsUserInGDPR()) {
            configuration.tagForUnderAgeOfConsent = true;
        } else {
            configuration.tagForChildDirectedTreatment = true;
        }
    }
    AdNetwork::Instance().SetRequestConfiguration(configuration);
}

void AdProviderAdMob::SetConsentTargettedAds(bool state) {
    Logging::LogIfDebug("Adverts: {}: Setting consent state to {}", ProviderName(), state);
    AdNetwork& network = AdNetwork::Instance();
    // Partners take text, not booleans, and their keys point both ways. Keys that grant something
    // take the state and keys that refuse take its opposite: with state false, hasUserConsent is
    // "false" and doNotSell is "true".
    const auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    network.SetMediationConsent("AppLovin", "hasUserConsent", flag(state));
    network.SetMediationConsent("AppLovin", "doNotSell", flag(!state));
    network.SetMediationConsent("ironSource", "consent", flag(state));
    network.SetMediationConsent("ironSource", "do_not_sell", flag(!state));
    network.SetMediationConsent("ironSource", "is_child_directed", flag(!state));
    network.SetMediationConsent("metadata", "gdpr.consent", flag(state));
    network.SetMediationConsent("metadata", "privacy.consent", flag(state));
    // Non-behavioural adverts are what a refusal asks for, so this is the opposite of the consent.
    network.SetMediationConsent("metadata", "user.nonbehavioral", flag(!state));
    network.SetMediationConsent("LiftoffMonetize", "gdprStatus", flag(state));
    network.SetMediationConsent("LiftoffMonetize", "gdprMessageVersion", "1.0.0");
    network.SetMediationConsent("LiftoffMonetize", "ccpaStatus", flag(state));
    network.SetMediationConsent("Mintegral", "consentStatus", flag(state));
    network.SetMediationConsent("Mintegral", "doNotTrackStatus", flag(!state));
    network.SetMediationConsent("DTExchange", "gdprConsent", flag(state));
    // A US Privacy string, whose third character is the opt-out of sale: N with consent, Y
    // without.
    network.SetMediationConsent("DTExchange", "ccpaString", state ? "1NNN" : "1YYY");
}

// The amount is passed on in micros, unconverted: 2,500 stands for 0.0025 of the currency. It
// leaves as a broadcast feature event, so this class needs no analytics feature at hand.
void AdProviderAdMob::HandleAdPaidEvent(const std::string& network, const AdNetwork::PaidValue& value) {
    CustomAnalyticsEventArgs args({
        {AnalyticsEventTypes::AdPaidEventParams::KEY_VALUEMICRO, value.valueMicros},
        {AnalyticsEventTypes::AdPaidEventParams::KEY_CURRENCY, value.currency},
        {AnalyticsEventTypes::AdPaidEventParams::KEY_PRECISION, value.precision},
        {AnalyticsEventTypes::AdPaidEventParams::KEY_NETWORK, network},
    });
    FeatureManager().BroadcastGameFeatureEvent(AnalyticsEventTypes::EVENT_PAID_IMPRESSION, this, args);
}
