/*
 * Covers the building blocks that need no scene: records and their JSON, enum names, formatting,
 * UTF conversion, random numbers, dates, curves and easing. Two small records declare their fields
 * in Describe, and the same declaration serves reading and writing. Most tests compare against
 * exact values, since saved text and repeated draws must come out identical. The random tests work
 * on one shared generator, so they save its state or reset it through Engine::Shutdown.
 */
#include <gmock/gmock.h>

#include <limits>
#include <set>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Utf.h"
#include "engine/tween/Easing.h"

namespace {

// The negative value and the wide gap before 512 make sure that names are not found by counting up
// from zero.
enum class Mood { GLUM = -1, CALM, GLEEFUL = 512 };

// Holds one field for each kind of value that a record has to carry. The order of the calls in
// Describe is the order of the keys in the written text.
struct Diary {
    void Describe(Fields& fields) {
        fields("when", when);
        fields("mood", mood);
        fields("depth", depth);
        fields("words", words);
        fields("title", title);
    }
    int64_t when = 7;
    Mood mood = Mood::CALM;
    float depth = 0.1f;
    std::vector<std::string> words;
    std::optional<std::string> title;
};

// The defaults differ from the numbers in the tests, so a field that was left alone can be told
// from one that was overwritten.
struct Purse {
    void Describe(Fields& fields) {
        fields("shells", shells);
        fields("pearls", pearls);
        fields("seed", seed);
    }
    int shells = 5;
    uint8_t pearls = 1;
    uint64_t seed = 3;
};

}  // namespace

TEST(Records, AreCompactOrderedAndExact) {
    // The first number is 2^53 + 1, which a double cannot hold; it would come back as an even
    // neighbour if it passed through one. The title is set but empty and has to stay different
    // from an unset one.
    const std::string text = R"({"when":9007199254740993,"mood":512,"depth":0.1,"words":["\"é\"\n"],"title":""})";
    EXPECT_EQ(Records::ToJson(Records::FromJson<Diary>(text).value()), text);
}

TEST(Records, KeepTheirDefaultsForWhatIsMissingOrWrong) {
    EXPECT_EQ(Records::ToJson(Records::FromJson<Diary>(R"({"when": "soon", "words": 3, "new": 1})").value()),
              Records::ToJson(Diary()));
    // The last text opens 99999 arrays. The parser has to refuse such depth without running out of
    // stack.
    for (const std::string& bad :
         {std::string(), std::string("[]"), std::string("{\"when\":"), std::string(99999, '[')}) {
        EXPECT_FALSE(Records::FromJson<Diary>(bad));
    }
}

TEST(Records, NeverWrapANumberTheFieldCannotHold) {
    struct Case {
        const char* text;
        bool whole;
        int shells;
        int pearls;
    };
    // For a number just outside its field, such as 256 for eight bits, the call returns false and
    // the field keeps its default, where a plain cast would have stored 0.
    for (const Case& test : {
             Case{R"({"shells":2147483647,"pearls":255})", true, 2147483647, 255},
             Case{R"({"shells":-2147483648,"pearls":0})", true, std::numeric_limits<int>::min(), 0},
             Case{R"({"shells":99999999999})", false, 5, 1},
             Case{R"({"shells":-2147483649})", false, 5, 1},
             Case{R"({"pearls":256})", false, 5, 1},
             Case{R"({"pearls":-1})", false, 5, 1},
         }) {
        Purse purse;
        EXPECT_EQ(Records::OverwriteWhole(test.text, purse), test.whole) << test.text;
        EXPECT_EQ(purse.shells, test.shells) << test.text;
        EXPECT_EQ(purse.pearls, test.pearls) << test.text;
    }
    // A 64-bit field keeps every value through its own text, the unsigned ones above the signed range too.
    const Purse big{.seed = std::numeric_limits<uint64_t>::max()};
    Purse back;
    EXPECT_TRUE(Records::OverwriteWhole(Records::ToJson(big), back));
    EXPECT_EQ(back.seed, big.seed);
}

TEST(Records, StayReadableWithNanAndBrokenText) {
    const Diary diary{.depth = std::nanf(""), .words = {"a\xff"}};
    // The byte 0xff is not valid UTF-8 and comes back as the replacement character. Neither it nor
    // the NaN depth may make the written text unreadable.
    EXPECT_THAT(Records::FromJson<Diary>(Records::ToJson(diary)).value().words, testing::ElementsAre("a\uFFFD"));
}

TEST(EnumNames, ComeFromTheDeclaration) {
    EXPECT_THAT(EnumValues<Mood>(), testing::ElementsAre(Mood::GLUM, Mood::CALM, Mood::GLEEFUL));
    EXPECT_EQ(EnumName(Mood::GLUM), "GLUM");
    EXPECT_EQ(ParseEnum<Mood>("GLEEFUL"), Mood::GLEEFUL);
}

TEST(Format, FillsNumberedPlaceholders) {
    // Doubled braces stand for single ones, so {{{4}}} becomes the value in braces. There is no
    // argument 5, and its placeholder stays as written.
    EXPECT_EQ(Format("{1} {0:N0} {2:00}:{3:0.##} {{{4}}} {5}", -1234567, "fish", 7, 2.5f, true),
              "fish -1,234,567 07:2.5 {True} {5}");
}

TEST(Utf, RoundTripsThroughSurrogatePairs) {
    EXPECT_EQ(Utf::ToUtf16("é🐟"), u"é🐟");
    EXPECT_EQ(Utf::FromUtf16(u"é🐟"), "é🐟");
}

TEST(Random, RepeatsFromItsStateAndExcludesTheTopInteger) {
    const Random::State state = Random::GetState();
    const float first = Random::Value();
    std::set<int> drawn;
    // The upper bound is excluded, which leaves three values; 200 draws are enough to meet each of
    // them with near certainty.
    for (int i = 0; i < 200; ++i) drawn.insert(Random::Range(-1, 2));
    EXPECT_THAT(drawn, testing::ElementsAre(-1, 0, 1));
    Random::SetState(state);
    EXPECT_EQ(Random::Value(), first);
}

// A program that launches the game a second time, as the benchmark does for each figure, plays the same game as the
// first launch did, whatever that one drew.
TEST(Random, StartsFromTheSameDrawsAfterEveryShutdown) {
    // Disturbs the generator with a seed and a number of draws, shuts the engine down and returns
    // the next four values. These may depend on neither argument.
    const auto firstDrawsAfterShutdown = [](int seed, int drawn) {
        Random::Seed(seed);
        for (int i = 0; i < drawn; ++i) Random::Value();
        Engine::Shutdown();
        std::vector<float> draws(4);
        for (float& draw : draws) draw = Random::Value();
        return draws;
    };
    const std::vector<float> first = firstDrawsAfterShutdown(3, 0);
    EXPECT_EQ(firstDrawsAfterShutdown(3, 500), first);
    EXPECT_EQ(firstDrawsAfterShutdown(91, 7), first);
    // The last call drew four values as well, so the generator is reset once more for whatever
    // runs next.
    Engine::Shutdown();
}

TEST(DateTime, KnowsTheCalendarAndStopsAtItsEnds) {
    const DateTime leap = DateTime::Parse("2024-01-31 23:30").value().AddMonths(1);
    // There is no 31 February, so the day falls back to the last one of the month, the 29th in a
    // leap year. That was a Thursday, day 4 when Sunday is 0.
    EXPECT_EQ(leap.ToString(), "2024-02-29 23:30:00");
    EXPECT_EQ(leap.DayOfWeek(), 4);
    EXPECT_EQ(leap.AddDays(1e30), DateTime::Max());
    EXPECT_FALSE(DateTime::Parse("2023-02-29"));
}

TEST(Curve, StaysBetweenKeysThatHaveNoSlopes) {
    Curve curve;
    Records::OverwriteFromValue(Json::Parse("[[0, 0], [0.1, 1], [1, 1], [2, 0]]").value(), curve);
    // Being within 0.5 of 0.5 means lying from 0 to 1, also before the first key and after the
    // last. A curve that swung past the flat stretch between 0.1 and 1 would fail here.
    for (float t = -1; t < 3; t += 0.01f) EXPECT_NEAR(curve.Evaluate(t), 0.5f, 0.50001f) << t;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
}

TEST(Easing, EveryCurveRunsFromZeroToOneAndLeansTheWayItIsNamed) {
    for (const EaseType type : EnumValues<EaseType>()) {
        // These two are not held to the rule of running from 0 to 1.
        if (type == EaseType::SHAKE || type == EaseType::PUNCH) continue;
        const std::string name = EnumName(type);
        EXPECT_NEAR(Easing::Evaluate(type, 0), 0, 1e-3f) << name;
        EXPECT_NEAR(Easing::Evaluate(type, 1), 1, 1e-3f) << name;
        const float middle = Easing::Evaluate(type, 0.5f);
        // This has to be asked first, because such names start with "IN_" too. A name without any
        // of these prefixes is checked at its ends alone.
        if (name.starts_with("IN_OUT")) {
            EXPECT_NEAR(middle, 0.5f, 1e-3f) << name;
        } else if (name.starts_with("IN_") || name.starts_with("OUT_")) {
            EXPECT_EQ(middle > 0.5f, name.starts_with("OUT_")) << name;
        }
    }
}
