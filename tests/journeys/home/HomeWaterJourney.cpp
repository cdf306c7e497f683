#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumSkin.h"
#include "engine/render/ComputeBuffer.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "journeys/live/LiveJourney.h"
#include "live/events/LiveEventPelluna.h"
#include "support/InkStreaks.h"
#include "support/LookFigures.h"
#include "world/entities/EntityManager.h"
#include "world/entities/EntityPool.h"
#include "world/fish/Fish.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInk.h"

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
/// the minute (the same every twenty minutes). These give each of the twelve hues once, on both sides of the day, at
/// minutes spread over the brightness cycle, the hours that players have found weakest twice, and the first hour after
/// midnight, noon's teal at its brightest first ink, where they have found the home the most lit.
const std::vector<ClockTime> EVERY_KIND_OF_HOUR = {{12, 0}, {13, 7},  {14, 10}, {15, 14}, {16, 19}, {17, 3},
                                                   {18, 5}, {19, 12}, {20, 15}, {21, 17}, {22, 0},  {23, 19},
                                                   {3, 10}, {7, 0},   {8, 15},  {6, 5},   {0, 17}};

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

double Setting(const char* name, double usual) {
    const char* value = getenv(name);
    return value ? atof(value) : usual;
}

/// The band of an upright picture that is open water: below the top bar, above the tank's scenery.
constexpr double WATER_TOP = 0.1, WATER_BOTTOM = 0.55;

/// The rows of a picture, as shares of its height from its top, that hold open water the whole way across, and whether
/// open water is most of the picture, so that the whole picture's lit share tells whether the water is washed over.
struct WaterBand {
    double top = WATER_TOP, bottom = WATER_BOTTOM;
    bool mostOfThePicture = true;
};
/// An upright tablet's tank fills its window from a quarter of its height down, walls, floor and clam: its open water
/// is the band under the top bar and over the walls' crests and the planet beside them. The rock is lit by its own
/// art, so the whole picture is over 80 % lit however dark the water: whether it is washed over is told in the band.
constexpr WaterBand TABLET_WATER{WATER_TOP, 0.22, false};
/// A tablet's window: upright, and as wide as 3 by 4.
bool TabletShaped(int width, int height) { return width < height && width * 4 >= height * 3; }
/// The open water of a window of that shape: a tablet's, or a phone's, upright or wide.
WaterBand OpenWaterOf(int width, int height) { return TabletShaped(width, height) ? TABLET_WATER : WaterBand{}; }
/// Curls of bright ink with dark water between them: in the mock-up's home about 0.4 of the open water is dark, and in
/// a flat wash next to none. After ten minutes the home keeps a third of it dark or more, upright and wide, at every
/// hour and in every skin measured.
constexpr double LEAST_DARK = 0.28;
/// The other way, the home washed over: after ten minutes no picture of it is more than 80 % lit. Water that spreads
/// its ink over the whole tank, as a stronger swirl makes it, reads 91 % lit within two minutes. Nor does more than
/// MOST_SMOOTH of its open water lie in soft smooth fields: upright 0.24 to 0.34 over four draws, which decide it more
/// than the hour does, in the event skins 0.21, and wide 0.23. Without the small eddy under the upper left one, its ink
/// piles over the upper left into one large field, and noon's upright water measures 0.40.
constexpr double MOST_LIT = 0.8, MOST_SMOOTH = 0.38;
/// What the wide home must reach after ten minutes: a few points under the mock-up's colourfulness, whose upright
/// picture has no walls, floor and open water beyond them. Its dullest hours there are noon, whose teal and lime mix to
/// one soft mint where the open water beyond the walls lies thick, and the evening's violet: noon 78.1 to 78.7 at the
/// draws measured, the evening 77.9, and the other hours more.
constexpr LookFigures WIDE_HOME{MockUp::HOME.lit, 73};

/// The pictures of one time: one picture alone swings by several points as the curls come and go, so a time is
/// judged by its worst.
struct HourFigures {
    ClockTime time;
    std::vector<LookFigures> pictures;
    std::vector<WaterLight> water;

    WaterLight WorstWater() const {
        WaterLight worst{1, 0};
        for (const WaterLight& picture : water) {
            worst.dark = std::min(worst.dark, picture.dark);
            worst.smooth = std::max(worst.smooth, picture.smooth);
        }
        return worst;
    }

    LookFigures Worst() const {
        LookFigures worst{1, 1000};
        for (const LookFigures& picture : pictures) {
            worst.lit = std::min(worst.lit, picture.lit);
            worst.colourfulness = std::min(worst.colourfulness, picture.colourfulness);
        }
        return worst;
    }
    double MostLit() const {
        double most = 0;
        for (const LookFigures& picture : pictures) most = std::max(most, picture.lit);
        return most;
    }
    LookFigures Median() const {
        std::vector<double> lit, colourful;
        for (const LookFigures& picture : pictures) {
            lit.push_back(picture.lit);
            colourful.push_back(picture.colourfulness);
        }
        std::ranges::sort(lit);
        std::ranges::sort(colourful);
        return {lit[lit.size() / 2], colourful[colourful.size() / 2]};
    }
};

class HomeWaterJourney : public LiveJourney {
protected:
    /// Starts the game with no news and no gift on the server, whose dialogs would stand over the water in the
    /// pictures.
    void BootWithNothingToOpen() {
        WriteContent("news.json", "{}");
        WriteContent("gifts.json", "{}");
        Boot();
    }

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

    /// Comes home at each of the clock's times, stays that long with the water running, then takes
    /// HOME_WATER_PICTURES pictures HOME_WATER_SPACING seconds apart and holds the worst of them to the mock-up's home:
    /// as lit and as colourful, with dark water between the curls of its open water, in `band`.
    void StayAtEveryHour(const std::string& skin, double seconds,
                         const std::vector<ClockTime>& times = TimesToMeasure(),
                         const LookFigures& least = MockUp::HOME, WaterBand band = {}) {
        const int pictures = std::max(1, static_cast<int>(Setting("HOME_WATER_PICTURES", 5)));
        const double spacing = Setting("HOME_WATER_SPACING", 7);
        // The water runs from the start, as on a device: a game launched without it leaves it off.
        SimulateWater();
        // HOME_WATER_FRAME=0.1 plays it in frames that long, as a busy machine does.
        SetFrameSeconds(Setting("HOME_WATER_FRAME", 1.0 / 60));
        int now = ClockTime{}.Minutes();
        std::vector<HourFigures> day;
        for (const ClockTime time : times) {
            RelaunchWithServer(TimeSpan::FromMinutes((time.Minutes() - now + 24 * 60) % (24 * 60)));
            now = time.Minutes();
            // Past whatever the clam has to say on arrival.
            SettleHome();
            // HOME_WATER_EVERY=60 also tells the figures once a minute on the way, to see when the water changes.
            const double every = Setting("HOME_WATER_EVERY", 0);
            double stayed = 0;
            for (; every > 0 && stayed + every < seconds; stayed += every) {
                RunSeconds(every);
                const Bitmap along = Screenshot("home/water/along");
                Tell(skin, time, stayed + every, LookFigures::Of(along), WaterLight::Of(along, band.top, band.bottom));
            }
            RunSeconds(seconds - stayed);
            HourFigures& hour = day.emplace_back(HourFigures{time, {}, {}});
            for (int i = 0; i < pictures; ++i) {
                if (i > 0) RunSeconds(spacing);
                ASSERT_FALSE(Game::Ui()->DialogManager().IsDialogUp())
                    << "a dialog stands over the water at " << time.hour << " h";
                const Bitmap shot =
                    Screenshot(fmt::format("home/water/{}-{:02}{:02}-{}", skin, time.hour, time.minute, i + 1));
                hour.pictures.push_back(LookFigures::Of(shot));
                hour.water.push_back(WaterLight::Of(shot, band.top, band.bottom));
                Tell(skin, time, seconds + i * spacing, hour.pictures.back(), hour.water.back());
            }
            const LookFigures worst = hour.Worst();
            EXPECT_GE(worst.lit, least.lit) << skin << " at " << time.hour << " h is too dark";
            EXPECT_GE(worst.colourfulness, least.colourfulness) << skin << " at " << time.hour << " h is too dull";
            const WaterLight water = hour.WorstWater();
            EXPECT_GE(water.dark, LEAST_DARK)
                << skin << " at " << time.hour << " h is a flat wash, with no dark water between its curls";
            EXPECT_LE(band.mostOfThePicture ? hour.MostLit() : 1 - water.dark, MOST_LIT)
                << skin << " at " << time.hour << " h is washed over";
            EXPECT_LE(water.smooth, MOST_SMOOTH) << skin << " at " << time.hour << " h lies in large smooth fields";
        }
        std::printf("%s, %d pictures %.0f s apart after %.0f s (mock-up's home: lit %.1f %%, colourfulness %.1f)\n",
                    skin.c_str(), pictures, spacing, seconds, MockUp::HOME.lit * 100, MockUp::HOME.colourfulness);
        for (const HourFigures& hour : day) {
            const LookFigures worst = hour.Worst(), median = hour.Median();
            const WaterLight water = hour.WorstWater();
            std::printf(
                "  %02d:%02d  worst lit %5.1f %%, colourfulness %5.1f, dark water %.2f, smooth %.2f   median %5.1f %%, "
                "%5.1f   most lit %5.1f %%\n",
                hour.time.hour, hour.time.minute, worst.lit * 100, worst.colourfulness, water.dark, water.smooth,
                median.lit * 100, median.colourfulness, hour.MostLit() * 100);
        }
        std::fflush(stdout);
    }

    static void Tell(const std::string& skin, ClockTime time, double after, const LookFigures& figures,
                     const WaterLight& water) {
        std::printf("%s at %02d:%02d after %.0f s: lit %.1f %%, colourfulness %.1f, dark water %.2f, smooth %.2f\n",
                    skin.c_str(), time.hour, time.minute, after, figures.lit * 100, figures.colourfulness, water.dark,
                    water.smooth);
        std::fflush(stdout);
    }

    static double Seconds() { return Setting("HOME_WATER_SECONDS", 600); }

    /// A wide window at home at `time`, with no news or gifts to open, its water stepping, past whatever the clam says.
    void SettleInAWideHome(ClockTime time = {}) {
        Resize(1280, 720);
        SettleInAnUprightHome(time);
    }

    /// The same in the window's shape as it stands, upright unless told.
    void SettleInAnUprightHome(ClockTime time = {}) {
        SimulateWater();
        BootWithNothingToOpen();
        if (time.Minutes() != ClockTime{}.Minutes())
            RelaunchWithServer(TimeSpan::FromMinutes((time.Minutes() - ClockTime{}.Minutes() + 24 * 60) % (24 * 60)));
        SettleHome();
    }

    /// HOME_WATER_WINDOW=1280x720 measures the home in a window of that shape; upright 540 by 960 unless told.
    /// Returns the skin's name for the pictures and the table, with the window's shape beside it when it has one.
    static std::string ShapeTheWindow(HomeWaterJourney& journey, const std::string& skin) {
        const char* shape = getenv("HOME_WATER_WINDOW");
        int width = 0, height = 0;
        if (!shape || std::sscanf(shape, "%dx%d", &width, &height) != 2) return skin;
        journey.Resize(width, height);
        journey.m_openWater = OpenWaterOf(width, height);
        return fmt::format("{}-{}x{}", skin, width, height);
    }

    /// What the measuring tools read as open water, in the window HOME_WATER_WINDOW shaped.
    WaterBand m_openWater;
};

/// One ten-minute stay at home: in the aquarium's own skin or an event's, in a window of that shape, at that time.
struct HomeStay {
    std::string skin;
    Vec2Int window;
    ClockTime time;

    bool Wide() const { return window.x > window.y; }
    bool Tablet() const { return TabletShaped(window.x, window.y); }
    /// "default", "default-wide" or "default-tablet": the name its pictures and its line of the table go by.
    std::string PicturesName() const { return Wide() ? skin + "-wide" : Tablet() ? skin + "-tablet" : skin; }
    /// "Default540x960At1200".
    std::string TestName() const {
        return fmt::format("{}{}{}x{}At{:02}{:02}", char(std::toupper(skin[0])), skin.substr(1), window.x, window.y,
                           time.hour, time.minute);
    }
};

void PrintTo(const HomeStay& stay, std::ostream* out) { *out << stay.TestName(); }

class HomeWaterLongJourney : public HomeWaterJourney, public testing::WithParamInterface<HomeStay> {};

/// The water's cells, three inks each, rows from the bottom one up.
std::vector<float> InkCells() {
    const Ref<Fluid> water = Game::Fluid();
    std::vector<float> cells(size_t(water->GetInk().Resolution().Area()) * 3);
    water->GetInk().ParticlesBuffer()->GetData(cells);
    return cells;
}

/// How much the water's two inks stand in upright pillars (over 0) or lie in bands across it (under 0) above the
/// lowest two fifths of the grid, where the tank's scenery stands: see `InkPillars`.
float PillarsAboveTheTank() {
    const IntVector2 size = Game::Fluid()->GetInk().Resolution();
    const std::vector<float> cells = InkCells();
    const int lowest = size.y * 2 / 5;
    std::vector<float> inks;
    for (size_t cell = size_t(lowest) * size_t(size.x); cell < size_t(size.Area()); ++cell)
        inks.push_back(cells[cell * 3 + 1] + cells[cell * 3 + 2]);
    return InkPillars(inks, size.x, size.y - lowest, 1, 0, size.x / 4);
}
}  // namespace

// Measuring tools, run by hand: SDL_VIDEODRIVER=offscreen build/release/game_tests --gtest_also_run_disabled_tests
// --gtest_filter='*HomeWater*' stays HOME_WATER_SECONDS at each time, ten minutes unless told otherwise, then takes its
// pictures, build/shots/home/water/<skin>-<hhmm>-<n>.png, and ends with a table of each time's worst and median.
TEST_F(HomeWaterJourney, DISABLED_MeasureTheWaterAtEveryHour) {
    const std::string skin = ShapeTheWindow(*this, "default");
    BootWithNothingToOpen();
    StayAtEveryHour(skin, Seconds(), TimesToMeasure(), MockUp::HOME, m_openWater);
}

TEST_F(HomeWaterJourney, DISABLED_MeasureTheLanternSkinsWaterAtEveryHour) {
    const std::string skin = ShapeTheWindow(*this, "lanterns");
    DressInEvent("prizeMachine", "eventPrizeMachine");
    StayAtEveryHour(skin, Seconds(), TimesToMeasure(), MockUp::HOME, m_openWater);
}

TEST_F(HomeWaterJourney, DISABLED_MeasureTheKelpSkinsWaterAtEveryHour) {
    const std::string skin = ShapeTheWindow(*this, "kelp");
    DressInEvent("hiddenObjects", "eventHiddenObjects");
    StayAtEveryHour(skin, Seconds(), TimesToMeasure(), MockUp::HOME, m_openWater);
}

// Back from a run, the tank's water is as the fish left it from the moment the home is back, rather than bare and dark
// for seconds while a cleared tank fills.
TEST_F(HomeWaterJourney, BackFromARunTheWideHomesWaterIsAsTheFishLeftIt) {
    SettleInAWideHome();
    RunSeconds(40);
    SettleHome();
    const Bitmap before = Screenshot("home/water/wideBeforeRun");
    Tap("go");
    WaitUntil([] { return Game::State()->CurrentStateID() == "IN_GAME"; });
    RunSeconds(3);
    Game::Player()->Die();
    WaitUntil([] {
        const std::string state = Game::State()->CurrentStateID();
        return state == "HOME" || (state == "RESULTS" && CanTap("resultsScreen/continue"));
    });
    if (Game::State()->CurrentStateID() == "RESULTS") Tap("resultsScreen/continue");
    WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });
    RunSeconds(1);
    const Bitmap back = Screenshot("home/water/wideBackFromRun");
    const double darkBefore = WaterLight::Of(before, WATER_TOP, WATER_BOTTOM).dark;
    EXPECT_LE(WaterLight::Of(back, WATER_TOP, WATER_BOTTOM).dark, darkBefore + 0.15)
        << "the tank's water is bare back home; before the run " << darkBefore << " of it was dark";
}

// Turned upright after a while in a wide window, the home's water stands as it stood in the middle of it, and copies
// of it above and below: it keeps the dark water between its curls from the first second on, as the upright home's
// own water does, rather than filling the window with one pale soft field of ink until its eddies have made curls of
// their own. At noon after a long stay in a window opened wide, and at nine in the evening, when the clock lifts its
// magenta and violet the most, as a player turns an upright window wide for half a minute and back.
TEST_F(HomeWaterJourney, TurnedUprightTheHomesWaterKeepsItsDarkBetweenItsCurls) {
    struct Turn {
        ClockTime time;
        double upright, wide;
    };
    bool first = true;
    for (const Turn turn : {Turn{{12, 0}, 0, 90}, Turn{{21, 0}, 45, 30}}) {
        if (!std::exchange(first, false)) Quit();
        if (turn.upright > 0) {
            SettleInAnUprightHome(turn.time);
            RunSeconds(turn.upright);
            Resize(1280, 720);
        } else {
            SettleInAWideHome(turn.time);
        }
        RunSeconds(turn.wide);
        Resize(540, 960);
        double turned = 0;
        for (const double at : {0.5, 1.0, 2.0, 4.0, 10.0}) {
            RunSeconds(at - turned);
            turned = at;
            const Bitmap shot = Screenshot(fmt::format("home/water/turnedUpright-{:02}h-{:.1f}s", turn.time.hour, at));
            const LookFigures figures = LookFigures::Of(shot);
            const WaterLight water = WaterLight::Of(shot, WATER_TOP, WATER_BOTTOM);
            std::printf(
                "%02d:00, turned upright after %.0f s wide, %.1f s: lit %.1f %%, colourfulness %.1f, dark "
                "water %.2f, smooth %.2f\n",
                turn.time.hour, turn.wide, at, figures.lit * 100, figures.colourfulness, water.dark, water.smooth);
            std::fflush(stdout);
            const std::string when = fmt::format("{} s after the turn at {} h", at, turn.time.hour);
            EXPECT_LT(figures.lit, 0.82) << when << " the window is one pale field";
            EXPECT_GT(water.dark, 0.25) << when << " there is little dark water between the curls";
            EXPECT_LT(water.smooth, 0.44) << when << " the water lies in large smooth fields";
        }
    }
}

// Ten minutes at home, one stay a test so that each fits its half hour on a busy machine: upright at the clock's hours
// that stand furthest apart (noon and the first hour after midnight, which wear the same teal, at its dimmest and at
// its brightest first ink; three in the small hours, an azure; four in the afternoon, a pure blue, the darkest of the
// hues by nature; seven in the evening, a violet; ten at night, a deep rose), wide at the same hours, where the tank
// stands between its walls with open water beyond them on both sides, in each event's skin, and on an upright tablet at
// noon, whose open water is the band above its tank.
// The water is still as rich as the mock-up's home, in curls.
TEST_P(HomeWaterLongJourney, TheWaterStillCurlsAfterTenMinutesAtHome) {
    const HomeStay& stay = GetParam();
    Resize(stay.window.x, stay.window.y);
    if (stay.skin == "lanterns") {
        DressInEvent("prizeMachine", "eventPrizeMachine");
    } else if (stay.skin == "kelp") {
        DressInEvent("hiddenObjects", "eventHiddenObjects");
    } else {
        BootWithNothingToOpen();
    }
    StayAtEveryHour(stay.PicturesName(), 600, {stay.time}, stay.Wide() ? WIDE_HOME : MockUp::HOME,
                    OpenWaterOf(stay.window.x, stay.window.y));
}

const Vec2Int UPRIGHT{540, 960}, WIDE{1280, 720}, TABLET{768, 1024};
INSTANTIATE_TEST_SUITE_P(Stays, HomeWaterLongJourney,
                         testing::Values(HomeStay{"default", UPRIGHT, {12, 0}}, HomeStay{"default", UPRIGHT, {0, 17}},
                                         HomeStay{"default", UPRIGHT, {3, 10}}, HomeStay{"default", UPRIGHT, {16, 19}},
                                         HomeStay{"default", UPRIGHT, {19, 12}}, HomeStay{"default", UPRIGHT, {22, 0}},
                                         HomeStay{"default", WIDE, {12, 0}}, HomeStay{"default", WIDE, {0, 17}},
                                         HomeStay{"default", WIDE, {3, 10}}, HomeStay{"default", WIDE, {16, 19}},
                                         HomeStay{"default", WIDE, {19, 12}}, HomeStay{"default", WIDE, {22, 0}},
                                         HomeStay{"lanterns", UPRIGHT, {12, 0}}, HomeStay{"kelp", UPRIGHT, {12, 0}},
                                         HomeStay{"lanterns", WIDE, {12, 0}}, HomeStay{"kelp", WIDE, {12, 0}},
                                         HomeStay{"default", TABLET, {12, 0}}),
                         [](const testing::TestParamInfo<HomeStay>& info) { return info.param.TestName(); });

// A new player's first arrival: the camera falls from high above the tank onto the clam through water that has just
// been cleared. The eddies stay in the water on the way down, as in a climb, and the band along the view's foot lays
// nothing, so the home opens on curls: riding down with the view they drew pale straight pillars from the top of the
// window to the tank, and the foot's band laid one thick bar across the water.
TEST_F(HomeWaterJourney, TheFirstArrivalHomeOpensOnCurlsWithNoPillarsOrBarsLaidOnTheWayDown) {
    SimulateWater();
    Launch({{"ONBOARDING", R"({"points": ["firstStartup"]})"}});
    WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; }, 60);
    // The camera is at rest six seconds in.
    RunSeconds(6);
    for (int i = 0; i < 5; ++i) {
        if (i > 0) RunSeconds(0.5);
        const float pillars = PillarsAboveTheTank();
        // Measured with the eddies riding the view: up to 0.18, and with only the foot's band laying ink on the way
        // down, as low as -0.54; with neither, -0.13 to -0.31.
        EXPECT_LT(pillars, 0.05f) << "pale pillars hang from the top " << 6 + i * 0.5 << " s after arriving";
        EXPECT_GT(pillars, -0.42f) << "a bar lies across the water " << 6 + i * 0.5 << " s after arriving";
    }
    Screenshot("home/water/firstArrival");
}

// A fish of the tank that a scene sends out of the way swims off in the tank's own ink, even when an earlier scripted
// swim of its had it paint its own colours: sent straight up, it drew one tall column of them, in whatever colours the
// fish's own ink wore last.
TEST_F(HomeWaterJourney, AFishSentUpOutOfTheWayDrawsNoColumnOfItsOwnColours) {
    SimulateWater();
    LaunchReturning();
    WaitUntil([] { return AtHome(); }, 60);
    RunSeconds(5);
    Ref<Fish> fish;
    Game::Entities()->DoOnActiveEntities<Fish>("fish", [&fish](Ref<Fish> swimming) { fish = swimming; });
    ASSERT_TRUE(fish) << "a fish swims in the tank";
    // As the home's scenes move it, a prize machine's or the wormhole's: in its own colours, then back to the tank.
    fish->SetMovementType(Fish::MovementType::CONTROLLED, true);
    fish->SetMoveTarget(fish->Position() + Vec2(1.0f, 0.5f), Fish::MovementType::CONTROLLED);
    RunSeconds(1);
    fish->SetMovementType(Fish::MovementType::AQUARIUM, false);
    RunSeconds(15);
    Game::State()->StateHome()->FishFormation()->ScatterAll(Game::Camera()->Position().x,
                                                            GameStateHome::FishMovementControl::FishScatterType::UP);
    for (int second = 1; second <= 3; ++second) {
        RunSeconds(1);
        const std::vector<float> cells = InkCells();
        double own = 0;
        for (size_t cell = 0; cell < cells.size(); cell += 3) own += cells[cell];
        own /= static_cast<double>(cells.size()) / 3.0;
        // Measured: 0.035 of a full cell on average a second after it set off, in one column; none in the tank's ink.
        EXPECT_LT(own, 0.005) << "the fish paints its own colours " << second << " s after it was sent up";
    }
}
