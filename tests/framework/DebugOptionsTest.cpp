/*
 * Checks the debug tools: screenshots that resize the screen, the matching of label texts to
 * language terms, and a log history of fixed size. The screenshot test runs on the Scheduler
 * beside an unrelated sequence, while the history test sets the wall clock by hand so that its
 * time stamps are exact.
 */
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Screen.h"
#include "engine/sequence/Scheduler.h"
#include "engine/text/Localisation.h"
#include "framework/debug/DebugHistory.h"
#include "framework/debug/DebugOptionsOrvex.h"
#include "support/EngineTest.h"

namespace {

using DebugOptions = EngineTest;

TEST_F(DebugOptions, StoppingAScreenshotRestoresTheScreenAndLeavesOtherSequencesRunning) {
    AddData("debug", R"({"type": "DebugOptionsOrvex", "screenshots": {"supersize": 2}})");
    ScreenShots& shots = Resources::Require<DebugOptionsOrvex>("debug")->m_screenshots;
    // Due in 10 seconds, so it is still pending at the end unless stopping the screenshots stops
    // foreign sequences too.
    const SequenceHandle other = Scheduler::CallDelayed(10, [] {});
    const int width = Screen::Width();
    shots.TakeScreenshot();
    EXPECT_EQ(Screen::Width(), 2 * width);
    shots.StopPlatformScreenshots();
    RunFrames(3);
    EXPECT_EQ(shots.currentTargetPath, "");
    EXPECT_EQ(Screen::Width(), width);
    EXPECT_TRUE(other.IsRunning());
}

TEST_F(DebugOptions, ATextFoundInTwoSourcesGetsOneTerm) {
    const auto source = [](LanguageSource::Terms english) {
        const auto made = std::make_shared<LanguageSource>();
        made->languages["en"] = std::move(english);
        return made;
    };
    ScreenShots shots;
    shots.m_languageSources = {source({{"A/GO", "Go"}}), source({{"B/GO", "Go"}, {"B/BEST", "Best"}})};
    std::vector<Ref<Label>> labels;
    for (const char* text : {"Go", "42", "Best"}) {
        labels.push_back(Spawn(R"({"Label": {}})")->GetComponent<Label>());
        labels.back()->SetText(text);
    }
    // Results keep the positions of the labels, so a text without a term gives an empty string.
    // "Go" is in both sources and takes the term of the first.
    EXPECT_THAT(shots.FindTermsForTextObjects(labels), testing::ElementsAre("A/GO", "", "B/BEST"));
    // An empty term is passed over without an error, while an unknown one is reported.
    shots.TranslateAllTextsByTerms(labels, {"B/BEST", "", "B/LOST"});
    EXPECT_EQ(labels[0]->Text(), "Best");
    EXPECT_TRUE(TookError("Failed to translate B/LOST"));
}

TEST_F(DebugOptions, TheHistoryOverwritesItsOldestSlot) {
    WallClock::SetManual(DateTime::From(2025, 3, 1, 9, 5, 7));
    DebugHistory history(2);
    history.AddHistoryLog("a");
    history.AddHistoryLog("b");
    WallClock::Advance(TimeSpan::FromSeconds(0.25));
    history.AddHistoryLog("c");
    // With two slots, c takes the place of a, and the newest entry is listed first. A fraction of
    // a second is printed with seven digits and left out when it is zero.
    EXPECT_EQ(history.GetFormattedHistory("Log"), "Log:\n\t09:05:07.2500000\t\tc\n\t09:05:07\t\tb\n");
}

}  // namespace
