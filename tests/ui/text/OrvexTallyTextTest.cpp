/*
 * Counts a label up to a target number and writes each step in a given number format. The counter
 * is spawned with its label, then given its format through Init before any value is set. Count
 * starts a run and steps frames until the end action fires, gathering the texts on the way.
 */
#include "ui/text/orvex/UITallyText.h"

#include "engine/canvas/graphics/Label.h"
#include "support/EngineTest.h"

namespace {

class OrvexTallyTextTest : public EngineTest {
protected:
    OrvexTallyTextTest() {
        m_counter = Spawn(R"({"Canvas": {}, "children": {"amount": {
            "Label": {"text": ""},
            "Orvex::UITallyText": {"text": ".", "autoTally": true, "defaultProps": {"type": "Orvex::UITallyProps"}}}}})")
                        ->GetComponentInChildren<Orvex::UITallyText>();
        m_counter->Init({.groupSeparator = " ", .decimalDigits = 0});
    }

    /// Every text shown until the count has ended, its delay included.
    std::vector<std::string> Count(int target, bool ignoreTimeScale = false) {
        bool done = false;
        m_counter->SetTargetValue(target, {}, {&m_scope, [&done] { done = true; }}, ignoreTimeScale);
        // Taken before any frame runs, so entry 0 is the text at the start and back() has
        // something to read.
        std::vector<std::string> shown{Shown()};
        // Stops after 20 s of frames, so a count that never ends fails the check below and does
        // not hang.
        for (int frame = 0; frame < 60 * 20 && !done; ++frame) {
            RunFrames();
            if (Shown() != shown.back()) shown.push_back(Shown());
        }
        EXPECT_TRUE(done);
        return shown;
    }
    std::string Shown() const { return m_counter->CoinVisual()->Text(); }

    Ref<Orvex::UITallyText> m_counter;
};

TEST_F(OrvexTallyTextTest, AFreshCounterShowsZeroAndCountsInTheCulturesFormat) {
    m_counter->SetTargetValueImmediate(0);
    EXPECT_EQ(Shown(), "0") << "the framework's counter starts at -1, so 0 is news";
    const std::vector<std::string> shown = Count(2000);
    ASSERT_EQ(shown.size(), 30u) << "the first tick shows the start again";
    // Repeated texts are not gathered, so entry 1 is the first that differs from "0".
    EXPECT_EQ(shown[1], "90");
    EXPECT_EQ(shown.back(), "2 000");
    EXPECT_EQ(m_counter->GetCurrentValue(), 2000);
    EXPECT_EQ(m_counter->GetProgress(), 0) << "a finished count starts where it ended";
}

TEST_F(OrvexTallyTextTest, TheDelayAtTheEndIsNoLongerTallyingAndUnscaledTimeCountsWhileTheGameIsStill) {
    Time::SetScale(0);
    // The last argument ignores the time scale; at a scale of 0 a count in game time would stay at
    // its start.
    m_counter->SetTargetValue(5, {}, {}, true);
    RunSeconds(0.5 + 4 * 0.3);
    EXPECT_EQ(Shown(), "5");
    EXPECT_FALSE(m_counter->IsTallying());
    Time::SetScale(1);
}

TEST(NumberFormat, GroupsThousandsAndWritesItsDecimals) {
    EXPECT_EQ(Orvex::NumberFormat().Format(1234567), "1,234,567.00");
    // The fields are the group separator, the decimal separator and the number of decimals. 999 is
    // too short for a group; 1000 gets one.
    EXPECT_EQ((Orvex::NumberFormat{".", ",", 0}.Format(999)), "999");
    EXPECT_EQ((Orvex::NumberFormat{".", ",", 1}.Format(1000)), "1.000,0");
}

}  // namespace
