/*
 * Checks how an event definition and its saved state are read from JSON, reset and written back. A
 * definition is laid over a default-constructed object with Records::Overwrite, so a field that
 * the JSON leaves out keeps its default. The two reset tests start from Played() and compare what
 * ResetEventState clears with what it keeps. The last test sends a state and its current event
 * through ToJson and FromJson together.
 */
#include "engine/core/Fields.h"
#include "live/events/LiveEventDefinitionPelluna.h"
#include "live/events/LiveEventStatePelluna.h"
#include "support/EngineTest.h"

namespace {

using LiveEventPellunaRecordsTest = EngineTest;
using Definition = LiveEventDefinitionPelluna;

TEST_F(LiveEventPellunaRecordsTest, ADefinitionWithoutItsGameRecordsGetsTheirDefaults) {
    Definition event;
    ASSERT_TRUE(Records::Overwrite(R"({"id": "e", "collectibles": [{"definition": "token"}]})", event));
    EXPECT_EQ(event.prizeMachine.price, 10);
    EXPECT_EQ(event.prizeMachine.pricePremium, 10);
    EXPECT_EQ(event.prizeMachine.wormholeColour, Color(1, 1, 1, 1));
    EXPECT_TRUE(event.prizeMachine.rarePrize.item.empty());
    EXPECT_TRUE(event.prizeMachine.mainPrizes.empty());
    EXPECT_EQ(event.quest.questTypeEnum, Definition::QuestType::NONE);
    EXPECT_EQ(event.quest.QuestRewardCurrencyType, "GM");
    EXPECT_EQ(event.buttonColor, Color(0.5f, 0.5f, 0.5f, 1));
    // An ASSERT, because the next check indexes the list and must not run on an empty one.
    ASSERT_EQ(event.collectibles.size(), 1u);
    // Defaults reach inside list entries too: the JSON names this token but gives it no interval.
    EXPECT_EQ(event.collectibles[0].intervalSecs, Vec2(10, 30)) << "a token without an interval comes every 10 to 30 s";
    EXPECT_FALSE(event.HasHiddenObjects());
}

TEST_F(LiveEventPellunaRecordsTest, AHiddenObjectQuestNamesItsObjects) {
    Definition event;
    // The quest type is read from its number; 1 is the type that makes HasHiddenObjects true.
    ASSERT_TRUE(Records::Overwrite(
        R"({"id": "e", "quest": {"questTypeEnum": 1, "questTarget": 2, "collectibleIDs": ["shell", "star"]}})", event));
    EXPECT_TRUE(event.HasHiddenObjects());
    EXPECT_TRUE(event.RequiresUnique("star"));
    EXPECT_FALSE(event.RequiresUnique("kelp"));
    EXPECT_EQ(event.GetTotalQuestCollectables(), 2);
}

/// A state in the middle of an event: prizes won, objects found, dialogs seen, the quest paid.
LiveEventStatePelluna Played() {
    LiveEventStatePelluna state;
    state.currency = 12;
    state.currencyTotal = 40;
    state.rarePrizesWon = 1;
    state.mainPrizesWon = 2;
    state.prizeMachineTriggers = {"lanternA"};
    state.uniquesCollected = {"shell"};
    // The list holds five slots, and a free slot is an empty string, so its length stays five
    // however many are filled.
    state.mainPrizes = {"koiGold", "", "", "", ""};
    state.rarePrize = "crabRed";
    state.numPrizePlays = 6;
    state.questPrizeGiven = true;
    state.triggers = {"intro"};
    return state;
}

TEST_F(LiveEventPellunaRecordsTest, ANewEventStartsWithNothingButThePlaysAndAnUnpaidQuest) {
    LiveEventStatePelluna state = Played();
    state.ResetEventState();
    EXPECT_EQ(state.currency, 0);
    EXPECT_EQ(state.currencyTotal, 0);
    // The counts are 1 and 2 before the reset, so a sum of 0 needs both to be cleared.
    EXPECT_EQ(state.rarePrizesWon + state.mainPrizesWon, 0);
    EXPECT_TRUE(state.prizeMachineTriggers.empty());
    EXPECT_TRUE(state.uniquesCollected.empty());
    // This builds five empty strings; a list that was merely cleared would have size 0 and fail.
    EXPECT_EQ(state.mainPrizes, std::vector<std::string>(5)) << "five empty slots";
    EXPECT_TRUE(state.rarePrize.empty());
    EXPECT_TRUE(state.triggers.empty());
    EXPECT_EQ(state.numPrizePlays, 6) << "plays carry over";
    EXPECT_FALSE(state.questPrizeGiven) << "each event's quest pays once";
}

TEST_F(LiveEventPellunaRecordsTest, AResetAfterAnAssetErrorKeepsTheProgressForTheRetry) {
    LiveEventStatePelluna state = Played();
    // A non-empty error changes what the reset does, so it has to be set before the call. The
    // currency is still cleared, while the prizes, the found objects and the paid quest stay.
    state.lastAssetError = "bundleFailedToLoad";
    state.ResetEventState();
    EXPECT_EQ(state.currency, 0) << "the framework's balance still goes";
    EXPECT_EQ(state.mainPrizesWon, 2);
    EXPECT_EQ(state.uniquesCollected, std::vector<std::string>{"shell"});
    EXPECT_EQ(state.mainPrizes[0], "koiGold");
    EXPECT_TRUE(state.questPrizeGiven);
}

TEST_F(LiveEventPellunaRecordsTest, DialogsAndOffersShareOneListAndEnterItOnce) {
    LiveEventStatePelluna state;
    // Two different methods enter the same key. Both write to `triggers`, and the second call
    // finds the key there, so the size stays 1.
    state.RegisterTrigger("TAILORED_GEM_OFFER");
    state.RegisterOfferClaimed("TAILORED_GEM_OFFER");
    EXPECT_EQ(state.triggers.size(), 1u);
    EXPECT_TRUE(state.HasClaimedOffer("TAILORED_GEM_OFFER"));
}

TEST_F(LiveEventPellunaRecordsTest, TheSavedProgressComesBackWithItsDefinition) {
    LiveEventStatePelluna state = Played();
    auto event = std::make_shared<Definition>();
    event->id = "lanterns";
    // 15 differs from the default of 10, so the loaded price can only come from the saved JSON.
    event->prizeMachine.price = 15;
    state.SetCurrentEvent(event);
    const std::optional<LiveEventStatePelluna> loaded =
        Records::FromJson<LiveEventStatePelluna>(Records::ToJson(state));
    ASSERT_TRUE(loaded);
    ASSERT_NE(loaded->currentEvent, nullptr);
    EXPECT_EQ(loaded->currentEvent->id, "lanterns");
    EXPECT_EQ(loaded->currentEvent->prizeMachine.price, 15);
    EXPECT_EQ(loaded->mainPrizes, state.mainPrizes);
    EXPECT_EQ(loaded->uniquesCollected, state.uniquesCollected);
}

}  // namespace
