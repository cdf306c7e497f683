/*
 * Checks when advert slots come due, which of them is chosen and how they are pushed back, without
 * running the game. Load sends JSON through the feature manager to the timing config, and Pass
 * moves the clock that the config reads. Completions travel through the same feature manager, so a
 * slot hears of them only while it is listening.
 */
#include <gtest/gtest.h>

#include "framework/host/FeatureManager.h"
#include "framework/player/ITimeManager.h"
#include "services/adverts/AdInfo.h"
#include "services/adverts/AdOfferTimingConfig.h"
#include "support/EngineTest.h"

namespace {

using Slot = AdOfferTimingConfig::TimingSlot;
using Selection = AdOfferTimingConfig::AdSelectionType;

// Both times come from one public field, so a test moves them together by writing to it.
class FixedClock : public ITimeManager {
public:
    DateTime Now() const override { return now; }
    DateTime NowSystem() const override { return now; }
    DateTime now = DateTime::From(2026, 3, 1, 12);
};

/// Slots written as the remote data would be, at a clock that moves only when told.
class AdOfferTiming : public EngineTest {
protected:
    /// The first call also takes the record's present slots as its defaults, as the provider does at start-up.
    void Load(const std::string& json) {
        // Registering once keeps the defaults taken at the first call: a later Load only sends new
        // data, and bad data then falls back to those first slots, not to the ones loaded last.
        if (!m_registered) {
            m_config.InitRemoteConfig(m_features);
            m_config.Init(&m_clock, &m_features);
            m_registered = true;
        }
        m_features.BroadcastGameFeatureEvent(
            GameFeatureEventTypes::Cloud::RemoteConfigItemUpdatedEventName(AdOfferTimingConfig::REMOTE_CONFIG_KEY),
            nullptr, json);
    }
    void Pass(double seconds) { m_clock.now = m_clock.now.AddSeconds(seconds); }
    std::string Next(const std::string& placement, Selection selection = Selection::FIRST_IN_LIST,
                     AdOfferTypes notReady = AdOfferTypes::NO_OFFER) {
        // The predicate tells the config which types have an advert ready. With the default,
        // NO_OFFER, the types used in these tests all count as ready.
        const auto slot =
            m_config.GetNextAdOffer(placement, [&](AdOfferTypes type) { return type != notReady; }, selection);
        return slot ? slot->id : "";
    }
    void Complete(AdOfferTypes type, AdShowResult result) {
        AdInfo::AdOfferArgs args(type, result);
        m_features.BroadcastGameFeatureEvent(GameFeatureEventTypes::Ads::OnAdComplete, nullptr, args);
    }

    // The config is given the addresses of the feature manager and the clock, so both are declared
    // before it and destroyed after it.
    FeatureManager m_features;
    FixedClock m_clock;
    AdOfferTimingConfig m_config;
    bool m_registered = false;
};

TEST_F(AdOfferTiming, TheFirstDueSlotWinsInListOrderAndTheMostOverdueOneOtherwise) {
    Load(R"({"offerSlots": [
        {"id": "a", "adType": 1, "placementSlots": ["home"], "initial": 10},
        {"id": "b", "adType": 1, "placementSlots": ["home"], "initial": 10},
        {"id": "c", "adType": 0, "placementSlots": ["home"], "initial": 5},
        {"id": "later", "adType": 1, "placementSlots": ["home"], "initial": 60}]})");
    EXPECT_EQ(Next("home"), "");
    Pass(5);
    EXPECT_EQ(Next("home"), "c") << "due exactly now is due";
    Pass(5);
    EXPECT_EQ(Next("home"), "a");
    // At 10 seconds "c" is 5 seconds overdue while "a" and "b" are due just now, so "c" wins
    // although it stands third in the list.
    EXPECT_EQ(Next("home", Selection::MOST_OVERDUE), "c");
    EXPECT_EQ(Next("home", Selection::MOST_OVERDUE, AdOfferTypes::INTERSTITIAL), "b") << "a tie goes to the later";
    EXPECT_EQ(Next("elsewhere"), "");
}

TEST_F(AdOfferTiming, ShowingAndFinishingPushSlotsBackButNeverForward) {
    Load(R"({"offerSlots": [
        {"id": "a", "adType": 1, "placementSlots": ["home"], "initial": 120,
         "pushBacks": [{"time": 300}, {"target": "b", "condition": 1, "time": 60}, {"target": "nobody", "time": 9}]},
        {"id": "b", "adType": 0, "placementSlots": ["run"]},
        {"id": "plain", "adType": 0, "placementSlots": ["run"], "initial": 0}]})");
    const auto a = m_config.GetSlot("a");
    const auto b = m_config.GetSlot("b");
    Pass(120);
    ASSERT_TRUE(a->IsDue(m_clock.now));
    // The push-back without a target applies to the slot itself: shown at 120 seconds, it is next
    // due at 420. The push of 10 seconds below would mean 130, which is earlier, so it is ignored.
    a->OnOfferShown();
    EXPECT_NEAR(a->GetTimeTillDue(m_clock.now).TotalSeconds(), 300, 0.01);
    a->PushBack(m_clock.now, 10);
    EXPECT_NEAR(a->GetTimeTillDue(m_clock.now).TotalSeconds(), 300, 0.01) << "a shorter push changes nothing";

    a->ListenForComplete();
    Complete(AdOfferTypes::INTERSTITIAL, AdShowResult::AD_COMPLETED);
    EXPECT_TRUE(b->IsDue(m_clock.now)) << "another type's completion is not the slot's";
    // Slot "a" is of the rewarded type, so this completion runs its push-back of "b", from 120 to
    // 180 seconds. The one aimed at "nobody" finds no slot and does no harm.
    Complete(AdOfferTypes::REWARDED, AdShowResult::AD_SHOW_FAILED);
    EXPECT_NEAR(b->GetTimeTillDue(m_clock.now).TotalSeconds(), 60, 0.01) << "every result counts";
    // This brings the clock to 181 seconds, just past 180. Had the listener stayed, the next
    // completion would push "b" to 241 and it would not be due.
    Pass(61);
    Complete(AdOfferTypes::REWARDED, AdShowResult::AD_COMPLETED);
    EXPECT_TRUE(b->IsDue(m_clock.now)) << "the listener went with the first completion of its type";

    const auto plain = m_config.GetSlot("plain");
    plain->OnOfferShown();
    EXPECT_NEAR(plain->GetTimeTillDue(m_clock.now).TotalSeconds(), 60, 0.01) << "the default push-back";
}

TEST_F(AdOfferTiming, ADisabledSlotIsNeverDueAndDoesNotEnableItsType) {
    Load(R"({"offerSlots": [{"id": "off", "enabled": false, "adType": 2, "placementSlots": ["home"]}]})");
    Pass(1000);
    // The type comes back as NO_OFFER, not as the slot's own banner type, when the slot is not
    // due.
    EXPECT_EQ(m_config.IsOfferDue("off"), std::make_pair(false, AdOfferTypes::NO_OFFER));
    EXPECT_FALSE(m_config.HasOffersOfType(AdOfferTypes::BANNER));
    EXPECT_EQ(Next("home"), "");
    EXPECT_TRUE(m_config.GetSlot("off")) << "found by id all the same";
}

TEST_F(AdOfferTiming, DataWithASlotWithoutPlacementsPutsTheDefaultsBack) {
    // Added before the first Load, so this slot becomes the default list that bad data restores.
    m_config.offerSlots.push_back(std::make_shared<Slot>());
    m_config.offerSlots.back()->id = "builtIn";
    m_config.offerSlots.back()->placementSlots = {"home"};
    Load(R"({"offerSlots": [{"id": "broken", "adType": 1, "placementSlots": []}]})");
    EXPECT_TRUE(TookError("failed Validate"));
    // One bad slot rejects the whole list: "broken" is not kept beside the default.
    ASSERT_EQ(m_config.offerSlots.size(), 1u);
    EXPECT_EQ(m_config.offerSlots[0]->id, "builtIn");
    EXPECT_FALSE(m_config.IsDifferentToDefault());

    Load(R"({"offerSlots": [{"id": "fresh", "adType": 1, "placementSlots": ["home"], "initial": 30}]})");
    EXPECT_EQ(m_config.offerSlots[0]->id, "fresh");
    EXPECT_TRUE(m_config.IsDifferentToDefault());
    // Text that cannot be parsed also brings back the defaults; it does not leave "fresh" in
    // place.
    Load("not json");
    EXPECT_EQ(m_config.offerSlots[0]->id, "builtIn");
}

}  // namespace
