#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "live/events/LiveEventDefinitionPelluna.h"
#include "live/events/LiveEventState.h"

/// The player's progress in one of our live events: the definition it belongs to, the prize machine's slots and
/// counters, the hidden objects found and the clam dialogs and offers already seen.
struct LiveEventStatePelluna : LiveEventState {
    static constexpr const char* SAVE_KEY = "liveEvents";
    static constexpr int NUM_MAIN_PRIZES = 5;
    using PrizeWithFallback = LiveEventDefinitionPelluna::PrizeWithFallback;

    void Describe(Fields& fields) override;
    void SetCurrentEvent(std::shared_ptr<LiveEventDefinition> definition) override;
    LiveEventDefinition* CurrentEvent() const override { return currentEvent.get(); }
    void ResetEventState() override;

    void AddPrizeMachineTrigger(const std::string& id);
    bool HasPrizeMachineTrigger(const std::string& id) const;
    bool HasWonAllMainPrizes() const;
    /// No duplicate test: the feature asks first.
    void AddUniqueCollectable(const std::string& id) { uniquesCollected.push_back(id); }
    bool HasUniqueCollectable(const std::string& id) const;
    void RegisterTrigger(const std::string& trigger);
    void RegisterOfferClaimed(const std::string& offerId) { RegisterTrigger(offerId); }
    bool HasRegisteredTrigger(const std::string& trigger) const;
    bool HasClaimedOffer(const std::string& offerId) const { return HasRegisteredTrigger(offerId); }

    /// The prizes of this event, copied from the machine at its start, the random ones drawn.
    void InitRandomPrizes(const LiveEventDefinitionPelluna::PrizeMachine& prizeMachine);
    /// A random token becomes an item of its kind the player lacks, else the fallback, else "gems25".
    static void ChooseRandomPrize(PrizeWithFallback& pick);
    void ReplaceRarePrize(const std::string& item, const std::string& fallback);

    std::shared_ptr<LiveEventDefinitionPelluna> currentEvent;
    int rarePrizesWon = 0;
    int mainPrizesWon = 0;
    std::vector<std::string> prizeMachineTriggers;
    std::vector<std::string> uniquesCollected;
    std::vector<std::string> mainPrizes = std::vector<std::string>(NUM_MAIN_PRIZES);
    std::string rarePrize;
    int numPrizePlays = 0;
    /// The tokens paid for a play of the event's machine that has not paid out yet; none (0) in saves from before.
    int paidPlayTokens = 0;
    bool questPrizeGiven = false;
    std::optional<PrizeWithFallback> rarePrizePick;
    std::optional<std::vector<PrizeWithFallback>> mainPrizePicks;
    std::vector<std::string> triggers;
};
