#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "services/adverts/AdOfferTypes.h"
#include "services/remoteconfig/RemoteConfigData.h"

class FeatureManager;
class ITimeManager;
struct GameFeatureArgs;

/// When an advert may be offered, and where. Each timing slot names an advert type, the placements that may offer
/// it, how long after start-up it is first due, and how showing or finishing it pushes itself and other slots back.
/// The server may replace the slots under "ad_timing_settings_v2"; the times are seconds and live only in memory,
/// so every start of the app begins with the `initial` delays.
class AdOfferTimingConfig : public RemoteConfigData {
public:
    using AdOfferTypes = ::AdOfferTypes;
    enum class AdSelectionType { FIRST_IN_LIST = 0, MOST_OVERDUE = 1 };

    static constexpr const char* REMOTE_CONFIG_KEY = "ad_timing_settings_v2";

    class TimingSlot : public Tracked {
    public:
        enum class ResetCondition { OFFER_SHOW = 0, OFFER_ACCEPT = 1 };

        struct PushBackRecord {
            void Describe(Fields& fields);
            bool IsSelfTargeted() const { return target.empty(); }

            std::string target;  ///< Another slot's id; empty for this one.
            ResetCondition condition = ResetCondition::OFFER_SHOW;
            float time = 60;  ///< Seconds from now before the target is due again, at the earliest.
        };

        void Describe(Fields& fields);
        void Init(DateTime now, AdOfferTimingConfig* parent);
        /// Never brings the slot forward.
        void PushBack(DateTime now, float seconds);
        bool IsDue(DateTime now) const { return now >= nextTrigger; }
        TimeSpan GetTimeTillDue(DateTime now) const { return nextTrigger - now; }
        bool HasPlacementSlot(const std::string& placement) const;
        bool Validate() const { return !placementSlots.empty(); }
        /// The caller that puts the offer in front of the player says so here.
        void OnOfferShown() { ResetSlot(ResetCondition::OFFER_SHOW); }
        /// Applies the OFFER_ACCEPT push-backs at the next completion of this slot's type.
        void ListenForComplete();
        void RemoveAllListeners();
        void ResetSlot(ResetCondition condition);

        AdOfferTypes AdType() const { return adType; }
        const std::string& Id() const { return id; }
        AdOfferTimingConfig* TimingConfig() const { return m_timingConfigParent; }
        ::FeatureManager* FeatureManager() const;
        ITimeManager* TimeManager() const;

        bool enabled = true;
        std::string id;
        AdOfferTypes adType = AdOfferTypes::INTERSTITIAL;
        std::vector<std::string> placementSlots;
        float initial = 0;  ///< Seconds after start-up.
        std::vector<PushBackRecord> pushBacks{PushBackRecord()};
        DateTime nextTrigger = DateTime::Min();

    private:
        void OnAdComplete(const GameFeatureArgs& args);

        AdOfferTimingConfig* m_timingConfigParent = nullptr;
    };

    void Describe(Fields& fields) override;
    std::string RemoteConfigKey() const override { return REMOTE_CONFIG_KEY; }
    bool AutoApply() const override { return true; }
    bool Validate() const override;
    void OnAfterNewDataApplied() override { InitSlots(); }

    void Init(ITimeManager* time, ::FeatureManager* featureManager);
    void InitSlots();

    std::shared_ptr<TimingSlot> GetSlot(const std::string& id);
    /// Whether the enabled slot of that id is due, and its type; (false, NO_OFFER) without one.
    std::pair<bool, AdOfferTypes> IsOfferDue(const std::string& offerId) const;
    /// The due slot for the placement, among those whose type `isReady` accepts.
    std::shared_ptr<TimingSlot> GetNextAdOffer(const std::string& placementSlot,
                                               const std::function<bool(AdOfferTypes)>& isReady,
                                               AdSelectionType selection);
    bool HasOfferId(const std::string& id) const;
    bool HasOffersOfType(AdOfferTypes type) const;
    bool HasOfferPlacementId(const std::string& placementId) const;

    ::FeatureManager* FeatureManager() const { return m_featureManager; }
    ITimeManager* TimeManager() const { return m_time; }
    DateTime Now() const;

    /// In priority order. Shared, so that an offer on screen keeps its slot through a remote update.
    std::vector<std::shared_ptr<TimingSlot>> offerSlots;

private:
    ITimeManager* m_time = nullptr;
    ::FeatureManager* m_featureManager = nullptr;
};
