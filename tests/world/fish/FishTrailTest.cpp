#include "world/fish/FishTrail.h"

#include "engine/render/Mesh.h"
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

// Drawn, the ribbon passes through each of its pairs and bends round between them, and its two capped ends stay
// without area, as the pairs alone have them.
TEST_F(FishTrailTest, TheDrawnRibbonRunsThroughItsPairsOnACurveWithFlatCaps) {
    // Up, then off up to the right: a corner at the fourth point, on a ribbon thin beside its spacing.
    m_template->m_trailProps.m_width = 0.01f;
    for (int i = 0; i < 4; ++i) StepTo(0.1f * i);
    for (int i = 1; i < 5; ++i) {
        m_emitter->SetPosition({0.075f * i, 0.3f + 0.075f * i, 0.0f});
        m_trail->UpdateTrail(1.0f, 0.0f, 0.0f);
    }
    const std::vector<Vec3>& pairs = m_trail->Vertices();
    const std::vector<Vec3>& drawn = m_trail->DrawnMesh().Vertices();
    int last = 1;  // the tail's cap, where the drawn ribbon ends
    for (const FishTrail::TrailPoint* p = m_trail->Tail(); p != m_trail->Head(); p = p->m_next) ++last;
    ++last;
    const int steps = (int(drawn.size()) / 2 - 1) / last;
    ASSERT_GT(steps, 1);
    for (int pair = 0; pair <= last; ++pair) {
        for (int side = 0; side < 2; ++side) {
            EXPECT_LT(Math::Length(drawn[2 * pair * steps + side] - pairs[2 * pair + side]), 1e-5f) << pair;
        }
    }
    const auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
    const auto area = [&](int k) {
        const Vec2 a = Vec2(drawn[2 * k]), b = Vec2(drawn[2 * k + 1]), c = Vec2(drawn[2 * k + 2]),
                   d = Vec2(drawn[2 * k + 3]);
        return std::abs(cross(b - a, c - a)) + std::abs(cross(d - b, c - b));
    };
    for (int k = 0; k < steps; ++k) {
        EXPECT_LT(area(k), 1e-6f) << "head cap piece " << k;
        EXPECT_LT(area((last - 1) * steps + k), 1e-6f) << "tail cap piece " << k;
    }
    // Between the pairs round the corner the drawn ribbon turns by less at each step than the pairs do.
    const auto centre = [&](const std::vector<Vec3>& v, int k) { return Vec2(v[2 * k] + v[2 * k + 1]) / 2.0f; };
    float pairTurn = 0, drawnTurn = 0;
    for (int pair = 2; pair + 2 < last; ++pair) {
        pairTurn = std::max(pairTurn, std::abs(Math::SignedAngle(centre(pairs, pair) - centre(pairs, pair - 1),
                                                                 centre(pairs, pair + 1) - centre(pairs, pair))));
    }
    for (int k = 2 * steps + 1; k + 1 < (last - 1) * steps; ++k) {
        drawnTurn = std::max(drawnTurn, std::abs(Math::SignedAngle(centre(drawn, k) - centre(drawn, k - 1),
                                                                   centre(drawn, k + 1) - centre(drawn, k))));
    }
    EXPECT_GT(pairTurn, 40.0f);
    EXPECT_LT(drawnTurn, pairTurn / 2) << "pairs turn by " << pairTurn;
}

// A short trail in many slots leaves out of the drawing the pieces folded onto its tail's cap, which have no area, but
// draws every piece up to that cap; a full one draws all of its slots.
TEST_F(FishTrailTest, AShortTrailDrawsItsPiecesUpToTheTailsCapAndNoFurther) {
    std::vector<size_t> drawnPairs;
    for (int i = 0; i < 40; ++i) {
        StepTo(0.15f * i + 0.05f * (i % 2));
        const Mesh& drawn = m_trail->DrawnMesh();
        const size_t vertices = drawn.Vertices().size();
        ASSERT_EQ(drawn.Colors().size(), vertices);
        ASSERT_EQ(drawn.Uvs().size(), vertices);
        if (m_trail->Head() == m_trail->Tail()) continue;
        // A strip of pairs, whose last is the tail's cap, where the ribbon ends.
        EXPECT_EQ(drawn.Triangles().size(), 3 * (vertices - 2)) << i;
        EXPECT_LT(*std::ranges::max_element(drawn.Triangles()), int(vertices)) << i;
        int last = 1;
        for (const FishTrail::TrailPoint* p = m_trail->Tail(); p != m_trail->Head(); p = p->m_next) ++last;
        ++last;
        EXPECT_EQ(drawn.Vertices().back(), m_trail->Vertices()[2 * last + 1]) << i;
        EXPECT_EQ(drawn.Vertices()[vertices - 2], m_trail->Vertices()[2 * last]) << i;
        EXPECT_NE(drawn.Vertices()[vertices - 4], m_trail->Vertices()[2 * last]) << i;
        drawnPairs.push_back(vertices / 2);
    }
    ASSERT_FALSE(drawnPairs.empty());
    EXPECT_LT(drawnPairs.front(), drawnPairs.back());
    EXPECT_TRUE(std::ranges::is_sorted(drawnPairs));
}
