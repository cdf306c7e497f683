/*
 * Spawns limbs and sensors from the fish part factory and checks their sprites, placement and
 * contact behaviour. The fixture initialises the factory and builds a body with one fin marker,
 * from which the limb tests spawn. Sensor tests either call the collision handler with a handmade
 * contact or run frames and let physics find the touch. In both cases the sensor is then told
 * where to go through SetPosition, which behaves differently while it is pushed.
 */
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"
#include "world/entities/SpriteEntity.h"
#include "world/faces/CharacterTemplateLimb.h"
#include "world/fish/FishPartFactory.h"
#include "world/fish/FishSensor.h"
#include "world/fish/Limb.h"

namespace {

class FishParts : public EngineTest {
protected:
    FishParts() {
        m_factory = Resources::Require<FishPartFactory>("fishPartFactory");
        m_factory->Init();
        // One sprite lies directly under the fin and the other two levels down, beneath a child
        // without a sprite, so a count of 2 shows that the whole subtree was searched.
        m_body = Spawn(R"({"pos": [1, 2], "children": {"fin": {"pos": [0.3, 0], "rot": 30,
            "CharacterTemplateLimb": {"stiffnessTargetDistance": 1, "stiffnessTargetRadius": 0.5,
                                      "stiffnessTargetAccel": 100, "stiffnessTargetDampening": 1},
            "children": {"a": {"pos": [0.1, -0.2], "scale": 0.5, "SpriteRenderer": {"sprite": "fish/koi/finBlue"}},
                         "b": {"children": {"c": {"SpriteRenderer": {"sprite": "fish/koi/tailBlue"}}}}}}}})");
        m_marker = m_body->Find("fin")->GetComponent<CharacterTemplateLimb>();
        m_marker->Init();
    }

    int SpritePoolActive() {
        int count = 0;
        // Inactive objects are searched as well, and IsSpawned decides what counts, adding 1 or 0.
        for (const Ref<SpriteEntity>& s : m_body->GetComponentsInChildren<SpriteEntity>(true)) count += s->IsSpawned();
        return count;
    }

    Ref<FishPartFactory> m_factory;
    Ref<SceneObject> m_body;
    Ref<CharacterTemplateLimb> m_marker;
};

}  // namespace

TEST_F(FishParts, ALimbHangsEverySpriteOfItsMarkerAndGivesThemAllBack) {
    const Ref<Limb> limb = m_factory->SpawnLimb(m_marker, m_body);
    ASSERT_TRUE(limb);
    EXPECT_EQ(SpritePoolActive(), 2);
    // A sprite keeps the template's local offset and scale under the pivot.
    const Ref<SceneObject> first = limb->SpritePivot()->GetChild(0);
    EXPECT_NEAR(glm::distance(first->LocalPosition(), Vec3(0.1f, -0.2f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(first->LocalScale().x, 0.5f);
    // Initialising again from the same marker must replace the sprites, not add to them, which
    // would make 4.
    limb->InitTemplate(m_marker);
    EXPECT_EQ(SpritePoolActive(), 2);
    limb->Despawn();
    EXPECT_EQ(SpritePoolActive(), 0);
}

TEST_F(FishParts, AStrayMoverIsSnappedOntoItsCircleAndOneOnTargetIsNotPushed) {
    const Ref<Limb> limb = m_factory->SpawnLimb(m_marker, m_body);
    const Vec2 target = limb->GetStiffLimbTarget();
    limb->SetMover(target + Vec2(3.0f, 0.0f), Vec2(0.0f));
    // With no time passing, a push could not move it, so the change from 3 units away to 0.5 is
    // the snap alone.
    limb->StepStiffLimb(0.0f);
    EXPECT_NEAR(Math::Length(limb->MoverPosition() - target), 0.5f, 1e-4f);

    limb->SetMover(target, Vec2(0.0f));
    limb->StepStiffLimb(1.0f / 60);
    EXPECT_EQ(limb->MoverVelocity(), Vec2(0.0f));
}

TEST_F(FishParts, SensorsSpawnWhereAskedUnturnedAndAtUnitScale) {
    const Ref<FishSensor> sensor = m_factory->SpawnFishSensor({4, 5, 0});
    ASSERT_TRUE(sensor);
    EXPECT_EQ(sensor->Owner()->Position(), Vec3(4, 5, 0));
    EXPECT_EQ(sensor->Owner()->LocalScale(), Vec3(1.0f));
    // A quaternion and its negative are the same rotation, so w may be 1 or -1 when unturned.
    EXPECT_NEAR(std::abs(sensor->Owner()->LocalRotation().w), 1.0f, 1e-6f);
}

TEST(FishSensorRighting, PushesAwayFromTheAngleAndFadesOnTheFarSide) {
    struct Case {
        float rotation, torque;
    };
    const float f = 6.0f;
    // Angles are in degrees, and the torque drives the rotation away from 180. At 90 the distance
    // is 90, so the size is 6 * (1 - 2^-5) = 5.8125, negative to turn it back toward 0; -90 gives
    // the opposite sign. At 172 it is nearly the full 6, at 175 it is already zero, and at 0, the
    // far side, it has faded out.
    for (const Case c : {Case{175, 0}, Case{172, -f * (1 - std::exp2(10 * (8.0f / 180 - 1)))}, Case{0, 0},
                         Case{90, -(1 - 1.0f / 32) * f}, Case{-90, (1 - 1.0f / 32) * f}}) {
        EXPECT_NEAR(FishSensor::RightingTorque(c.rotation, 180, f), c.torque, 1e-4f) << c.rotation;
    }
}

TEST_F(FishParts, ASuppressedSensorFeelsNothingAndAPushedOneKeepsItsPlace) {
    const Ref<FishSensor> sensor = m_factory->SpawnFishSensor({0, 0, 0});
    sensor->Init(nullptr, 0.5f, nullptr);
    const Ref<SceneObject> rock =
        Spawn(R"({"layer": "Terrain", "pos": [0.6, 0], "CircleCollider2D": {"radius": 0.2}})");
    // The contact matches the rock: its left edge is at 0.6 - 0.2 = 0.4, and the normal points
    // from there back to the sensor.
    const Collision2D touch{rock->GetComponent<Collider2D>(), nullptr, {0.4f, 0}, {-1, 0}, {}};

    sensor->SuppressSensor(1.0f);
    sensor->OnCollisionEnter(touch);
    EXPECT_FALSE(sensor->IsPushed());
    EXPECT_EQ(sensor->BumpTimer(), 0.0f);

    // Zero lifts the suppression, so the same touch now counts.
    sensor->SuppressSensor(0.0f);
    sensor->OnCollisionEnter(touch);
    ASSERT_TRUE(sensor->IsPushed());
    sensor->SetPosition({3, 3}, false);
    EXPECT_EQ(sensor->Owner()->Position2D(), Vec2(0, 0)) << "a pushed sensor is pulled, not moved";
    // The offset is the sensor's place minus the one asked for: (0, 0) - (3, 3).
    EXPECT_EQ(sensor->GetOffset(), Vec2(-3, -3));
    sensor->SetPosition({3, 3}, true);
    EXPECT_EQ(sensor->Owner()->Position2D(), Vec2(3, 3));
    EXPECT_FALSE(sensor->IsPushed());
}

TEST_F(FishParts, TwoSensorsThatMeetHeadOnLetGoAndFollowTheirFish) {
    // Each is sent on through the other, as the sensors of two fish swimming at each other are: the touch holds them
    // both, and the pull alone would leave them pressed together while their fish swim on.
    const Ref<FishSensor> a = m_factory->SpawnFishSensor({0, 0, 0});
    // 0.95 is just under twice the 0.5 given to Init, so the two overlap slightly from the start.
    const Ref<FishSensor> b = m_factory->SpawnFishSensor({0.95f, 0, 0});
    for (const Ref<FishSensor>& sensor : {a, b}) sensor->Init(nullptr, 0.5f, nullptr);
    RunFrames(1);
    ASSERT_TRUE(a->IsPushed() && b->IsPushed()) << "they touch";
    // The aims lie beyond each other but 0.6 apart in height, so once released both sensors can
    // reach them without touching.
    const Vec2 aimA{2, 0.3f}, aimB{-1, -0.3f};
    for (int frame = 0; frame < 60; ++frame) {
        a->SetPosition(aimA, false);
        b->SetPosition(aimB, false);
        RunFrames(1);
        // Shortly before the limit the hold must still be on. The loop has 60 frames, so with a
        // HOLD_LIMIT of 1.05 seconds or more this check would never run.
        if (frame == int(FishSensor::HOLD_LIMIT * 60) - 3)
            EXPECT_LT(a->Owner()->Position2D().x, 0.5f) << "a short push is held, and only pulled";
    }
    a->SetPosition(aimA, false);
    b->SetPosition(aimB, false);
    RunFrames(2);
    EXPECT_LT(Math::Length(a->Owner()->Position2D() - aimA), 0.05f);
    EXPECT_LT(Math::Length(b->Owner()->Position2D() - aimB), 0.05f);
}
