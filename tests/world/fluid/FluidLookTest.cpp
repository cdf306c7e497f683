#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <regex>

#include <fmt/format.h>

#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "level/generator/LevelZone.h"
#include "support/InkRows.h"
#include "support/InkStreaks.h"
#include "world/fluid/FluidFixture.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/fluid/FluidVelocityBrush.h"

namespace {

/// The water on screen, with a camera that sees 9 by 16 units of it.
class FluidLookTest : public FluidFixture {
protected:
    FluidLookTest() {
        Screen::SetResolution(540, 960);
        const Ref<SceneObject> eye = SceneObject::Create("camera");
        eye->SetPosition({0, 0, -10});
        m_camera = eye->AddComponent<Camera>();
        m_camera->SetFieldOfView(2.0f * std::atan(0.8f) * Math::RAD_TO_DEG);
        m_camera->SetBackgroundColor(Color::Parse("#0b0826").value());
        m_camera->SetCullingMask({LayerMask::All().bits & ~(LayerMask::Of(LayerNames::Find("FluidInkBrushes")) |
                                                            LayerMask::Of(LayerNames::Find("FluidVelBrushes")))
                                                               .bits});
        Init();
    }

    Bitmap Shot(const std::string& name) {
        const Bitmap picture = Shots::Draw();
        Shots::Save(picture, "fluid/" + name);
        return picture;
    }

    /// The camera rides with the object that the water follows, and the water takes `params`.
    void RideThrough(const FluidParams& params) {
        m_camera->Owner()->SetParent(m_object, false);
        m_camera->Owner()->SetLocalPosition({0, 0, -10});
        m_fluid->SetFluidParams(params, 0.0f, FluidParams::PlayerColourOverride::NORMAL_GAME, false);
        // As in a run and in the prize machine's climb.
        m_fluid->SetStirrersStayInTheClimb(true);
    }

    Ref<Camera> m_camera;
};

/// The brightest a pixel gets, over the whole picture.
float Brightest(const Bitmap& picture) {
    float best = 0.0f;
    for (int y = 0; y < picture.Height(); y += 2) {
        for (int x = 0; x < picture.Width(); x += 2) {
            const Color c = picture.Pixel(x, y);
            best = std::max(best, std::max({c.r, c.g, c.b}));
        }
    }
    return best;
}

/// All the light in a picture that the ground does not give.
float Light(const Bitmap& picture) {
    const Color ground = picture.Pixel(0, 0);
    float total = 0.0f;
    for (int y = 0; y < picture.Height(); y += 2) {
        for (int x = 0; x < picture.Width(); x += 2) {
            const Color c = picture.Pixel(x, y);
            total += c.r + c.g + c.b - ground.r - ground.g - ground.b;
        }
    }
    return total;
}

TEST_F(FluidLookTest, ASwimmingFishLeavesACurlingWakeThatFades) {
    Calm();
    const Ref<SceneObject> swimmer = AddSwimmer();
    Step(240);
    const Bitmap wake = Shot("wake");
    EXPECT_GT(Brightest(wake), 0.6f) << "the fish's ink is the brightest thing on screen";

    Destroy(swimmer);
    Step(120);
    const Bitmap fading = Shot("wakeFading");
    Step(600);
    const Bitmap gone = Shot("wakeGone");
    EXPECT_LT(Light(fading), Light(wake) * 0.8f);
    EXPECT_LT(Brightest(gone), 0.2f);
}

}  // namespace

namespace {

TEST_F(FluidLookTest, ARunThroughDeepWaterOnAWideScreen) {
    Screen::SetResolution(720, 960);
    Init(0.75f);
    RideThrough(Resources::Require<FluidParamsAsset>("fluid/lookDeep")->Params());
    AddSwimmer(m_object);
    MoveView(Vec2(0.0f, 0.05f), 420);
    Shot("deepRunWide");
    Step(600);
    Shot("deepRunWideLater");
}

}  // namespace

namespace {

TEST_F(FluidLookTest, AWideWindowShowsTheWaterAgainAtItsSides) {
    Screen::SetResolution(720, 960);
    Init(0.75f);
    m_fluid->DrawStripes();
    m_fluid->ClearVelocity();
    OnlyPasses(int(Fluid::DebugProfileMode::INK_ADVECT));
    Step();
    const Bitmap shot = Shot("stripesWide");

    // 12 units across the screen; the quad is narrower, and a copy of it lies on each side.
    const float pixelsPerUnit = float(shot.Width()) / 12.0f;
    const auto pixel = [&](float worldX, int y) {
        return shot.Pixel(Math::RoundToInt(float(shot.Width()) / 2 + worldX * pixelsPerUnit), y);
    };
    const float half = m_fluid->RenderSize().x / 2;
    int bright = 0;
    for (int y = 10; y < shot.Height(); y += 37) {
        // The middles of the stripes nearest each edge, which are ten ink cells wide.
        const float stripe = 10.0f * m_fluid->RenderSize().x / float(InkSize().x);
        for (const float inside : {0.5f * stripe, 1.5f * stripe, 2.5f * stripe, 3.5f * stripe}) {
            EXPECT_LT(glm::length((pixel(-half - inside, y) - pixel(half - inside, y)).ToVec4()), 0.02f) << y;
            EXPECT_LT(glm::length((pixel(half + inside, y) - pixel(-half + inside, y)).ToVec4()), 0.02f) << y;
            bright += pixel(-half - inside, y).r > 0.5f;
        }
    }
    EXPECT_GT(bright, 5) << "the margins show ink, not just the ground";
}

}  // namespace

namespace {

/// How much of an ink set's amount, in the lower half of the water, changes from row to row: rows of ripples stacked
/// up the screen raise it; a smooth rising stream with curls in it keeps it low.
float Banding(const std::vector<float>& ink, IntVector2 size, int set) {
    double rough = 0.0, whole = 0.0;
    const auto at = [&](int x, int y) {
        return double(ink[(size_t(x) + size_t(size.x) * size_t(y)) * 3 + size_t(set)]);
    };
    for (int y = 1; y < size.y / 2; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const double off = at(x, y) - (at(x, y - 1) + at(x, y + 1)) * 0.5;
            rough += off * off;
            whole += at(x, y) * at(x, y);
        }
    }
    return whole > 0.0 ? float(rough / whole) : 0.0f;
}

// Hot water rising from the vents, with a fish swimming through it on the way up: the stream that the wind and the
// bottom brush make rises in curls, and no slight wobble in it grows into rows of ripples.
TEST_F(FluidLookTest, ASteadyStreamRisesInCurlsNotInRowsOfRipples) {
    RideThrough(Resources::Require<LevelZone>("zoneVents")->FluidParams());
    AddSwimmer(m_object);
    MoveView(Vec2(0.0f, 0.08f), 600);
    Shot("ventsStream");
    const std::vector<float> ink = Ink();
    float most = 0.0f;
    for (size_t i = Fluid::Ink::B; i < ink.size(); i += 3) most = std::max(most, ink[i]);
    EXPECT_GT(most, 0.05f) << "the stream carries the bottom's ink";
    // Measured: 0.0002 as it is, 0.007 when the swirl took full strength from the faintest gradient.
    EXPECT_LT(Banding(ink, InkSize(), Fluid::Ink::B), 0.001f);
}

/// The zones whose water a run shows: every one must rise in curls.
const char* const ZONES[] = {"zoneReef", "zoneTrench", "zoneIce",    "zoneShallows", "zoneWhirlpool", "zoneNursery",
                             "zoneKelp", "zoneVents",  "zoneLagoon", "zoneBloom",    "zoneStorm"};

/// Dips between rows of ink, a column, beyond which the bottom of the water shows rows of ripples.
constexpr float MOST_ROWS = 3.0f;
/// How far the camera climbs a frame in a run, in world units: the fish's usual pace.
constexpr float RUN_CLIMB = 0.1f;

class ZoneWaterTest : public FluidLookTest, public testing::WithParamInterface<const char*> {};

// A zone's water, with a fish swimming through it on the way up: the stream that the wind and the brushes make rises in
// curls, and no slight wobble in it grows into rows of ripples at the bottom, however long the zone lasts.
TEST_P(ZoneWaterTest, RisesInCurlsNotInRowsOfRipples) {
    const std::string id = GetParam();
    RideThrough(Resources::Require<LevelZone>(id)->FluidParams());
    AddSwimmer(m_object);
    // Ripples took some 8 s to grow in the zones that had them, so the stream is looked at twice, the last time well
    // past that.
    int frames = 0;
    for (const int seconds : {8, 14}) {
        for (; frames < seconds * 60; ++frames) {
            m_object->SetPosition2D(m_object->Position2D() + Vec2(0.0f, RUN_CLIMB));
            Step();
        }
        Shot(fmt::format("zones/{}-{}s", id, seconds));
        const std::vector<float> ink = Ink();
        int inked = 0;
        for (const int set : {Fluid::Ink::B, Fluid::Ink::C}) {
            float most = 0.0f;
            for (size_t i = size_t(set); i < ink.size(); i += 3) most = std::max(most, ink[i]);
            if (most < 0.05f) continue;
            ++inked;
            // Measured: 6.2 dips a column in the whirlpool's water after 8 s while the bottom band reached past the
            // grid's end, and at most 2.4 in curls (the kelp's small ones).
            const float rows = InkRows(ink, InkSize().x, InkSize().y, set);
            std::printf("%s, ink %d, after %d s: %.2f rows a column\n", id.c_str(), set, seconds, rows);
            EXPECT_LT(rows, MOST_ROWS) << id << ", ink " << set << ", after " << seconds << " s";
        }
        EXPECT_GT(inked, 0) << id << ": the stream carries the zone's inks";
    }
}

INSTANTIATE_TEST_SUITE_P(, ZoneWaterTest, testing::ValuesIn(ZONES),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

namespace {

/// The prize machine's waters, which its climb shows.
const char* const PRIZE_WATERS[] = {"prizeWaterMain", "prizeWaterDrift",    "prizeWaterRare",   "prizeWaterJelly",
                                    "prizeWaterReef", "prizeWaterMinigame", "prizeWaterCrystal"};
/// How far the camera climbs a frame as the volcano fires the fish up through its prizes.
constexpr float PRIZE_CLIMB = 0.45f;
/// Steps a column, beyond which the top of the water shows rows.
constexpr float MOST_STEPS = 1.5f;

/// Steps between rows of an ink set over rows `from` to `to` of the water, a column: where the ink shows and changes by
/// more than a sixth from one row to the next. Water that takes its ink in rows a frame's way apart steps up at each
/// of them; curls change from row to row by a few hundredths.
float RowSteps(const std::vector<float>& ink, IntVector2 size, int set, int from, int to) {
    const auto at = [&](int x, int y) { return ink[(size_t(x) + size_t(size.x) * size_t(y)) * 3 + size_t(set)]; };
    int steps = 0;
    for (int x = 0; x < size.x; ++x) {
        for (int y = std::max(from, 0); y + 1 < std::min(to, size.y); ++y) {
            const float here = at(x, y), above = at(x, y + 1), most = std::max(here, above);
            if (most > 0.02f && std::abs(here - above) > most / 6.0f) ++steps;
        }
    }
    return float(steps) / float(size.x);
}

class PrizeWaterTest : public FluidLookTest, public testing::WithParamInterface<const char*> {};

// The water that the climb rises into at the top of the screen takes its inks in curls, not in rows a frame's climb
// apart; and where the climb stops, as it does for the prizes, the water goes on curling and hangs no upright drips.
TEST_P(PrizeWaterTest, AClimbThroughItRisesIntoCurlsAndWhereItStopsTheWaterCurlsOn) {
    const std::string id = GetParam();
    RideThrough(Resources::Require<FluidParamsAsset>(id)->Params());
    MoveView(Vec2(0.0f, PRIZE_CLIMB), 240);
    Shot("prize/" + id);
    const std::vector<float> ink = Ink();
    for (const int set : {Fluid::Ink::B, Fluid::Ink::C}) {
        // Measured: 2.0 to 4.7 steps a column in ink B while the top band lay across the water's top end, and at most
        // 0.6 in the stirrers' curls.
        const float steps = RowSteps(ink, InkSize(), set, InkSize().y - InkSize().y / 4, InkSize().y);
        EXPECT_LT(steps, MOST_STEPS) << id << ", ink " << set;
    }

    Step(480);
    Shot("prize/" + id + "-stopped");
    const std::vector<float> still = Ink();
    for (const int set : {Fluid::Ink::B, Fluid::Ink::C}) {
        // Measured after 8 s in the main and the coral waters: 1.7 to 2.2 times as much change across as up while a
        // wind rose past the stirrers' daubs, at most 0.93 with none.
        EXPECT_LT(InkStreaks(still, InkSize().x, InkSize().y, 3, set), 1.5f) << id << ", ink " << set;
    }
}

INSTANTIATE_TEST_SUITE_P(, PrizeWaterTest, testing::ValuesIn(PRIZE_WATERS),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

namespace {

/// How alike the ink is at cells `shift` columns apart across the water, going round at its sides as the water does:
/// the correlation of one set's amounts, -1 to 1. Curls scattered over the water are about as alike at any shift, a
/// little over 0; a picture laid side by side again, as repeats of the stirrers' layout alike in all but their place
/// laid it, is near 1 at the repeat's width.
float AlikeAcross(const std::vector<float>& ink, IntVector2 size, int set, int shift) {
    const auto at = [&](int x, int y) {
        return double(ink[(size_t(x % size.x) + size_t(size.x) * size_t(y)) * 3 + size_t(set)]);
    };
    double sumA = 0, sumB = 0, sumAA = 0, sumBB = 0, sumAB = 0;
    const double cells = double(size.x) * double(size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const double a = at(x, y), b = at(x + shift, y);
            sumA += a, sumB += b, sumAA += a * a, sumBB += b * b, sumAB += a * b;
        }
    }
    const double spreadA = sumAA - sumA * sumA / cells, spreadB = sumBB - sumB * sumB / cells;
    if (spreadA <= 0.0 || spreadB <= 0.0) return 0.0f;
    return float((sumAB - sumA * sumB / cells) / std::sqrt(spreadA * spreadB));
}

struct WideClimb {
    const char* water;
    float climb;
};

class WideClimbTest : public FluidLookTest, public testing::WithParamInterface<WideClimb> {};

// A wide window's water repeats the stirrers' layout side by side: a run and the prize machine's climb through it
// show the zone's curls, not rows of one daub, one comma, repeated across the window at the layout's width.
TEST_P(WideClimbTest, ShowsNoDaubRepeatedAcrossTheWindow) {
    const WideClimb climb = GetParam();
    Screen::SetResolution(1280, 720);
    // As the game lays a wide window's water out: as wide as the camera's view, which shows 27 units across.
    m_fluid->Init(16.0f / 9.0f, 27.0f, true, 64);
    const Ref<FluidParamsAsset> prize = Resources::Load<FluidParamsAsset>(climb.water);
    RideThrough(prize ? prize->Params() : Resources::Require<LevelZone>(climb.water)->FluidParams());
    const float across = m_fluid->RenderSize().x;
    const int repeats = int(std::ceil(across / (64.0f / 62.0f * 9.0f) - 0.05f));
    ASSERT_GT(repeats, 1);
    const int shift = Math::RoundToInt(float(InkSize().x) / float(repeats));
    float alikeOnAverage = 0.0f;
    for (int frame = 1; frame <= 360; ++frame) {
        m_object->SetPosition2D(m_object->Position2D() + Vec2(0.0f, climb.climb));
        Step();
        if (frame % 90 != 0) continue;
        const std::vector<float> ink = Ink();
        for (const int set : {Fluid::Ink::B, Fluid::Ink::C}) {
            const float alike = AlikeAcross(ink, InkSize(), set, shift);
            std::printf("%s frame %d ink %d: alike %.2f at a repeat, %.2f at half of one\n", climb.water, frame, set,
                        alike, AlikeAcross(ink, InkSize(), set, shift / 2));
            alikeOnAverage += alike / 8.0f;
        }
    }
    Shot(fmt::format("wideClimb/{}", climb.water));
    // Measured with repeats alike in all but their place: 0.23 in the reef, 0.16 in the machine; 0.06 and 0.02 once
    // each came in a look of its own.
    EXPECT_LT(alikeOnAverage, 0.12f) << "the ink " << repeats << " times alike across the water";
}

INSTANTIATE_TEST_SUITE_P(, WideClimbTest,
                         testing::Values(WideClimb{"zoneReef", RUN_CLIMB}, WideClimb{"prizeWaterMain", PRIZE_CLIMB}),
                         [](const testing::TestParamInfo<WideClimb>& info) { return std::string(info.param.water); });

}  // namespace

namespace {

// A busy machine's frames are long, and the water takes two steps in each: water that crosses a thin brush in one of
// them takes its ink as evenly as in short frames, not in stripes across the stream a frame's way apart.
TEST_F(FluidLookTest, WaterThatCrossesABrushInLongFramesTakesItsInkEvenly) {
    Calm();
    OnlyPasses(int(Fluid::DebugProfileMode::INK_PAINT) | int(Fluid::DebugProfileMode::INK_ADVECT));
    // Down the screen, across the band in about a frame.
    SetVelocity([](int, int) { return Vec2(0.0f, -10.0f); });
    const Ref<SceneObject> band = SceneObject::Create("band", m_object);
    band->SetLayer(LayerNames::Find("FluidInkBrushes"));
    band->SetLocalPosition({0, 4, 0});
    band->SetLocalScale({11, 0.4f, 1});
    const Ref<SpriteRenderer> sprite = band->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Resources::Require<Sprite>("fluid/brushes/band"));
    sprite->SetSharedMaterial(Resources::Require<Material>("fluid/inkBrush"));
    const Ref<FluidInkBrush> brush = band->AddComponent<FluidInkBrush>();
    brush->Init();
    brush->SetStrength(0, Fluid::Ink::A);
    brush->SetStrength(255, Fluid::Ink::B);
    for (const double frame : {FRAME_SECONDS, 1.0 / 30}) {
        for (int i = 0; i < int(4.0 / frame); ++i) Engine::Frame(frame, true);
        Shot(fmt::format("longFrames-{:.0f}fps", 1.0 / frame));
        const std::vector<float> ink = Ink();
        // The stream below the band, across the middle of the screen.
        const int bandRow = int(InkSize().y * (0.5f + 4.0f / m_fluid->RenderSize().y));
        const float steps = RowSteps(ink, InkSize(), Fluid::Ink::B, bandRow - InkSize().y / 4, bandRow - 8);
        // Measured: 27 steps a column at 30 frames a second when a long frame laid down the paint of only its first
        // step's way, and none at 60.
        EXPECT_LT(steps, MOST_STEPS) << 1.0 / frame << " frames a second";
    }
}

}  // namespace

namespace {

// The water's own eddies keep it turning without driving it: no jet from the open top end draws the bare water from
// above down over the window. On the coarse grid and in long frames, where that was worst.
TEST_F(FluidLookTest, TheWatersOwnEddiesStirItWithoutAJetFromTheTop) {
    Init(PORTRAIT, 48);
    float fastest = 0.0f;
    for (int frame = 1; frame <= 240; ++frame) {
        Engine::Frame(1.0 / 30, true);
        if (frame % 10 != 0) continue;
        for (const Vec2& cell : Velocity()) fastest = std::max(fastest, Math::Length(cell));
    }
    // Measured: 57 cells a step while the top eddy stood 0.2 units below the top end, 8.7 with both a unit inside.
    EXPECT_LT(fastest, 20.0f);
}

}  // namespace

namespace {

/// Where a lone eddy of the water's own stands: its middle a little inside the open top end, or the bottom one, with
/// its rim across the end.
struct EddyPlace {
    const char* name;
    float end;  ///< +1 the top end, -1 the bottom.
};
constexpr EddyPlace EDDY_PLACES[] = {{"AtTheTop", 1.0f}, {"AtTheBottom", -1.0f}};

class OpenEndTest : public FluidLookTest, public testing::WithParamInterface<EddyPlace> {
protected:
    /// The fastest the water flows over eight seconds of long frames on the coarse grid, stirred by the one eddy that
    /// far up from the water's middle.
    float FastestWithAnEddyAt(float height) {
        Init(PORTRAIT, 48);
        Calm();
        const Ref<SceneObject> eddy = Instantiate(Resources::Require<SceneObject>("fluidStirrer"), m_object);
        eddy->SetLocalPosition({0.8f, height, 0});
        eddy->SetLocalScale(3.0f);
        float fastest = 0.0f;
        for (int frame = 1; frame <= 240; ++frame) {
            Engine::Frame(1.0 / 30, true);
            if (frame % 10 != 0) continue;
            for (const Vec2& cell : Velocity()) fastest = std::max(fastest, Math::Length(cell));
        }
        DestroyImmediate(eddy);
        return fastest;
    }
};

// Water that comes in over an open end carries on the current that passes through the end, not the eddy that stands
// across it: one there fed itself through the end and pumped a jet along the window, which drew the bare water beyond
// over it. Measured, 0.2 units inside the end: 108 cells a step at the top and 62 at the bottom while the water past
// an end flowed as the end's own row, 5.7 at both as it carries on the row's current, and 7.5 with the eddy in the
// middle.
TEST_P(OpenEndTest, AnEddyAcrossAnOpenEndStirsNoHarderThanOneInside) {
    const float inside = FastestWithAnEddyAt(0.0f);
    ASSERT_GT(inside, 1.0f) << "the eddy turns the water";
    const float across = FastestWithAnEddyAt(GetParam().end * (m_fluid->RenderSize().y / 2 - 0.2f));
    EXPECT_LT(across, inside * 1.5f);
}

INSTANTIATE_TEST_SUITE_P(, OpenEndTest, testing::ValuesIn(EDDY_PLACES),
                         [](const testing::TestParamInfo<EddyPlace>& info) { return std::string(info.param.name); });
}  // namespace

namespace {
// The measures themselves: upright stripes, pillars of curls, round blobs and rows across, drawn as one ink set of a
// small grid.
TEST(InkStreaks, TellsCurtainsAndPillarsFromCurlsAndRows) {
    constexpr int SIZE = 48;
    const auto grid = [](const std::function<float(int, int)>& at) {
        std::vector<float> cells(size_t(SIZE * SIZE) * 3, 0.0f);
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) cells[size_t(x + SIZE * y) * 3 + 1] = at(x, y);
        }
        return cells;
    };
    const auto wave = [](int at) { return 0.5f + 0.5f * std::sin(float(at) * 0.7f); };
    const auto blobs = [](int x, int y) {
        const float dx = float(x % 12) - 5.5f, dy = float(y % 12) - 5.5f;
        return std::max(0.0f, 1.0f - (dx * dx + dy * dy) / 30.0f);
    };
    const std::vector<float> curtains = grid([&](int x, int y) { return wave(x) * (0.9f + 0.1f * wave(y / 4)); });
    const std::vector<float> curls = grid(blobs);
    const std::vector<float> rows = grid([&](int, int y) { return wave(y); });
    EXPECT_GT(InkStreaks(curtains, SIZE, SIZE, 3, 1), 3.0f);
    EXPECT_NEAR(InkStreaks(curls, SIZE, SIZE, 3, 1), 1.0f, 0.1f);
    EXPECT_LT(InkStreaks(rows, SIZE, SIZE, 3, 1), 0.2f);
    EXPECT_FLOAT_EQ(InkStreaks(curtains, SIZE, SIZE, 3, 0), 1.0f) << "bare water counts for neither";

    // Broad columns of curls with bare water between them stand as pillars, though their curls turn every way.
    const std::vector<float> pillars = grid([&](int x, int y) { return x % 16 < 8 ? blobs(x, y) + 0.5f : 0.0f; });
    EXPECT_GT(InkPillars(pillars, SIZE, SIZE, 3, 1, 8), 0.5f);
    EXPECT_NEAR(InkPillars(curls, SIZE, SIZE, 3, 1, 12), 0.0f, 0.1f);
    EXPECT_LT(InkPillars(rows, SIZE, SIZE, 3, 1, 4), -0.5f);
    EXPECT_EQ(InkPillars(curtains, SIZE, SIZE, 3, 0, 8), 0.0f) << "bare water stands in no pillars";
}

// A run climbs through still water: the stirrers' eddies and daubs stay in it as the camera passes, so that each daub
// leaves a curl where it stood and not an upright column the length of the climb. In the ice's slow, thick water, where
// the pillars hung longest.
TEST_F(FluidLookTest, AClimbLeavesCurlsAndNoPillars) {
    RideThrough(Resources::Require<LevelZone>("zoneIce")->FluidParams());
    AddSwimmer(m_object);
    MoveView(Vec2(0.0f, RUN_CLIMB), 600);
    Shot("iceClimb");
    const std::vector<float> ink = Ink();
    std::vector<float> zoneInk(ink.size() / 3);
    for (size_t cell = 0; cell < zoneInk.size(); ++cell) zoneInk[cell] = ink[cell * 3 + 1] + ink[cell * 3 + 2];
    // Measured: 0.25 while the stirrers rode up with the camera (broad columns of curls with bare water between), 0.09
    // with them staying in the water.
    EXPECT_LT(InkPillars(zoneInk, InkSize().x, InkSize().y, 1, 0, InkSize().x / 4), 0.16f);
}

/// What the water adds to the ground under a pixel.
Color Shown(const Bitmap& picture, int x, int y) {
    const Color ground = Color::Parse("#0b0826").value();
    const Color pixel = picture.Pixel(x, y);
    return {pixel.r - ground.r, pixel.g - ground.g, pixel.b - ground.b, 1.0f};
}

float Lightness(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// A floor on the zone inks' lightness lifts a hue that is dark by nature to its floor where the ink lies thick: a deep
// rose to a brighter shade of itself, with next to no grey in it, and a pure blue, too dark to reach it as a shade, to
// a lighter blue. Thin ink is that colour in proportion, dark water between the curls, and a hue that is light by
// nature is left as it is. A parameter set brings its own colours back as they are.
TEST_F(FluidLookTest, TheInksFloorLiftsOnlyHuesThatAreDarkByNatureAndOnlyWhereTheyLieThick) {
    Calm();
    OnlyPasses(int(Fluid::DebugProfileMode::INK_ADVECT));
    m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
    // Ink B in the left third thick, in the middle third a quarter as thick; ink C thick in the right third.
    std::vector<float> cells(size_t(InkSize().Area()) * 3, 0.0f);
    for (int y = 0; y < InkSize().y; ++y) {
        for (int x = 0; x < InkSize().x; ++x) {
            const int third = 3 * x / InkSize().x;
            cells[size_t(x + InkSize().x * y) * 3 + (third < 2 ? 1 : 2)] = third == 1 ? 0.25f : 1.0f;
        }
    }
    m_fluid->GetInk().SetInkData(cells);
    struct Shown3 {
        Color thick, thin, other;
    };
    const auto shown = [&](Color b, Color c, float floor, const std::string& name) {
        m_fluid->SetInkGradient(Gradient({{0, Color::BLACK}, {1, b}}), Fluid::Ink::B, 0.0f, false);
        m_fluid->SetInkGradient(Gradient({{0, Color::BLACK}, {1, c}}), Fluid::Ink::C, 0.0f, true);
        m_fluid->SetInkFloor(floor);
        Step();
        const Bitmap picture = Shot(name);
        const int y = picture.Height() / 2;
        return Shown3{Shown(picture, picture.Width() / 6, y), Shown(picture, picture.Width() / 2, y),
                      Shown(picture, 5 * picture.Width() / 6, y)};
    };
    const auto spread = [](Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
    const Color blue(0, 0, 0.6f, 1), teal(0, 0.4f, 0.4f, 1), rose(0.4f, 0, 0.2f, 1);

    const Shown3 plain = shown(blue, teal, 0.0f, "floorNone");
    EXPECT_NEAR(plain.thick.b, 0.6f, 0.02f);
    EXPECT_LT(Lightness(plain.thick), 40.0f / 255.0f) << "pure blue hardly shows";

    // The clock's floor.
    const Shown3 lifted = shown(blue, teal, 0.6f, "floorClock");
    EXPECT_NEAR(Lightness(lifted.thick), 0.6f * plain.thick.b, 0.02f) << "as light as 0.6 of its blue is strong";
    EXPECT_GT(lifted.thick.b, lifted.thick.r + 0.5f) << "still blue";
    EXPECT_NEAR(lifted.thick.r, lifted.thick.g, 0.02f) << "keeping its hue";
    EXPECT_NEAR(Lightness(lifted.thin), 0.25f * Lightness(lifted.thick), 0.02f)
        << "a quarter as thick, a quarter as light: thin ink is not lifted out of the dark water";
    EXPECT_LT(Lightness(lifted.thin), 40.0f / 255.0f);
    EXPECT_LT(glm::distance(Vec3(lifted.other.r, lifted.other.g, lifted.other.b),
                            Vec3(plain.other.r, plain.other.g, plain.other.b)),
              0.02f)
        << "teal is light by nature";

    const Shown3 deep = shown(rose, teal, 0.6f, "floorRose");
    EXPECT_NEAR(Lightness(deep.thick), 0.6f * 0.4f, 0.02f);
    EXPECT_GT(spread(deep.thick), 1.15f * spread(rose)) << "a deeper rose, not only a paler one";
    EXPECT_LT(std::min({deep.thick.r, deep.thick.g, deep.thick.b}), 0.05f) << "a shade of rose, not greyed to pink";
    EXPECT_GT(deep.thick.r, deep.thick.b + 0.2f) << "still rose";

    m_fluid->SetFluidParams(FluidParams(), 0.0f, FluidParams::PlayerColourOverride::NORMAL_GAME, false);
    EXPECT_EQ(m_fluid->InkFloor(), 0.0f);
}

// A ramp that lights up within its first few entries, as the event skins' and the zones' do, turns ink from clear to
// vivid within a cell wherever it thins out. The edge that it draws still runs as smoothly as the ink does, not in a
// staircase of cells.
TEST_F(FluidLookTest, AnEdgeOfVividInkRunsSmoothlyAcrossTheCellsNotInSteps) {
    Calm();
    OnlyPasses(int(Fluid::DebugProfileMode::INK_ADVECT));
    m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
    const Color clear(0, 0, 0, 0), rose(0.9f, 0.35f, 0.5f, 1);
    m_fluid->SetInkGradient(Gradient({{0, clear}, {0.05f, rose}, {1, rose}}), Fluid::Ink::B, 0.0f, false);
    m_fluid->SetInkGradient(Gradient({{0, clear}, {1, clear}}), Fluid::Ink::C, 0.0f, true);
    // Ink that thickens steadily away from a slanting line, as it does at the edge of a curl: from clear to vivid
    // within a cell.
    constexpr float SLOPE = 0.3f;
    const Vec2 origin(InkSize().x / 2.0f, InkSize().y / 2.0f);
    std::vector<float> cells(size_t(InkSize().Area()) * 3, 0.0f);
    for (int y = 0; y < InkSize().y; ++y) {
        for (int x = 0; x < InkSize().x; ++x) {
            const Vec2 centre = Vec2(x + 0.5f, y + 0.5f) - origin;
            const float away = (centre.y - SLOPE * centre.x) / std::sqrt(1.0f + SLOPE * SLOPE);
            cells[size_t(x + InkSize().x * y) * 3 + 1] = std::clamp(0.08f * away, 0.0f, 1.0f);
        }
    }
    m_fluid->GetInk().SetInkData(cells);
    Step();
    const Bitmap picture = Shot("vividEdge");

    // In each column, where the edge lies, to a fraction of a pixel: how much of the middle half of the column, across
    // which the edge runs, the ink covers, in full rows.
    const int low = picture.Height() / 4, high = picture.Height() * 3 / 4;
    const float full = std::max(Lightness(Shown(picture, picture.Width() / 2, low)),
                                Lightness(Shown(picture, picture.Width() / 2, high)));
    ASSERT_GT(full, 0.2f) << "the ink shows";
    std::vector<Vec2> edge;
    for (int x = picture.Width() / 5; x < picture.Width() * 4 / 5; ++x) {
        float covered = 0;
        for (int y = low; y < high; ++y) covered += std::clamp(Lightness(Shown(picture, x, y)) / full, 0.0f, 1.0f);
        edge.emplace_back(float(x), covered);
    }
    // How far the edge strays from the straight line that fits it best.
    Vec2 mean(0.0f);
    for (const Vec2& at : edge) mean += at / float(edge.size());
    float across = 0, along = 0;
    for (const Vec2& at : edge) {
        across += (at.x - mean.x) * (at.y - mean.y);
        along += (at.x - mean.x) * (at.x - mean.x);
    }
    const float slope = across / along;
    float strays = 0;
    for (const Vec2& at : edge) strays = std::max(strays, std::abs(at.y - mean.y - slope * (at.x - mean.x)));
    std::printf("the edge strays up to %.2f pixels from a straight line\n", strays);
    EXPECT_NEAR(std::abs(slope), SLOPE, 0.02f);
    EXPECT_LT(strays, 0.35f) << "the edge steps from cell to cell";
}

// Each pixel of the water reads its three ramps along their rows alone. The picture is what reading the ramp texture
// filtered gives, but for a rare pixel a step away: over ink of every amount, none, and more than the ramps reach,
// through ramps with sharp steps and fading alpha, and with the floor lifting a dark ink.
TEST_F(FluidLookTest, TheWaterReadsItsRampsAsAFilteredReadOfTheirTextureWould) {
    Calm();
    OnlyPasses(int(Fluid::DebugProfileMode::INK_ADVECT));
    m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
    std::mt19937 random(11);
    const auto any = [&] { return float(random() % 1000) / 999.0f; };
    for (const int set : {Fluid::Ink::A, Fluid::Ink::B, Fluid::Ink::C}) {
        std::vector<Gradient::Key> keys{{0, Color(0, 0, 0, 0)}};
        for (int key = 1; key < 8; ++key) keys.push_back({float(key) / 8, Color(any(), any(), any(), any())});
        // Ink B ends in a pure blue, which the floor lifts.
        keys.push_back({1, set == Fluid::Ink::B ? Color(0, 0, 0.7f, 1) : Color(any(), any(), any(), 1)});
        m_fluid->SetInkGradient(Gradient(keys), set, 0.0f, set == Fluid::Ink::C);
    }
    m_fluid->SetInkFloor(0.6f);
    // A tenth of the cells of each ink bare, a tenth beyond the ramps' end, the rest anywhere along them.
    std::vector<float> cells(size_t(InkSize().Area()) * 3);
    for (float& cell : cells) {
        const float draw = any();
        cell = draw < 0.1f ? 0.0f : draw > 0.9f ? 1.5f : any();
    }
    m_fluid->GetInk().SetInkData(cells);
    Step();
    const Bitmap seen = Shot("rampsAlongTheirRows");

    std::string source = Resources::Find("shader", "fluid/surface")->Read();
    const std::regex along(R"(vec3 Ramp\(float set, float amount\) \{[^}]*\})");
    ASSERT_TRUE(std::regex_search(source, along));
    source = std::regex_replace(source, along,
                                "vec3 Ramp(float set, float amount) {\n"
                                "    if (amount <= 0.0) return vec3(0.0);\n"
                                "    float at = clamp(amount, 0.0, 1.0) * 255.0;\n"
                                "    return texture(_InkRamps, vec2((at + 0.5) / 256.0, (set + 0.5) / 3.0)).rgb;\n"
                                "}");
    Shader filtered("filtered.glsl", source);
    m_object->Find("inkRender/result")->GetComponent<MeshRenderer>()->OwnMaterial()->SetShader(&filtered);
    const Bitmap expected = Shots::Draw();

    // The filter works out where it reads in fixed point, which may land a rare pixel a step away.
    int differ = 0, worst = 0;
    for (int y = 0; y < seen.Height(); ++y) {
        for (int x = 0; x < seen.Width(); ++x) {
            const Vec4 step = glm::abs(seen.Pixel(x, y).ToVec4() - expected.Pixel(x, y).ToVec4()) * 255.0f;
            const int most = Math::RoundToInt(std::max({step.r, step.g, step.b}));
            differ += most > 0;
            worst = std::max(worst, most);
        }
    }
    std::printf("%d pixels differ from the ramps read filtered, by up to %d steps\n", differ, worst);
    EXPECT_GT(Brightest(seen), 0.3f) << "the ink shows";
    EXPECT_LT(differ, seen.Width() * seen.Height() / 200) << "pixels differ from the ramps read filtered";
    EXPECT_LE(worst, 2) << "steps between a pixel and the ramps read filtered";
}

// A tinted water, as the letterbox's sides are, adds its ink times its tint to what lies behind it in every pixel, as
// far as the pictures' levels go.
TEST_F(FluidLookTest, TintedWaterShowsItsInkTimesItsTintEverywhere) {
    Calm();
    OnlyPasses(int(Fluid::DebugProfileMode::INK_ADVECT));
    m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
    const Color clear(0, 0, 0, 0);
    // Inks that together stay short of white over the ground, so that nothing the tint darkens was clipped before.
    m_fluid->SetInkGradient(Gradient({{0, clear}, {1, Color(0.45f, 0.3f, 0.1f, 1)}}), Fluid::Ink::A, 0.0f, false);
    m_fluid->SetInkGradient(Gradient({{0, clear}, {1, Color(0.1f, 0.35f, 0.3f, 1)}}), Fluid::Ink::B, 0.0f, false);
    m_fluid->SetInkGradient(Gradient({{0, clear}, {1, Color(0.3f, 0.1f, 0.4f, 1)}}), Fluid::Ink::C, 0.0f, true);
    std::vector<float> cells(size_t(InkSize().Area()) * 3, 0.0f);
    m_fluid->GetInk().SetInkData(cells);
    Step();
    const Bitmap ground = Shots::Draw();
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = float((i * 7919) % 1000) / 999.0f;
    m_fluid->GetInk().SetInkData(cells);
    Step();
    const Bitmap plain = Shots::Draw();
    const Color tint(0.55f, 0.53f, 0.72f, 0.8f);
    m_object->Find("inkRender/result")->GetComponent<MeshRenderer>()->OwnMaterial()->SetColor("_Color", tint);
    const Bitmap tinted = Shot("tinted");

    EXPECT_GT(Brightest(plain), 0.3f) << "the ink shows";
    int unlike = 0;
    for (int y = 0; y < plain.Height(); ++y) {
        for (int x = 0; x < plain.Width(); ++x) {
            const Vec4 under = ground.Pixel(x, y).ToVec4();
            const Vec4 expected =
                under + (plain.Pixel(x, y).ToVec4() - under) * Vec4(tint.r, tint.g, tint.b, 1) * tint.a;
            const Vec4 step = glm::abs(tinted.Pixel(x, y).ToVec4() - expected) * 255.0f;
            // Each picture is rounded to a level, and the difference of two of them scaled.
            unlike += std::max({step.r, step.g, step.b}) > 1.5f;
        }
    }
    EXPECT_EQ(unlike, 0) << "pixels that are not the ink times the tint";
}
}  // namespace

namespace {

// Coming home, the camera glides down onto the tank, and the faint bottom band, squeezed under a wide window's view,
// lays its ink into the water a few rows at a time. Each row must take the same: a skin whose ramp lights faint ink
// would show rows that took a level more or less of paint than their neighbours as stripes across the water.
TEST_F(FluidLookTest, AFaintBandRidingDownLaysEvenRows) {
    Screen::SetResolution(1280, 720);
    // As a wide home's water, 32 units across.
    m_fluid->Init(16.0f / 9.0f, 32.0f, true, 64);
    Calm();
    OnlyPasses(int(Fluid::DebugProfileMode::INK_PAINT) | int(Fluid::DebugProfileMode::INK_ADVECT));
    SetVelocity([](int, int) { return Vec2(0.0f); });
    m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
    m_fluid->EnableBottomBrush(true);
    m_fluid->SetBottomColor(Color(0.0f, 0.3f, 0.4f, 1.0f), 0.0f);
    const IntVector2 size = InkSize();
    const float rowHeight = m_fluid->RenderSize().y / float(size.y);
    for (const float speed : {0.1f, 0.17f, 0.2f, 0.27f}) {
        m_fluid->ClearInk();
        const int frames = int(0.6f * m_fluid->RenderSize().y / speed);
        MoveView(-Vec2(0.0f, speed), frames);
        const std::vector<float> ink = Ink();
        // The rows that the band laid at this speed, clear of where it stands now and of where it started.
        const int from = int(size.y * 0.15f), to = int(float(frames - 6) * speed / rowHeight) - size.y / 10;
        ASSERT_GT(to - from, 20);
        const int left = size.x / 3, right = size.x * 2 / 3;
        std::vector<double> rows;
        for (int y = from; y < std::min(to, size.y - 2); ++y) {
            double sum = 0.0;
            for (int x = left; x < right; ++x) sum += ink[(size_t(x) + size_t(size.x) * size_t(y)) * 3 + 2];
            rows.push_back(sum / double(right - left));
        }
        const auto [least, most] = std::minmax_element(rows.begin(), rows.end());
        double mean = 0.0;
        for (const double row : rows) mean += row / double(rows.size());
        ASSERT_GT(mean, 0.0) << speed;
        // Measured: rows 0.37 to 0.54 of the mean apart at these speeds while the band slid past the water's end
        // between steps and the faintest ink it laid was let go; up to 0.1 since, a level of the paint's bytes.
        EXPECT_LT((*most - *least) / mean, 0.15)
            << "at " << speed << " units a frame, rows from " << *least << " to " << *most << " about " << mean;
    }
}

}  // namespace
