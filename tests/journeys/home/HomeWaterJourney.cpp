#include <cstdio>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "journeys/harness/Journey.h"
#include "support/LookFigures.h"

// The home's water stays alive: at every hour, whatever colours the clock gives its inks, the water's own eddies keep
// them filling the screen as richly as the design's home, however long the player stays. Measured against the
// mock-up's home.

namespace {

class HomeWaterJourney : public Journey {
protected:
    /// Comes home at each of these hours (the journey's clock starts at noon), stays that long with the water running,
    /// and holds the picture to the mock-up's home.
    void StayAtEveryHour(double seconds) {
        // The water runs from the start, as on a device: a game launched without it leaves it off.
        SimulateWater();
        LaunchReturning();
        int hour = 12;
        for (const int next : {12, 16, 20, 2, 6}) {
            Relaunch(TimeSpan::FromHours((next - hour + 24) % 24));
            hour = next;
            WaitUntil(AtHome);
            RunSeconds(seconds);
            const Bitmap shot = Screenshot(fmt::format("home/water/{:02}h", hour));
            const LookFigures figures = LookFigures::Of(shot);
            std::printf("%02d h after %.0f s: lit %.1f %%, colourfulness %.1f\n", hour, seconds, figures.lit * 100,
                        figures.colourfulness);
            EXPECT_GE(figures.lit, MockUp::HOME.lit) << "at " << hour << " h the water is too dark";
            EXPECT_GE(figures.colourfulness, MockUp::HOME.colourfulness) << "at " << hour << " h the water is too dull";
        }
    }
};

}  // namespace

// A measuring tool, run by hand: SDL_VIDEODRIVER=offscreen build/dev/game_tests --gtest_also_run_disabled_tests
// --gtest_filter='*HomeWater*' stays HOME_WATER_SECONDS at each hour, ten minutes unless told otherwise. Its pictures
// are build/shots/home/water/<hour>h.png.
TEST_F(HomeWaterJourney, DISABLED_MeasureTheWaterAtEveryHour) {
    const char* seconds = getenv("HOME_WATER_SECONDS");
    StayAtEveryHour(seconds ? atof(seconds) : 600);
}
