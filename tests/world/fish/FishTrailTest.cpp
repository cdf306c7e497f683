#include "world/fish/FishTrail.h"

#include "support/EngineTest.h"
#include "world/fish/FishPartFactory.h"
#include "world/fish/FishTrailTemplate.h"

namespace {

/// A trail from the game's own pools, bound to props that the test sets, on an emitter the test moves.
class FishTrailTest : public EngineTest {
protected:
    FishTrailTest() {
        m_factory = Resources::Require<FishPartFactory>("fishPartFactory");
        m_factory->Init();
        m_emitter = Spawn(R"({"children": {"trail": {"FishTrailTemplate": {"trailProps": {
            "numPoints": 10, "trailSegmentMin": 0.1, "width": 0.2}}}}})");
        m_template = m_emitter->Find("trail")->GetComponent<FishTrailTemplate>();
        m_trail = m_factory->SpawnTrail(m_template, m_template->Owner(), m_emitter);
    }

    void StepTo(float y, float speed = 0.0f) {
        m_emitter->SetPosition({0.0f, y, 0.0f});
        m_trail->UpdateTrail(1.0f, speed, 0.0f);
    }

    int LivePoints() const {
        int count = 1;
        for (const FishTrail::TrailPoint* p = m_trail->Tail(); p != m_trail->Head(); p = p->m_next) ++count;
        return count;
    }

    Ref<FishPartFactory> m_factory;
    Ref<SceneObject> m_emitter;
    Ref<FishTrailTemplate> m_template;
    Ref<FishTrail> m_trail;
};

}  // namespace

TEST_F(FishTrailTest, TheFirstPointShootsBackAndNoRibbonIsDrawnUntilASecondOne) {
    StepTo(0.0f, 1.0f);
    ASSERT_TRUE(m_trail->Head());
    EXPECT_EQ(m_trail->Head(), m_trail->Tail());
    // The emitter points up, so backward is down, thirty times the speed.
    EXPECT_NEAR(m_trail->Head()->m_velocity.y, -30.0f, 1e-4f);
    EXPECT_TRUE(std::ranges::all_of(m_trail->Vertices(), [](Vec3 v) { return v == Vec3(0.0f); }));
}

TEST_F(FishTrailTest, LessThanASpacingSlidesTheHeadAndAddsNoPoint) {
    StepTo(0.0f);
    StepTo(0.2f);
    const int points = m_trail->NumAddedPoints();
    for (int i = 1; i <= 5; ++i) StepTo(0.2f + 0.01f * i);
    EXPECT_EQ(m_trail->NumAddedPoints(), points);
    EXPECT_NEAR(m_trail->Head()->m_pos.y, 0.25f, 1e-5f);
}

TEST_F(FishTrailTest, TenSlotsHoldEightPointsAlongWhichTheRibbonRunsFromZeroToOne) {
    for (int i = 0; i < 40; ++i) StepTo(0.15f * i + 0.05f * (i % 2));
    EXPECT_EQ(LivePoints(), 8);
    // Pair 0 caps the head; then the head at 0, the next point at (a / d) / 7, 1/6 more for each further one.
    const std::vector<Vec2>& uvs = m_trail->Uvs();
    const float a = std::min(Math::Length(m_trail->Head()->m_pos - m_trail->Head()->m_prev->m_pos), 0.1f);
    EXPECT_FLOAT_EQ(uvs[2].y, 0.0f);
    EXPECT_NEAR(uvs[4].y, (a / 0.1f) / 7.0f, 1e-5f);
    EXPECT_NEAR(uvs[6].y - uvs[4].y, 1.0f / 6.0f, 1e-5f);
    EXPECT_FLOAT_EQ(uvs[2 * 8].y, 1.0f);
}

TEST_F(FishTrailTest, AFastClimbLengthensTheSpacing) {
    m_trail->UpdateTrail(1.0f, 0.0f, 2.0f);
    EXPECT_NEAR(m_trail->EffectivePointDistance(), 0.13f, 1e-6f);
}

TEST_F(FishTrailTest, AThrownTrailLiesStraightAndARespawnStartsEmpty) {
    m_trail->ThrowTrail(1.0f);
    for (const FishTrail::TrailPoint* p = m_trail->Tail(); p != m_trail->Head(); p = p->m_next) {
        EXPECT_NEAR(p->m_pos.x, 0.0f, 1e-5f);
        EXPECT_LT(p->m_pos.y, p->m_next->m_pos.y);
    }
    m_trail->Despawn();
    m_trail = m_factory->SpawnTrail(m_template, m_template->Owner(), m_emitter);
    EXPECT_FALSE(m_trail->Head());
    EXPECT_EQ(m_trail->NumAddedPoints(), 0);
}

TEST_F(FishTrailTest, ATrailLongerThanTheShortBlueprintComesFromTheLongPool) {
    const int shortPoints = m_factory->TrailsShort().EntityBlueprint().As<FishTrail>()->GetTotalAllocatedPoints();
    for (const auto& [points, fromLong] : {std::pair{shortPoints, false}, std::pair{shortPoints + 1, true}}) {
        m_template->m_trailProps.m_numPoints = points;
        const Ref<FishTrail> trail = m_factory->SpawnTrail(m_template, m_template->Owner(), m_emitter);
        EXPECT_EQ(trail->ParentPool() == &m_factory->TrailsLong(), fromLong) << points;
    }
}
