#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumSkin.h"
#include "journeys/live/LiveJourney.h"
#include "live/events/LiveEventPelluna.h"
#include "support/LookFigures.h"

// The home's water stays alive: in every skin and at every hour, whatever colours the clock gives its inks, the
// water's own eddies keep them filling the screen as richly as the design's home, however long the player stays.
// Measured against the mock-up's home.

namespace {

/// A time of the journey's clock, which starts at noon.
struct ClockTime {
    int hour = 12, minute = 0;
    int Minutes() const { return hour * 60 + minute; }
};

/// The hue of the aquarium's own skin turns with the hour (twelve hues, each hour twice a day) and its brightness with
/// the minute (the same every twenty minutes). These cover the hues at a two-hour step and the three thirds of the
/// brightness cycle, on both sides of the day.
const std::vector<ClockTime> EVERY_KIND_OF_HOUR = {{12, 0}, {14, 10}, {16, 19}, {18, 5}, {20, 15},
                                                   {22, 0}, {23, 19}, {3, 10},  {7, 0}};

/// HOME_WATER_TIMES="12:00 20:15" measures only those times.
std::vector<ClockTime> TimesToMeasure() {
    const char* chosen = getenv("HOME_WATER_TIMES");
    if (!chosen) return EVERY_KIND_OF_HOUR;
    std::vector<ClockTime> times;
    std::istringstream words(chosen);
    for (std::string word; words >> word;) {
        const size_t colon = word.find(':');
        times.push_back(
            {std::stoi(word.substr(0, colon)), colon == std::string::npos ? 0 : std::stoi(word.substr(colon + 1))});
    }
    return times;
}

class HomeWaterJourney : public LiveJourney {
protected:
    /// Dresses the aquarium in an event's skin: that event, started at once, with its bundle served.
    void DressInEvent(const std::string& definition, const std::string& bundle) {
        WriteContent("news.json", "{}");
        WriteContent("gifts.json", "{}");
        WriteContent("events/schedule.json",
                     fmt::format(R"({{"events": [{{"definition": "{}", "bundle": "{}", "day": 0, "hour": 0}}]}})",
                                 definition, bundle));
        ServeBundle(bundle);
        Boot(ReadyForEvents());
        WaitFor("dialogEvent", 20);
        PressDialog("dialogEvent/ok");
        WaitUntilGone("dialogEvent");
        WaitUntil([] { return Game::LiveEvents()->IsEventActive(); });
        ASSERT_EQ(Game::Aquarium()->CurrentSkin(), Game::LiveEvents()->GetSkin().Get());
    }

    /// Comes home at each of the clock's times, stays that long with the water running, and holds the picture to the
    /// mock-up's home.
    void StayAtEveryHour(const std::string& skin, double seconds) {
        // The water runs from the start, as on a device: a game launched without it leaves it off.
        SimulateWater();
        int now = ClockTime{}.Minutes();
        for (const ClockTime time : TimesToMeasure()) {
            RelaunchWithServer(TimeSpan::FromMinutes((time.Minutes() - now + 24 * 60) % (24 * 60)));
            now = time.Minutes();
            // Past whatever the clam has to say on arrival.
            SettleHome();
            // HOME_WATER_EVERY=60 also tells the figures once a minute on the way, to see when the water changes.
            const double every = getenv("HOME_WATER_EVERY") ? atof(getenv("HOME_WATER_EVERY")) : 0;
            double stayed = 0;
            for (; every > 0 && stayed + every < seconds; stayed += every) {
                RunSeconds(every);
                const LookFigures along = LookFigures::Of(Screenshot("home/water/along"));
                std::printf("%s at %02d:%02d after %.0f s: lit %.1f %%, colourfulness %.1f\n", skin.c_str(), time.hour,
                            time.minute, stayed + every, along.lit * 100, along.colourfulness);
                std::fflush(stdout);
            }
            RunSeconds(seconds - stayed);
            const Bitmap shot = Screenshot(fmt::format("home/water/{}-{:02}{:02}", skin, time.hour, time.minute));
            const LookFigures figures = LookFigures::Of(shot);
            std::printf("%s at %02d:%02d after %.0f s: lit %.1f %%, colourfulness %.1f\n", skin.c_str(), time.hour,
                        time.minute, seconds, figures.lit * 100, figures.colourfulness);
            std::fflush(stdout);
            EXPECT_GE(figures.lit, MockUp::HOME.lit) << skin << " at " << time.hour << " h is too dark";
            EXPECT_GE(figures.colourfulness, MockUp::HOME.colourfulness)
                << skin << " at " << time.hour << " h is too dull";
        }
    }

    static double Seconds() {
        const char* seconds = getenv("HOME_WATER_SECONDS");
        return seconds ? atof(seconds) : 600;
    }
};

}  // namespace

// Measuring tools, run by hand: SDL_VIDEODRIVER=offscreen build/dev/game_tests --gtest_also_run_disabled_tests
// --gtest_filter='*HomeWater*' stays HOME_WATER_SECONDS at each time, ten minutes unless told otherwise. Its pictures
// are build/shots/home/water/<skin>-<hhmm>.png.
TEST_F(HomeWaterJourney, DISABLED_MeasureTheWaterAtEveryHour) {
    Boot();
    StayAtEveryHour("default", Seconds());
}

TEST_F(HomeWaterJourney, DISABLED_MeasureTheLanternSkinsWaterAtEveryHour) {
    DressInEvent("prizeMachine", "eventPrizeMachine");
    StayAtEveryHour("lanterns", Seconds());
}

TEST_F(HomeWaterJourney, DISABLED_MeasureTheKelpSkinsWaterAtEveryHour) {
    DressInEvent("hiddenObjects", "eventHiddenObjects");
    StayAtEveryHour("kelp", Seconds());
}
