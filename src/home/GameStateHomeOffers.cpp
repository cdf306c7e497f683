// The offers that coming home may end on: extra currency for a rewarded or interstitial advert, the reward for
// going online, and the invitation to the community.

#include <algorithm>

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/defines/StatDefines.h"
#include "economy/inventory/AwardRecord.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "minigames/clam/ClamDialogManager.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/analytics/AnalyticsFeature.h"
#include "ui/audio/Sound.h"

namespace {
/// The offer's own award amount: the shells of its bundle, for the analytics.
int AwardAmount(const CatalogItemDefinition& offer) {
    // Adds every bundled amount whatever its currency code: 50 of one and 25 of another give 75,
    // and an empty bundle gives 0.
    int amount = 0;
    for (const CurrencyAmount& currency : offer.CatalogItemBundleInfo.BundledCurrencyAmounts) amount += currency.amount;
    return amount;
}
}  // namespace

// Takes one branch at most: the go-online offer, then an advert, then the community invitation.
// The invitation is therefore considered only when the first two conditions both fail, for example
// when adverts are suppressed or no slot is offered.
Sequence GameStateHome::SequenceNormalOffers(bool comingFromNormalGame) {
    AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>();
    const std::string placement = comingFromNormalGame ? "postGameRewarded" : "aquariumRewarded";
    const std::shared_ptr<AdOfferTimingConfig::TimingSlot> offer =
        adverts ? adverts->GetNextAdOffer(placement) : nullptr;
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    // Being offline is tested first and ignores both the advert suppression and the post-award
    // navigation, so this offer can appear on a visit that would show no advert.
    if (!GameOrvex::IsOnline() && offer && onboarding.HasTriggered(OnboardingTriggers::READY_FOR_ADVERTS)) {
        Logging::LogIfDebug("Adverts - Showing an Go Online Offer");
        offer->OnOfferShown();
        co_await SequenceShowGoOnlineOffer();
    } else if (!m_suppressAdsOnNextEnterNormal && offer && m_postAwardNavigation == PostAwardNavigationType::NONE) {
        // A non-null offer implies that adverts is non-null, as the slot came from it. If the
        // slot's kind of advert is not loaded, the visit ends without an offer; it does not fall
        // through to the invitation.
        if (offer->AdType() == AdOfferTypes::REWARDED && adverts->IsAdLoaded(AdOfferTypes::REWARDED)) {
            Logging::LogIfDebug("Adverts - Showing an rewarded advert offer");
            Sound::StopMusic();
            offer->OnOfferShown();
            co_await SequenceShowAdvertOffer(placement);
        } else if (offer->AdType() == AdOfferTypes::INTERSTITIAL && adverts->IsAdLoaded(AdOfferTypes::INTERSTITIAL)) {
            Logging::LogIfDebug("Adverts - Showing an interstitial advert offer");
            Sound::StopMusic();
            offer->OnOfferShown();
            co_await SequenceShowInterstitialAdvert();
        }
    } else if (onboarding.HasTriggered(OnboardingTriggers::LEAGUES) &&
               Game::Stats().GetStatPersistent(StatDefines::SESSIONS_SINCE_DISCORD_OFFER) >= 20 &&
               !onboarding.ShouldTrigger(OnboardingTriggers::DISCORD_OFFER_YES_STATE) &&
               !onboarding.ShouldTrigger(OnboardingTriggers::DISCORD_OFFER_NO_STATE)) {
        // The invitation needs at least 20 sessions on the counter: 19 is too few, and 20 shows it
        // and restarts from 0. The reset comes before the panel, so the count starts again however
        // the panel ends.
        Game::Stats().SetStat(StatDefines::SESSIONS_SINCE_DISCORD_OFFER, 0, true);
        co_await SequenceShowDiscordOffer();
    }
}

Sequence GameStateHome::SequenceShowAdvertOffer(std::string offerId) {
    // The time is noted even if no offer is found or the home UI is missing and no panel opens.
    m_lastAdvertOfferTime = GameOrvex::TimeManager().NowSystem();
    const CatalogItemDefinition* offer = OfferManager::GetPostGameOffer(offerId);
    if (!offer || !m_uiHome) co_return;
    const AwardRecord award{offer->ItemId, 1, AwardType::ADVERT_CURRENCY};
    // The callback keeps the raw offer pointer, so the catalogue item must stay alive until the
    // panel has answered.
    co_await m_uiHome->ShowAwardPanel(
        award, offer, WormholePos(),
        {this, [this, offer](bool watched) {
             if (watched) {
                 Game::Inventory()->AwardItem(offer, 1, 0);
                 for (const CurrencyAmount& currency : offer->CatalogItemBundleInfo.BundledCurrencyAmounts) {
                     // The home UI is tested again because the callback runs later than the check
                     // made before the panel opened.
                     if (m_uiHome) m_uiHome->UpdateCurrency(currency.code);
                 }
                 Game::Instance()->ResetAudioSession();
             }
             // Reported whether or not the advert was watched, with watched telling the two apart.
             // The interstitial's callback reports only a watched one.
             if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>()) {
                 AnalyticsExtensions::PostAfterGameOfferAccepted(*analytics, offer->ItemId, watched,
                                                                 AwardAmount(*offer));
             }
         }});
}

Sequence GameStateHome::SequenceShowInterstitialAdvert() {
    Logging::LogIfDebug("SequenceShowInterstitialAdvertOffer");
    m_lastAdvertOfferTime = GameOrvex::TimeManager().NowSystem();
    const CatalogItemDefinition* offer = OfferManager::GetPostGameInterstitialRewardedOffer();
    // A missing offer or home UI skips only the panel. There is no early return as in
    // SequenceShowAdvertOffer, because the clam's hint below must still get its turn.
    if (offer && m_uiHome) {
        const AwardRecord award{offer->ItemId, 1, AwardType::ADVERT_CURRENCY};
        co_await m_uiHome->ShowAwardPanel(
            award, offer, WormholePos(),
            {this, [this, offer](bool watched) {
                 if (watched) {
                     Game::Inventory()->AwardItem(offer, 1, 0);
                     if (m_uiHome) m_uiHome->UpdateCurrency("ST");
                     if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>()) {
                         AnalyticsExtensions::PostAfterGameOfferAccepted(*analytics, offer->ItemId, true,
                                                                         AwardAmount(*offer));
                     }
                 }
                 // Done whether or not the advert was watched, unlike the rewarded callback, which
                 // resets the audio session only after a watched one.
                 Game::Instance()->ResetAudioSession();
             }});
    }
    // Every thirty interstitials the clam tells how to be rid of them.
    if (Game::Onboarding().ShouldTrigger(OnboardingTriggers::DISABLE_INTERSTITIALS)) {
        StatsFeature& stats = Game::Stats();
        // The floor of 10 applies while the stored value is lower: 0 becomes 10 + 30 = 40, and
        // after that 40 becomes 70.
        const float next = std::max(stats.GetStatPersistent(StatDefines::NEXT_INTERSTITIALS_HINT), 10.0f) + 30;
        // Stored before the hint is looked up, so the threshold moves on even when there is no
        // clam dialog or no hint to speak.
        stats.SetStat(StatDefines::NEXT_INTERSTITIALS_HINT, next, true);
        if (const ClamDialogManager::Dialog* hint =
                m_clamDialog ? m_clamDialog->GetHintDialog(OnboardingTriggers::DISABLE_INTERSTITIALS) : nullptr) {
            co_await SequenceClamChat(hint->preChat);
        }
    }
}

Sequence GameStateHome::SequenceShowGoOnlineOffer() {
    // Kept apart from m_lastAdvertOfferTime, so a go-online offer does not alter the time of the
    // last advert offer.
    m_lastAdvertGoOnlineTime = GameOrvex::TimeManager().NowSystem();
    const CatalogItemDefinition* offer = OfferManager::GetGoOnlineOffer();
    if (!offer || !m_uiHome) co_return;
    // No callback is passed, so nothing is awarded or reported from here when the panel closes.
    co_await m_uiHome->ShowAwardPanel({offer->ItemId, 1, AwardType::GO_ONLINE}, offer, WormholePos(), {});
}

Sequence GameStateHome::SequenceShowDiscordOffer() {
    // Without a home UI this finishes at once, although the caller has already reset the session
    // counter.
    if (m_uiHome) co_await m_uiHome->ShowDiscordPanel();
}
