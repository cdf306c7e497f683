/*
 * Steps springs and twitches by hand and checks how they limit themselves. The spring tests place
 * the dangling child, call Step once and compare it with its rest point. The twitch test starts
 * the same twitch twice through one control, then applies it to a body until the control reports
 * it complete.
 */
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineTest.h"
#include "world/faces/CharacterTwitch.h"
#include "world/faces/CharacterTwitchControl.h"
#include "world/faces/SpringFollow.h"

namespace {

class SecondaryMotion : public EngineTest {
protected:
    Ref<SpringFollow> MakeSpring() {
        // The anchor sits at the origin, so the dangle's starting place, one unit below, is the
        // rest point the tests compare with.
        const Ref<SceneObject> root = Spawn(R"({"children": {"anchor": {}, "dangle": {"pos": [0, -1]}},
            "SpringFollow": {"parentTarget": "anchor", "child": "dangle"}})");
        const Ref<SpringFollow> spring = root->GetComponent<SpringFollow>();
        spring->Init();
        return spring;
    }
};

}  // namespace

TEST_F(SecondaryMotion, ASpringSnapsBackFromFarAndIsHeldToItsStretchFromNear) {
    const Ref<SpringFollow> spring = MakeSpring();
    const Vec3 rest(0, -1, 0);
    // Still beyond the snap distance after one step's pull.
    spring->child->SetLocalPosition(rest + Vec3(5, 0, 0));
    spring->Step(SpringFollow::MAX_STEP);
    EXPECT_EQ(spring->child->LocalPosition(), rest);
    // The snap clears the speed too, or the child would fly off again in the next step.
    EXPECT_EQ(spring->velocity, Vec3(0.0f));

    spring->child->SetLocalPosition(rest + Vec3(1, 0, 0));
    // Already stretched and moving outward at 20 units a second, the child would overshoot the
    // limit; the step must end on it exactly.
    spring->velocity = Vec3(20, 0, 0);
    spring->Step(SpringFollow::MAX_STEP);
    EXPECT_NEAR(Math::Length(spring->child->LocalPosition() - rest), spring->maxDistance, 1e-4f);
    EXPECT_NEAR(spring->velocity.x, 0.0f, 1e-4f) << "no speed is left along the line to the rest point";
}

TEST_F(SecondaryMotion, ASpringWithoutItsTwoEndsSwitchesItselfOff) {
    const Ref<SpringFollow> spring = Spawn(R"({"SpringFollow": {}})")->GetComponent<SpringFollow>();
    spring->Init();
    EXPECT_TRUE(TookError("SpringFollow requires both Parent Target and Child assigned."));
    EXPECT_FALSE(spring->Enabled());
}

TEST_F(SecondaryMotion, TwitchesMirrorInTurnAndStopWithTheirPlayTime) {
    const Ref<CharacterTwitch> twitch = Spawn(R"({"CharacterTwitch": {
        "forceDirection": 0, "forceStrength": 4, "flipAlternateTwitches": true, "forcePeriod": 1,
        "torque": 2, "syncTorque": true, "playTime": 0.5}})")
                                            ->GetComponent<CharacterTwitch>();
    CharacterTwitchControl control;
    EXPECT_FALSE(control.StartTwitch(nullptr));
    // Direction 0 with strength 4 is a push of (4, 0), so its mirror image is (-4, 0).
    ASSERT_TRUE(control.StartTwitch(twitch));
    EXPECT_FLOAT_EQ(control.m_force.x, -4.0f) << "the first of a pair is the mirrored one";
    EXPECT_FLOAT_EQ(control.m_torquePeriod, control.m_forcePeriod);
    control.StartTwitch(twitch);
    EXPECT_FLOAT_EQ(control.m_force.x, 4.0f);

    const Ref<Rigidbody2D> body = Spawn(R"({"Rigidbody2D": {"gravityScale": 0}})")->GetComponent<Rigidbody2D>();
    int pushes = 0;
    while (!control.IsComplete()) {
        control.ApplyTwitch(body);
        // Counts frames still inside the one-second push. The period alone would allow about 60,
        // but the play time of 0.5 ends the loop after about 30.
        pushes += control.m_timer < control.m_forcePeriod;
        RunFrames();
    }
    EXPECT_NEAR(pushes, 30, 1) << "half a second of pushing, although the push would last a second";
}
