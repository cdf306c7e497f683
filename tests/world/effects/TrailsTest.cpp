/*
 * Checks the ribbon trail's ring of points, then the tracker and the seaweed strand. The fixture
 * makes a trail and calls Init on it before the first AddPoint. A trail holds committed points
 * plus one pending slot that follows the latest position until it is far enough away to be
 * committed. The tests walk the ring with GetNextPointIndex, from the oldest or the newest point,
 * and read positions and vertex colours.
 */
#include "world/effects/Trails.h"

#include "engine/render/Mesh.h"
#include "support/EngineTest.h"

namespace {

class Trails : public EngineTest {
protected:
    Trails() {
        AddData("testTrail", R"({"type": "PolyTrailProps", "material": "materials/additive"})");
        AddTemplate("trail", R"({"PolyTrailDropped": {"props": "testTrail"}})");
        m_trail = Spawn(R"({"extends": "trail"})")->GetComponent<PolyTrailDropped>();
        m_trail->Init();
    }

    // Each point owns two neighbouring vertices, so point 3 starts at vertex 6; the first of the
    // pair is read for both.
    int Alpha(int point) const { return m_trail->VertexColours()[2 * point].a; }

    Ref<PolyTrailDropped> m_trail;
};

}  // namespace

TEST_F(Trails, OnAStraightRunAPointIsCommittedOnlyOnceFarEnoughAlong) {
    m_trail->AddPoint({0, 0, 0}, 90, Color::WHITE, 1);  // a cap, and the first point
    EXPECT_EQ(m_trail->ValidPoints(), 2);
    const int newest = m_trail->NewestPoint();
    for (const float y : {0.2f, 0.39f}) {
        m_trail->AddPoint({0, y, 0}, 90, Color::WHITE, 1);
        EXPECT_EQ(m_trail->NewestPoint(), newest) << "closer than 0.4 on a straight run";
        EXPECT_EQ(m_trail->Points()[m_trail->GetNextPointIndex(newest)].m_pos.y, y) << "the pending slot follows";
    }
    // Past 0.4 the pending slot itself becomes the newest point, and the one after it becomes
    // pending.
    m_trail->AddPoint({0, 0.41f, 0}, 90, Color::WHITE, 1);
    EXPECT_EQ(m_trail->NewestPoint(), m_trail->GetNextPointIndex(newest));
    EXPECT_EQ(m_trail->ValidPoints(), 3);

    // After a sharp turn the spacing is the shortest.
    m_trail->AddPoint({0.3f, 0.41f, 0}, 0, Color::WHITE, 1);
    EXPECT_EQ(m_trail->ValidPoints(), 3) << "the turn is measured between committed points";
    // This commits a heading of 0 after one of 90. The turn between those two is what shortens the
    // spacing for the next point.
    m_trail->AddPoint({0.41f, 0.41f, 0}, 0, Color::WHITE, 1);
    EXPECT_EQ(m_trail->ValidPoints(), 4);
    m_trail->AddPoint({0.41f, 0.53f, 0}, 90, Color::WHITE, 1);
    EXPECT_EQ(m_trail->ValidPoints(), 5) << "0.12 is enough after turning 90 degrees";
}

TEST_F(Trails, ATerminatedRibbonStartsAgainBehindATransparentCap) {
    m_trail->AddPoint({0, 0, 0}, 0, Color::WHITE, 1);
    m_trail->AddPoint({1, 0, 0}, 0, Color::WHITE, 1);
    m_trail->Terminate();
    EXPECT_TRUE(m_trail->Terminated());
    const int endCap = m_trail->NewestPoint();
    EXPECT_EQ(Alpha(endCap), 0);
    // The end cap lies 0.4 beyond the last point along its heading: 1 + 0.4.
    EXPECT_NEAR(m_trail->Points()[endCap].m_pos.x, 1.4f, 1e-4);

    m_trail->AddPoint({5, 0, 0}, 0, Color::WHITE, 1);
    // The new ribbon's cap takes the slot right after the old end cap and lies 0.4 behind the
    // first point: 5 - 0.4 = 4.6.
    const int startCap = m_trail->GetNextPointIndex(endCap);
    EXPECT_EQ(Alpha(startCap), 0) << "the strip between two ribbons is transparent";
    EXPECT_NEAR(m_trail->Points()[startCap].m_pos.x, 4.6f, 1e-4);
    EXPECT_EQ(Alpha(m_trail->NewestPoint()), 255);
    EXPECT_FALSE(m_trail->Terminated());
}

TEST_F(Trails, AFullRingFadesItsOldestTenPoints) {
    // Steps of 0.5 exceed the spacing of 0.4, so each point is committed and the ring overflows.
    // Of its 100 slots one stays pending, which leaves 99 valid points.
    for (int i = 0; i < 150; ++i) m_trail->AddPoint({0, 0.5f * float(i), 0}, 90, Color::WHITE, 1);
    ASSERT_EQ(m_trail->ValidPoints(), 99);
    int point = m_trail->OldestPoint();
    // The oldest point has alpha 0, the next ones 25, 51 and so on up to 229. The loop leaves the
    // index on the eleventh, the first at full alpha.
    for (int k = 0; k < 10; ++k, point = m_trail->GetNextPointIndex(point)) {
        EXPECT_EQ(Alpha(point), 255 * k / 10) << "point " << k << " from the oldest";
    }
    EXPECT_EQ(Alpha(point), 255);
    EXPECT_EQ(m_trail->DrawMesh()->VertexCount(), 200);

    // Moving the points keeps the fade.
    m_trail->AddPoint({0, 100, 0}, 90, Color::WHITE, 1, true, {1, 0});
    RunFrames();
    m_trail->UpdateVelocity();
    EXPECT_EQ(Alpha(m_trail->OldestPoint()), 0);
    EXPECT_GT(m_trail->Points()[m_trail->NewestPoint()].m_pos.x, 0);
}

TEST_F(Trails, ATrackerHidesWithItsTargetAndComesBackOnlyForANewOne) {
    const Ref<SceneObject> fish = Spawn(R"({"pos": [2, 3]})");
    const Ref<Tracker> tracker = Spawn(R"({"Tracker": {}})")->GetComponent<Tracker>();
    // The tracker stays hidden at first and is fully grown only after a while, here within 0.7 s.
    tracker->SetTarget(fish);
    EXPECT_FALSE(tracker->Owner()->ActiveSelf());
    RunSeconds(0.7);
    EXPECT_TRUE(tracker->Owner()->ActiveSelf());
    EXPECT_NEAR(tracker->Owner()->LocalScale().x, 1, 1e-3);
    fish->SetPosition({4, 3, 0});
    RunFrames();
    EXPECT_EQ(tracker->Owner()->Position2D(), Vec2(4, 3));

    fish->SetActive(false);
    RunFrames();
    EXPECT_FALSE(tracker->Owner()->ActiveSelf());
    // The same target coming back does not bring the tracker back.
    fish->SetActive(true);
    RunSeconds(0.5);
    EXPECT_FALSE(tracker->Owner()->ActiveSelf());
}

TEST_F(Trails, ASeaweedStrandLiesStraightAlongItsHeading) {
    // Ten slots, one of them pending, make nine valid points.
    AddData("shortTrail", R"({"type": "PolyTrailProps", "material": "materials/additive", "totalPoints": 10})");
    const Ref<SceneObject> weed = Spawn(R"({"pos": [1, 2], "rot": 90, "children": {"strand": {
        "PolyTrailDropped": {"props": "shortTrail"}}}, "SeaweedTendril": {"trail": "strand"}})");
    RunFrames();
    const Ref<PolyTrailDropped> strand = weed->Find("strand")->GetComponent<PolyTrailDropped>();
    ASSERT_TRUE(strand->IsActive());
    EXPECT_EQ(strand->ValidPoints(), 9) << "eight points and the cap behind them";
    const Vec3 top = strand->Points()[strand->NewestPoint()].m_pos;
    EXPECT_NEAR(top.x, 1, 1e-4);
    // The turn of 90 degrees points the strand up from its root at y 2. Eight points one unit
    // apart make seven gaps, so the tip is at 9.
    EXPECT_NEAR(top.y, 2 + 7, 1e-4);

    // The ribbon's drawing lies at the world's origin, outside the strand's own tree: it must still go and come back
    // with the strand, as when the aquarium is put away behind a page.
    const auto drawn = [&] { return strand->DrawObject()->ActiveInHierarchy(); };
    EXPECT_TRUE(drawn());
    weed->SetActive(false);
    EXPECT_FALSE(drawn());
    weed->SetActive(true);
    EXPECT_TRUE(drawn());
}
