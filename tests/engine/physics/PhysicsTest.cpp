/*
 * Checks contacts, motion and queries of the 2D physics with small scenes of balls, triggers and a
 * floor. The fixture's helpers spawn an object and put it in place before the next frame runs.
 * Tests then run frames or seconds and read an Ear, which sits on an object and records what it
 * was told, or ask Physics directly. Moving or switching an object takes effect on contacts when
 * frames run, whereas queries have to see it at once.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/LayerMask.h"
#include "support/EngineTest.h"

namespace {

/// Counts the contacts that it hears of.
struct Ear : Component, ContactListener {
    void OnTriggerEnter(Ref<Collider2D> other) override {
        // Counted before the callback runs, so an enter is on record even if the callback switches
        // this object off.
        ++enters;
        onEnter(other);
    }
    void OnTriggerStay(Ref<Collider2D>) override { ++stays; }
    void OnTriggerExit(Ref<Collider2D>) override { ++exits; }
    void OnCollisionEnter(const Collision2D& collision) override { hits.push_back(collision); }
    void OnCollisionStay(const Collision2D&) override { ++stays; }

    int enters = 0, stays = 0, exits = 0;
    std::vector<Collision2D> hits;
    Action<Ref<Collider2D>> onEnter;
};

/// An L: the square from (0, 0) to (4, 4) without the part above and right of (1, 1).
const std::vector<Vec2> ELL = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};

class PhysicsTest : public EngineTest {
protected:
    static Ref<SceneObject> At(Vec2 position, const std::string& json) {
        const Ref<SceneObject> object = Spawn(json);
        object->SetPosition2D(position);
        return object;
    }
    static Ref<SceneObject> Trigger(Vec2 position) {
        return At(position, R"({"CircleCollider2D": {"isTrigger": true, "radius": 0.2}})");
    }
    static Ref<Rigidbody2D> Ball(Vec2 position) {
        // With a radius of 0.3, a ball that lies on the floor has its centre at y 0.3, the height
        // that several tests expect.
        return At(position, R"({"Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.3}})")->GetComponent<Rigidbody2D>();
    }
    // The box is 1 high and centred at -0.5, so its upper side is at y 0.
    static Ref<SceneObject> Floor() { return At({0, -0.5f}, R"({"BoxCollider2D": {"size": [40, 1]}})"); }
};

TEST_F(PhysicsTest, AMovedTriggerMeetsAKinematicBodyThatIsConcaveMirroredAndRescaledThroughZero) {
    const auto body =
        Spawn(R"({"Rigidbody2D": {"bodyType": "KINEMATIC"}, "children": {"shape": {"PolygonCollider2D": {}}}})");
    const auto shape = body->Find("shape");
    shape->GetComponent<PolygonCollider2D>()->SetPoints(ELL);
    const auto onBody = body->AddComponent<Ear>(), onShape = shape->AddComponent<Ear>();
    const auto trigger = Trigger({2, 2});
    const auto onTrigger = trigger->AddComponent<Ear>();
    RunFrames(3);
    EXPECT_EQ(onTrigger->enters, 0) << "it lies in the hollow";

    // From the hollow the trigger moves into the foot of the L, which covers x 0 to 4 and y 0 to
    // 1.
    trigger->SetPosition2D({3, 0.5f});
    RunFrames(3);
    EXPECT_EQ(onTrigger->enters, 1);
    EXPECT_GT(onTrigger->stays, 0);

    // At 0.5 the foot ends at x 2 and lets go of the trigger at 3, which is the one exit. The
    // scales after it shrink the shape to nothing and bring it out mirrored, with the foot
    // reaching to x -4, and none of them may cause another contact.
    for (const float scale : {0.5f, 1e-3f, 1e-7f, 0.0f, -1e-6f, -0.5f, -1.0f}) {
        shape->SetLocalScale({scale, 1, 1});
        RunFrames(2);
    }
    EXPECT_EQ(onTrigger->exits, 1);
    // This is the mirrored hollow, and (-3, 0.5) below is in the mirrored foot. A shape filled in
    // to its convex outline would already report an enter here.
    trigger->SetPosition2D({-2, 2});
    RunFrames(2);
    EXPECT_EQ(onTrigger->enters, 1);
    trigger->SetPosition2D({-3, 0.5f});
    RunFrames(2);
    // The body hears of the contacts of its child's collider just as the child does.
    for (const auto& ear : {onTrigger, onBody, onShape}) EXPECT_EQ(ear->enters, 2);
}

TEST_F(PhysicsTest, ABallBouncesDownPegsAndRestsOnTheFloor) {
    AddData("rubber", R"({"type": "PhysicsMaterial2D", "bounciness": 0.5})");
    for (int row = 0; row < 4; ++row) {
        for (int column = -5; column <= 5; ++column) {
            // Odd rows are shifted by half the spacing of 1.5, so the ball cannot fall straight
            // through.
            At({column * 1.5f + row % 2 * 0.75f, 2 + row * 1.5f},
               R"({"CircleCollider2D": {"radius": 0.2, "material": "rubber"}})");
        }
    }
    const auto floor = Floor();
    const auto ball = Ball({0.8f, 9});
    const auto ear = ball->Owner()->AddComponent<Ear>();
    RunSeconds(10);

    ASSERT_GE(ear->hits.size(), 3u);
    // The first peg met is at (0.75, 6.5), almost directly under the ball. The contact is
    // therefore at its top, 6.5 + 0.2 = 6.7, with the normal pointing up at the ball.
    EXPECT_GT(ear->hits.front().normal.y, 0.9f);
    // Positive although the ball falls: the velocity is that of the peg as seen from the ball.
    EXPECT_GT(ear->hits.front().relativeVelocity.y, 5);
    EXPECT_NEAR(ear->hits.front().point.y, 6.7f, 0.1f);
    EXPECT_EQ(ear->hits.back().collider->Owner(), floor.Get());
    EXPECT_NEAR(ball->Position().y, 0.3f, 0.03f);

    // The ball has come to rest by now and must still answer to the new gravity. At 22 upwards it
    // rises by about 0.44 in 0.2 seconds.
    Physics::SetGravity({0, 22});
    RunSeconds(0.2);
    EXPECT_GT(ball->Position().y, 0.6f);
}

TEST_F(PhysicsTest, BodiesSwitchTypeAndLayerWhileRunningAndStopWithTime) {
    Floor();
    const auto ball = Ball({0, 2});
    ball->SetKinematic(true);
    RunSeconds(0.5);
    ball->SetKinematic(false);
    ball->SetSimulated(false);
    RunSeconds(0.5);
    ball->SetSimulated(true);
    Time::SetScale(0);
    Time::SetFixedDelta(0);
    RunSeconds(0.5);
    // Being kinematic, not being simulated and stopped time each have to hold the ball where it
    // began. A fixed step of zero must not keep the frames from finishing either.
    EXPECT_EQ(ball->Position(), Vec2(0, 2));

    Time::SetScale(1);
    Time::SetFixedDelta(Time::DEFAULT_FIXED_STEP);
    RunSeconds(2);
    EXPECT_NEAR(ball->Position().y, 0.3f, 0.03f);
    // This layer does not collide with the floor, so the ball that lay on it drops through.
    ball->Owner()->SetLayer(LayerNames::Find("Decoration"));
    RunSeconds(1);
    EXPECT_LT(ball->Position().y, -2);
    ball->Owner()->SetActive(false);
    EXPECT_EQ(ball->Velocity(), Vec2());
}

TEST_F(PhysicsTest, AMovedBodyArrivesUnlessAWallIsInTheWay) {
    Floor();
    const auto ball = Ball({0, 1});
    ball->SetGravityScale(0);
    // The body is carried to its target within the frames and keeps no speed from the trip.
    ball->MovePosition({7, 1});
    RunFrames(3);
    EXPECT_NEAR(ball->Position().x, 7, 1e-3f);
    EXPECT_EQ(ball->Velocity(), Vec2());
    // The target lies inside the floor, so the ball stops where it touches, at its radius above y
    // 0.
    ball->MovePosition({7, -0.4f});
    RunFrames(3);
    EXPECT_NEAR(ball->Position().y, 0.3f, 0.05f);
}

TEST_F(PhysicsTest, ContactsOfAColliderThatAListenerSwitchesOffAreDroppedAndItEntersAfresh) {
    const auto fish = Trigger({0, 0});
    Trigger({0.3f, 0});
    Trigger({-0.3f, 0});
    const auto ear = fish->AddComponent<Ear>();
    // Both neighbours overlap the fish, at distance 0.3 with radii of 0.2 each, but not one
    // another. The first enter switches the fish off, and the second contact must no longer be
    // told.
    ear->onEnter = {&m_scope, [&](Ref<Collider2D>) { fish->SetActive(false); }};
    RunFrames(3);
    EXPECT_EQ(ear->enters, 1);

    ear->onEnter = [](Ref<Collider2D> other) { DestroyImmediate(other->Owner()); };
    fish->SetActive(true);
    RunFrames(3);
    // Switched on again, the fish meets both neighbours anew, and each is destroyed during its own
    // enter: 1 + 2 = 3.
    EXPECT_EQ(ear->enters, 3);
}

TEST_F(PhysicsTest, AColliderThatIsOnForOneFrameWithoutAStepIsStillSeen) {
    const auto ear = Trigger({0, 0})->AddComponent<Ear>();
    RunFrames(2);
    const auto beam = Spawn(R"({"BoxCollider2D": {}})");
    // A frame of a millisecond is too short for a physics step, yet the beam that existed during
    // it has to be noticed.
    Engine::Frame(0.001, false);
    beam->SetActive(false);
    RunFrames(2);
    EXPECT_EQ(ear->enters, 1);
}

TEST_F(PhysicsTest, QueriesSeeTriggersAtOnceNearestFirstAndNoMoreThanFit) {
    std::vector<Ref<SceneObject>> row;
    row.reserve(6);
    // Placed from x 6 down to 1, so the nearest one is the last created and the order of creation
    // cannot pass for order by distance.
    for (int i = 0; i < 6; ++i) row.push_back(Trigger({6 - i, 0}));
    row[5]->SetLayer(3);
    std::array<Ref<Collider2D>, 4> found;
    // Six triggers are in reach, but the array has room for four, and the count must not exceed
    // it.
    ASSERT_EQ(Physics::OverlapCircle({}, 10, found), 4);
    EXPECT_EQ(found[0]->Owner(), row[5].Get());
    // A radius of 2 reaches the triggers at x 1 and 2. The mask 1 admits layer 0 alone, which
    // leaves out the one at 1 on layer 3.
    EXPECT_EQ(Physics::OverlapCircle({}, 2, found, 1), 1);

    At({0, 5}, R"({"PolygonCollider2D": {}})")
        ->GetComponent<PolygonCollider2D>()
        ->SetPoints({ELL.rbegin(), ELL.rend()});
    EXPECT_EQ(Physics::OverlapPoint({2, 7}, found), 0);
    std::array<RaycastHit2D, 4> hits;
    // The ray meets the foot of the L at y 6 and then the trigger at x 3, whose top is at 0.2: 8 -
    // 0.2 = 7.8. Distances are in world units although the direction has length 5.
    ASSERT_EQ(Physics::Raycast({3, 8}, {0, -5}, 20, hits), 2);
    EXPECT_NEAR(hits[0].point.y, 6, 1e-4f);
    EXPECT_NEAR(hits[0].normal.y, 1, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 7.8f, 1e-3f);
}

TEST_F(PhysicsTest, OutlinesWithoutAreaAreHarmlessOnADynamicBody) {
    Floor();
    const auto polygon = Spawn(R"({"Rigidbody2D": {}, "PolygonCollider2D": {}, "BoxCollider2D": {"size": 0}})")
                             ->GetComponent<PolygonCollider2D>();
    // No points, one point three times, three points on a line, and a sliver too thin to count.
    const std::vector<std::vector<Vec2>> outlines = {
        {}, {{1, 1}, {1, 1}, {1, 1}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 1e-7f}}};
    for (const auto& outline : outlines) {
        polygon->SetPoints(outline);
        RunFrames(2);
        EXPECT_EQ(polygon->WorldBounds().size, Vec3());
    }
    // With no shape left to carry it, the body falls past the floor's surface.
    EXPECT_LT(polygon->Owner()->Position().y, 0);
}

}  // namespace
