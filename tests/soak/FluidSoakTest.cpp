#include <cmath>
#include <cstdlib>

#include "world/fluid/FluidFixture.h"

namespace {

/// What the quality tiers ask of the water: cells across, and whether the field is read back.
struct Tier {
    const char* name;
    int resolution;
    bool readBack;
};

class FluidSoakTest : public FluidFixture, public testing::WithParamInterface<Tier> {
protected:
    // Each test has a process of its own, and this one is long: it may take more of the software rasteriser.
    static void SetUpTestSuite() { setenv("LP_NUM_THREADS", "4", 1); }
};

TEST_P(FluidSoakTest, TenThousandFramesOfStirringLeaveNothingUnbounded) {
    Init(PORTRAIT, GetParam().resolution, GetParam().readBack);
    FluidParams look;
    look.m_inkB = Gradient({{0, Color::CLEAR}, {1, Color(0.3f, 0.2f, 0.8f, 1)}});
    look.m_inkC = Gradient({{0, Color::CLEAR}, {1, Color(0.1f, 0.5f, 0.6f, 1)}});
    look.m_inkBDissipation = look.m_inkCDissipation = 0.005f;
    look.m_windDirection = 250.0f;
    look.m_windSpeed = 40;
    look.m_topInk = Color(0.4f, 0.3f, 0.0f, 0.0f);
    m_fluid->SetFluidParams(look, 0.5f, FluidParams::PlayerColourOverride::NORMAL_GAME, false);
    AddSwimmer(m_object);

    for (int frame = 0; frame < 10'000; ++frame) {
        // The camera climbs, stops, and now and then jumps.
        const float climb = frame % 3000 < 2000 ? 0.05f : 0.0f;
        m_object->SetPosition2D(m_object->Position2D() + Vec2(0.0f, frame % 2500 == 2499 ? 40.0f : climb));
        if (frame == 5000) m_fluid->SetFluidSpeedMod(2.0f, 1.0f);
        if (frame == 7000) m_fluid->SetVorticityMod(3.0f, 0.5f);
        Step();
    }

    const std::vector<Vec2> velocity = Velocity();
    const float fastest =
        std::ranges::max(velocity | std::views::transform([](Vec2 v) {
                             return std::isfinite(v.x) && std::isfinite(v.y) ? Math::Length(v) : 1e30f;
                         }));
    EXPECT_LT(fastest, 200.0f);
    EXPECT_GT(fastest, 0.1f) << "the water was stirred";
    const std::vector<float> ink = Ink();
    EXPECT_TRUE(std::ranges::all_of(ink, [](float amount) { return amount >= 0.0f && amount <= 1.5f; }));
    EXPECT_GT(std::ranges::max(ink), 0.1f) << "there is ink to see";
}

INSTANTIATE_TEST_SUITE_P(EachQualityTier, FluidSoakTest,
                         testing::Values(Tier{"LOWEST", 48, false}, Tier{"LOW", 64, false}, Tier{"NORMAL", 64, true},
                                         Tier{"HIGH", 96, true}),
                         [](const testing::TestParamInfo<Tier>& info) { return std::string(info.param.name); });

}  // namespace
