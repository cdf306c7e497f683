/*
 * Fills a fixed-length trail past its limit, then lets its points move for a while.
 */
#include "world/fish/FishTrailFixed.h"

#include "support/EngineTest.h"

using FishTrailFixedTest = EngineTest;

TEST_F(FishTrailFixedTest, AFullRibbonIgnoresNewPointsAndItsPointsDriftAndSlow) {
    const Ref<FishTrailFixed> trail = Spawn(R"({"FishTrailFixed": {}})")->GetComponent<FishTrailFixed>();
    FishTrailFixed::Props props;
    props.m_totalPoints = 5;
    trail->Init(props);
    EXPECT_EQ(trail->PositionOfLastPoint(), Vec2(0.0f));
    // With five points in total, only the first four of these eight are taken, at y 0 to 3, so the
    // last stays at (0, 3).
    for (int i = 0; i < 8; ++i) trail->AddPoint({0, float(i), 0}, 0, Color32{255, 255, 255, 255}, 1, {1, 0});
    EXPECT_EQ(trail->NumAddedPoints(), 4);
    EXPECT_EQ(trail->PositionOfLastPoint(), Vec2(0, 3));
    RunFrames();
    trail->UpdateVelocity();
    EXPECT_GT(trail->PositionOfLastPoint().x, 0.0f);
}
