/*
 * Drives a minimal level entity through a real pool and camera, checking its start delay, its
 * culling below the view and how it takes, refuses and switches templates. The fixture registers
 * the blueprint and templates before it requires the manager that names them, then parks the
 * camera at height 100. Entities come from SpawnGate, which spawns through the manager and
 * afterwards hands over the camera. The tests then step the entity directly or through the manager
 * and read its counters.
 */
#include "level/LevelEntBase.h"

#include "game/camera/GameCamera.h"
#include "level/EntityTemplated.h"
#include "support/EngineTest.h"
#include "world/entities/EntityManager.h"

namespace {

class GateTemplate : public EntityTemplateBase {};
REGISTER_TYPE(GateTemplate);
class OtherTemplate : public EntityTemplateBase {};
REGISTER_TYPE(OtherTemplate);

// Counts its callbacks, so that a test can tell a cull from a plain despawn and see how often a
// template was applied.
class Gate : public EntityTemplated<GateTemplate> {
public:
    void UpdateEntity() override {
        LevelEntBase::UpdateEntity();
        DoLevelCulling();
    }
    void OnLevelCulled() override { ++culled; }
    void OnDespawn() override { ++despawns; }
    void Watch(Ref<GameCamera> camera) { m_camera = camera; }

    int culled = 0, despawns = 0, configured = 0;

protected:
    bool InitTemplate() override {
        ++configured;
        return true;
    }
};
REGISTER_TYPE(Gate);

class LevelEntities : public EngineTest {
protected:
    LevelEntities() {
        AddTemplate("gate", R"({"Gate": {}})");
        AddTemplate("gateA", R"({"GateTemplate": {}})");
        AddTemplate("gateB", R"({"GateTemplate": {}})");
        AddTemplate("other", R"({"OtherTemplate": {}})");
        AddData("levelEntities", R"({"type": "EntityManager", "entityClasses": [
            {"pool": {"entityBlueprint": "@gate"}, "templates": ["@gateA", "@gateB"]}]})");
        m_manager = Resources::Require<EntityManager>("levelEntities");
        m_manager->Init(SceneObject::Create("entities"));
        m_camera = SceneObject::Create("camera")->AddComponent<GameCamera>();
        // The culling heights in the tests are worked out from this size, so another view would
        // spoil their numbers.
        EXPECT_EQ(m_camera->GetWorldSize(), Vec2(9, 16));
        m_camera->Owner()->SetPosition({0, 100, -10});
    }

    Ref<Gate> SpawnGate(Vec3 pos, float scale = 1) {
        const Ref<Gate> gate = m_manager->Spawn<Gate>("gate", "gateA", pos, glm::identity<Quat>(), Vec3(scale));
        gate->Watch(m_camera);
        return gate;
    }

    Ref<EntityManager> m_manager;
    Ref<GameCamera> m_camera;
};

}  // namespace

TEST_F(LevelEntities, AStartDelayHoldsTheEntityStillButAlreadyFacingItsWay) {
    const Ref<Gate> now = SpawnGate({0, 100, 0});
    now->SetMovement(0, {0, -2, 0});
    EXPECT_EQ(now->Velocity(), Vec2(0, -2));
    EXPECT_NEAR(now->Owner()->LocalEulerAngles().z, 0, 1e-3) << "down, plus 90 degrees";

    RunFrames();  // a frame's time is a physics step's here
    const Ref<Gate> later = SpawnGate({0, 100, 0});
    // At 60 steps a second, 29 steps make 0.483 seconds, still short of 0.49; the thirtieth makes
    // 0.5, and the velocity appears there.
    later->SetMovement(0.49f, {1, 0, 0});
    EXPECT_EQ(later->Velocity(), Vec2(0));
    EXPECT_NEAR(later->Owner()->LocalEulerAngles().z, 90, 1e-3);
    for (int step = 0; step < 29; ++step) later->UpdateEntityFixed();
    EXPECT_EQ(later->Velocity(), Vec2(0));
    later->UpdateEntityFixed();
    EXPECT_EQ(later->Velocity(), Vec2(1, 0)) << "after the steps that make up the delay";
}

TEST_F(LevelEntities, ItIsCulledOnceTwiceItsSpawnScaleBelowTheView) {
    // The view's bottom edge is at 100 - 8 = 92.
    const Ref<Gate> gate = SpawnGate({0, 89.1f, 0}, 1.5f);
    m_manager->UpdateEntities();
    EXPECT_TRUE(gate->IsSpawned());
    gate->Owner()->SetPosition({0, 88.9f, 0});
    m_manager->UpdateEntities();
    EXPECT_FALSE(gate->IsSpawned());
    EXPECT_EQ(gate->culled, 1);

    const Ref<Gate> tight = SpawnGate({0, 91, 0}, 1.5f);
    // The limit becomes 92 - 0.5 = 91.5. A gate at 91 would have stayed under the default limit of
    // 89, so the cull comes from the new height.
    tight->SetCullHeight(0.5f);
    m_manager->UpdateEntities();
    EXPECT_FALSE(tight->IsSpawned());
    const Ref<Gate> respawned = SpawnGate({0, 89.1f, 0}, 1.5f);
    m_manager->UpdateEntities();
    EXPECT_TRUE(respawned->IsSpawned()) << "a spawn resets the cull height";
}

TEST_F(LevelEntities, ATemplateOfAnotherKindIsRefusedAndASwitchStaysInThePool) {
    const Ref<Gate> gate = SpawnGate({});
    const Ref<GateTemplate> gateA = Resources::Require<GateTemplate>("gateA");
    EXPECT_EQ(gate->Template(), gateA);

    // A refused Init must leave the entity as it was: the same template, still spawned.
    EXPECT_FALSE(gate->Init(Resources::Require<SceneObject>("other"), {}, glm::identity<Quat>(), Vec3(1)));
    EXPECT_EQ(gate->Template(), gateA);
    EXPECT_TRUE(gate->IsSpawned());

    gate->SwitchTemplate(nullptr);
    EXPECT_EQ(gate->despawns, 0);
    const Ref<GateTemplate> gateB = Resources::Require<GateTemplate>("gateB");
    gate->SwitchTemplate(gateB);
    EXPECT_EQ(gate->Template(), gateB);
    EXPECT_EQ(gate->despawns, 1);
    // One for the spawn and one for the switch to gateB; the refused Init and the null switch add
    // nothing.
    EXPECT_EQ(gate->configured, 2);
    EXPECT_EQ(m_manager->GetNumActiveEntities("gate"), 1);
}
