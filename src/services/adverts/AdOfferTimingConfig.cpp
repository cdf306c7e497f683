/*
 * Decides when each advert slot may next be offered, by keeping one `nextTrigger` time per slot
 * and moving it later. `Init` stores the clock and feature manager and starts the slots; each slot
 * keeps a pointer to its parent config and reaches both services through it. Showing an offer or
 * completing an advert runs `ResetSlot`, whose push-back records may move this slot or others.
 * `GetNextAdOffer` then picks among the enabled slots that are due.
 */
#include "services/adverts/AdOfferTimingConfig.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/player/TimeManager.h"
#include "services/adverts/AdInfo.h"

using TimingSlot = AdOfferTimingConfig::TimingSlot;

void TimingSlot::PushBackRecord::Describe(Fields& fields) {
    fields("target", target);
    fields("condition", condition);
    fields("time", time);
}

void TimingSlot::Describe(Fields& fields) {
    fields("enabled", enabled);
    fields("id", id);
    fields("adType", adType);
    fields("placementSlots", placementSlots);
    fields("initial", initial);
    fields("pushBacks", pushBacks);
}

void TimingSlot::Init(DateTime now, AdOfferTimingConfig* parent) {
    // Set first, because `RemoveAllListeners` finds the feature manager through the parent and
    // does nothing without one.
    m_timingConfigParent = parent;
    PushBack(now, initial);
    RemoveAllListeners();
}

void TimingSlot::PushBack(DateTime now, float seconds) {
    const DateTime pushed = now.AddSeconds(seconds);
    // The later time wins. With the trigger at 100 s and now at 50 s, a push of 60 gives 110 and
    // moves it, while a push of 30 gives 80 and leaves it at 100.
    if (pushed > nextTrigger) nextTrigger = pushed;
    Logging::LogIfDebug("Ad Offer Timing: PushBack {}", id);
}

bool TimingSlot::HasPlacementSlot(const std::string& placement) const {
    return std::ranges::find(placementSlots, placement) != placementSlots.end();
}

::FeatureManager* TimingSlot::FeatureManager() const {
    return m_timingConfigParent ? m_timingConfigParent->FeatureManager() : nullptr;
}

ITimeManager* TimingSlot::TimeManager() const {
    return m_timingConfigParent ? m_timingConfigParent->TimeManager() : nullptr;
}

void TimingSlot::ListenForComplete() {
    if (::FeatureManager* features = FeatureManager()) {
        features->ListenForGameFeatureEvent(GameFeatureEventTypes::Ads::OnAdComplete,
                                            {this, &TimingSlot::OnAdComplete});
    }
}

void TimingSlot::RemoveAllListeners() {
    if (::FeatureManager* features = FeatureManager()) {
        features->StopListeningForGameFeatureEvent(GameFeatureEventTypes::Ads::OnAdComplete,
                                                   {this, &TimingSlot::OnAdComplete});
    }
}

void TimingSlot::OnAdComplete(const GameFeatureArgs& args) {
    const auto* offer = args.GetArgsAsValidType<AdInfo::AdOfferArgs>();
    // Matches on the advert type alone, so slots of the same type that are listening all react to
    // one completion, whatever its result.
    if (!offer || offer->adOfferType != adType) return;
    // Stops listening before applying the push-backs, so one `ListenForComplete` is good for one
    // completion.
    RemoveAllListeners();
    ResetSlot(ResetCondition::OFFER_ACCEPT);
}

void TimingSlot::ResetSlot(ResetCondition condition) {
    if (!m_timingConfigParent) return;
    // One reading of the clock serves all the records, so slots pushed by the same event count
    // from the same moment.
    const DateTime now = m_timingConfigParent->Now();
    for (const PushBackRecord& record : pushBacks) {
        if (record.condition != condition) continue;
        if (record.IsSelfTargeted()) {
            PushBack(now, record.time);
        } else if (const std::shared_ptr<TimingSlot> target = m_timingConfigParent->GetSlot(record.target)) {
            // A target id that matches no slot is skipped. `GetSlot` does not look at `enabled`,
            // so a disabled slot is pushed back too.
            target->PushBack(now, record.time);
        }
    }
}

void AdOfferTimingConfig::Describe(Fields& fields) { fields("offerSlots", offerSlots); }

bool AdOfferTimingConfig::Validate() const {
    // An empty list passes; a null slot or one without placements fails the whole config.
    return std::ranges::all_of(offerSlots, [](const auto& slot) { return slot && slot->Validate(); });
}

void AdOfferTimingConfig::Init(ITimeManager* time, ::FeatureManager* featureManager) {
    m_time = time;
    m_featureManager = featureManager;
    InitSlots();
}

// The wall clock stands in until `Init` has supplied a time manager, so slots can be started
// before that.
DateTime AdOfferTimingConfig::Now() const { return m_time ? m_time->NowSystem() : WallClock::LocalNow(); }

void AdOfferTimingConfig::InitSlots() {
    const DateTime now = Now();
    for (const auto& slot : offerSlots) {
        if (slot) slot->Init(now, this);
    }
}

std::shared_ptr<TimingSlot> AdOfferTimingConfig::GetSlot(const std::string& id) {
    for (const auto& slot : offerSlots) {
        if (slot && slot->id == id) return slot;
    }
    return nullptr;
}

std::pair<bool, AdOfferTypes> AdOfferTimingConfig::IsOfferDue(const std::string& offerId) const {
    for (const auto& slot : offerSlots) {
        // A disabled slot with the same id does not end the search; a later enabled one can still
        // answer.
        if (slot && slot->enabled && slot->id == offerId) return {slot->IsDue(Now()), slot->adType};
    }
    return {false, AdOfferTypes::NO_OFFER};
}

std::shared_ptr<TimingSlot> AdOfferTimingConfig::GetNextAdOffer(const std::string& placementSlot,
                                                                const std::function<bool(AdOfferTypes)>& isReady,
                                                                AdSelectionType selection) {
    const DateTime now = Now();
    // Starts above zero, so the first slot that is due always beats it.
    TimeSpan best{1};
    std::shared_ptr<TimingSlot> chosen;
    for (const auto& slot : offerSlots) {
        if (!slot || !slot->enabled || !slot->HasPlacementSlot(placementSlot)) continue;
        if (isReady && !isReady(slot->adType)) continue;
        const TimeSpan tillDue = slot->GetTimeTillDue(now);
        // Due slots have zero or negative time left, and the most negative is the most overdue.
        // With -5, -20 and -10 s, the first two are taken in turn and the third is skipped,
        // leaving -20. On a tie the later slot in the list wins.
        if (tillDue > TimeSpan{} || tillDue > best) continue;
        // The list is in priority order, so the first slot that passes the checks is the answer,
        // however overdue the others are.
        if (selection == AdSelectionType::FIRST_IN_LIST) return slot;
        best = tillDue;
        chosen = slot;
    }
    return chosen;
}

bool AdOfferTimingConfig::HasOfferId(const std::string& id) const {
    return std::ranges::any_of(offerSlots, [&](const auto& slot) { return slot && slot->enabled && slot->id == id; });
}

bool AdOfferTimingConfig::HasOffersOfType(AdOfferTypes type) const {
    return std::ranges::any_of(offerSlots,
                               [&](const auto& slot) { return slot && slot->enabled && slot->adType == type; });
}

bool AdOfferTimingConfig::HasOfferPlacementId(const std::string& placementId) const {
    return std::ranges::any_of(
        offerSlots, [&](const auto& slot) { return slot && slot->enabled && slot->HasPlacementSlot(placementId); });
}
