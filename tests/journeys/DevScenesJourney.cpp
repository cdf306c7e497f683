/*
 * Opens the developer scenes by name and checks them through their own components. The water
 * scenes run with simulated water for a second and a half before their shots are taken. The
 * profiling test then follows a whole run by polling its text and debug mode frame by frame, while
 * the news test compares the built update with the tool's settings and the clock.
 */
#include "engine/scene/Scene.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "game/dev/FluidGallery.h"
#include "game/dev/NewsTester.h"
#include "game/dev/TestFluidScene.h"
#include "game/dev/TestFluidUi.h"
#include "journeys/harness/Journey.h"
#include "world/fluid/Fluid.h"

namespace {

using DevScenesJourney = Journey;

TEST_F(DevScenesJourney, TheGalleryShowsOneLookOfTheWaterOnItsOwn) {
    LaunchScene("fluidGallery");
    SimulateWater();
    RunSeconds(1.5);
    ASSERT_TRUE(FluidGallery::Instance());
    ASSERT_TRUE(FluidGallery::Fluid());
    EXPECT_TRUE(FluidGallery::Fluid()->IsFluidSupported());
    // The middle of the screen is the middle of the gallery.
    const Vec2 middle = FluidGallery::Instance()->ScreenToWorld(At(0.5f, 0.5f));
    EXPECT_NEAR(middle.x, 0.0f, 1e-4f);
    EXPECT_NEAR(middle.y, 0.0f, 1e-4f);
    Screenshot("dev/fluidGallery");
}

TEST_F(DevScenesJourney, AProfilingRunTimesTheWholeWaterThenEachPassAloneAndPutsItBack) {
    LaunchScene("fluidTest");
    SimulateWater();
    RunSeconds(1.5);
    const Ref<TestFluidScene> scene = Scene::FindComponent<TestFluidScene>();
    ASSERT_TRUE(scene);
    Screenshot("dev/fluidTest");
    // The run's order is what is checked here; real kernels only make its 22 seconds slower.
    SimulateWater(false);
    Tap("start");
    RunSeconds(0.1);
    EXPECT_EQ(scene->GetProfileText(), "START PROFILING");
    EXPECT_FALSE(IsVisible("controls/start"));
    std::vector<std::string> texts;  // Each text once, up to its colon.
    std::vector<Fluid::DebugProfileMode> modes;
    std::string last;
    // Stops at the empty text that ends the run, but only once a second text was recorded, so that
    // an empty start cannot end it. The limit of 60 * 30 = 1800 frames is 30 s, which leaves room
    // beyond the run's 22.
    for (int frame = 0; frame < 60 * 30 && !(texts.size() > 1 && last.empty()); ++frame) {
        // The whole text is compared, so a frame time has to hold still while it is shown: a
        // changing number would be recorded as a further entry and break the expected order.
        if (texts.empty() || last != scene->GetProfileText()) {
            last = scene->GetProfileText();
            // Cuts off the measured number, which differs between runs: "FRAMETIME: 16" is kept as
            // "FRAMETIME:". A text without a colon is kept whole.
            texts.push_back(last.substr(0, last.find(':') == std::string::npos ? last.size() : last.find(':') + 1));
            modes.push_back(scene->Fluid()->DebugFluid());
        }
        RunFrames(1);
    }
    EXPECT_THAT(texts, testing::ElementsAre("START PROFILING", "TOTAL FRAMETIME:", "PAINTING ONLY", "FRAMETIME:",
                                            "SIMULATION ONLY", "FRAMETIME:", "INK ONLY", "FRAMETIME:", ""));
    // Both lists grow together, so an index into the modes is the same index into the texts: 2 is
    // "PAINTING ONLY", 4 "SIMULATION ONLY" and 6 "INK ONLY".
    EXPECT_EQ(modes[2], Fluid::DebugProfileMode::PAINT_ALL);
    EXPECT_EQ(modes[4], Fluid::DebugProfileMode::SIM_ALL);
    EXPECT_EQ(modes[6], Fluid::DebugProfileMode::INK_ALL);
    EXPECT_EQ(scene->Fluid()->DebugFluid(), Fluid::DebugProfileMode::ALL);
    // A journey's frames are 1/60 s.
    EXPECT_EQ(scene->GetFrameSample(), 16);
}

TEST_F(DevScenesJourney, TheNewsToolGivesTheNewsAsTheServerWouldSendItNumberedByTheTimeItWasMade) {
    LaunchScene("devTools");
    const Ref<NewsTester> tool = Scene::FindComponent<NewsTester>();
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->TitleConfig().title, "Pelluna");
    EXPECT_EQ(tool->TitleConfig().bannerWidth, 512);
    // The update is numbered by the clock at the moment it is built, so the number can only be
    // held between a reading before and one after.
    const int64_t before = ExtensionsTime::ToJsMillis(WallClock::LocalNow());
    const auto update = tool->CurrentNews().GetAsUpdate();
    const int64_t after = ExtensionsTime::ToJsMillis(WallClock::LocalNow());
    EXPECT_EQ(update->imageUrl, "news/banner.png");
    EXPECT_EQ(update->sticker, "new");
    EXPECT_TRUE(update->OptionShowImmediately());
    EXPECT_FALSE(update->OptionDontAttract());
    EXPECT_FALSE(update->OptionShowEvenIfNotLocalised());
    EXPECT_GE(update->seq, before);
    EXPECT_LE(update->seq, after);

    NewsTester::NewsBuilder every = tool->CurrentNews();
    every.optionDontAttract = every.optionShowEvenIfNotLocalised = true;
    every.optionShowImmediately = false;
    // 0b101 shows that the two options switched on fill bits 0 and 2 between them, and that
    // showing immediately, switched off here, has neither.
    EXPECT_EQ(every.GetAsUpdate()->options, 0b101);
}

}  // namespace
