#include <algorithm>
#include <cmath>
#include <limits>
#include <ranges>

#include "world/fluid/FluidFixture.h"

namespace {

/// What the quality tiers ask of the water: cells across, and whether the field is read back.
struct Tier {
    const char* name;
    int resolution;
    bool readBack;
};
constexpr Tier TIERS[] = {{"LOWEST", 48, false}, {"LOW", 64, false}, {"NORMAL", 64, true}, {"HIGH", 96, true}};

/// Modifiers that looks and powerups put on the water.
struct Mods {
    const char* name;
    float speed, vorticity, viscosity, dissipation;
};
constexpr Mods MODS[] = {
    {"plain", 1.0f, 1.0f, 1.0f, 1.0f},
    {"calmestLook", 0.6f, 0.3f, 1.6f, 1.0f},
    {"wildestLook", 1.6f, 2.6f, 0.8f, 0.9f},
    // The most that the powerup asks: twice the speed on the lowest tier, four times the swirl.
    {"extremes", 2.0f, 4.0f, 1.0f, 1.0f},
};

float Fastest(const std::vector<Vec2>& velocity) {
    float fastest = 0.0f;
    for (const Vec2& v : velocity) {
        fastest = std::max(fastest, std::isfinite(v.x) && std::isfinite(v.y) ? Math::Length(v)
                                                                             : std::numeric_limits<float>::infinity());
    }
    return fastest;
}

bool InkIsSound(const std::vector<float>& ink) {
    return std::ranges::all_of(ink, [](float amount) { return amount >= 0.0f && amount <= 1.5f; });
}

/// The water stirred by a fish and blown by a wind, as in the home's aquarium and in a run.
class FluidStabilityTest : public FluidFixture {
protected:
    void Stir(const Tier& tier) {
        Init(PORTRAIT, tier.resolution, tier.readBack);
        FluidParams look;
        look.m_inkB = Gradient({{0, Color::CLEAR}, {1, Color(0.3f, 0.2f, 0.8f, 1)}});
        look.m_inkBDissipation = 0.005f;
        look.m_windDirection = 250.0f;
        look.m_windSpeed = 40;
        m_fluid->SetFluidParams(look, 0.0f, FluidParams::PlayerColourOverride::NORMAL_GAME, false);
        AddSwimmer(m_object);
    }
};

class StillWaterTest : public FluidStabilityTest, public testing::WithParamInterface<std::tuple<Tier, Mods>> {};

// With the camera still, flow through the open top and bottom was sped up by every projection until it overflowed.
TEST_P(StillWaterTest, FourSecondsOfStirringUnderAStillCameraStayBounded) {
    const auto& [tier, mods] = GetParam();
    Stir(tier);
    m_fluid->SetFluidSpeedMod(mods.speed, 0.0f);
    m_fluid->SetVorticityMod(mods.vorticity, 0.0f);
    m_fluid->SetViscosityMod(mods.viscosity, 0.0f);
    m_fluid->SetVelocityDissapationMod(mods.dissipation, 0.0f);
    Step(240);

    const float fastest = Fastest(Velocity());
    EXPECT_LT(fastest, 200.0f);
    EXPECT_GT(fastest, 0.1f) << "the water was stirred";
    const std::vector<float> ink = Ink();
    EXPECT_TRUE(InkIsSound(ink));
    EXPECT_GT(std::ranges::max(ink), 0.1f) << "there is ink to see";
}

INSTANTIATE_TEST_SUITE_P(EachTierAndMod, StillWaterTest,
                         testing::Combine(testing::ValuesIn(TIERS), testing::ValuesIn(MODS)), [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class NonFiniteWaterTest : public FluidStabilityTest, public testing::WithParamInterface<Tier> {};

// Should anything still put a value in the water that is not a number, it must not spread: the bad cells start again
// still and empty, the rest of the water goes on, and the log says so once.
TEST_P(NonFiniteWaterTest, CellsThatAreNotNumbersStartAgainAndTheWaterGoesOn) {
    int told = 0;
    const Log::Sink counter([&](LogLevel, std::string_view message) {
        told += message.find("not finite") != std::string_view::npos ? 1 : 0;
    });
    Stir(GetParam());
    Step(60);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (int round = 0; round < 2; ++round) {
        // A block of the field gone bad, and here and there the ink.
        SetVelocity([&](int x, int y) { return x > 10 && x < 30 && y > 20 && y < 60 ? Vec2(nan, inf) : Vec2(1, 2); });
        std::vector<float> ink = Ink();
        for (size_t i = 0; i < ink.size(); i += 97) ink[i] = i % 2 ? nan : -inf;
        m_fluid->GetInk().SetInkData(ink);
        Step(30);

        const std::vector<Vec2> velocity = Velocity();
        EXPECT_LT(Fastest(velocity), 200.0f);
        EXPECT_GT(Fastest(velocity), 0.1f) << "the water still flows";
        const std::vector<float> after = Ink();
        EXPECT_TRUE(InkIsSound(after));
        EXPECT_GT(std::ranges::max(after), 0.1f) << "there is ink to see";
        const Vec2 near = m_fluid->GetFluidVelocity(m_object->Position2D());
        EXPECT_TRUE(std::isfinite(near.x) && std::isfinite(near.y));
    }
    // Without the read-back the field is looked over every ten seconds, and by now it is sound again.
    if (!GetParam().readBack) {
        SetVelocity([&](int, int) { return Vec2(nan); });
        Step(600);
        EXPECT_LT(Fastest(Velocity()), 200.0f);
    }
    EXPECT_EQ(told, 1);
}

INSTANTIATE_TEST_SUITE_P(EachReadBack, NonFiniteWaterTest, testing::Values(TIERS[1], TIERS[3]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

/// How much of the field's energy lies at the scale of single cells: what each cell differs from the mean of its four
/// neighbours, over what it holds. Smooth curls keep it small; ripples, checkers and blocks raise it.
float Roughness(const std::vector<Vec2>& v, IntVector2 size) {
    double rough = 0.0, whole = 0.0;
    const auto at = [&](int x, int y) { return v[size_t(x) + size_t(size.x) * size_t(y)]; };
    for (int y = 1; y < size.y - 1; ++y) {
        for (int x = 2; x < size.x - 2; ++x) {
            const Vec2 around = (at(x + 1, y) + at(x - 1, y) + at(x, y + 1) + at(x, y - 1)) * 0.25f;
            const Vec2 off = at(x, y) - around;
            rough += double(off.x * off.x + off.y * off.y);
            whole += double(at(x, y).x * at(x, y).x + at(x, y).y * at(x, y).y);
        }
    }
    return whole > 0.0 ? float(rough / whole) : 0.0f;
}

/// The same for one ink set, three amounts a cell.
float InkRoughness(const std::vector<float>& ink, IntVector2 size, int set) {
    double rough = 0.0, whole = 0.0;
    const auto at = [&](int x, int y) { return ink[(size_t(x) + size_t(size.x) * size_t(y)) * 3 + size_t(set)]; };
    for (int y = 1; y < size.y - 1; ++y) {
        for (int x = 1; x < size.x - 1; ++x) {
            const float off = at(x, y) - (at(x + 1, y) + at(x - 1, y) + at(x, y + 1) + at(x, y - 1)) * 0.25f;
            rough += double(off * off);
            whole += double(at(x, y) * at(x, y));
        }
    }
    return whole > 0.0 ? float(rough / whole) : 0.0f;
}

/// The wildest zone's water, stirred by a fish while the camera climbs as in a run.
class LongFrameTest : public FluidStabilityTest {
protected:
    struct Stirred {
        float velocity, ink;  ///< Their roughness.
    };

    /// Eight seconds of game time in frames of that length, from still and empty water. The roughness of one moment
    /// swings widely as the fish's ink curls and straightens, so it is summed over a look every half second from the
    /// second second on.
    Stirred StirInFramesOf(double seconds) {
        Stir(TIERS[2]);
        m_fluid->SetFluidSpeedMod(1.6f, 0.0f);
        m_fluid->SetVorticityMod(3.2f, 0.0f);
        m_fluid->SetViscosityMod(0.8f, 0.0f);
        m_fluid->SetVelocityDissapationMod(0.9f, 0.0f);
        m_object->SetPosition(Vec3(0.0f));
        const int frames = int(std::lround(8.0 / seconds)), every = int(std::lround(0.5 / seconds));
        Stirred stirred{0.0f, 0.0f};
        for (int i = 1; i <= frames; ++i) {
            m_object->SetPosition(m_object->Position() + Vec3(0.0f, float(seconds) * CLIMB, 0.0f));
            Engine::Frame(seconds, true);
            if (i % every != 0 || i < 4 * every) continue;
            stirred.velocity += Roughness(Velocity(), SimSize());
            stirred.ink += InkRoughness(Ink(), InkSize(), Fluid::Ink::A);
        }
        DestroyImmediate(m_object->Find("swimmer"));
        return stirred;
    }

    static constexpr float CLIMB = 6.0f;  ///< World units a second.
};

// On a busy machine a frame can take twice its time. Over so long a step the solver's swirl overshoots and the water
// breaks into ripples where at 60 frames a second it curls, so a long frame is taken in shorter steps. Measured over
// the looks from two to eight seconds, with the water's dissipation up to 2 % either way: frames of 1/30 s in one step
// left 1.34 to 1.42 times the field's roughness and 2.3 to 2.5 times the ink's; in two, 0.96 to 0.99 times the
// field's and 0.87 to 1.18 times the ink's. One look alone, at four seconds, read anything from 0.6 to 1.8 times the
// ink's with the same steps.
TEST_F(LongFrameTest, WaterStirredInLongFramesIsAsSmoothAsAtSixtyFramesASecond) {
    const Stirred smooth = StirInFramesOf(1.0 / 60);
    ASSERT_GT(smooth.velocity, 0.0f);
    ASSERT_GT(smooth.ink, 0.0f);
    const Stirred stirred = StirInFramesOf(1.0 / 30);
    EXPECT_LT(stirred.velocity, smooth.velocity * 1.15f) << "the field";
    EXPECT_LT(stirred.ink, smooth.ink * 1.5f) << "the ink";
    EXPECT_EQ(m_fluid->GetSimulation().StepsThisFrame(), 2);
    Engine::Frame(1.0 / 60, true);
    EXPECT_EQ(m_fluid->GetSimulation().StepsThisFrame(), 1) << "a frame on time is one step";
}

}  // namespace
