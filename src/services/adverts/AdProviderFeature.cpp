/*
 * Runs adverts by type: it finds a due timing slot, asks the `AdSpace` of that type to show, and
 * answers the caller when the advert ends. `PreInit` must come before `Init`, since it fetches the
 * clock that `Init` hands to the offer timing. A request with a callback first queues it in
 * `m_waiters` and then goes on to `ShowAd`; failures found here are broadcast as `OnAdComplete`,
 * and `OnAnyAdComplete` turns such events back into callbacks for the matching type. The
 * `Sequence` methods put dialogs in front of the same path and wait frame by frame.
 */
#include "services/adverts/AdProviderFeature.h"

#include <algorithm>

#include "engine/core/EnumNames.h"
#include "engine/sequence/Scheduler.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/TimeManager.h"
#include "services/adverts/AdSpace.h"
#include "services/consent/ConsentFeature.h"
#include "ui/OrvexUI.h"

namespace Ads = GameFeatureEventTypes::Ads;

AdProviderFeature::AdProviderFeature(::FeatureManager& featureManager) : GameFeature(featureManager) {
    // Registered at construction, not in `Init`, so a request that is made and refused early still
    // gets its callback.
    featureManager.ListenForGameFeatureEvent(Ads::OnAdComplete, {this, &AdProviderFeature::OnAnyAdComplete});
}

AdProviderFeature::~AdProviderFeature() {
    // Spaces are shared, and a caller of `GetRegisteredAdSpaces` may still hold one, so they are
    // retired explicitly and not left to their destructors.
    for (const auto& [type, space] : m_adSpaces) space->Retire();
    ::FeatureManager& features = FeatureManager();
    features.StopListeningForGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp,
                                              {this, &AdProviderFeature::OnLeavingApp});
    features.StopListeningForGameFeatureEvent(GameFeatureEventTypes::OnReturningToApp,
                                              {this, &AdProviderFeature::OnReturningToApp});
    features.StopListeningForGameFeatureEvent(GameFeatureEventTypes::OnSettingsReloaded,
                                              {this, &AdProviderFeature::OnSettingsReloaded});
}

bool AdProviderFeature::LoadSettings() {
    m_settings = FeatureManager().LoadSettings<AdMobConfig>(AdMobConfig::RESOURCE_PATH);
    // Removing the listener first keeps a second `LoadSettings` from registering it twice, which
    // would set up the spaces twice for one reload.
    FeatureManager().StopListeningForGameFeatureEvent(GameFeatureEventTypes::OnSettingsReloaded,
                                                      {this, &AdProviderFeature::OnSettingsReloaded});
    FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::OnSettingsReloaded,
                                               {this, &AdProviderFeature::OnSettingsReloaded});
    return true;
}

void AdProviderFeature::PreInit() {
    ::TimeManager* time = nullptr;
    FeatureManager().GetRequiredSharedProperty(SharedFeatureKeys::TIME_MANAGER, time);
    // Kept for `Init`, which passes it to the offer timing. While it is null, `NowSystem` falls
    // back to the local wall clock.
    m_time = time;
    m_isChineseMainlandUser = false;
    Logging::LogIfDebug("Adverts : Is user identified in Mainland China - {}", m_isChineseMainlandUser);
    // The remote config is connected before `Init` starts the slots. Here and below, a null
    // `Offers` simply means there is no timing to work with.
    if (AdOfferTimingConfig* offers = Offers()) offers->InitRemoteConfig(FeatureManager());
}

void AdProviderFeature::Init() {
    FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::Consent::OnTargettedAdsConsentChanged,
                                               {this, &AdProviderFeature::OnTargettedAdsConsentChanged});
    // Starts the `initial` delays from this moment and gives the slots the feature manager they
    // need to listen for completions.
    if (AdOfferTimingConfig* offers = Offers()) offers->Init(m_time, &FeatureManager());
    m_inited = true;
    FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::OnGameLoaded,
                                               {this, &AdProviderFeature::OnGameLoaded});
}

void AdProviderFeature::Update() {
    // A copy, since a space may change the list; kept from frame to frame, so that a frame allocates nothing.
    m_updating.clear();
    for (const auto& [type, space] : m_adSpaces) m_updating.push_back(space);
    // `m_updating` holds shared pointers, so a space that is replaced during this loop stays alive
    // until the list is cleared in the next frame.
    for (const auto& space : m_updating) space->Update();
}

DateTime AdProviderFeature::NowSystem() const { return m_time ? m_time->NowSystem() : WallClock::LocalNow(); }

void AdProviderFeature::ShowDebug(bool value) {
    m_showDebug = value;
    Logging::LogIfDebug(value ? "Adverts: No Longer Requesting Adverts Automatically, relying on you to fetch and "
                                "show via Debug Menu"
                              : "Adverts: Back to requesting adverts normally");
}

void AdProviderFeature::SetMuted(bool) { Logging::LogIfDebug("Ads: Set Muted Not implemented"); }

void AdProviderFeature::OnGameLoaded() { m_gameLoaded = true; }

void AdProviderFeature::OnSettingsReloaded(const FeatureSettingsArgs& args) {
    auto* settings = dynamic_cast<AdMobConfig*>(args.settings.Get());
    // The event also carries the settings of other features; the cast lets through only an
    // `AdMobConfig`.
    if (!settings) return;
    // Swapped before `SetupAdSpaces`, so that `GetAdSpaceConfig` already reads the new asset while
    // the spaces are set up.
    m_settings = settings;
    SetupAdSpaces();
}

void AdProviderFeature::OnTargettedAdsConsentChanged(const BoolEventArgs& args) { SetConsentTargettedAds(args.value); }

std::vector<std::shared_ptr<AdSpace>> AdProviderFeature::GetRegisteredAdSpaces() const {
    // A snapshot, so a caller can loop over it while spaces are registered or replaced.
    std::vector<std::shared_ptr<AdSpace>> spaces;
    spaces.reserve(m_adSpaces.size());
    for (const auto& [type, space] : m_adSpaces) spaces.push_back(space);
    return spaces;
}

AdSpace* AdProviderFeature::GetAdSpace(AdOfferTypes type) const {
    const auto found = std::ranges::find(m_adSpaces, type, &decltype(m_adSpaces)::value_type::first);
    // The raw pointer does not own the space. `RegisterAdSpace` can replace the entry, so look it
    // up again instead of storing it across frames.
    return found == m_adSpaces.end() ? nullptr : found->second.get();
}

const AdSpaceConfig* AdProviderFeature::GetAdSpaceConfig(AdOfferTypes type) const {
    return m_settings ? m_settings->GetAdSpaceConfig(type) : nullptr;
}

std::optional<DateTime> AdProviderFeature::GetTimeAdWasLastShown(AdOfferTypes type) const {
    const AdSpace* space = GetAdSpace(type);
    // No value can mean either that the type has no space or that its space has no time to report.
    return space ? space->LastShowTime() : std::nullopt;
}

std::optional<DateTime> AdProviderFeature::GetTimeAdWasLastPrepared(AdOfferTypes type) const {
    const AdSpace* space = GetAdSpace(type);
    return space ? space->LastPrepareTime() : std::nullopt;
}

bool AdProviderFeature::HasAdLoadEnded(float maxDuration, AdOfferTypes type) const {
    const AdSpace* space = GetAdSpace(type);
    // A type without a space counts as ended, so a caller that polls this does not wait for a load
    // that cannot happen.
    return !space || IsAdLoaded(type) || space->HasAdPrepareExcededDuration(maxDuration);
}

float AdProviderFeature::GetTimeUntilAdTimesOut(AdOfferTypes type) const {
    const AdSpace* space = GetAdSpace(type);
    // -1 marks a type that has no registered space.
    return space ? space->GetTimeUntilAdvertTimesOut() : -1;
}

bool AdProviderFeature::IsOfferTypeEnabled(AdOfferTypes type) const {
    const AdOfferTimingConfig* offers = Offers();
    // A type needs at least one enabled timing slot to count as enabled. `ShowAd` and `PrepareAd`
    // both check this, so removing the last slot of a type, for instance by a remote update, also
    // stops direct requests for it.
    return offers && offers->HasOffersOfType(type) && CheckOfferReadyCustom(type);
}

bool AdProviderFeature::CheckOfferReadyCustom(AdOfferTypes type) const {
    const auto found = m_customOfferCallbacks.find(type);
    // A type with no callback, or with an empty one, is ready; only a callback that returns false
    // holds it back.
    return found == m_customOfferCallbacks.end() || !found->second || found->second();
}

void AdProviderFeature::SetCustomOfferReadyCallback(AdOfferTypes type, ReadyCallback callback) {
    // Replaces the type's earlier callback. Passing an empty one lifts the restriction.
    m_customOfferCallbacks[type] = std::move(callback);
}

bool AdProviderFeature::IsReadyToShow(AdOfferTypes type) const {
    const AdSpace* space = GetAdSpace(type);
    // Says nothing about timing: whether a slot is due is checked separately, in `GetNextAdOffer`
    // and `IsOfferDue`.
    return IsOfferTypeEnabled(type) && space && space->IsReadyToShow();
}

bool AdProviderFeature::IsShowingAd(AdOfferTypes type) const {
    const AdSpace* space = GetAdSpace(type);
    return space && space->IsShowing();
}

bool AdProviderFeature::IsPreparingAd(AdOfferTypes type) const {
    const AdSpace* space = GetAdSpace(type);
    return space && space->IsPreparing();
}

bool AdProviderFeature::IsAdSpaceEnabled(AdOfferTypes type) const {
    const AdSpace* space = GetAdSpace(type);
    return space && space->IsEnabled();
}

bool AdProviderFeature::IsOfferDue(const std::string& offerId) const {
    const AdOfferTimingConfig* offers = Offers();
    if (!offers) return false;
    const auto [due, type] = offers->IsOfferDue(offerId);
    // A due slot is not enough: the type's custom callback can still refuse it.
    return due && IsOfferTypeEnabled(type);
}

bool AdProviderFeature::HasOfferId(const std::string& id) const { return Offers() && Offers()->HasOfferId(id); }

bool AdProviderFeature::HasOfferPlacementId(const std::string& id) const {
    return Offers() && Offers()->HasOfferPlacementId(id);
}

void AdProviderFeature::RegisterAdSpace(std::shared_ptr<AdSpace> space) {
    const std::string typeName = EnumTable::Of<AdOfferTypes>().NameOf(static_cast<int>(space->AdType()));
    if (!space->IsEnabled()) {
        Logging::LogIfDebug("Ad space {} not enabled and will not be registered", typeName);
        // A space that is turned away is retired here, because the caller has handed it over and
        // it will not get updates from this feature.
        space->Retire();
        return;
    }
    const auto found = std::ranges::find(m_adSpaces, space->AdType(), &decltype(m_adSpaces)::value_type::first);
    if (found == m_adSpaces.end()) {
        m_adSpaces.emplace_back(space->AdType(), space);
    } else if (found->second->IsShowing()) {
        // Its advert is up: dropping it would leave the request unanswered and the game muted.
        Logging::LogIfDebug("Ad space {} is showing an advert and keeps its place", typeName);
        space->Retire();
        return;
    } else {
        // The old space is retired before its entry is reused, so the list keeps one space per
        // type and the type keeps its position.
        found->second->Retire();
        found->second = space;
    }
    Logging::LogIfDebug("Ad space {} enabled and registered", typeName);
}

void AdProviderFeature::ShowAd(AdOfferTypes type) {
    if (m_enabled && IsOfferTypeEnabled(type)) {
        AdSpace* space = GetAdSpace(type);
        // Returning here without an event leaves the completion to the space, which accepted the
        // action. Any other way through falls to the failure event below, so a caller who is
        // waiting gets an answer even when the type is disabled or has no space.
        if (space && space->IsReadyToShow() && space->PerformAction(AdSpace::ActionType::SHOW_AD)) return;
    }
    TriggerAdCompleteEvent(type, AdShowResult::AD_SHOW_FAILED);
}

void AdProviderFeature::ShowAd(AdOfferTypes type, GameFeatureEventCallback onComplete) {
    // The waiter must be queued first: `ShowAd` can report failure before it returns, and a
    // callback added afterwards would miss that event.
    WaitForCompletion(type, std::move(onComplete), {});
    ShowAd(type);
}

void AdProviderFeature::ShowAd(AdOfferTypes type, Action<bool> onComplete) {
    WaitForCompletion(type, {}, std::move(onComplete));
    ShowAd(type);
}

void AdProviderFeature::CancelAd(AdOfferTypes type) {
    AdSpace* space = GetAdSpace(type);
    if (m_enabled && space && space->PerformAction(AdSpace::ActionType::CANCEL_AD)) return;
    // Also reached when there is no space or the space declines the action. The event answers the
    // type's waiters, so those with a bool callback get false.
    TriggerAdCompleteEvent(type, AdShowResult::AD_SHOW_FAILED);
}

void AdProviderFeature::HideBannerAd() {
    if (AdSpace* banner = GetAdSpace(AdOfferTypes::BANNER)) banner->PerformAction(AdSpace::ActionType::CLOSE_AD);
}

void AdProviderFeature::PrepareAd(AdOfferTypes type) {
    AdSpace* space = GetAdSpace(type);
    // Unlike `ShowAd`, a refused request sends no completion event; preparing has no waiters of
    // its own to answer.
    if (space && IsOfferTypeEnabled(type)) space->PerformAction(AdSpace::ActionType::PREPARE_AD);
}

void AdProviderFeature::PrepareAd(const std::vector<AdOfferTypes>& types) {
    for (const AdOfferTypes type : types) PrepareAd(type);
}

void AdProviderFeature::PrepareAllAds() {
    // Goes through the snapshot, so a space that changes the registered list while preparing does
    // not break the loop.
    for (const auto& space : GetRegisteredAdSpaces()) PrepareAd(space->AdType());
}

std::shared_ptr<AdProviderFeature::TimingSlot> AdProviderFeature::GetNextAdOffer(const std::string& placementSlot,
                                                                                 AdSelectionType selection) {
    AdOfferTimingConfig* offers = Offers();
    if (!offers) return nullptr;
    // Readiness is part of the choice: a due slot whose advert is not loaded is passed over, and a
    // later slot with a ready type can be taken instead.
    return offers->GetNextAdOffer(placementSlot, [this](AdOfferTypes type) { return IsReadyToShow(type); }, selection);
}

std::shared_ptr<AdProviderFeature::TimingSlot> AdProviderFeature::GetNextReadyAdOffer(const std::string& placementSlot,
                                                                                      AdSelectionType selection) {
    std::shared_ptr<TimingSlot> slot = GetNextAdOffer(placementSlot, selection);
    return slot && IsReadyToShow(slot->adType) ? slot : nullptr;
}

bool AdProviderFeature::BeginSlotAdvert(const std::shared_ptr<TimingSlot>& slot) {
    if (slot && IsReadyToShow(slot->adType)) {
        // Listens before `ShowAd`, which may fail at once; the other order would miss that
        // completion and leave the slot listening until some later advert of the type.
        slot->ListenForComplete();
        // There is no outcome yet, so the result only fills the field. What this event adds is the
        // slot id.
        AdInfo::AdOfferArgs args(slot->adType, AdShowResult::NO_AD_AVAILABLE, slot->id);
        FeatureManager().BroadcastGameFeatureEvent(Ads::OnSlotShown, this, args);
        ShowAd(slot->adType);
        // True means the request was passed to `ShowAd`, not that an advert is on screen; the
        // outcome comes with the completion event.
        return true;
    }
    Logging::LogIfDebug("AdManager: No ads available for {}", slot ? slot->id : std::string("Null slot"));
    TriggerAdCompleteEvent(slot ? slot->adType : AdOfferTypes::NO_OFFER, AdShowResult::NO_AD_AVAILABLE);
    return false;
}

bool AdProviderFeature::ShowAdOffer(std::shared_ptr<TimingSlot> slot, GameFeatureEventCallback onComplete) {
    // Uses the same type that `BeginSlotAdvert` reports under, `NO_OFFER` for a null slot, so the
    // callback is matched in the failure case too.
    WaitForCompletion(slot ? slot->adType : AdOfferTypes::NO_OFFER, std::move(onComplete), {});
    return BeginSlotAdvert(slot);
}

bool AdProviderFeature::ShowAdOffer(std::shared_ptr<TimingSlot> slot, Action<bool> onComplete) {
    WaitForCompletion(slot ? slot->adType : AdOfferTypes::NO_OFFER, {}, std::move(onComplete));
    return BeginSlotAdvert(slot);
}

Sequence AdProviderFeature::CoWaitWhileShowing(AdOfferTypes type) {
    while (IsShowingAd(type)) co_await NextFrame();
}

Sequence AdProviderFeature::CoShowAdOffer(std::shared_ptr<TimingSlot> slot, Action<bool> onComplete) {
    // False covers the null slot, so `slot` can be dereferenced below. Taking it by value keeps it
    // alive across the frames, even if a remote update replaces the list.
    if (!ShowAdOffer(slot, std::move(onComplete))) co_return;
    co_await CoWaitWhileShowing(slot->adType);
}

Sequence AdProviderFeature::TryShowAdSlot(std::string placementSlot, DoOfferDelegate doOffer,
                                          AdSelectionType selection) {
    const std::shared_ptr<TimingSlot> slot = GetNextAdOffer(placementSlot, selection);
    if (!slot || !IsReadyToShow(slot->adType)) {
        Logging::LogIfDebug("AdManager: No ads available for {}", placementSlot);
        TriggerAdCompleteEvent(slot ? slot->adType : AdOfferTypes::NO_OFFER, AdShowResult::NO_AD_AVAILABLE);
        co_return;
    }
    // Shared with the callback, so writing the answer stays valid even if the dialog replies after
    // this sequence has gone. `OTHER` stands for "not answered yet", so a dialog that reports
    // `OTHER` keeps the wait going.
    auto answer = std::make_shared<DialogResult>(DialogResult::OTHER);
    Logging::LogIfDebug("AdManager: Selected {}", slot->id);
    // Rewarded adverts need the player's consent to the offer first; the other types go straight
    // to `ShowAd`.
    if (slot->adType == AdOfferTypes::REWARDED) {
        const Tracked scope;
        doOffer(Action<DialogResult>(&scope, [answer](DialogResult result) { *answer = result; }));
        // Applied when the offer goes up, before the answer, so a refusal also delays the next
        // one. With a 60 s self-targeted `OFFER_SHOW` record, an offer shown at 10:00:00 and
        // refused at 10:00:05 is due again at 10:01:00 at the earliest.
        slot->OnOfferShown();
        while (*answer == DialogResult::OTHER) co_await NextFrame();
        if (*answer != DialogResult::OK) {
            // Sent before this call has made the slot listen, so a refusal does not trigger its
            // `OFFER_ACCEPT` push-backs from here.
            TriggerAdCompleteEvent(slot->adType, AdShowResult::OFFER_REFUSED);
            co_return;
        }
    }
    // Comes after the player's answer and before `ShowAd`, so it catches a failure reported from
    // inside that call.
    slot->ListenForComplete();
    ShowAd(slot->adType);
    co_await CoWaitWhileShowing(slot->adType);
}

Sequence AdProviderFeature::TryShowAdSlot(std::string placementSlot, Action<bool> onComplete, DoOfferDelegate doOffer,
                                          DoOfferDelegate showConsentDelegate) {
    const std::shared_ptr<TimingSlot> slot = GetNextAdOffer(placementSlot, AdSelectionType::FIRST_IN_LIST);
    // Queued before the first check, so an unavailable advert and a refused offer both reach
    // `onComplete` as false.
    WaitForCompletion(slot ? slot->adType : AdOfferTypes::NO_OFFER, {}, std::move(onComplete));
    if (!slot || !IsReadyToShow(slot->adType)) {
        Logging::LogIfDebug("AdManager: No ads available for {}", placementSlot);
        TriggerAdCompleteEvent(slot ? slot->adType : AdOfferTypes::NO_OFFER, AdShowResult::NO_AD_AVAILABLE);
        co_return;
    }
    // Declared outside the rewarded block because the consent callback below uses it as well; it
    // has to last through both waits.
    const Tracked scope;
    auto answer = std::make_shared<DialogResult>(DialogResult::OTHER);
    Logging::LogIfDebug("AdManager: Selected {}", slot->id);
    if (slot->adType == AdOfferTypes::REWARDED) {
        doOffer(Action<DialogResult>(&scope, [answer](DialogResult result) { *answer = result; }));
        slot->OnOfferShown();
        while (*answer == DialogResult::OTHER) co_await NextFrame();
        if (*answer != DialogResult::OK) {
            TriggerAdCompleteEvent(slot->adType, AdShowResult::OFFER_REFUSED);
            co_return;
        }
    }
    const ConsentFeature* consent = FeatureManager().GetFeature<ConsentFeature>();
    // The consent prompt comes after the offer is settled and before the advert, so a player who
    // refuses the offer is not asked.
    if (showConsentDelegate && consent && consent->IsPromptRequiredTargettedAds()) {
        auto answered = std::make_shared<bool>(false);
        // Any answer ends the wait and the advert goes ahead; the result itself is not read here.
        showConsentDelegate(Action<DialogResult>(&scope, [answered](DialogResult) { *answered = true; }));
        while (!*answered) co_await NextFrame();
    }
    slot->ListenForComplete();
    ShowAd(slot->adType);
    co_await CoWaitWhileShowing(slot->adType);
}

Sequence AdProviderFeature::CoCheckAdConsent() {
    const ConsentFeature* consent = FeatureManager().GetFeature<ConsentFeature>();
    // Ends at once when there is nothing to ask or no UI to ask with, so callers can await it
    // without checking first.
    if (!consent || !consent->IsPromptRequiredTargettedAds() || !GameOrvex::OrvexUI()) co_return;
    UIDialogManager& dialogs = GameOrvex::OrvexUI()->DialogManager();
    dialogs.ShowConsentDialog(ConsentSettings::Variations::TARGETTED_ADS_INTIIAL);
    co_await dialogs.CoWaitForDialogClose();
}

void AdProviderFeature::WaitForCompletion(AdOfferTypes type, GameFeatureEventCallback eventCallback,
                                          Action<bool> boolCallback) {
    // With neither callback set there is no one to answer, so nothing is queued.
    if (!eventCallback && !boolCallback) return;
    m_waiters.push_back({type, std::move(eventCallback), std::move(boolCallback)});
}

void AdProviderFeature::OnAnyAdComplete(const std::string& eventType, EventSender sender, GameFeatureArgs& args) {
    const auto* offer = args.GetArgsAsValidType<AdInfo::AdOfferArgs>();
    if (!offer) return;
    // Only the type that a caller asked for answers it: a background fetch failing elsewhere must not cost a reward.
    std::vector<CompletionWaiter> answered;
    // Matching waiters are moved out before any is called. A callback may request another advert
    // and so add to `m_waiters`; calling from inside this pass would change the vector while it is
    // being walked.
    std::erase_if(m_waiters, [&](CompletionWaiter& waiter) {
        if (waiter.type != offer->adOfferType) return false;
        answered.push_back(std::move(waiter));
        return true;
    });
    for (const CompletionWaiter& waiter : answered) {
        if (waiter.eventCallback) waiter.eventCallback(eventType, sender, args);
        // Only `AD_COMPLETED` gives true. A refusal, a failed load and a missing advert all give
        // false; the event callback gets the full arguments to tell them apart.
        if (waiter.boolCallback) waiter.boolCallback(offer->showResult == AdShowResult::AD_COMPLETED);
    }
}

void AdProviderFeature::TriggerAdCompleteEvent(AdOfferTypes type, AdShowResult result) {
    AdInfo::AdOfferArgs args(type, result);
    // Broadcast instead of calling the waiters directly, so listening timing slots hear the same
    // event as `OnAnyAdComplete`.
    FeatureManager().BroadcastGameFeatureEvent(Ads::OnAdComplete, this, args);
}

void AdProviderFeature::TriggerCustomAdEvent(const AdSpace& space, const std::string& eventType) {
    AdInfo::AdSpaceArgs args(space.AdType(), space.UnitId());
    FeatureManager().BroadcastGameFeatureEvent(eventType, this, args);
}

void AdProviderFeature::TriggerAnalyticsLog(const std::string& log) {
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::Analytics::OnReportLog, this, log);
}

void AdProviderFeature::ListenForGameFeatureEvent(const std::string& eventType, GameFeatureEventCallback callback) {
    FeatureManager().ListenForGameFeatureEvent(eventType, std::move(callback));
}

void AdProviderFeature::StopListeningForGameFeatureEvent(const std::string& eventType,
                                                         const GameFeatureEventCallback& callback) {
    FeatureManager().StopListeningForGameFeatureEvent(eventType, callback);
}

int AdProviderFeature::GetAdLimiting() const {
    // `NONE` is passed as the fallback, so that no limits apply when the query has no answer.
    return static_cast<int>(FeatureManager().QueryCustomGameData<ConsentFeature::AdLimitingFlags>(
        GameQueryKeys::Ads::AdLimiting, ConsentFeature::AdLimitingFlags::NONE));
}

bool AdProviderFeature::IsChildDirected() const {
    // Tests the single flag, so other limits set at the same time do not affect the answer.
    return (GetAdLimiting() & static_cast<int>(ConsentFeature::AdLimitingFlags::CHILD_DIRECTED)) != 0;
}
