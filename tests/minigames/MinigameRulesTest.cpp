/*
 * Checks small rules of the minigames as plain functions, without starting the engine: the colour
 * of the next food, the launch speed of a ball, the text of a timer and the pace of the memory
 * game. Random draws are passed in as numbers, so each result is fixed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "minigames/food/MinigameFoodDrop.h"
#include "minigames/food/MinigameFoodThrow.h"
#include "minigames/hackysack/MinigameHackySack.h"
#include "minigames/memory/MinigameMemory.h"

namespace {
using FoodType = MinigameFood::FoodType;
}  // namespace

// NextColour changes `run` through its reference, and the loop hands it back each time together
// with the last colour. `same` is the test's own count, so the rule is not checked against its own
// bookkeeping.
TEST(FoodDropColours, AfterThreeOfAColourFallingTheNextIsTheOther) {
    int run = 0;
    std::optional<FoodType> last;
    int same = 0;
    for (int i = 0; i < 200; ++i) {
        // Always the draw that would make red, so only the rule can break the run.
        const FoodType next = MinigameFoodDrop::NextColour(run, last, 0.1f);
        same = last && *last == next ? same + 1 : 1;
        ASSERT_LE(same, 3) << "at food " << i;
        last = next;
    }
}

TEST(FoodDropColours, WithNothingFallingALongRunGivesAnEvenDrawAgain) {
    struct Case {
        int run;
        float random;
        FoodType expected;
    };
    for (const Case& c : {Case{2, 0.1f, FoodType::RED}, Case{2, 0.9f, FoodType::BLUE}, Case{5, 0.1f, FoodType::RED}}) {
        int run = c.run;
        EXPECT_EQ(MinigameFoodDrop::NextColour(run, std::nullopt, c.random), c.expected);
        EXPECT_EQ(run, c.run) << "No food in the air leaves the count alone.";
    }
    // A draw of 0.9 would give blue, but with a run of 2 and blue still falling the other colour
    // is forced and the run starts again at 0.
    int run = 2;
    EXPECT_EQ(MinigameFoodDrop::NextColour(run, FoodType::BLUE, 0.9f), FoodType::RED);
    EXPECT_EQ(run, 0);
}

TEST(HackySackLaunch, ADecorationLowerInTheTankShootsTheBallHarder) {
    struct Case {
        float y, speed;
    };
    // The speed is 22 up to y -5 and 14 from y 2, with a straight line between: -1.5 is halfway,
    // which gives 18. Heights outside that range are held at the ends.
    for (const Case& c : {Case{-8, 22}, Case{-5, 22}, Case{-1.5f, 18}, Case{2, 14}, Case{6, 14}}) {
        EXPECT_FLOAT_EQ(MinigameHackySack::LaunchSpeed(c.y), c.speed) << "at y " << c.y;
    }
}

TEST(FoodThrowTimer, ShowsTwoDecimalsAndAnS) {
    // Rounded and not cut, since 12.345 shows as 12.35.
    EXPECT_EQ(MinigameFoodThrow::FormatTime(12.345f), "12.35s");
    EXPECT_EQ(MinigameFoodThrow::FormatTime(0), "0.00s");
}

TEST(MemoryTiming, GapsShortenFromRoundTwoToRoundFifteen) {
    // Round 1 already has the gap of round 2, and rounds after 15 keep the gap of round 15, a
    // third of a second.
    EXPECT_FLOAT_EQ(MinigameMemory::ExampleGap(1), 0.6f);
    EXPECT_FLOAT_EQ(MinigameMemory::ExampleGap(2), 0.6f);
    EXPECT_NEAR(MinigameMemory::ExampleGap(15), 0.333333f, 1e-5f);
    EXPECT_NEAR(MinigameMemory::ExampleGap(40), 0.333333f, 1e-5f);
    EXPECT_GT(MinigameMemory::ExampleGap(8), MinigameMemory::ExampleGap(9));
}
