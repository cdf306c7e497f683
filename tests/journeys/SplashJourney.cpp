#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "framework/host/GameFeatureArgs.h"
#include "framework/host/GameOrvex.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/splash/Splash.h"
#include "game/splash/UISplash.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateSplash.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "level/GameStateNormalGame.h"
#include "level/ui/UIInGame.h"
#include "platform/Platform.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/telemetry/AnalyticsService.h"
#include "services/consent/ConsentFeature.h"
#include "services/crash/FirebaseCommon.h"
#include "support/LookFigures.h"
#include "support/Shots.h"
#include "ui/localisation/StringTable.h"
#include "world/fish/Fish.h"
#include "world/fish/FishTrail.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInk.h"

namespace {

/// Statistics of a player who has started the game before.
constexpr const char* RETURNING_PLAYER = R"({"m_keys": ["sessionsTotal"], "m_values": [3]})";

class SplashJourney : public Journey {
protected:
    /// A new player's game in a window of that size, each frame that long, from its start to the first run's first
    /// frame, the fish diving out of the intro.
    void DiveIntoTheFirstRun(int width, int height, double frame) {
        Resize(width, height);
        SetFrameSeconds(frame);
        Launch();
        SimulateWater();
        WaitUntil([] { return State() == "IN_GAME"; });
    }

    static Ref<Splash> LoadingScreen() { return Scene::FindComponent<Splash>(true); }

    /// The loading bar's share of the room in its track.
    static float BarShare() {
        // Looked up in the scene: before the camera is made the screen is there but cannot be seen.
        const Ref<RectTransform> bar = RectTransform::Of(LoadingScreen()->Owner()->Find("splashImage/barTrack/bar"));
        const Ref<RectTransform> track = RectTransform::Of(LoadingScreen()->Owner()->Find("splashImage/barTrack"));
        return bar->Size().x / (track->Size().x - 8);
    }

    static std::string State() { return Game::State() ? Game::State()->CurrentStateID() : ""; }

    /// The game's settings, but with something new to tell in this version.
    static void WithWhatsNewForThisVersion() {
        AddData("gameSettings", R"({"type": "GameSettings", "version": 1, "versionString": "1.0.0", "buildNumber": 1,
            "gameId": "pelluna", "whatsNewCutoffVersion": 1})");
    }
};

}  // namespace

TEST_F(SplashJourney, TheBarFillsThroughTheLoadAndTheLogoBurstsOnTheWayHome) {
    Launch({{"stats", RETURNING_PLAYER}});
    WaitUntil([] { return LoadingScreen(); });
    std::vector<std::string> moves;
    for (const char* event : {"game_state_entered", "game_state_exited"}) {
        Game::FeatureManager().ListenForGameFeatureEvent(
            event, {&m_scope, [&moves](const std::string& type, EventSender, GameFeatureArgs& args) {
                        const auto& parameters = static_cast<CustomAnalyticsEventArgs&>(args).parameters;
                        moves.push_back(type.substr(11) + " " + std::get<std::string>(parameters.at("state_id")));
                    }});
    }
    std::vector<float> shares;
    bool seen = false, late = false;
    WaitUntil("the game to load", [&] {
        if (Game::Instance()->IsInited()) return true;
        shares.push_back(BarShare());
        if (!seen && IsVisible("barTrack/bar")) Screenshot("splash/loadingFirstSeen");
        seen = seen || IsVisible("barTrack/bar");
        // Late in the load, by how far the bar has come: the frames before the first step depend on the machine.
        if (shares.back() >= 0.85f && !late) Screenshot("splash/loadingLate");
        late = late || shares.back() >= 0.85f;
        return false;
    });
    EXPECT_TRUE(seen);
    ASSERT_GE(shares.size(), 16u) << "Each step of the load is a frame of its own.";
    EXPECT_NEAR(shares.front(), 0.13f, 0.001f) << "The bar never shows more than the load has done.";
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_NEAR(BarShare(), 1.0f, 0.001f);

    EXPECT_EQ(State(), "SPLASH");
    WaitUntil([] { return LoadingScreen() && LoadingScreen()->IsExploding(); });
    Screenshot("splash/burst");
    WaitUntil([] { return State() == "HOME"; });
    EXPECT_FALSE(LoadingScreen()) << "The loading screen is gone once its burst is over.";
    EXPECT_FALSE(IsVisible("intro1"));
    EXPECT_THAT(moves, testing::ElementsAre("exited HOME", "entered SPLASH", "exited SPLASH", "entered HOME"))
        << "The home is current, though never entered, until the first switch.";
}

TEST_F(SplashJourney, AFirstStartWelcomesTheFishAndDivesIntoARun) {
    Launch();
    SimulateWater();
    WaitFor("intro1");
    // The starting fish has come up from below and is the player, steered by the intro alone.
    const Ref<Fish> fish = Game::Player();
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->Template()->Name(), "koiBlue");
    EXPECT_EQ(Game::Inventory()->LastUsedCharacter(), fish->Template());
    EXPECT_FALSE(fish->IsMovementTypeInGame());
    EXPECT_NEAR(fish->ScaleMultiplier(), fish->Template()->InGameScale(), 0.01f);
    // Painting in its own colours, its wake fades by a hundredth a frame, not at the splash's fast fade.
    EXPECT_FLOAT_EQ(Game::Fluid()->GetInk().Params().InkDissapation().x, 0.01f);
    WaitFor("intro2");
    Screenshot("splash/intro");
    // Its swirl ends below the camera and it dives; the camera follows it up into the run.
    const float swirlTop = Game::Camera()->Position().y;
    WaitUntil([] { return Game::Player() && Game::Player()->TransitioningToGame(); });
    RunSeconds(0.25);
    Screenshot("splash/dive");
    WaitUntil([] { return State() == "IN_GAME"; });
    EXPECT_FALSE(LoadingScreen());
    EXPECT_EQ(Game::Player(), fish);
    EXPECT_TRUE(fish->IsMovementTypeInGame());
    EXPECT_GT(fish->Position().y, swirlTop - 5.0f);
    // The first run rises from above the clam, where the splash opened for a new player.
    EXPECT_NEAR(Game::Camera()->GetScrollLockVertical(), Game::Aquarium()->Clam()->Owner()->Position().x, 0.01f);
}

TEST_F(SplashJourney, TheSplashOpensOverTheClamOrOverTheVolcanoOnceThePrizeMachineIsKnown) {
    struct Case {
        const char* points;
        bool clamReady, overVolcano;
    };
    for (const Case& c : {Case{R"(["pressGo", "firstStartup"])", false, false},
                          Case{R"(["pressGo", "firstStartup", "prizeScreen"])", false, true},
                          Case{R"(["pressGo", "firstStartup", "prizeScreen"])", true, false}}) {
        SCOPED_TRACE(c.points);
        // A clam opened just now has its pearls a long way off; one opened three days ago is ready.
        const int64_t opened = ExtensionsTime::ToJsMillis(WallClock::LocalNow()) - (c.clamReady ? 3 : 0) * 86400'000LL;
        Launch({{"stats", RETURNING_PLAYER},
                {"ONBOARDING", fmt::format(R"({{"points": {}}})", c.points)},
                {"CLAM", fmt::format(R"({{"hatchingStart": {}}})", opened)}});
        WaitUntil([] { return State() == "SPLASH" && LoadingScreen(); });
        const Ref<Aquarium> aquarium = Game::Aquarium();
        ASSERT_EQ(Game::Offers()->GetClamPrize().IsReadyToOpen(), c.clamReady);
        const float volcanoX = aquarium->NormalVolcano()->Owner()->Position().x;
        const float clamX = aquarium->Clam()->Owner()->Position().x;
        ASSERT_GT(std::abs(volcanoX - clamX), 1);
        EXPECT_NEAR(LoadingScreen()->Owner()->Position().x, c.overVolcano ? volcanoX : clamX, 0.01f);
        EXPECT_NEAR(Game::Camera()->Position().x, c.overVolcano ? volcanoX : clamX, 0.01f)
            << "the camera jumps onto it";
        Quit();
    }
}

// The splash hangs high above the tank, and the view comes down to it: the water that the eddies laid in the view on
// the way comes down with it, so the home opens on ink, and not on bare dark water with a few fresh daubs in it that
// fill in only seconds later.
TEST_F(SplashJourney, TheViewComesDownFromTheSplashWithItsWaterAndOpensTheHomeOnInk) {
    for (const char* points : {R"(["pressGo", "firstStartup"])", R"(["pressGo", "firstStartup", "prizeScreen"])"}) {
        SCOPED_TRACE(points);
        Launch({{"stats", RETURNING_PLAYER}, {"ONBOARDING", fmt::format(R"({{"points": {}}})", points)}});
        SimulateWater();
        WaitUntil([] { return State() == "HOME"; });
        // The view rests half a unit above the tank's middle.
        WaitUntil([] { return Game::Camera()->Position().y > 5; }, 2);
        double waited = 0;
        for (; waited < 8 && Game::Camera()->Position().y > 0.6f; waited += 0.25) RunSeconds(0.25);
        ASSERT_LE(Game::Camera()->Position().y, 0.6f) << "the view never came down";
        const LookFigures figures = LookFigures::Of(Screenshot("splash/cameDown"));
        std::printf("down at the tank %.2f s after the splash: lit %.1f %%, colourfulness %.1f\n", waited,
                    figures.lit * 100, figures.colourfulness);
        // About the mock-up's home (61.7 %): a view that came down into bare water reaches it only later. Measured: 53
        // to 57 % lit coming down into bare water; 66 to 78 % with the water coming down, but partly from the columns
        // that the tank's own brushes laid up through it as the view passed them; 60 to 66 % from its curls alone, and
        // 58.8 to 64.3 % since the tank's second ink fades sooner and two of its eddies lay it thinly.
        EXPECT_GE(figures.lit, 0.575) << "the home opened on bare dark water";
        Quit();
    }
}

TEST_F(SplashJourney, ThePulseShowsWhileTheDeviceIsMeasuredAndGoesWithIt) {
    // A player who has opened a clam, on a device that was never measured.
    Launch({{"stats", R"({"m_keys": ["sessionsTotal", "luckySessions"], "m_values": [3, 1]})"}});
    WaitFor("performanceTest");
    RunSeconds(0.5);
    Screenshot("splash/measuring");
    WaitUntil([] { return Game::Instance()->IsInited(); });
    EXPECT_FALSE(IsVisible("performanceTest"));
}

TEST_F(SplashJourney, WhatIsNewIsToldOnTheFirstOrdinaryStartAfterAnUpdateAndNeverAgain) {
    WithWhatsNewForThisVersion();
    const std::string updated = R"({"guid": "an-old-friend", "lastPlayedVersion": 0, "lastViewedWhatsNew": 0})";
    Launch({{"stats", RETURNING_PLAYER}, {"userInfo", updated}});
    WaitFor("dialogWhatsNew");
    RunSeconds(0.5);
    EXPECT_TRUE(CanTap("dialogWhatsNew/ok")) << "The logo plays behind the dialog, never over it.";
    Screenshot("splash/whatsNew");
    Tap("dialogWhatsNew/ok");
    WaitUntil([] { return State() == "HOME"; });
    Relaunch();
    WaitUntil([] { return State() == "HOME"; });
    EXPECT_FALSE(IsVisible("dialogWhatsNew"));
}

TEST_F(SplashJourney, AFirstStartKeepsWhatIsNewForLater) {
    WithWhatsNewForThisVersion();
    // An update reached a player who never got past the first start.
    Launch({{"userInfo", R"({"guid": "a-new-friend", "lastPlayedVersion": 0, "lastViewedWhatsNew": 0})"}});
    WaitFor("intro1");
    EXPECT_FALSE(IsVisible("dialogWhatsNew"));
}

TEST_F(SplashJourney, TheLogoKeepsItsSizeOnScreensWiderThan1024Pixels) {
    for (const auto& [width, scale] : {std::pair{2048, 0.5f}, std::pair{1024, 1.0f}, std::pair{540, 1.0f}}) {
        Resize(width, width * 16 / 9);
        Launch({{"stats", RETURNING_PLAYER}});
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        const Ref<SceneObject> scaler = LoadingScreen()->Owner()->Find("scaler");
        EXPECT_FLOAT_EQ(scaler->LocalScale().x, scale) << width;
        EXPECT_FLOAT_EQ(LoadingScreen()->Owner()->Find("inkScaler")->LocalScale().x, scale) << width;
        Quit();
    }
}

TEST_F(SplashJourney, ADeviceWithoutWaterIsToldSoOnceAndMayLeave) {
    Launch({{"stats", RETURNING_PLAYER}});
    WaitUntil([] { return State() == "SPLASH" && FirebaseCommon::IsReadyToGo(); });
    const Ref<UISplash> splash = Game::State()->GetState<GameStateSplash>()->Ui().As<UISplash>();
    ASSERT_TRUE(splash);
    // As the splash does on such a device: its logo goes, and the notice stays.
    LoadingScreen()->Owner()->SetActive(false);
    splash->ShowFluidNotSupported();
    WaitFor("fluidNotSupported/panel/quit");
    RunSeconds(0.5);
    Screenshot("splash/noWater");
    const auto& sent = AnalyticsService::Instance().EventsSent();
    EXPECT_EQ(std::ranges::count(sent, "unsupportedDevice"), 1);
    Find("fluidNotSupported")->SetActive(false);
    splash->ShowFluidNotSupported();
    RunFrames(2);
    EXPECT_EQ(std::ranges::count(AnalyticsService::Instance().EventsSent(), "unsupportedDevice"), 1) << "told once";
}

namespace {

using AgeGateJourney = InEachShape<SplashJourney>;

}  // namespace

// A new player is asked the age at the first start, with the slider at 0 and no way on yet: the words ask only for the
// slide, naming no button that is not there, and the knob pulses where the finger goes.
TEST_P(AgeGateJourney, TheFirstStartsAgeGateSaysHowToAnswerIt) {
    ResizeToShape();
    Launch({{CONSENT_KEY, std::string(NEVER_ASKED)}});
    WaitFor("ageGateInitial/slider");
    RunSeconds(0.5);
    EXPECT_FALSE(IsVisible("ageGateInitial/ok")) << "no way on at 0";
    const std::string words = TextOf("ageGateInitial/panel/body");
    EXPECT_EQ(words.find(StringTable::Localise("GAME/OK")), std::string::npos) << words;
    const Ref<Image> knob = Find("ageGateInitial/slider/travel/knob")->GetComponent<Image>();
    float dimmest = 1, brightest = 0;
    for (int frame = 0; frame < 70; ++frame, RunFrames()) {
        const Color color = knob->GetColor();
        dimmest = std::min(dimmest, color.b), brightest = std::max(brightest, color.b);
    }
    EXPECT_GT(brightest - dimmest, 0.2f) << "the knob's pulse shows";
    // The water behind the dialog keeps its stars round in every shape of window: stretched to a wide one, they were
    // streaks three or four times as wide as high.
    const Sight::StarShapes stars = Sight::StarShapesOf(Screenshot("consent/ageGate" + ShapeName()));
    EXPECT_GE(stars.count, 3) << "the water shows its stars";
    EXPECT_LT(stars.widest, 1.6f) << "no star drawn out across, of " << stars.count;
    EXPECT_GT(stars.narrowest, 0.6f) << "no star drawn out up and down, of " << stars.count;
    Tap("ageGateInitial/plus");
    WaitFor("ageGateInitial/ok");
}

// The age is on the disk as soon as it is given: a new player whose game is killed right after answering is not
// asked again at the next start.
TEST_F(SplashJourney, TheAgeGivenAtTheFirstStartIsOnTheDiskAtOnce) {
    Launch({{CONSENT_KEY, std::string(NEVER_ASKED)}});
    WaitFor("ageGateInitial/slider");
    const std::filesystem::path save = Platform::ProfileFolder() / "save.db";
    for (int year = 0; year < 9; ++year) Tap("ageGateInitial/plus");
    Tap("ageGateInitial/ok");
    RunFrames(2);
    ASSERT_EQ(GameOrvex::Consent()->GetAge(), 9);
    const std::optional<std::string> onDisk = PreferenceStore::ReadBackupText(save, CONSENT_KEY);
    ASSERT_TRUE(onDisk) << "the consent record is on the disk";
    EXPECT_NE(onDisk->find("\"age\":9"), std::string::npos) << *onDisk;
}

INSTANTIATE_TEST_SUITE_P(Windows, AgeGateJourney,
                         testing::Values(Vec2Int(540, 960), Vec2Int(720, 1280), Vec2Int(1280, 720)), ShapeTestName);

// The fish dives out of the intro into its first run, and the view climbs with it: the intro's water comes up with the
// view, so the run opens on it, in an upright window and a wide one, on a quick machine and on a slow one. Left
// standing in the world, it slid down out of the window as the view climbed, its top edge a dark band coming down from
// the top, and the steering lesson then waited over the bare dark water above it.
TEST_F(SplashJourney, TheFirstRunOpensOnTheIntrosWaterInAnyWindowAndAtAnyPace) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}}) {
        for (const double frame : {1.0 / 60, 1.0 / 20}) {
            const std::string name = fmt::format("{}x{}at{}", width, height, int(std::lround(1 / frame)));
            SCOPED_TRACE(name);
            DiveIntoTheFirstRun(width, height, frame);
            // The climb, until the lesson's shade comes down over the water.
            double darkestTop = 0;
            for (int shot = 0; shot < 4; ++shot) {
                const Bitmap climbing = Screenshot(fmt::format("splash/firstRun/{}/climb{}", name, shot));
                darkestTop = std::max(darkestTop, WaterLight::Of(climbing, 0, 0.2).dark);
                RunSeconds(0.2);
            }
            WaitUntil([] { return IsVisible("controlsInfo/hand"); });
            RunSeconds(0.5);
            const LookFigures lesson = LookFigures::Of(Screenshot(fmt::format("splash/firstRun/{}/lesson", name)));
            std::printf("%s: the window's top fifth at most %.0f %% dark in the climb; the lesson over %.1f %% lit\n",
                        name.c_str(), darkestTop * 100, lesson.lit * 100);
            EXPECT_LE(darkestTop, 0.8) << "a dark band came down from the top of the window";
            EXPECT_GE(lesson.lit, 0.4) << "the lesson waits over bare dark water";
            SetFrameSeconds(FRAME_SECONDS);
            MoveToNewDevice();
        }
    }
}

// The view climbs after the fish out of the intro into the first run, the intro's water held up with it and then let go
// to go on above itself: no frame of that climb shows a straight bright streak or a band's hard edge across the window,
// in an upright, a wide or a tablet's window, on a quick machine or a slow one.
TEST_F(SplashJourney, TheFirstRunsClimbDrawsNoStraightLineAcrossTheWindow) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        for (const double frame : {1.0 / 60, 1.0 / 20}) {
            const std::string name = fmt::format("{}x{}at{}", width, height, int(std::lround(1 / frame)));
            SCOPED_TRACE(name);
            DiveIntoTheFirstRun(width, height, frame);
            RowStreaks worst;
            int worstFrame = -1, frames = 0;
            Bitmap worstPicture;
            // Up to the lesson, whose shade, words and bright zone fade in over the water with straight edges of
            // their own: a slow machine draws them faintly, the frame they come in, before the hand can be seen.
            const auto lesson = [] {
                const Ref<GameStateNormalGame> run = Game::State()->StateNormal();
                return run && run->UiInGame() && run->UiInGame()->ShowingControlTutorial();
            };
            for (; frames < 600; ++frames) {
                // At the journey's own pace: a slow machine's climb, frame by frame.
                Bitmap picture = DrawFrame();
                if (lesson()) break;
                const RowStreaks streaks = RowStreaks::Of(picture);
                if (std::max(streaks.bright, streaks.edge) > std::max(worst.bright, worst.edge)) {
                    worst = streaks;
                    worstFrame = frames;
                    worstPicture = std::move(picture);
                }
            }
            Shots::Save(worstPicture, fmt::format("splash/firstRun/{}/straightest", name));
            std::printf(
                "%s: over %d frames of the climb at most %.0f %% of a row a bright streak (row %d) and %.0f %% a hard "
                "edge (row %d), at frame %d\n",
                name.c_str(), frames, worst.bright * 100, worst.brightRow, worst.edge * 100, worst.edgeRow, worstFrame);
            // Measured at seed 1 with the brush along the water's top laying its ink while the water was held: a thick
            // line came down from the top, its edges straight over 43, 60 and 59 % of the row at 1/60 s (upright, wide,
            // tablet) and 28, 36 and 39 % at 1/20 s; with that brush held back, 19 to 31 %, the curls' own edges, which
            // swing from draw to draw.
            EXPECT_LT(worst.bright, 0.25) << "a bright streak across the window";
            EXPECT_LT(worst.edge, 0.4) << "a band's hard edge across the window";
            SetFrameSeconds(FRAME_SECONDS);
            MoveToNewDevice();
        }
    }
}

// The first look at home, after the first run: the fish pops out of the portal and swims about the clam, and its
// trails run only where it swims. Put at the portal with the trails it had where it swam before, out behind the left
// wall's rock on an upright tablet, each drew one straight line from there to the portal across the tank.
TEST_F(SplashJourney, AfterTheFirstRunTheFishPoppedFromThePortalTrailsOnlyWhereItSwims) {
    for (const auto& [width, height] : {std::pair{768, 1024}, std::pair{540, 960}}) {
        const std::string shape = fmt::format("{}x{}", width, height);
        SCOPED_TRACE(shape);
        Resize(width, height);
        Launch({{"ONBOARDING", R"({"points": ["firstStartup"]})"}});
        const auto home = [] { return Game::State() ? Game::State()->StateHome() : nullptr; };
        const auto looking = [&] {
            return home() && home()->GetCurrentHomeState() == GameStateHome::HomeState::ENTRY_SEQUENCE_SPLASH;
        };
        WaitUntil(looking);
        SimulateWater();
        // The longest step between two of a trail's points, in world units, over the whole first look and a second
        // after it, and where the fish was then.
        float longest = 0;
        int frames = 0, longestAt = -1, putAt = -1;
        Vec2 fishAt(0), was(0);
        for (int after = 0; frames < 60 * 20 && after < 60; ++frames) {
            after += looking() ? 0 : 1;
            const Bitmap picture = DrawFrame();
            const Ref<Fish> fish = home()->GetSelectedFish();
            if (!fish) continue;
            // Where it was put at the portal, and the picture a tenth of a second later.
            if (frames > 0 && putAt < 0 && Math::Length(fish->Position() - was) > 1) putAt = frames;
            was = fish->Position();
            if (putAt >= 0 && frames == putAt + 6) Shots::Save(picture, fmt::format("home/firstLookTrail/{}", shape));
            for (const Ref<FishTrail>& trail : fish->Trails()) {
                if (!trail || !trail->IsVisible()) continue;
                for (const FishTrail::TrailPoint* p = trail->Tail(); p && p != trail->Head(); p = p->m_next) {
                    const float step = Math::Length(p->m_next->m_pos - p->m_pos);
                    if (step > longest) longest = step, longestAt = frames, fishAt = fish->Position();
                }
            }
        }
        std::printf(
            "%s: the longest step along the fish's trails %.2f units, at frame %d, the fish at (%.2f, %.2f); put at "
            "the "
            "portal at frame %d\n",
            shape.c_str(), longest, longestAt, fishAt.x, fishAt.y, putAt);
        EXPECT_GE(putAt, 0) << "the fish never came out of the portal";
        // Measured with the trails kept as the fish was put at the portal: 2.05 units at 768 x 1024 and 1.71 at 540 x
        // 960, one straight line from where the fish swam; started afresh, 0.34 and 0.37. A fish that darts between
        // its marks steps about a quarter of a unit a frame.
        EXPECT_LT(longest, 0.8f) << "a trail draws a straight line to where the fish was put";
        Quit();
    }
}
