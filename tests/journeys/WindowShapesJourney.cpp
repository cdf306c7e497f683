#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "aquarium/Aquarium.h"
#include "aquarium/AquariumBackground.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/sections/AquariumSection.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "foundation/scene/Layers.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "level/GameStateNormalGame.h"
#include "level/GameStatePrize.h"
#include "level/Level.h"
#include "level/generator/LevelZone.h"
#include "level/prize/PrizeLevel.h"
#include "world/fish/Fish.h"
#include "world/fish/FishMovementAquarium.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInk.h"
#include "world/fluid/FluidParams.h"

namespace {

using HomeState = GameStateHome::HomeState;

/// What the home's player reaches for: none of it may leave the window, whatever its shape.
const std::vector<std::string> HOME_INTERFACE = {
    "homeScreen/go",     "homeScreen/collection",    "homeScreen/prizes",      "homeScreen/shop",
    "homeScreen/events", "homeScreen/topBar/shells", "homeScreen/topBar/gems", "homeScreen/topBar/options"};

/// Wholly in the window, give or take a pixel of rounding.
bool InWindow(const Rect& box) {
    return box.x >= -1 && box.y >= -1 && box.x + box.width <= float(Screen::Width()) + 1 &&
           box.y + box.height <= float(Screen::Height()) + 1;
}

/// The columns of the picture's bottom rows that show the bare dark water, as under scenery that stops short of the
/// window's edge.
int BareColumnsAlongTheBottom(const Bitmap& picture) {
    // The home's ground colour, #0b0826, give or take the rounding of its blending.
    const auto bare = [](Color c) {
        return std::abs(c.r * 255 - 11) < 3 && std::abs(c.g * 255 - 8) < 3 && std::abs(c.b * 255 - 38) < 3;
    };
    int columns = 0;
    for (int x = 0; x < picture.Width(); ++x) {
        for (int y = picture.Height() - 3; y < picture.Height(); ++y) {
            if (bare(picture.Pixel(x, y))) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

std::string Describe(const Rect& box) {
    return fmt::format("({:.0f}..{:.0f}, {:.0f}..{:.0f})", box.x, box.x + box.width, box.y, box.y + box.height);
}

/// A desktop window, shaped as the player likes, and resized whenever they like.
class WindowShapesJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
    static std::string Current() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static bool StillAtHome() {
        return Current() == "HOME" && Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    }
    /// A returning player whose aquarium has grown once, with shells enough for a play, looking at the volcano. After
    /// a play that was quit before its end, the player is first told that it was given back, and taps the notice away.
    void LaunchBesideTheVolcano(bool afterAPlayCutShort = false) {
        Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
                {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "prizeScreen"]})"}});
        if (afterAPlayCutShort) {
            WaitUntil(
                [] { return TextOf("dialog/body").find("given back") != std::string::npos && CanTap("dialog/ok"); });
            RunSeconds(1);
            Tap("dialog/ok");
        }
        SettleHome();
        Game::Inventory()->AwardItem("aquariumExpand", 1);
        Home()->ResetAquarium();
        Game::Inventory()->CoinsWon(500);
        Home()->SetCameraTarget(Home()->PrizeVolcano()->GetLaunchPosition(), false);
        RunSeconds(1.5);
    }
    /// Home from a run that won the fish that the tank grows for: it starts to grow.
    void HomeToAGrowingAquarium() {
        Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
                {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "prizeScreen", "shells"]})"}});
        SettleHome();
        Game::Inventory()->AwardItem("aquariumExpand", 1);
        Home()->AddSessionReward({"ST", 20, AwardType::CURRENCY});
        Game::State()->SwitchState("RESULTS");
        Tap("resultsScreen/continue");
    }
    /// A returning player at home, the hint over GO put away.
    void Boot() {
        Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"}});
        WaitFor("homeScreen/go");
        WaitUntil(StillAtHome);
    }
    /// Every part of the home's interface that is missing from the window, or hangs out of it.
    static std::vector<std::string> InterfaceOutOfSight() {
        std::vector<std::string> missing;
        for (const std::string& path : HOME_INTERFACE) {
            const Ref<SceneObject> found = Find(path);
            if (!found || !InWindow(Sight::ScreenBox(*found))) missing.push_back(path);
        }
        return missing;
    }
    /// How far, as a share of the window's width, the home's view is from the middle that a window of its shape should
    /// show: the clam upright, where the home comes to it; the aquarium's middle sideways, where all of it is in view.
    static float OffCentre() {
        const Ref<Aquarium> aquarium = Home()->GetAquarium();
        const Vec2 middle = Screen::Width() > Screen::Height() ? ScreenPointOf(Vec3(aquarium->GetBounds().Center(), 0))
                                                               : ScreenPointOf(aquarium->ClamTransform()->Position());
        return std::abs(middle.x / float(Screen::Width()) - 0.5f);
    }
    static Vec3 ClamPosition() { return Home()->GetAquarium()->ClamTransform()->Position(); }
    /// Settles, and looks: the whole interface in the window and, unless the player has looked elsewhere, the view in
    /// the middle.
    void LooksWhole(const std::string& shot, bool centred = true, Where where = Where::current()) {
        WaitUntil(StillAtHome, PATIENCE, where);
        RunSeconds(4);
        const Bitmap picture = Screenshot("shapes/" + shot);
        EXPECT_EQ(InterfaceOutOfSight(), std::vector<std::string>{}) << shot << ", from line " << where.line();
        // The scenery runs on below the window's edge, with no step of bare water under the buttons.
        EXPECT_EQ(BareColumnsAlongTheBottom(picture), 0) << shot << ", from line " << where.line();
        if (centred) EXPECT_LT(OffCentre(), 0.02f) << shot << ", from line " << where.line();
    }
};

/// The colours at the two ends of a ramp, as bytes, so that a rounding does not tell them apart.
std::string Ends(Color first, Color last) {
    return Color32::From(first).ToColor().ToHex() + ".." + Color32::From(last).ToColor().ToHex();
}

/// The ends of the ramp that the water's ink set was last given.
std::string InkEnds(int inkSet) {
    std::vector<Vec4> ramps(size_t(Fluid::Ink::TOTAL) * Fluid::Ink::COLOUR_RAMP_RESOLUTION);
    Game::Fluid()->GetInk().GetColourRampTarget()->GetData(ramps);
    const size_t first = size_t(inkSet) * Fluid::Ink::COLOUR_RAMP_RESOLUTION;
    const Vec4 a = ramps[first], b = ramps[first + Fluid::Ink::COLOUR_RAMP_RESOLUTION - 1];
    return Ends(Color(a.x, a.y, a.z, a.w), Color(b.x, b.y, b.z, b.w));
}

std::string ZoneInkEnds(const Gradient& ink) { return Ends(ink.Evaluate(0), ink.Evaluate(1)); }

/// The foot of the view and its left and right edges, in the world.
struct ViewEdges {
    float foot, left, right;
};
ViewEdges ViewsEdges() {
    const auto centre = Game::Camera()->Position();
    const Vec2 size = Game::Camera()->GetWorldSize();
    return {centre.y - size.y * 0.5f, centre.x - size.x * 0.5f, centre.x + size.x * 0.5f};
}

struct Shape {
    int width, height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

const Shape SHAPES[] = {{540, 960}, {720, 1280}, {540, 1200}, {1280, 720}, {960, 540}};

// Plays each moment of a table of resizes in a window turned both ways: from upright to wide, and from wide to upright.
template <typename Moment, typename Play>
void EachTurnOf(const std::vector<Moment>& moments, const Play& play) {
    for (const auto& [from, to] :
         {std::pair(Shape{540, 960}, Shape{1280, 720}), std::pair(Shape{1280, 720}, Shape{720, 1280})}) {
        for (const Moment& moment : moments) {
            const std::string name = moment.name + "/" + from.Name() + "-" + to.Name();
            SCOPED_TRACE(name);
            play(moment, name, from, to);
        }
    }
}

}  // namespace

TEST_F(WindowShapesJourney, AWindowOfAnyShapeOpensOnTheWholeInterfaceAndTheClamInTheMiddle) {
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(shape.Name());
        Resize(shape.width, shape.height);
        Boot();
        TapAt(At(0.5f, 0.55f));
        LooksWhole("opened/" + shape.Name());
        // A wide window has the room to show the clam whole, above the lower band's buttons rather than behind them.
        if (shape.width > shape.height) {
            float bandTop = 0;
            for (const char* button :
                 {"homeScreen/go", "homeScreen/collection", "homeScreen/prizes", "homeScreen/shop"})
                bandTop = std::max(bandTop, Sight::ScreenBox(*Find(button)).y + Sight::ScreenBox(*Find(button)).height);
            const Rect clam = Sight::ScreenBox(*Find("clam/labels/plaque"));
            EXPECT_GT(clam.y, bandTop) << "the clam's plaque " << Describe(clam) << " stands above the band";
        }
        Quit();
    }
}

TEST_F(WindowShapesJourney, InAnyShapeTheHintOverGoLeavesTheClamsFaceAndTheOtherButtonsInSight) {
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(shape.Name());
        Resize(shape.width, shape.height);
        Boot();
        const Ref<SceneObject> bubble = WaitFor("hints/pressGo/bubble");
        RunSeconds(0.5);
        Screenshot("shapes/hintOverGo/" + shape.Name());
        const Rect box = Sight::ScreenBox(*bubble);
        // The buttons beside it stand a finger's breadth clear of its rim, and the clam's face, its glasses and the
        // frilled rim of its shell, in sight above it.
        const float CLEAR = float(Screen::Height()) / 120;  // 8 pixels in a window 960 high
        const Rect around{box.x - CLEAR, box.y - CLEAR, box.width + 2 * CLEAR, box.height + 2 * CLEAR};
        for (const char* path : {"homeScreen/collection", "homeScreen/prizes", "homeScreen/shop", "homeScreen/events",
                                 "clam/glasses", "clam/body/topClosed"}) {
            const Rect other = Sight::ScreenBox(*Find(path));
            EXPECT_FALSE(around.Overlaps(other)) << path << " " << Describe(other) << " under " << Describe(box);
        }
        // Its tail comes down to GO, straight or leaning in from beside the clam: its tip, the middle of its lower
        // edge however it is turned, stands on GO's upper half.
        const Ref<RectTransform> tail = RectTransform::Of(Find("hints/pressGo/bubble/tail"));
        const std::array<Vec3, 4> corners = tail->WorldCorners();
        const Vec2 tip = tail->RootCanvas()->WorldCamera()->WorldToScreenPoint((corners[0] + corners[3]) * 0.5f);
        const Rect go = Sight::ScreenBox(*Find("homeScreen/go"));
        EXPECT_TRUE(tip.x > go.x && tip.x < go.Max().x && tip.y > go.Center().y && tip.y <= go.Max().y + 1)
            << "its tip (" << tip.x << ", " << tip.y << ") points at " << Describe(go);
        // Enough of it shows below the bubble to read as a tail.
        EXPECT_GT(box.y - tip.y, 2 * CLEAR) << "its tip (" << tip.x << ", " << tip.y << ") under " << Describe(box);
        Quit();
    }
}

TEST_F(WindowShapesJourney, ResizedAtAnyMomentEitherWayTheHomeKeepsItsInterfaceAndItsView) {
    struct Moment {
        std::string name;
        std::function<void()> before;  ///< Before the window changes shape.
        std::function<void()> after;   ///< In the window's new shape.
    };
    const auto none = [] {};
    const std::vector<Moment> moments = {
        // The first hint over GO holds the aquarium as it is until a tap puts it away, in the new shape.
        {"whileAHintSpeaks", none, none},
        {"inFreePlay", [this] { TapAt(At(0.5f, 0.55f)); }, none},
        {"duringATap",
         [this] {
             TapAt(At(0.5f, 0.55f));
             Press(At(0.5f, 0.55f));
         },
         [this] { Release(); }},
        {"duringADrag",
         [this] {
             TapAt(At(0.5f, 0.55f));
             Press(At(0.7f, 0.55f));
             MoveTo(At(0.55f, 0.55f), 0.3);
             RunSeconds(0.5);
         },
         [this] { Release(); }},
        {"withTheOptionsOpen",
         [this] {
             TapAt(At(0.5f, 0.55f));
             Tap("homeScreen/topBar/options");
             WaitFor("optionsScreen/close");
         },
         [this] {
             EXPECT_TRUE(InWindow(Sight::ScreenBox(*WaitFor("optionsScreen/screen/panel"))));
             Screenshot(fmt::format("shapes/withTheOptionsOpen/{}x{}", Screen::Width(), Screen::Height()));
             Tap("optionsScreen/close");
         }},
        {"withADialogUp",
         [this] {
             TapAt(At(0.5f, 0.55f));
             Tap("homeScreen/topBar/options");
             Tap("optionsScreen/version");
             WaitFor("dialog/no");
         },
         [this] {
             EXPECT_TRUE(InWindow(Sight::ScreenBox(*WaitFor("dialog/panel"))));
             EXPECT_TRUE(InWindow(Sight::ScreenBox(*WaitFor("dialog/no"))));
             Screenshot(fmt::format("shapes/withADialogUp/{}x{}", Screen::Width(), Screen::Height()));
             Tap("dialog/no");
             Tap("optionsScreen/close");
         }},
    };
    EachTurnOf(moments, [&](const Moment& moment, const std::string& name, const Shape& from, const Shape& to) {
        Resize(from.width, from.height);
        Boot();
        moment.before();
        // An upright window goes back to where it looked; one that opened wide comes to the clam.
        const float looked = ScreenPointOf(ClamPosition()).x / float(Screen::Width());
        Resize(to.width, to.height);
        RunSeconds(0.5);
        moment.after();
        TapAt(At(0.5f, 0.6f));
        LooksWhole(name + "/resized");
        Resize(from.width, from.height);
        RunSeconds(0.5);
        LooksWhole(name + "/back", from.width > from.height);
        if (from.width < from.height) {
            EXPECT_NEAR(ScreenPointOf(ClamPosition()).x / float(Screen::Width()), looked, 0.02f)
                << "back where it looked";
        }
        Quit();
    });
}

TEST_F(WindowShapesJourney, ARunAndItsResultsResizedKeepTheZonesWaterTheFishInViewAndTheirButtons) {
    Boot();
    TapAt(At(0.5f, 0.55f));
    WaitUntil(StillAtHome);
    Tap("homeScreen/go");
    WaitUntil([] { return Current() == GameStateNormalGame::ID; });
    WaitFor("HUD/pauseButton");
    // Where the top of the HUD first stood in each shape: it comes back there however the window went meanwhile.
    std::map<std::string, std::pair<Rect, Rect>> firstSeen;
    for (const Shape& shape : {Shape{1280, 720}, Shape{720, 1280}, Shape{540, 960}, Shape{1280, 720}}) {
        SCOPED_TRACE(shape.Name());
        Resize(shape.width, shape.height);
        RunSeconds(0.5);
        const std::pair<Rect, Rect> top = {Sight::ScreenBox(*WaitFor("HUD/pauseButton")),
                                           Sight::ScreenBox(*WaitFor("HUD/infoBar/score"))};
        // The score swells as it counts, so its middle is what tells where it stands.
        if (const auto [seen, first] = firstSeen.try_emplace(shape.Name(), top); !first) {
            EXPECT_EQ(Describe(top.first), Describe(seen->second.first)) << "the pause button";
            EXPECT_NEAR(top.second.Center().y, seen->second.second.Center().y, 1) << "the score";
        }
        ASSERT_TRUE(Game::Player() && Game::Player()->IsSpawned()) << "the fish flies on";
        const Vec2 fish = ScreenPointOf(Vec3(Game::Player()->GetCenteredPos(), 0));
        EXPECT_TRUE(Rect::FromMinMax({}, Screen::Size()).Contains(fish)) << "the fish stays in the window";
        const Ref<SceneObject> pause = WaitFor("HUD/pauseButton");
        EXPECT_TRUE(InWindow(Sight::ScreenBox(*pause)));
        // The water is built anew for the shape, and still wears the zone's inks rather than the home's.
        const Ref<LevelZone> zone = Game::Level()->GetCurrentZone();
        ASSERT_TRUE(zone);
        EXPECT_EQ(InkEnds(Fluid::Ink::B), ZoneInkEnds(zone->FluidParams().m_inkB)) << zone->Id();
        EXPECT_EQ(InkEnds(Fluid::Ink::C), ZoneInkEnds(zone->FluidParams().m_inkC)) << zone->Id();
        Screenshot("shapes/run/" + shape.Name());
    }
    Tap("HUD/pauseButton");
    WaitFor("pauseScreen/resume");
    Tap("pauseScreen/resume");
    WaitUntil([] { return Game::Player() && Game::Player()->IsSpawned(); });
    const Ref<LevelZone> last = Game::Level()->GetCurrentZone();
    ASSERT_TRUE(last);
    Game::Player()->Die();
    WaitUntil([] { return Current() == "RESULTS"; });
    // The results stand over the run's last water, in any shape the window takes while they show.
    for (const Shape& shape : {Shape{1280, 720}, Shape{960, 540}, Shape{540, 960}}) {
        SCOPED_TRACE("results " + shape.Name());
        Resize(shape.width, shape.height);
        RunSeconds(0.5);
        EXPECT_EQ(InkEnds(Fluid::Ink::B), ZoneInkEnds(last->FluidParams().m_inkB)) << last->Id();
        EXPECT_EQ(InkEnds(Fluid::Ink::C), ZoneInkEnds(last->FluidParams().m_inkC)) << last->Id();
        WaitUntil([] { return CanTap("resultsScreen/continue"); });
        // The prompt that tells the way home stands in the window.
        const Ref<SceneObject> prompt = WaitFor("resultsScreen/tapToContinue/text");
        EXPECT_TRUE(InWindow(Sight::ScreenBox(*prompt))) << Describe(Sight::ScreenBox(*prompt));
        Screenshot("shapes/results/" + shape.Name());
    }
    Tap("resultsScreen/continue");
    // Whatever the run picked up is handed over at home first, and the shells it brought count on the mission's card.
    for (int awards = 0; awards < 5; ++awards) {
        WaitUntil(
            [] { return StillAtHome() || IsVisible("awardPanel/tapToContinue") || IsVisible("mission/tapToContinue"); },
            60);
        if (StillAtHome()) break;
        if (IsVisible("mission/tapToContinue")) {
            // The card waits for a touch on the aquarium behind it.
            Press(At(0.5f, 0.3f));
            RunFrames(2);
            Release();
            WaitUntilGone("mission/card");
            continue;
        }
        TapAt(At(0.5f, 0.6f));
        WaitUntil([] { return !IsVisible("awardPanel/tapToContinue"); });
    }
    LooksWhole("results/home");
}

TEST_F(WindowShapesJourney, AWideWindowPlaysAsAnUprightOneAReadyClamOpensOnATouch) {
    // Turned sideways, a phone makes the aquarium a picture and keeps the clam shut until it is upright again; a
    // desktop window made wide is no turned phone.
    Resize(1280, 720);
    Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "prizeScreen"]})"},
            {"CLAM", R"({"hatchingStart": 1000})"}});
    // The clam has a word about the new fish first.
    WaitUntil([this] {
        if (IsVisible("homeScreen/clamPanel/chat/bubble")) HearOutTheClam();
        return Home() && Home()->GetCurrentHomeState() == HomeState::CLAM_READY;
    });
    RunSeconds(1.2);
    Screenshot("shapes/clamReadyWide");
    // All of the aquarium is in view, so it stands in the middle while the clam gives, as it does at home.
    EXPECT_LT(OffCentre(), 0.02f) << "a ready clam";
    TapAt(At(0.5f, 0.5f));
    EXPECT_EQ(Home()->GetCurrentHomeState(), HomeState::CLAM_OPENING) << "a touch anywhere opens it";
    RunSeconds(2);
    Screenshot("shapes/clamOpenWide");
    EXPECT_LT(OffCentre(), 0.02f) << "the clam's pearls";
}

TEST_F(WindowShapesJourney, AWideWindowShowsWhatARunBringsHomeOverTheAquariumInTheMiddle) {
    float wideHeight = 0;
    for (const Shape& shape : {Shape{1280, 720}, Shape{960, 540}}) {
        SCOPED_TRACE(shape.Name());
        Resize(shape.width, shape.height);
        // With the volcano open, the home comes back to it from a run.
        Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
                {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "prizeScreen"]})"}});
        WaitUntil(StillAtHome);
        Home()->AddSessionReward({"ST", 20, AwardType::CURRENCY});
        Game::Inventory()->AddSessionCurrency(20);
        Game::State()->SwitchState("RESULTS");
        Tap("resultsScreen/continue");
        WaitFor("awardPanel/tapToContinue");
        RunSeconds(1);
        Screenshot("shapes/award/" + shape.Name());
        EXPECT_LT(OffCentre(), 0.02f) << "the award's view of the aquarium";
        wideHeight = Game::Camera()->Position().y;
        TapAt(At(0.5f, 0.6f));
        LooksWhole("award/" + shape.Name() + "/after");
        Quit();
    }
    // Made wide while the award waits, the window frames it as one that opened wide.
    Resize(540, 960);
    Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "prizeScreen"]})"}});
    WaitUntil(StillAtHome);
    Home()->AddSessionReward({"ST", 20, AwardType::CURRENCY});
    Game::State()->SwitchState("RESULTS");
    Tap("resultsScreen/continue");
    WaitFor("awardPanel/tapToContinue");
    Resize(960, 540);
    RunSeconds(2);
    Screenshot("shapes/award/resizedWide");
    EXPECT_LT(OffCentre(), 0.02f) << "the award's view, made wide";
    EXPECT_NEAR(Game::Camera()->Position().y, wideHeight, 0.05f) << "the award's view, made wide";
}

TEST_F(WindowShapesJourney, ThePortalThatBringsARunHomeStaysInViewWhenTheWindowTurnsDuringItsAwards) {
    for (const auto& [from, to] :
         {std::pair(Shape{1280, 720}, Shape{540, 960}), std::pair(Shape{960, 540}, Shape{720, 1280}),
          std::pair(Shape{540, 960}, Shape{1280, 720})}) {
        SCOPED_TRACE(from.Name() + "-" + to.Name());
        Resize(from.width, from.height);
        // With the volcano open, the home comes back to it from a run, and the portal opens in the middle of the view.
        // The clam was opened just now, so that its next pearl, which would take the home from its buttons, is far off.
        Launch(
            {{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
             {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "prizeScreen"]})"},
             {"CLAM", fmt::format(R"({{"hatchingStart": {}}})", ExtensionsTime::ToJsMillis(WallClock::LocalNow()))}});
        WaitUntil(StillAtHome);
        Home()->AddSessionReward({"ST", 20, AwardType::CURRENCY});
        Home()->AddSessionReward({"GM", 1, AwardType::CURRENCY});
        Game::Inventory()->AddSessionCurrency(20);
        Game::State()->SwitchState("RESULTS");
        Tap("resultsScreen/continue");
        WaitFor("awardPanel/tapToContinue");
        Resize(to.width, to.height);
        RunSeconds(2);
        const Ref<Aquarium> aquarium = Home()->GetAquarium();
        const auto portalInView = [&] {
            const Vec2 portal = ScreenPointOf(Vec3(aquarium->GetWormholePos(), 0));
            // Its swirl is about two units across: all of it stands in the window.
            const float margin = 1.2f * float(Screen::Width()) / Game::Camera()->GetWorldSize().x;
            return portal.x > margin && portal.x < float(Screen::Width()) - margin;
        };
        // The award stands over the portal it came out of, its name, icon and count together.
        const auto overThePortal = [&] {
            const float portal = ScreenPointOf(Vec3(aquarium->GetWormholePos(), 0)).x;
            for (const char* part : {"awardPanel/award/icon", "awardPanel/award/amount"}) {
                const Rect box = Sight::ScreenBox(*Find(part));
                EXPECT_NEAR(box.x + box.width / 2, portal, 0.03f * float(Screen::Width())) << part;
            }
        };
        Screenshot("shapes/portal/" + from.Name() + "-" + to.Name());
        EXPECT_TRUE(portalInView()) << "the portal at " << ScreenPointOf(Vec3(aquarium->GetWormholePos(), 0)).x;
        overThePortal();
        // The next award comes out of it, in the window too.
        TapAt(At(0.5f, 0.6f));
        WaitUntil([] { return !IsVisible("awardPanel/tapToContinue"); });
        WaitFor("awardPanel/tapToContinue");
        RunSeconds(1);
        Screenshot("shapes/portal/" + from.Name() + "-" + to.Name() + "-next");
        EXPECT_TRUE(portalInView()) << "the portal at " << ScreenPointOf(Vec3(aquarium->GetWormholePos(), 0)).x;
        EXPECT_TRUE(InWindow(Sight::ScreenBox(*Find("awardPanel/award/icon")))) << "the gem's award";
        overThePortal();
        TapAt(At(0.5f, 0.6f));
        LooksWhole("portal/" + from.Name() + "-" + to.Name() + "/after", to.width > to.height);
        Quit();
    }
}

TEST_F(WindowShapesJourney, WhileTheAquariumGrowsTheClamIsInViewWholeOrNotAtAll) {
    for (const Shape& shape : {Shape{540, 960}, Shape{720, 1280}, Shape{1280, 720}, Shape{960, 540}}) {
        SCOPED_TRACE(shape.Name());
        Resize(shape.width, shape.height);
        HomeToAGrowingAquarium();
        const float before = Home()->GetAquarium()->GetBounds().width;
        int cut = 0, still = 0;
        Rect worst;
        float lastX = Game::Camera()->Position().x;
        // The player taps through the awards, and opens the clam if its pearl has come ready meanwhile.
        SettleHome([&] {
            // While the tank grows, where the view has come to rest between its glides, as the player sees it: not
            // the few frames in which it sweeps from showing the clam whole to leaving it out.
            const float x = std::exchange(lastX, Game::Camera()->Position().x);
            if (Home()->GetAquarium()->GetBounds().width == before || !Game::Camera()->IsOnTarget() ||
                std::abs(lastX - x) > 0.05f)
                return;
            ++still;
            const std::vector<Ref<SceneObject>> body = Sight::Match("clam/body/bottom");
            ASSERT_FALSE(body.empty());
            const Rect clam = Sight::ScreenBox(*body.front());
            if (clam.Overlaps(Rect::FromMinMax({}, Screen::Size())) && !InWindow(clam) && cut++ == 0) {
                worst = clam;
                Screenshot("shapes/growing/cut-" + shape.Name());
            }
        });
        EXPECT_GT(Home()->GetAquarium()->GetBounds().width, before) << "the tank grew";
        EXPECT_GT(still, 0) << "the view never came to rest";
        EXPECT_EQ(cut, 0) << "frames with the clam cut by the window's edge, first at " << Describe(worst);
        Screenshot("shapes/growing/" + shape.Name());
        Quit();
    }
}

TEST_F(WindowShapesJourney, TheVolcanosAimViewStandsInTheMiddleAndItsMachineAboveIt) {
    bool playCutShort = false;
    for (const Shape& shape : {Shape{1280, 720}, Shape{960, 540}, Shape{540, 960}}) {
        SCOPED_TRACE(shape.Name());
        Resize(shape.width, shape.height);
        // Each shape's play is quit in the machine, before its end.
        LaunchBesideTheVolcano(std::exchange(playCutShort, true));
        const Ref<Volcano> volcano = Home()->PrizeVolcano();
        // A home fish swimming across the crater takes the tap for itself; the player taps again once it has passed.
        const Vec3 crater = volcano->Owner()->Position() + Vec3(0.6f, 0.6f, 0);
        for (int tries = 0; tries < 10 && Home()->GetCurrentHomeState() != HomeState::PRIZEMACHINE; ++tries) {
            WaitUntil([&] { return !Home()->TapTest(Vec2(crater), {Layers::LayerIds::Player}); });
            TapAt(ScreenPointOf(crater));
            RunSeconds(2);
        }
        Tap("homeScreen/lowerBand/prizePanel/mainButtons/play");
        WaitUntil([&] { return volcano->Arrow()->Owner()->ActiveSelf(); });
        RunSeconds(1.5);
        Screenshot("shapes/aim/" + shape.Name());
        // Loaded, the fish waits in the volcano's foot, behind its cone or the floor's rock under it, not out under
        // the tank beside GO.
        Ref<SceneObject> ground = volcano->Owner();
        while (ground && !ground->Find("floor")) ground = ground->Parent();
        ASSERT_TRUE(ground) << "the volcano stands on a floor";
        const Rect cone = Sight::ScreenBox(*volcano->Owner()->FindDescendant("body"));
        const Rect rock = Sight::ScreenBox(*ground->Find("floor"));
        const Vec2 loaded = ScreenPointOf(Vec3(Game::Player()->Position(), 0));
        EXPECT_TRUE(cone.Contains(loaded) || (rock.Contains(loaded) && loaded.x > cone.x && loaded.x < cone.Max().x))
            << "the loaded fish at " << loaded.x << ", " << loaded.y << " beside the cone " << Describe(cone)
            << " on its rock " << Describe(rock);
        const float volcanoAt = ScreenPointOf(volcano->Owner()->Position()).x / float(Screen::Width());
        // A window that holds the whole tank shows it from the middle, as the home does; a narrower one looks at the
        // volcano.
        if (shape.width > shape.height)
            EXPECT_LT(OffCentre(), 0.02f) << "the tank, aiming";
        else
            EXPECT_NEAR(volcanoAt, 0.5f, 0.02f) << "the volcano, aiming";
        Home()->UIPrizeMachineLaunch();
        // From the launch on, the machine's sides stand either side of its column while the view comes to it, rather
        // than sweep across the machine with the view and push the fish along.
        float wallsOff = 0;
        for (int frame = 0; frame < 90; ++frame) {
            if (frame == 10) Screenshot("shapes/aim/" + shape.Name() + "-launch");
            RunFrames(1);
            const std::vector<Ref<SceneObject>> left = Sight::Match("gameCamera/walls/left");
            const std::vector<Ref<SceneObject>> right = Sight::Match("gameCamera/walls/right");
            const PrizeLevelSection* playing = Game::State()->StatePrize()->Level()->CurrentSection();
            if (left.empty() || right.empty() || !playing) continue;
            const float middle = (left.front()->Position().x + right.front()->Position().x) / 2;
            wallsOff = std::max(wallsOff, std::abs(middle - playing->m_gameObject->Position().x));
        }
        EXPECT_LT(wallsOff, 0.05f) << "the machine's sides, from its column";
        WaitUntil([] { return Current() == GameStatePrize::ID; });
        RunSeconds(1);
        const PrizeLevelSection* section = Game::State()->StatePrize()->Level()->CurrentSection();
        ASSERT_TRUE(section);
        const float column = ScreenPointOf(section->m_gameObject->Position()).x / float(Screen::Width());
        EXPECT_NEAR(column, 0.5f, 0.02f) << "the machine's column";
        Screenshot("shapes/aim/" + shape.Name() + "-machine");
        Quit();
    }
}

TEST_F(WindowShapesJourney, TheFishPageShowsItsFishAsLargeInAWideWindowAsUpright) {
    // The share of the window's shorter side that the player's first fish spans on the fish page, where a finger picks
    // it out of its set.
    const auto spanOfTheFirstFish = [this](const Shape& shape) {
        Resize(shape.width, shape.height);
        LaunchReturning(
            {{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "fishSets", "fishPanelAvailable"]})"}});
        SettleHome();
        Game::Inventory()->AwardItem("koiGold");
        Home()->UIToFishSelect();
        WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::FISH_SELECT && !Home()->IsInTransition(); });
        RunSeconds(2);
        Screenshot("shapes/fishPage/" + shape.Name());
        float span = 0;
        for (const Ref<Fish>& fish : Home()->FishFormation()->ActiveFish()) {
            if (!fish || !fish->Owner()->ActiveInHierarchy() || fish->GetItem()->ItemId != "koiBlue") continue;
            const Bounds box = fish->Owner()->GetComponentInChildren<Collider2D>()->WorldBounds();
            span = (ScreenPointOf(box.Max()).x - ScreenPointOf(box.Min()).x) /
                   float(std::min(Screen::Width(), Screen::Height()));
        }
        Quit();
        return span;
    };
    const float upright = spanOfTheFirstFish({540, 960});
    ASSERT_GT(upright, 0) << "the first fish is on its page";
    for (const Shape& shape : {Shape{1280, 720}, Shape{960, 540}}) {
        SCOPED_TRACE(shape.Name());
        EXPECT_GT(spanOfTheFirstFish(shape), upright * 0.85f) << "upright it spans " << upright;
    }
}

TEST_F(WindowShapesJourney, APrizePlayResizedInFlightKeepsItsMachinesSidesAndWater) {
    LaunchBesideTheVolcano();
    Home()->UIPurchasePrizeMachine();
    WaitUntil([] { return Home()->PrizeVolcano()->Arrow()->Owner()->ActiveSelf(); });
    Home()->UIPrizeMachineLaunch();
    WaitUntil([] { return Current() == GameStatePrize::ID; });
    for (const Shape& shape : {Shape{1280, 720}, Shape{540, 960}}) {
        SCOPED_TRACE(shape.Name());
        Resize(shape.width, shape.height);
        RunSeconds(0.3);
        // The fish still bounces off the machine's sides, in the section's own water.
        ASSERT_EQ(Sight::Match("gameCamera/walls").size(), 1u) << "the machine's sides";
        const FluidParams* water = Game::State()->StatePrize()->Level()->GetCurrentFluidParams();
        if (water) EXPECT_EQ(InkEnds(Fluid::Ink::C), ZoneInkEnds(water->m_inkC));
        Screenshot("shapes/prize/" + shape.Name());
    }
}

/// What the home's fish do over twelve seconds in a wide window, opened wide or made wide at home, with a tank of more
/// fish than an upright window brings out at once.
struct WideTankWatch {
    int seen = 0;
    std::vector<std::string> cameFromOutside, underTheTopBar, intoTheWalls, intoTheFloor;
    /// How far past the end walls' faces and below the floor's ground level a fish's centre went, at the most.
    float deepestIntoAWall = 0, deepestIntoTheFloor = 0;
};

class WideTankJourney : public WindowShapesJourney {
protected:
    /// Watched in a window of `width` by `height`, or opened upright and made so.
    WideTankWatch Watch(bool resized, int width = 1280, int height = 720) {
        WideTankWatch watch;
        Resize(resized ? 540 : width, resized ? 960 : height);
        Boot();
        for (const char* fish : {"koiGold", "koiSnow", "mantaTeal", "jellyMoon", "pufferSun", "seahorseCoral",
                                 "squidFirefly", "turtleMoss", "eelNeon", "anglerEmber"})
            Game::Inventory()->AwardItem(fish);
        Relaunch();
        WaitUntil(StillAtHome);
        std::set<const Fish*> met;
        if (resized) {
            RunSeconds(2);
            for (const Ref<Fish>& fish : Home()->FishFormation()->ActiveFish()) met.insert(fish.Get());
            Resize(width, height);
            RunFrames(1);
        }
        const std::string shape = fmt::format("{}x{}", width, height);
        const Ref<Aquarium> aquarium = Home()->GetAquarium();
        const std::optional<float> leftFace = aquarium->Sections().front()->WaterFace();
        const std::optional<float> rightFace = aquarium->Sections().back()->WaterFace();
        EXPECT_TRUE(leftFace && rightFace) << "the end walls mark their faces";
        for (int frame = 0; frame < 60 * 12; ++frame) {
            RunFrames(1);
            const Rect tank = aquarium->FishBounds();
            // The lower edge of the top bar's counters and button, where a fish would swim over them.
            float barBottom = float(Screen::Height());
            for (const char* bar : {"homeScreen/topBar/shells", "homeScreen/topBar/gems", "homeScreen/topBar/options"})
                if (const Ref<SceneObject> shown = Find(bar))
                    barBottom = std::min(barBottom, Sight::ScreenBox(*shown).y);
            for (const Ref<Fish>& fish : Home()->FishFormation()->ActiveFish()) {
                if (!fish || !fish->Owner()->ActiveInHierarchy()) continue;
                ++watch.seen;
                const Vec2 at = fish->Position();
                const Vec2 shown = ScreenPointOf(Vec3(at, 0));
                // A fish that rises into the top bar, or past it out of the window's top.
                const bool overTheWindow = shown.x >= 0 && shown.x <= float(Screen::Width());
                if (overTheWindow && shown.y > barBottom && watch.underTheTopBar.size() < 3) {
                    watch.underTheTopBar.push_back(fmt::format("{} at ({:.1f}, {:.1f}), the bar's foot at {:.0f} px",
                                                               fish->GetItem()->ItemId, at.x, at.y, barBottom));
                    Screenshot(std::string("shapes/wideTank/underTheTopBar-") + (resized ? "resized" : "opened"));
                }
                // A fish in sight swims between the end walls and above the floor. Its turn back may take it a little
                // way behind a wall's edge or the floor's, which stand in front of it, but never through the rock to
                // the open space beyond or below it.
                const bool inSight = Rect::FromMinMax({}, Screen::Size()).Contains(shown);
                const float intoAWall = !inSight || at.y > aquarium->WallTop()
                                            ? 0.0f
                                            : std::max(leftFace.value_or(at.x) - at.x, at.x - rightFace.value_or(at.x));
                const float intoTheFloor = inSight ? aquarium->GroundLevel() - 0.5f - at.y : 0.0f;
                watch.deepestIntoAWall = std::max(watch.deepestIntoAWall, intoAWall);
                watch.deepestIntoTheFloor = std::max(watch.deepestIntoTheFloor, intoTheFloor);
                const std::string where = fmt::format("{} at ({:.1f}, {:.1f})", fish->GetItem()->ItemId, at.x, at.y);
                if (intoAWall > 1.5f && watch.intoTheWalls.size() < 3) {
                    watch.intoTheWalls.push_back(where);
                    Screenshot("shapes/wideTank/intoTheWall-" + shape);
                }
                if (intoTheFloor > 1.5f && watch.intoTheFloor.size() < 3) {
                    watch.intoTheFloor.push_back(where);
                    Screenshot("shapes/wideTank/intoTheFloor-" + shape);
                }
                // Every fish that comes into the wide view comes in the tank's water, not over the open space beyond
                // its walls.
                if (!Rect::FromMinMax({}, Screen::Size()).Contains(shown)) continue;
                if (met.insert(fish.Get()).second && (at.x < tank.x || at.x > tank.Max().x || at.y > tank.Max().y))
                    watch.cameFromOutside.push_back(
                        fmt::format("{} at ({:.1f}, {:.1f})", fish->GetItem()->ItemId, at.x, at.y));
            }
        }
        Screenshot(std::string("shapes/wideTank/") + (resized ? "resized" : "opened") + "-" + shape);
        Quit();
        return watch;
    }
};

TEST_F(WideTankJourney, InAWideWindowTheHomesFishComeOutOfTheTanksWater) {
    for (const bool resized : {false, true}) {
        SCOPED_TRACE(resized ? "made wide at home" : "opened wide");
        const WideTankWatch watch = Watch(resized);
        EXPECT_GT(watch.seen, 0) << "no fish swam";
        EXPECT_EQ(watch.cameFromOutside, std::vector<std::string>{});
    }
}

// The points the fish swim to keep a margin from the water's edges that leaves room to swim in a small tank: the first
// wide tank's water is about 9 units by 6, and a margin of 3 all round would leave them a line over the clam.
TEST_F(WideTankJourney, InTheFirstWideTankTheFishSwimToPointsUpAndDownItsWater) {
    Resize(1280, 720);
    Boot();
    for (const char* fish : {"koiGold", "koiSnow", "mantaTeal", "jellyMoon", "pufferSun", "seahorseCoral"})
        Game::Inventory()->AwardItem(fish);
    Relaunch();
    WaitUntil(StillAtHome);
    std::vector<float> ys;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        RunFrames(1);
        for (const Ref<Fish>& fish : Home()->FishFormation()->ActiveFish()) {
            if (!fish || !fish->GetAquariumMovement() || !fish->MoveTarget()) continue;
            ys.push_back(fish->MoveTarget()->y);
        }
    }
    Screenshot("shapes/wideTank/firstTank");
    ASSERT_GT(ys.size(), 100u) << "the fish swam";
    // The middle four fifths of the points, up the water; across it they keep to its middle third.
    std::ranges::sort(ys);
    const float spread = ys[ys.size() * 9 / 10] - ys[ys.size() / 10];
    const Rect water = Home()->GetAquarium()->FishBounds();
    EXPECT_GT(spread, water.height * 0.2f) << "up " << Describe(water);
}

// However many fish bump each other and chase, the end walls' faces and the floor turn them back, in a view that holds
// the whole tank and in an upright one, where fish come in from beyond its sides and may be let out beyond a wall's
// face when the view stands at an end of the tank. An upright tablet's view shows both walls' faces, and its fish come
// into sight out of the water, never out of the rock. The shapes follow each other in one process, as a player's do.
TEST_F(WideTankJourney, InAnyWindowTheHomesFishStayBetweenTheWallsAndAboveTheFloor) {
    struct Shape {
        bool resized;
        int width, height;
    };
    for (const Shape& shape :
         {Shape{false, 1280, 720}, Shape{true, 1280, 720}, Shape{false, 960, 540}, Shape{false, 540, 960},
          Shape{false, 720, 1280}, Shape{false, 1024, 768}, Shape{false, 768, 1024}, Shape{false, 720, 1080},
          Shape{false, 1024, 1280}, Shape{false, 800, 1280}}) {
        SCOPED_TRACE(fmt::format("{}x{}{}", shape.width, shape.height, shape.resized ? ", made so at home" : ""));
        const WideTankWatch watch = Watch(shape.resized, shape.width, shape.height);
        EXPECT_GT(watch.seen, 0) << "no fish swam";
        EXPECT_EQ(watch.intoTheWalls, std::vector<std::string>{}) << "deepest " << watch.deepestIntoAWall;
        EXPECT_EQ(watch.intoTheFloor, std::vector<std::string>{}) << "deepest " << watch.deepestIntoTheFloor;
    }
}

// The fish turn back at the walls' top, and their turns are tight enough that none rises into the top bar, though a
// dozen of them bump each other's noses and the walls in a tank that is low for its width.
TEST_F(WideTankJourney, InAWideWindowTheHomesFishNeverSwimUpIntoTheTopBar) {
    for (const bool resized : {false, true}) {
        SCOPED_TRACE(resized ? "made wide at home" : "opened wide");
        EXPECT_EQ(Watch(resized).underTheTopBar, std::vector<std::string>{});
    }
}

// Fish sent off out of sight for a scene of the home's, here the volcano's machine, stay out of sight when the window
// is made wide during it, rather than hang over the open space beyond the tank where the upright view had sent them.
TEST_F(WideTankJourney, FishSentOutOfSightForAVolcanoPlayStayOutOfSightWhenTheWindowIsMadeWide) {
    Resize(540, 960);
    LaunchBesideTheVolcano();
    for (const char* fish : {"koiGold", "koiSnow", "mantaTeal", "jellyMoon", "pufferSun", "seahorseCoral"})
        Game::Inventory()->AwardItem(fish);
    Relaunch();
    SettleHome();
    Home()->SetCameraTarget(Home()->PrizeVolcano()->GetLaunchPosition(), false);
    RunSeconds(3);
    Tap("homeScreen/prizes");
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::PRIZEMACHINE; });
    RunSeconds(3);
    Resize(1280, 720);
    RunSeconds(4);
    Screenshot("shapes/wideTank/volcanoMadeWide");
    const Rect water = Home()->GetAquarium()->FishBounds();
    std::vector<std::string> outside;
    for (const Ref<Fish>& fish : Home()->FishFormation()->ActiveFish()) {
        if (!fish || !fish->Owner()->ActiveInHierarchy()) continue;
        const Vec2 at = fish->Position();
        if (Rect::FromMinMax({}, Screen::Size()).Contains(ScreenPointOf(Vec3(at, 0))) && !water.Contains(at))
            outside.push_back(fmt::format("{} at ({:.1f}, {:.1f})", fish->GetItem()->ItemId, at.x, at.y));
    }
    EXPECT_EQ(outside, std::vector<std::string>{}) << "in sight, out of the tank's water " << Describe(water);
}

TEST_F(WindowShapesJourney, ResizedDuringTheSplashOrAtTheVolcanosMachineTheHomeComesWholeAndCentred) {
    struct Moment {
        std::string name;
        std::function<void()> reach;  ///< Gets there in the window's first shape.
        std::function<void()> after;  ///< In the new shape, and back to free play.
    };
    const std::vector<Moment> moments = {
        {"whileLoading",
         [this] {
             Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"}});
             RunFrames(3);
             ASSERT_FALSE(Game::Instance()->IsInited()) << "still loading";
         },
         [this] {
             WaitUntil([] { return Game::Instance()->IsInited() && Current() == "HOME"; }, 60);
             SettleHome();
         }},
        {"asTheLogoBursts",
         [this] {
             Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"}});
             WaitUntil([] { return Game::Instance()->IsInited() && Current() == "SPLASH"; }, 60);
         },
         [this] {
             WaitUntil([] { return Game::Instance()->IsInited() && Current() == "HOME"; }, 60);
             SettleHome();
         }},
        {"atTheVolcanosMachine",
         [this] {
             LaunchBesideTheVolcano();
             const Vec3 crater = Home()->PrizeVolcano()->Owner()->Position() + Vec3(0.6f, 0.6f, 0);
             for (int tries = 0; tries < 10 && Home()->GetCurrentHomeState() != HomeState::PRIZEMACHINE; ++tries) {
                 WaitUntil([&] { return !Home()->TapTest(Vec2(crater), {Layers::LayerIds::Player}); });
                 TapAt(ScreenPointOf(crater));
                 RunSeconds(2);
             }
             ASSERT_EQ(Home()->GetCurrentHomeState(), HomeState::PRIZEMACHINE);
         },
         [this] {
             RunSeconds(1.5);
             const Ref<SceneObject> play = WaitFor("homeScreen/lowerBand/prizePanel/mainButtons/play");
             EXPECT_TRUE(InWindow(Sight::ScreenBox(*play))) << "the machine's play button";
             Screenshot(fmt::format("shapes/volcanoResized/{}x{}", Screen::Width(), Screen::Height()));
             PressBack();
         }},
    };
    EachTurnOf(moments, [&](const Moment& moment, const std::string& name, const Shape& from, const Shape& to) {
        Resize(from.width, from.height);
        moment.reach();
        Resize(to.width, to.height);
        RunSeconds(0.5);
        moment.after();
        TapAt(At(0.5f, 0.6f));
        LooksWhole(name, moment.name != "atTheVolcanosMachine" || to.width > to.height);
        // Each moment on a profile of its own, as the first player to come there.
        MoveToNewDevice();
    });
}

// The water slides by up to a cell of its grid as the camera scrolls, so that its currents stay where they are in the
// world: it still fills the window to its edges, in a wide window too, where it is as tall as the view.
TEST_F(WindowShapesJourney, TheWaterReachesEveryEdgeOfTheWindowWhileTheViewScrolls) {
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(shape.Name());
        Resize(shape.width, shape.height);
        Boot();
        TapAt(At(0.5f, 0.55f));
        WaitUntil(StillAtHome);
        const Rect window = Rect::FromMinMax({}, Screen::Size());
        const auto uncovered = [&] {
            std::vector<std::string> gaps;
            const Rect water = Sight::ScreenBox(*Find("fluid/inkRender/result"));
            if (water.x > window.x + 0.5f || water.Max().x < window.Max().x - 0.5f) return gaps;  // the sides cover x
            if (water.y > window.y + 0.5f) gaps.push_back(fmt::format("{:.1f} px at the bottom", water.y - window.y));
            if (water.Max().y < window.Max().y - 0.5f)
                gaps.push_back(fmt::format("{:.1f} px at the top", window.Max().y - water.Max().y));
            return gaps;
        };
        // At home, and in a run, whose view climbs through every fraction of a cell.
        EXPECT_EQ(uncovered(), std::vector<std::string>{}) << "at home";
        Tap("homeScreen/go");
        WaitUntil([] { return Current() == GameStateNormalGame::ID; });
        std::vector<std::string> worst;
        for (int frame = 0; frame < 120 && worst.empty(); ++frame) {
            RunFrames(1);
            worst = uncovered();
        }
        EXPECT_EQ(worst, std::vector<std::string>{}) << "in a run";
        Quit();
    }
}

// A grown tank is wider than a wide window's view. Fish that swam high in an upright window's taller water, where they
// were clear of its top bar, do not hang over the wide window's top bar when it turns, nor swim down across it: they
// leave the view, and swim in again later. Those just under the wide water's top turn back under the bar.
TEST_F(WideTankJourney, FishHighInAGrownTanksUprightWaterAreNotOverTheTopBarWhenTheWindowTurnsWide) {
    Resize(540, 960);
    std::string fish = R"({"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 3})";
    for (const char* id : {"koiGold", "koiSnow", "mantaTeal", "jellyMoon", "pufferSun", "seahorseCoral"})
        fish += std::string(R"(, {"ItemId": ")") + id + R"(", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 3})";
    LaunchReturning(
        {{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
         {"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "volcano", "prizeScreen", "fishPanelAvailable", )"
                        R"("shopAvailable", "decoPanelAvailable", "decoSets", "fishSets", "mailboxAppear", )"
                        R"("mailboxTutorial"]})"},
         {"OWNED_ITEMS",
          R"({"Items": [{"ItemId": "aquariumExpand", "ItemClass": "aquariumExpand", "RemainingUses": 3, )"
          R"("ackLevel": 3}, )" +
              fish + "]}"}});
    SettleHome();
    WaitUntil(StillAtHome, 60);
    // Where the wide window's water ends, lower down than the upright one's.
    Resize(1280, 720);
    const float wideTop = Home()->GetAquarium()->FishBounds().Max().y;
    Resize(540, 960);
    RunSeconds(2);
    // High in the upright water, from where the top bar leaves them in sight down to just under the wide water's top,
    // where a fish swimming up is turning back as the window turns.
    const float high = Home()->GetAquarium()->FishBounds().Max().y - 0.5f;
    const std::vector<Ref<Fish>> swimming = Home()->FishFormation()->ActiveFish();
    ASSERT_FALSE(swimming.empty());
    for (size_t i = 0; i < swimming.size(); ++i) {
        const float share = swimming.size() > 1 ? float(i) / float(swimming.size() - 1) : 1.0f;
        swimming[i]->SetPosition({swimming[i]->Position().x, std::lerp(wideTop - 0.3f, high, share)});
        swimming[i]->InitPos();
    }
    RunFrames(1);
    Resize(1280, 720);
    ASSERT_FALSE(Home()->GetAquarium()->GetBounds().width < Game::Camera()->GetWorldSize().x)
        << "the grown tank is wholly in the wide view";
    // Those waiting out of sight will swim in from the side at the heights they keep.
    for (const auto& waiting : Home()->FishFormation()->Placeholders())
        if (!waiting.IsSpawned())
            EXPECT_LE(waiting.Pos().y, Home()->GetAquarium()->FishBounds().Max().y)
                << waiting.GetFishId() << " would swim in over the top bar";
    std::vector<std::string> underTheTopBar;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        RunFrames(1);
        float barBottom = float(Screen::Height());
        for (const char* bar : {"homeScreen/topBar/shells", "homeScreen/topBar/gems", "homeScreen/topBar/options"})
            if (const Ref<SceneObject> shown = Find(bar)) barBottom = std::min(barBottom, Sight::ScreenBox(*shown).y);
        for (const Ref<Fish>& each : Home()->FishFormation()->ActiveFish()) {
            if (!each || !each->Owner()->ActiveInHierarchy()) continue;
            const Vec2 shown = ScreenPointOf(Vec3(each->Position(), 0));
            if (shown.x >= 0 && shown.x <= float(Screen::Width()) && shown.y > barBottom && underTheTopBar.size() < 3) {
                underTheTopBar.push_back(fmt::format("{} at {:.0f}, {:.0f} px, {:.1f} s after the turn",
                                                     each->GetItem()->ItemId, shown.x, shown.y, frame / 60.0));
                Screenshot("shapes/wideTank/grownTurnedUnderTheTopBar");
            }
        }
    }
    EXPECT_EQ(underTheTopBar, std::vector<std::string>{});
    Screenshot("shapes/wideTank/grownTurned");
}

// A wide window shows the tank whole, end walls and all, over the open water beyond them: the walls stand there as
// crags of rock, their outer sides wandering, their tops rounding off and their feet tapering away, not as the straight
// sides and square corners of a box.
TEST_F(WindowShapesJourney, InAWideWindowTheTanksEndWallsStandAsCragsNotAsTheSidesOfABox) {
    Resize(1280, 720);
    Boot();
    Screenshot("shapes/wideTankWalls");
    for (const auto& [name, outerIsLeft] :
         {std::pair{"aquarium/scenery/wallLeft", true}, std::pair{"aquarium/scenery/wallRight", false}}) {
        SCOPED_TRACE(name);
        const Ref<Sprite> wall = Resources::Load<Sprite>(name);
        ASSERT_TRUE(wall && wall->Texture());
        const Bitmap page = wall->Texture()->ReadPixels();
        const Rect uv = wall->Uv();
        const int x0 = int(uv.x * float(page.Width())), width = int(uv.width * float(page.Width()));
        const int y0 = int((1 - uv.y - uv.height) * float(page.Height())),
                  height = int(uv.height * float(page.Height()));
        ASSERT_GT(width, 20);
        ASSERT_GT(height, 20);
        // How far in from its outer side a row of the wall begins, as a share of the wall's width; 1 for an empty row.
        const auto inset = [&](int row) {
            for (int i = 0; i < width; ++i) {
                const int x = outerIsLeft ? x0 + i : x0 + width - 1 - i;
                if (page.Pixel(x, y0 + row).a > 0.5f) return float(i) / float(width);
            }
            return 1.0f;
        };
        float least = 1, most = 0;
        for (int row = height / 10; row < height * 9 / 10; ++row) {
            least = std::min(least, inset(row));
            most = std::max(most, inset(row));
        }
        EXPECT_GT(most - least, 0.03f) << "the outer side runs straight down";
        EXPECT_GT(inset(height / 50), 0.15f) << "the top's outer corner is square";
        EXPECT_GT(inset(height - 1 - height / 50), 0.15f) << "the foot's outer corner is square";
    }
}

// In every shape of window, from upright to wide and the tablets' and laptops' shapes between them either way up, the
// home's tank is the foot of the view: its floor and its end walls go down past the window's bottom, so no water or
// hills show under them, and the tank does not stand as a box floating in the middle of the water.
TEST_F(WindowShapesJourney, InEveryShapeOfWindowTheTanksFloorAndWallsGoDownPastTheViewsFoot) {
    for (const Shape& shape :
         {Shape{540, 960}, Shape{768, 1024}, Shape{1024, 768}, Shape{720, 1080}, Shape{1080, 720}, Shape{1024, 1280},
          Shape{1280, 1024}, Shape{800, 1280}, Shape{1280, 800}, Shape{1280, 720}}) {
        SCOPED_TRACE(shape.Name());
        Resize(shape.width, shape.height);
        Boot();
        RunSeconds(3);
        Screenshot("shapes/tankFoot/" + shape.Name());
        const auto [viewFoot, viewLeft, viewRight] = ViewsEdges();
        int seen = 0;
        for (const Ref<AquariumSection>& section : Home()->GetAquarium()->Sections()) {
            if (!section || !section->Owner()->ActiveInHierarchy()) continue;
            const Ref<SceneObject> floor = section->Owner()->Find("floor");
            const Ref<SpriteRenderer> drawn = floor ? floor->GetComponent<SpriteRenderer>() : nullptr;
            if (!drawn) continue;
            const Bounds rock = drawn->WorldBounds();
            if (rock.Max().x < viewLeft || rock.Min().x > viewRight) continue;
            ++seen;
            EXPECT_LT(rock.Min().y, viewFoot - 0.5f)
                << section->Owner()->Name() << "'s rock ends " << rock.Min().y - viewFoot << " above the view's foot";
        }
        EXPECT_GE(seen, 2) << "the floor and a wall are in sight";
        Quit();
    }
}

// A grown aquarium, with the volcano and the mailbox hermit, in every shape of window: the floor of each section in
// sight, and the end walls, go down in rock past the view's foot, however many sections the tank has grown by and
// wherever the view holding the whole tank, or panning along it, then looks from.
TEST_F(WindowShapesJourney, InEveryShapeOfWindowAGrownTanksFloorAndWallsGoDownPastTheViewsFoot) {
    for (const int grown : {1, 2, 3}) {
        for (const Shape& shape : {Shape{540, 960}, Shape{720, 1280}, Shape{540, 1200}, Shape{768, 1024},
                                   Shape{960, 540}, Shape{1280, 720}, Shape{1024, 768}, Shape{1920, 1080}}) {
            SCOPED_TRACE(fmt::format("{}, grown by {}", shape.Name(), grown));
            Resize(shape.width, shape.height);
            LaunchReturning(
                {{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
                 {"ONBOARDING",
                  R"({"points": ["firstStartup", "pressGo", "volcano", "prizeScreen", "shells", "mailboxAppear", )"
                  R"("mailboxTutorial"]})"},
                 {"OWNED_ITEMS",
                  fmt::format(R"({{"Items": [{{"ItemId": "aquariumExpand", )"
                              R"("ItemClass": "aquariumExpand", "RemainingUses": {}, "ackLevel": 3}}]}})",
                              grown)}});
            SettleHome();
            WaitUntil(StillAtHome, 60);
            RunSeconds(3);
            Screenshot(fmt::format("shapes/grownFoot/{}-grown{}", shape.Name(), grown));
            const auto [viewFoot, viewLeft, viewRight] = ViewsEdges();
            int seen = 0;
            for (const Ref<AquariumSection>& section : Home()->GetAquarium()->Sections()) {
                if (!section || !section->Owner()->ActiveInHierarchy()) continue;
                for (const char* piece : {"floor", "endLeft", "endRight"}) {
                    const Ref<SceneObject> found = section->Owner()->Find(piece);
                    if (!found || !found->ActiveInHierarchy()) continue;
                    const Ref<SpriteRenderer> drawn = found->GetComponent<SpriteRenderer>();
                    if (!drawn) continue;
                    const Bounds rock = drawn->WorldBounds();
                    if (rock.Max().x < viewLeft || rock.Min().x > viewRight || rock.Max().y < viewFoot) continue;
                    ++seen;
                    EXPECT_LT(rock.Min().y, viewFoot - 0.5f)
                        << section->Owner()->Name() << "/" << piece << "'s rock ends " << rock.Min().y - viewFoot
                        << " above the view's foot";
                }
            }
            EXPECT_GE(seen, 2) << "the floor and a wall are in sight";
            Quit();
        }
    }
}

// Flung to either end of a grown aquarium, as a player swipes, an upright view never looks past the tank's end: from
// wall to wall, all the way across the view, there is floor or wall, however hard the swipe and while the view coasts.
TEST_F(WindowShapesJourney, AnUprightViewFlungToAGrownTanksEndStillShowsFloorAndWallToTheEnd) {
    Resize(540, 960);
    LaunchReturning({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
                     {"ONBOARDING",
                      R"({"points": ["firstStartup", "pressGo", "volcano", "prizeScreen", "shells", "mailboxAppear", )"
                      R"("mailboxTutorial"]})"},
                     {"OWNED_ITEMS", R"({"Items": [{"ItemId": "aquariumExpand", "ItemClass": "aquariumExpand", )"
                                     R"("RemainingUses": 3, "ackLevel": 3}]})"}});
    SettleHome();
    WaitUntil(StillAtHome, 60);
    RunSeconds(2);
    int failures = 0;
    const auto check = [&](const std::string& when) {
        const auto [viewFoot, viewLeft, viewRight] = ViewsEdges();
        std::vector<std::pair<float, float>> spans;
        for (const Ref<AquariumSection>& section : Home()->GetAquarium()->Sections()) {
            if (!section || !section->Owner()->ActiveInHierarchy()) continue;
            for (const char* piece : {"floor", "endLeft", "endRight"}) {
                const Ref<SceneObject> found = section->Owner()->Find(piece);
                if (!found || !found->ActiveInHierarchy()) continue;
                if (const Ref<SpriteRenderer> drawn = found->GetComponent<SpriteRenderer>()) {
                    const Bounds rock = drawn->WorldBounds();
                    spans.emplace_back(rock.Min().x, rock.Max().x);
                }
            }
        }
        std::sort(spans.begin(), spans.end());
        float reached = viewLeft;
        for (const auto& [from, to] : spans) {
            if (from > reached + 0.1f) break;
            reached = std::max(reached, to);
        }
        if (reached < viewRight - 0.1f && failures++ < 5)
            ADD_FAILURE() << when << ": from x " << reached << " to the view's right edge " << viewRight
                          << " nothing of the tank is drawn (view from " << viewLeft << ")";
    };
    // A flick lasts a few frames; the fastest crosses most of the window in one.
    for (const int frames : {9, 3, 1}) {
        for (const bool right : {true, false}) {
            const std::string when = fmt::format("flicks of {} frames to the {} end", frames, right ? "right" : "left");
            for (int swipe = 0; swipe < 3; ++swipe) {
                const Vec2 from = At(right ? 0.98f : 0.02f, 0.45f), to = At(right ? 0.02f : 0.98f, 0.45f);
                Press(from);
                for (int frame = 1; frame <= frames; ++frame) {
                    MoveTo(Math::Lerp(from, to, float(frame) / float(frames)));
                    check(when);
                }
                Release();
                for (int frame = 0; frame < 90; ++frame) {
                    RunFrames(1);
                    check(when);
                }
            }
            Screenshot(fmt::format("shapes/grownEnds/{}frames-{}", frames, right ? "right" : "left"));
        }
    }
    EXPECT_EQ(failures, 0);
    Quit();
}

// While the aquarium grows, the ground shown under the tank as the new stretch rises is of the same dark rock as the
// ridges behind it, in the skin's colours: in the sprite's own paler colours it lay across the window's lower third as
// a pale sheet over the water, a bright rim along its top.
TEST_F(WindowShapesJourney, WhileTheAquariumGrowsTheGroundUnderItIsNoPaleSheet) {
    Resize(1280, 720);
    SimulateWater();
    HomeToAGrowingAquarium();
    const Ref<AquariumBackground> background = GameStateHome::GetAquariumBackground();
    const Ref<SceneObject> ground = background ? background->Owner()->Find("paddingBelow") : nullptr;
    ASSERT_TRUE(ground);
    WaitUntil(
        [&] {
            if (IsVisible("awardPanel/tapToContinue")) TapAt(At(0.5f, 0.6f));
            return ground->ActiveInHierarchy();
        },
        30);
    RunSeconds(2);
    Screenshot("shapes/growing/groundUnderTheTank");
    const Ref<SpriteRenderer> drawn = ground->GetComponent<SpriteRenderer>();
    const Ref<SceneObject> ridge = background->Owner()->Find("near0");
    ASSERT_TRUE(drawn && ridge && ridge->GetComponent<SpriteRenderer>());
    EXPECT_EQ(drawn->SharedMaterial(), ridge->GetComponent<SpriteRenderer>()->SharedMaterial())
        << "the ground under the tank is drawn in its sprite's own colours, not the skin's";
    EXPECT_EQ(drawn->SharedMaterial(), background->NearMaterial());
    Quit();
}

// While the aquarium grows, its sections slide apart and the new one rises into the gap: where the floor breaks off at
// either side of the gap it ends in a rounded end, not in a square block cut from the rock, and the new stretch of
// floor rises with rounded ends of its own, not as a block with straight sides.
TEST_F(WindowShapesJourney, WhileTheAquariumGrowsTheFloorBreaksOffInRoundedEnds) {
    for (const auto& [width, height] : {std::pair(540, 960), std::pair(1280, 720)}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Resize(width, height);
        HomeToAGrowingAquarium();
        const Ref<Aquarium> aquarium = Home()->GetAquarium();
        const auto floorOf = [](const AquariumSection& section) {
            return Sight::ScreenBox(*section.Owner()->Find("floor"));
        };
        // Whether an end of the section stands over the floor's edge at `x` on the screen.
        const auto endedAt = [](const AquariumSection& section, float x) {
            for (const char* side : {"endLeft", "endRight"}) {
                const Ref<SceneObject> end = section.Owner()->Find(side);
                if (!end || !end->ActiveInHierarchy()) continue;
                const Rect box = Sight::ScreenBox(*end);
                if (box.x < x && box.x + box.width > x) return true;
            }
            return false;
        };
        const auto inWindow = [](const Rect& box) {
            return box.x < float(Screen::Width()) && box.x + box.width > 0 && box.y < float(Screen::Height()) &&
                   box.y + box.height > 0;
        };
        int broken = 0, squareEnds = 0, rising = 0, risingSquare = 0;
        std::string first;
        SettleHome([&] {
            const AquariumSection* previous = nullptr;
            for (const Ref<AquariumSection>& section : aquarium->Sections()) {
                if (!section->IsEnabled()) continue;
                // The new stretch rising from below, in sight: both its sides end round.
                const Rect floor = floorOf(*section);
                if (!section->IsSettled() && section->OnScreen() && inWindow(floor)) {
                    ++rising;
                    if (!endedAt(*section, floor.x) || !endedAt(*section, floor.x + floor.width)) {
                        if (risingSquare++ == 0)
                            Screenshot(fmt::format("shapes/growing/risingBlock{}x{}", width, height));
                    }
                    if (rising == 30) Screenshot(fmt::format("shapes/growing/rising{}x{}", width, height));
                }
                // Two neighbours whose floors stand apart, or one still rising into its place.
                if (previous && section->IsSettled() && previous->IsSettled()) {
                    const float gap = floorOf(*section).x - (floorOf(*previous).x + floorOf(*previous).width);
                    if (gap > 2) {
                        ++broken;
                        const float leftEnd = floorOf(*previous).x + floorOf(*previous).width,
                                    rightEnd = floorOf(*section).x;
                        for (const auto& [owner, x] :
                             {std::pair<const AquariumSection*, float>{previous, leftEnd},
                              std::pair<const AquariumSection*, float>{section.Get(), rightEnd}}) {
                            if (endedAt(*owner, x)) continue;
                            if (squareEnds++ == 0) {
                                first = fmt::format("{} at x {:.0f}", owner->Name(), x);
                                Screenshot("shapes/growing/squareEnd");
                            }
                        }
                    }
                }
                previous = section.Get();
            }
            if (broken == 60) Screenshot(fmt::format("shapes/growing/brokenFloor{}x{}", width, height));
        });
        EXPECT_GT(broken, 60) << "frames with the floor broken off";
        EXPECT_EQ(squareEnds, 0) << "ends of the floor left square, first " << first;
        EXPECT_GT(rising, 20) << "frames with the new stretch of floor rising in sight";
        EXPECT_EQ(risingSquare, 0) << "frames in which the new stretch of floor rose with a straight side";
        Quit();
    }
}

// Made upright after a while wide, the home looks where the player last looked upright, or, where they never did, at
// the clam: a window that opened wide and came home to the volcano showed the whole aquarium, and turned upright it
// opened at the volcano's end with the clam out of sight.
TEST_F(WindowShapesJourney, MadeUprightAfterAWhileWideTheHomeLooksWhereThePlayerLookedOrAtTheClam) {
    const auto uprightAgain = [this] {
        Resize(540, 960);
        RunSeconds(1);
        WaitUntil(StillAtHome);
        return Game::Camera()->Owner()->Position().x;
    };
    {
        SCOPED_TRACE("opened wide, home to the volcano");
        Resize(1280, 720);
        Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
                {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "shells", "volcano", "prizeScreen"]})"}});
        SettleHome();
        RunSeconds(4);
        uprightAgain();
        Screenshot("shapes/uprightAfterOpeningWide");
        const Rect clam = Sight::ScreenBox(*Home()->GetAquarium()->Clam()->Owner()->Find("body/bottom"));
        EXPECT_TRUE(InWindow(clam)) << "the clam in sight";
        EXPECT_LT(OffCentre(), 0.02f);
        Quit();
    }
    {
        SCOPED_TRACE("looked at the volcano upright, then a while wide over a larger aquarium");
        Resize(540, 960);
        Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
                {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "prizeScreen"]})"}});
        SettleHome();
        Game::Inventory()->AwardItem("aquariumExpand", 3);
        Home()->ResetAquarium();
        Home()->SetCameraTarget(Home()->PrizeVolcano()->GetLaunchPosition(), false);
        RunSeconds(1.5);
        const float looked = Game::Camera()->Owner()->Position().x;
        Resize(1280, 720);
        RunSeconds(1);
        ASSERT_GT(Home()->GetAquarium()->GetBounds().width, Game::Camera()->GetWorldSize().x)
            << "the wide view pans along the aquarium";
        // The wide view, kept inside the aquarium, stands short of the volcano, and pans along it in time.
        RunSeconds(12);
        std::printf("looked upright at %.1f, wide at %.1f\n", looked, Game::Camera()->Owner()->Position().x);
        EXPECT_NEAR(uprightAgain(), looked, 0.2f) << "back where the player looked";
        Quit();
    }
}

// A tablet's window, upright or sideways, shows the water as one sheet at home and in a run: the copies of it that
// stand beside the play's width for a taller window would meet it in seams down the view.
TEST_F(WindowShapesJourney, ATabletsWindowShowsTheWaterAsOneSheetWithNoSeamDownIt) {
    for (const Shape& shape : {Shape{768, 1024}, Shape{1024, 768}, Shape{600, 900}}) {
        SCOPED_TRACE(shape.Name());
        Resize(shape.width, shape.height);
        Boot();
        RunSeconds(3);
        const auto spansTheView = [&](const std::string& where) {
            EXPECT_GE(Game::Fluid()->RenderSize().x, Game::Camera()->GetWorldSize().x)
                << where << ": the water's edges stand inside the window";
        };
        spansTheView("at home");
        Screenshot("shapes/tablet/home-" + shape.Name());
        Tap("homeScreen/go");
        WaitUntil([] { return Current() == "IN_GAME"; });
        RunSeconds(3);
        spansTheView("in a run");
        Screenshot("shapes/tablet/run-" + shape.Name());
        Quit();
    }
}
