/*
 * Checks the random helpers: the seeded generator, ranges, growing intervals and the two weighted
 * selectors. Exact values are expected where a seed or a formula fixes the result, and counts
 * within a tolerance where the draw is free. Seeded helpers must also leave the state of the
 * shared generator as it was. Selectors need their setup calls before the first draw, which the
 * fixture makes for the ZarnSelector.
 */
#include "foundation/random/ExpandingInterval.h"
#include "foundation/random/RandomRange.h"
#include "foundation/random/RandomState.h"
#include "foundation/random/RandomUtils.h"
#include "foundation/random/RangeNormaliser.h"
#include "foundation/random/RegrowthSelector.h"
#include "foundation/random/ZarnSelector.h"
#include "support/EngineTest.h"

namespace {

class RandomTest : public EngineTest {
protected:
    // Adds the items before the selector, so that the names used in rows have something to refer
    // to. Rows is a JSON array, and a parentIndex in it counts its entries from 0. Init comes
    // before InitSession, and both before any draw.
    static Ref<ZarnSelector> Selector(const std::string& rows) {
        for (const char* name : {"a", "b", "group"}) AddData(name, R"({"type": "GradientAsset"})");
        AddTemplate("rock", R"({"DelegateEvents": {}})");
        AddData("picks", R"({"type": "ZarnSelector", "selectionParams": )" + rows + "}");
        const auto selector = Resources::Require<ZarnSelector>("picks");
        selector->Init();
        selector->InitSession();
        return selector;
    }
};

TEST_F(RandomTest, MTRandomGivesThePublishedOutputs) {
    // The reference sequence of the seed 5489 begins 3499211612, 581869302, 3890346734, 3586334585.
    MTRandom random(5489);
    // A range of one value must not use up an output, or the float below would not be built from
    // the first two.
    EXPECT_EQ(random.Range(7, 7), 7);
    // One float takes two outputs: the upper 27 bits of the first and the upper 26 of the second
    // make a fraction of 53 bits, which is then narrowed to float.
    EXPECT_EQ(random.value(), static_cast<float>(((3499211612u >> 5) * 0x1p26 + (581869302u >> 6)) * 0x1p-53));
    // The third output, 3890346734, is about 0.905792 of 2^32, which scales to 905791.
    EXPECT_EQ(random.Range(0, 999'999), 905'791);
    EXPECT_THROW(random.Range(3, 2), std::out_of_range);
}

TEST_F(RandomTest, SeededDrawsRepeatAndLeaveTheSharedGeneratorAlone) {
    const Random::State before = Random::GetState();
    RandomState first(4), second(4);
    EXPECT_EQ(first.Value(), second.Value());
    // The second draw of a seed is compared with a fresh first draw of it, which shows that the
    // state moves on.
    EXPECT_NE(first.Value(), RandomState(4).Value());

    std::set<int> seen;
    for (int i = 0; i < 9; ++i) seen.insert(RandomUtils::DeterministicSequenceGetIndex(i, 9, 3, true));
    EXPECT_EQ(seen.size(), 9u);
    // Without jitter interval 3 starts at 1 + 2 + 4 = 7 and is 8 long. The start may move later by
    // up to half that length, so it lies above 7 and at most at 11.
    EXPECT_THAT(ExpandingIntervalRandom(1, 2, 0.5f, 8).GetIntervalStart(3),
                testing::AllOf(testing::Gt(7), testing::Le(11)));
    EXPECT_EQ(Random::GetState(), before);
}

TEST_F(RandomTest, RangesAndIntervalsMapProgressAndPositionsAsAuthored) {
    const RandomRangeInt whole{2, 4};
    // Progress is clamped to 0..1 and the result is cut, not rounded: 0.999 gives 2 + 0.999 * 2 =
    // 3.998 and so 3, while 4 needs the full progress of 1.
    for (const auto& [progress, expected] : std::vector<std::pair<float, int>>{{0.999f, 3}, {1, 4}, {-5, 2}}) {
        EXPECT_EQ(whole.GetValue(progress), expected) << progress;
    }
    // Without a progress the value is drawn, and here the upper end 4 is among the results.
    std::set<int> drawn;
    for (int i = 0; i < 60; ++i) drawn.insert(whole.GetValue());
    EXPECT_EQ(drawn, (std::set{2, 3, 4}));
    EXPECT_EQ(RandomRange({1, 3}).GetValue(-1.0f), 1);
    EXPECT_EQ(RandomRange({1, 3}).GetValue(2.0f), 3);

    const RangeNormaliser normaliser;
    for (const auto& [input, expected] : std::vector<std::pair<float, float>>{{-1, 0}, {0.25f, 0.25f}, {3, 1}}) {
        EXPECT_EQ(normaliser.Normalise(input), expected) << input;
    }
    EXPECT_EQ(normaliser.GetOutputReversed(0.25f), 0.75f);
    // Unlike Normalise, this direction does not clamp: 2 stays 2.
    EXPECT_EQ(normaliser.GetOutputFromNormalised(2), 2);

    // Lengths 1, 2, 4, 8 put the starts at 0, 1, 3, 7, 15, which is 2^n - 1. With a first length
    // of 0.5 the starts are 0, 0.5, 1.5, 3.5, so the first integers inside are 0, 1, 2, 4.
    const ExpandingInterval doubling(1, 2), halfSteps(0.5f, 2);
    for (int n = 0; n <= 4; ++n) EXPECT_EQ(doubling.GetIntervalStart(n), (1 << n) - 1) << n;
    EXPECT_FLOAT_EQ(doubling.GetIntervalNumber(3), 2);
    for (const auto& [n, first] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 4}}) {
        EXPECT_EQ(halfSteps.GetFirstIntegerInInterval(n), first) << n;
    }
    // With a growth of 1 the intervals are equal, 4 * 1.5 = 6. The closed form of a geometric sum
    // would divide by zero here. A growth below 1 is refused.
    EXPECT_EQ(ExpandingInterval(1.5f, 1).GetIntervalStart(4), 6);
    EXPECT_THROW(ExpandingInterval(1, 0.5f).GetIntervalStart(1), std::invalid_argument);

    const ExpandingIntervalRandom jittered(1, 2, 0.5f, 8);
    EXPECT_EQ(jittered.GetIntervalStart(1), 1);
    EXPECT_EQ(jittered.GetIntervalStart(3), jittered.GetIntervalStart(3));
    EXPECT_EQ(jittered.GetIntervalNumber(jittered.GetIntervalStart(3)), 3);
    // Position 7.001 is past the plain start of interval 3, yet belongs to interval 2 as long as
    // the jittered start lies beyond it.
    EXPECT_EQ(jittered.GetIntervalNumber(7.001f), jittered.GetIntervalStart(3) > 7.001f ? 2 : 3);

    // Each pass walks one permutation; with a change at each wrap, the next pass walks that of the next seed.
    for (int i = 0; i < 5; ++i) {
        using RandomUtils::DeterministicSequenceGetIndex;
        EXPECT_EQ(DeterministicSequenceGetIndex(i + 5, 5, 3, false), DeterministicSequenceGetIndex(i, 5, 3, false));
        EXPECT_EQ(DeterministicSequenceGetIndex(i + 5, 5, 3, true), DeterministicSequenceGetIndex(i, 5, 4, true));
    }
    EXPECT_THROW(RandomUtils::DeterministicSequenceGetIndex(-1, 5, 3, false), std::out_of_range);
}

TEST_F(RandomTest, AChosenEntrySitsOutItsCooldownAndReturnsWithTwoStepsOfGrowth) {
    RegrowthSelector<int> selector;
    selector.AddSelection(5, {1, 0.25f, 3});
    selector.Update();
    EXPECT_EQ(selector.SelectObject(), 5);
    // After the pick the entry is out for ticks 1 to 3 and valid again at tick 4, with a chance of
    // 2 * 0.25 = 0.5 instead of its full 1.
    for (int tick = 1; tick <= 4; ++tick) {
        selector.Update();
        EXPECT_EQ(selector.GetNumValidSelections(), tick == 4);
    }
    EXPECT_EQ(selector.GetSelection(0).CurrentChance(), 0.5f);
}

TEST_F(RandomTest, PicksDescendIntoGroupsByWeight) {
    const auto selector = Selector(R"([{"item": "rock"}, {"item": "group", "maxChance": 3},
        {"item": "a", "parentIndex": 1}, {"item": "b", "parentIndex": 1, "maxChance": 2}, {"maxChance": 50}])");
    // The top level weighs 1 for rock against 3 for the group, so rock gets 1/4 of 4000. The
    // group's 3/4 splits 1 to 2, giving a 1000 and b 2000. The last entry has no item, and its
    // weight of 50 must not take a share.
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) {
        const auto item = selector->SelectObject();
        ++counts[item.As<Component>() ? "rock" : item.As<Asset>()->Name()];
    }
    EXPECT_NEAR(counts["rock"], 1000, 120);
    EXPECT_NEAR(counts["a"], 1000, 120);
    EXPECT_NEAR(counts["b"], 2000, 120);
}

TEST_F(RandomTest, ManualMasksCountOnlyWithAMaskingFunction) {
    const auto selector = Selector(R"([{"item": "a", "nonSelectTicks": 1}, {"item": "b", "nonSelectTicks": 1}])");
    selector->GetSelectionTopLevel(0).SetManualMasked(true);
    // The mask has no effect yet: with one tick of cooldown the picks alternate between the two
    // items, the masked one included.
    const Ref<Asset> first = selector->Select<Asset>();
    EXPECT_NE(selector->Select<Asset>(), first);
    EXPECT_EQ(selector->Select<Asset>(), first);

    // The function itself masks nothing, but its presence makes the manual mask count.
    selector->SetMaskingFunction([](ZarnSelector::ItemRef) { return false; });
    for (int i = 0; i < 20; ++i) {
        // A new session lifts the cooldown of the last pick; otherwise b would have to sit out
        // while a is masked. The manual mask outlives the new session.
        selector->InitSession();
        EXPECT_EQ(selector->Select<Asset>()->Name(), "b");
    }
}

}  // namespace
