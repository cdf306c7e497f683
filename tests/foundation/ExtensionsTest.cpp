/*
 * Pins down the edge cases of the small helpers for numbers, lists, timers, texts, dates and enum
 * arrays. Nearly all are free functions, called directly and compared with fixed results: reversed
 * or empty ranges, the sign bit, halves in rounding, negative times and input that must be
 * refused. Bad input is answered in two ways, by an exception or by a logged error with a fallback
 * result, and the tests tell which one a helper uses.
 */
#include "foundation/extensions/ExtensionsArray.h"
#include "foundation/extensions/ExtensionsBounds.h"
#include "foundation/extensions/ExtensionsColor.h"
#include "foundation/extensions/ExtensionsDouble.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsInt.h"
#include "foundation/extensions/ExtensionsList.h"
#include "foundation/extensions/ExtensionsObject.h"
#include "foundation/extensions/ExtensionsStringBuilder.h"
#include "foundation/time/TimerString.h"
#include "foundation/util/EnumArray.h"
#include "foundation/util/ZarnUtils.h"
#include "support/EngineTest.h"

namespace {

using ExtensionsTest = EngineTest;
using testing::ElementsAre;

TEST_F(ExtensionsTest, TheShortestArcIsNeverMoreThanHalfATurn) {
    using namespace ExtensionsFloat;
    EXPECT_EQ(DegreesShortestArcTo(350, 10), 20);
    // -350 and 350 are the directions 10 and -10, so the short way is 20 degrees back and not 700
    // forward.
    EXPECT_EQ(DegreesShortestArcTo(-350, 350), -20);
    EXPECT_EQ(DegreesShortestArcTo(350, -350), 20);
    // A turn keeps to its own count of turns and gives -355, not 5. When the target is within
    // reach, as in the next line, it returns the target as written: 370 rather than 10.
    EXPECT_EQ(DegreesTurnToward(-350, 350, 5), -355);
    EXPECT_EQ(DegreesTurnToward(0, 370, 15), 370);
}

TEST_F(ExtensionsTest, TheSignBitIsABitLikeAnyOther) {
    using namespace ExtensionsInt;
    EXPECT_TRUE(HasAnyBits(-1, -1));
    EXPECT_TRUE(HasBitIndex(-1, 31));
    EXPECT_EQ(CountBits(-1), 32);
    EXPECT_EQ(CountBits(int64_t{-1}), 64);
    // The only set bit moves from 31 to 0, which gives 1. A shift that drags the sign along would
    // give another number.
    EXPECT_EQ(SwapBits(INT32_MIN, 31, 0), 1);
    // The index wraps at the width of the number: 33 is bit 1 of 32. In 64 bits it stays 33, and
    // -1 is the top bit.
    EXPECT_EQ(AddBitIndex(0, 33), 2);
}

TEST_F(ExtensionsTest, NumbersRoundMapAndCompareAsAuthoredDataExpects) {
    using namespace ExtensionsFloat;
    struct Case {
        const char* what;
        double got, expected;
    };
    // The results are compared as doubles so that float and integer helpers can share one table.
    // Damping counts in sixtieths of a second: with a smoothing of 0.5, one sixtieth closes half
    // the gap from 2 to 6.
    for (const auto& [what, got, expected] : std::vector<Case>{
             {"Clamp below with reversed bounds", Clamp(-1, 10, 0), 10},
             {"Map from reversed input bounds", Map(5, 10, 0, 0, 1), 0.5},
             {"Map beyond the input", Map(15, 0, 10, 2, 4), 4},
             {"MapUnbounded beyond the input", MapUnbounded(15, 0, 10, 2, 4), 5},
             {"Wrap at the top", Wrap(10, 0, 10), 0},
             {"Wrap with reversed bounds", Wrap(5, 10, 0), 5},
             {"Wrap into no width", Wrap(7, 3, 3), 3},
             {"the arc back", DegreesShortestArcTo(10, 350), -20},
             {"a turn limited by its amount", DegreesTurnToward(0, 90, 15), 15},
             {"a turn the other way", DegreesTurnToward(0, -90, 15), -15},
             {"damping over no time", DampToTarget(2, 6, 0.5f, 0), 2},
             {"damping without smoothing", DampToTarget(2, 6, 0, 0.1f), 6},
             {"damping half a frame", DampToTarget(2, 6, 0.5f, 1 / 60.0f), 4},
             {"rounding half up", double(RoundToClosestInt(2.5f)), 3},
             {"rounding half down", double(RoundToClosestInt(-2.5f)), -3},
             {"rounding up a negative", double(RoundUpToInt(-1.5f)), -1},
             {"two places of a negative", RoundDownToDecimalPlace(-1.239f, 2), -1.23f},
             {"the closest ten", double(ExtensionsInt::RoundToClosestMultipleOf(15, 10)), 20},
             {"a negative remainder", ModWithNegative(-7, 3), -1},
             {"a remainder of a negative divisor", ModWithNegative(7, -3), 1},
             {"the sign of zero", Sign(0) + ExtensionsInt::Sign(0) + ExtensionsDouble::Sign(0), 3},
         }) {
        EXPECT_NEAR(got, expected, 1e-6) << what;
    }
    // Zero counts as a multiple of zero, and other numbers don't; neither may end in a division by
    // zero.
    EXPECT_TRUE(ExtensionsInt::IsMultipleOf(0, 0));
    EXPECT_FALSE(ExtensionsInt::IsMultipleOf(5, 0));
    EXPECT_TRUE(ExtensionsInt::IsMultipleOf(-6, 3));
    EXPECT_EQ(ExtensionsInt::AddBitIndex(int64_t{0}, 33), int64_t{1} << 33);
    EXPECT_EQ(ExtensionsInt::AddBitIndex(0, -1), INT32_MIN);
    // The addresses are compared, not the texts: the second call must return the very string that
    // the first one stored.
    EXPECT_EQ(&ExtensionsInt::ToStringCached(-12), &ExtensionsInt::ToStringCached(-12));
    EXPECT_EQ(ExtensionsInt::ToStringCached(-12), "-12");
    EXPECT_FALSE(Comparison(1, 2, static_cast<ComparisonType>(7)));
    EXPECT_TRUE(TookError("Unknown Comparison 7"));
}

TEST_F(ExtensionsTest, RangesMayBeReversedEmptyOrFarAway) {
    using namespace ExtensionsFloat;
    // Reversed bounds are not swapped, and the upper one counts first: 5 is above 0 and gives 0.
    // In the table above, -1 is not above 0 but is below 10, and gives 10.
    EXPECT_EQ(Clamp(5, 10, 0), 0);
    EXPECT_EQ(Map(2.5f, 10, 0, 0, 1), 0.75f);
    // An input range without width has no position to map, so the output's start is returned.
    EXPECT_EQ(Map(5, 3, 3, 2, 4), 2);
    EXPECT_EQ(Wrap(-1, 0, 10), 9);
    // Adding 10 to so small a negative number rounds to 10 in a float, which is the excluded top
    // of the range, so the result must be 0.
    EXPECT_EQ(Wrap(-1e-9f, 0, 10), 0);
    EXPECT_EQ(Wrap(Math::INF, 0, 10), 0);
    EXPECT_EQ(ExtensionsInt::Wrap(-9, 4, 0), 3);
    // Halves go to the even multiple: 25 becomes 20, and 15 in the table above also becomes 20.
    EXPECT_EQ(ExtensionsInt::RoundToClosestMultipleOf(25, 10), 20);
    EXPECT_EQ(ExtensionsBounds::Expand({0, 0, 2, 2}, -2), (Rect{1, 1, 0, 0}));
}

TEST_F(ExtensionsTest, ListsArePartitionedInPlaceAndRefuseBadIndexes) {
    const auto isCapital = [](char letter) { return letter < 'a'; };
    std::string front = "AbCdE", back = "AbCd";
    EXPECT_EQ(ExtensionsList::ShiftToFrontIf(front, isCapital), 3);
    EXPECT_EQ(ExtensionsArray::ShiftToBackIf(back, isCapital), 2);
    // The capitals keep their order, but the letters they pass may not: b and d come out swapped
    // in both strings.
    EXPECT_EQ(front + back, "ACEdbdbAC");

    std::vector<int> numbers{1, 0, 2};
    EXPECT_THAT(ExtensionsArray::RemoveNulls(numbers), ElementsAre(1, 2));
    EXPECT_THROW(ExtensionsArray::Shuffle(numbers, 4), std::out_of_range);
    EXPECT_THROW(ExtensionsArray::TrimToSize(numbers, 3), std::invalid_argument);
}

TEST_F(ExtensionsTest, IndexesClampAndWrapAndListsGrowOrTrimAsAsked) {
    const std::vector<int> four{1, 2, 3, 4}, none;
    // The last index of an empty list is -1, and again the upper bound counts first. Neither
    // result is an index that may be used.
    EXPECT_EQ(ExtensionsContainers::ClampRange(none, 0), -1);
    EXPECT_EQ(ExtensionsContainers::ClampRange(none, -5), 0);
    EXPECT_EQ(ExtensionsArray::WrapRange(four, -1), 3);
    EXPECT_EQ(ExtensionsArray::WrapRange(four, 9), 1);

    std::string letters = "abc";
    ExtensionsContainers::ShiftDownIndices(letters);
    EXPECT_EQ(letters, "bca");
    std::vector<int> sequence{7};
    // The sequence is added behind what the list already holds and starts at 0.
    ExtensionsList::FillWithIntegerSequence(sequence, 2);
    EXPECT_THAT(sequence, ElementsAre(7, 0, 1));
    ExtensionsList::TrimToSize(sequence, 3);
    EXPECT_EQ(sequence.size(), 3u);
    EXPECT_THROW(ExtensionsList::TrimToSize(sequence, 4), std::invalid_argument);

    // The same seed gives the same order, and leaves the shared sequence where it was.
    const Random::State before = Random::GetState();
    // Only the seed and the number of elements matter, so a list and a string of four give the
    // same order.
    EXPECT_EQ(ExtensionsList::CreateShuffleIndex(four, 11), ExtensionsList::CreateShuffleIndex(letters + "d", 11));
    EXPECT_EQ(Random::GetState(), before);
}

TEST_F(ExtensionsTest, TimersShowTheComponentsAskedFor) {
    using namespace ExtensionsStringBuilder;
    using enum TimerComponent;
    std::string text;
    const auto tagged = [&](double seconds, TimerComponent smallest, int count, bool tags = true) {
        // FormatTimer replaces what the text held, so the calls can share one string.
        // AppendPositiveInt, further down, adds to it.
        FormatTimer(text, TimeSpan::FromSeconds(seconds), smallest, count, "d", "h", "m", "s", tags);
        return text;
    };
    // A zero is written right after a unit that isn't zero, here the hours, but the second zero in
    // a row, the minutes, is left out.
    EXPECT_EQ(tagged(86405, SECONDS, 4), "1d 0h 5s");
    EXPECT_EQ(tagged(7205, SECONDS, 3), "2h 0m 5s");
    // 93780 seconds are 1 day, 2 hours and 3 minutes. A count of 2 ends after the hours, and the
    // separator behind them stays.
    EXPECT_EQ(tagged(93780, SECONDS, 2, false), "1:2:");
    EXPECT_EQ(tagged(45, MINS, 2), "0m");
    EXPECT_EQ(tagged(93780, SECONDS, 2), "1d 2h ");
    EXPECT_EQ(tagged(0, HOURS, 3, false), "0h");
    // The days are written without a leading zero and the smaller units with two digits: 273906.07
    // seconds are 3 days, 4 hours, 5 minutes and 6.07 seconds.
    FormatTimer(text, TimeSpan::FromSeconds(273906.07), SPLITS, DAYS);
    EXPECT_EQ(text, "3:04:05:06.07");
    const auto ranged = [&](double seconds, TimerComponent smallest, TimerComponent largest) {
        FormatTimer(text, TimeSpan::FromSeconds(seconds), smallest, largest);
        return text;
    };
    EXPECT_EQ(ranged(3723, SECONDS, HOURS), "01:02:03");
    EXPECT_EQ(ranged(93600, MINS, HOURS), "02:00") << "Days beyond the largest shown are lost.";
    EXPECT_EQ(ranged(-5, SECONDS, DAYS), "0:00:00:00");
    // Half a hundredth is cut off, not rounded up, so a timer never shows time that hasn't passed.
    EXPECT_EQ(ranged(0.005, SPLITS, SPLITS), "00");
    EXPECT_EQ(ranged(1.23, SPLITS, SECONDS), "01.23");
    EXPECT_EQ(tagged(0, SECONDS, 2, false), "0s") << "The tag of the smallest unit stands even without tags.";
    EXPECT_EQ(tagged(0, SPLITS, 2), "0");
    EXPECT_EQ(tagged(30, SECONDS, 3), "30s");

    text = "x";
    // A negative number is written as 0, so the text reads x, 0, 1000 and the largest int in a
    // row.
    AppendPositiveInt(text, -7);
    AppendPositiveInt(text, 1000);
    AppendPositiveInt(text, 2147483647);
    EXPECT_EQ(text, "x010002147483647");

    TimerString timer;
    timer.SetTime(3725.25f);
    timer.SetAccuracy(TimerString::Accuracy::HUNDREDTHS);
    EXPECT_EQ(timer.ToString(), "1:02:05.25");
}

TEST_F(ExtensionsTest, TextsAreReadAndFormattedSafely) {
    using namespace ExtensionsStringBuilder;
    EXPECT_EQ(SafeFormat("{{{0}}} {1}", 3, "fish"), "{3} fish");
    // With an argument lacking, the pattern comes back unchanged and the error is logged, not
    // thrown.
    EXPECT_EQ(SafeFormat("{0} of {1}", 3), "{0} of {1}");
    EXPECT_TRUE(TookError("String SafeFormat Error: "));
    // A letter after a hyphen starts a new word, one after an apostrophe doesn't.
    EXPECT_EQ(ToTitleCase("ÉLAN's big-FISH"), "Élan's Big-Fish");
    for (const char* number : {" -1,234.5 ", "(12)", "3e8"}) EXPECT_TRUE(IsNumeric(number)) << number;
    for (const char* other : {"", "--1", "1x"}) EXPECT_FALSE(IsNumeric(other)) << other;
    EXPECT_FALSE(IsInteger("2147483648"));
    EXPECT_EQ(ZarnUtils::StringToHash("abc"), 1099313834);
    // The number ends in 2, but 11 to 13 take "th" in every hundred.
    EXPECT_EQ(ZarnUtils::GetOrdinal(112), "112th");
    EXPECT_EQ(ZarnUtils::StripCurrency("$1,234.56"), "1234.56");
    EXPECT_EQ(ZarnUtils::StripCurrency("1.234,56 €"), "1.23456");
    EXPECT_EQ(ZarnUtils::StripCurrency("free"), "") << "Nothing is left over from the last price.";
    EXPECT_EQ(ExtensionsColor::HexToColor("0x00ff00"), Color::GREEN);
    EXPECT_THROW(ExtensionsColor::HexToColor("#12345g"), std::invalid_argument);
}

TEST_F(ExtensionsTest, StoredTimesTruncateTowardZeroAndMustBeDates) {
    using namespace ExtensionsTime;
    // Both times are less than a millisecond from the epoch, one on each side. Rounding down would
    // turn the first into -1.
    EXPECT_EQ(ToJsMillis(DateTime{EPOCH_START.ticks - 5000}), 0);
    EXPECT_EQ(ToJsMillis(DateTime{EPOCH_START.ticks + 9000}), 0);
    EXPECT_EQ(ToStringEnglish(JsMillisecondsToDateTime(0)), "Thu, 01 Jan 1970 00:00:00 GMT");
    EXPECT_THROW(JsMillisecondsToDateTime(INT64_MAX), std::out_of_range);
}

TEST_F(ExtensionsTest, AnEnumArrayGainsTheEntriesThatItLacksWhenWritten) {
    enum class Fin { LEFT, RIGHT };
    using Fins = EnumArray<Fin, ValueTypeBase<Fin>>;
    const auto fins = ExtensionsObject::ToObjectFromJSONBuiltin<Fins>(R"({"_values": [{"enumType": 1}]})");
    // Reading adds nothing, so LEFT is still lacking here. Writing puts it behind the entries that
    // were read, which keep their order.
    EXPECT_THROW(fins.GetData(Fin::LEFT), std::out_of_range);
    EXPECT_EQ(ExtensionsObject::ToJsonBuiltin(fins), R"({"_values":[{"enumType":1},{"enumType":0}]})");
}

}  // namespace
