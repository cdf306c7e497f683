/*
 * Checks how the entity manager spawns, updates, finds and despawns pooled entities, and what it
 * reports when a class or template does not fit. The fixture registers two classes: "mover", which
 * has no templates and starts with an empty pool, and "pickup", with four templates and two
 * instances made ahead. Spawning takes an instance from the class's pool and despawning parks it
 * there again. The entities count their hooks, so the tests can tell what ran and how often.
 * Expected errors are picked up with TookError.
 */
#include "world/entities/EntityManager.h"

#include "engine/sequence/Scheduler.h"
#include "level/EntityTemplated.h"
#include "support/EngineTest.h"
#include "world/entities/EntityExtensions.h"

namespace {

/// Counts its hooks, and can be told to despawn itself, or a sibling, from them.
class CountingEntity : public EntityBase {
public:
    // The base call is what moves the entity by its velocity. Despawning comes last, so the update
    // that ends the entity is still counted.
    void UpdateEntity() override {
        ++updates;
        EntityBase::UpdateEntity();
        if (despawnInUpdate) Despawn();
    }
    void UpdateEntityLate() override { ++lateUpdates; }
    void UpdateEntityFixed() override { ++fixedUpdates; }
    void OnAllocate() override { ++allocations; }
    void OnDespawn() override {
        ++despawns;
        // The sibling may have been despawned already, by the same sweep or by another hook.
        // Without this check it would be despawned twice, which is reported as an error.
        if (EntityExtensions::NotNullOrDespawned(releaseOnDespawn)) releaseOnDespawn->Despawn();
    }

    int updates = 0, lateUpdates = 0, fixedUpdates = 0, allocations = 0, despawns = 0;
    bool despawnInUpdate = false;
    Ref<EntityBase> releaseOnDespawn;
};
REGISTER_TYPE(CountingEntity);

class PickupTemplate : public EntityTemplateBase {
public:
    // Counted to show that a template is set up once and not again when it is spawned.
    void Init() override { ++inits; }
    int inits = 0;
};
REGISTER_TYPE(PickupTemplate);

// No class in the test data uses this template type, so spawning by it has to fail.
class HazardTemplate : public EntityTemplateBase {};
REGISTER_TYPE(HazardTemplate);

class PickupEntity : public EntityTemplated<PickupTemplate> {
public:
    void OnDespawn() override { ++despawns; }

    int configured = 0, despawns = 0;

protected:
    bool InitTemplate() override {
        ++configured;
        return true;
    }
};
REGISTER_TYPE(PickupEntity);

class Entities : public EngineTest {
protected:
    Entities() {
        // The scale of 2 is there to be overridden: a spawn sets its own scale of 1.
        AddTemplate("mover", R"({"scale": 2, "CountingEntity": {}})");
        AddTemplate("pickup", R"({"PickupEntity": {}})");
        for (const char* name : {"star", "gem", "shell", "clock"}) {
            AddTemplate(name, R"({"PickupTemplate": {}})");
        }
        AddTemplate("eventStar", R"({"PickupTemplate": {}})");
        // Its id is that of another template, "shell", and not its own name, which sets up the
        // clashes tested below.
        AddTemplate("namedTemplate", R"({"PickupTemplate": {"id": "shell"}})");
        AddTemplate("hazardTemplate", R"({"HazardTemplate": {}})");
        AddData("testEntities", R"({"type": "EntityManager", "entityClasses": [
            {"pool": {"entityBlueprint": "@mover", "PreAlloc": 0, "AllocBlock": 3}},
            {"pool": {"entityBlueprint": "@pickup", "PreAlloc": 2}, "templates": ["@star", "@gem", "@shell", "@clock"]}
        ]})");
        m_container = SceneObject::Create("entities");
        m_manager = Resources::Require<EntityManager>("testEntities");
        m_manager->Init(m_container);
        // A class without templates is reported but still works by its name. The error is taken
        // here, once for each test.
        EXPECT_TRUE(TookError("Multiple Entities defined with same template type or no templates! mover"));
    }

    // The template name stays empty because this class has none.
    Ref<CountingEntity> SpawnMover(Vec3 pos = Vec3(0)) { return m_manager->Spawn<CountingEntity>("mover", "", pos); }
    EntityPool& Pool(const std::string& name) { return m_manager->FindClass(name)->GetPool(); }

    Ref<SceneObject> m_container;
    Ref<EntityManager> m_manager;
};

}  // namespace

TEST_F(Entities, APoolGrowsByItsBlockOnlyWhenEmptyAndNeverLetsAnInstanceGo) {
    EntityPool& pool = Pool("mover");
    EXPECT_EQ(pool.GetNumParked(), 0);

    const Ref<CountingEntity> first = SpawnMover({1, 2, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(pool.GetNumActive(), 1);
    // The empty pool made a block of three: one went out and two wait.
    EXPECT_EQ(pool.GetNumParked(), 2);
    EXPECT_EQ(first->allocations, 1);
    EXPECT_TRUE(first->Owner()->ActiveSelf());
    EXPECT_FALSE(first->Owner()->Parent());
    EXPECT_EQ(first->Position(), Vec2(1, 2));
    EXPECT_EQ(first->Owner()->LocalScale(), Vec3(1)) << "the spawn's scale, over the blueprint's";

    first->SetVelocity({3, 0, 0});
    first->Despawn();
    EXPECT_FALSE(first->IsSpawned());
    EXPECT_FALSE(first->Owner()->ActiveSelf());
    EXPECT_EQ(first->Owner()->Parent()->Name(), "mover");
    // The second despawn is refused with an error. The hook does not run again and the instance is
    // not parked twice, so the pool holds three and not four.
    first->Despawn();
    EXPECT_TRUE(TookError("EntityBase.Despawn Attempting double despawn on " + first->Name()));
    EXPECT_EQ(first->despawns, 1);
    EXPECT_EQ(pool.GetNumParked(), 3);

    // The last one parked is the next one out, with its velocity cleared.
    const Ref<CountingEntity> again = SpawnMover();
    EXPECT_EQ(again.Get(), first.Get());
    EXPECT_EQ(again->Velocity(), Vec2(0));
    SpawnMover();
    SpawnMover();
    EXPECT_EQ(pool.GetNumParked(), 0);
    // All three are out, so this spawn adds another block: four active and two parked make six.
    SpawnMover();
    EXPECT_EQ(pool.GetNumActive() + pool.GetNumParked(), 6);
}

TEST_F(Entities, UpdatesRunOverTheLiveListEvenForInactiveObjectsAndWithoutTime) {
    std::vector<Ref<CountingEntity>> movers;
    movers.reserve(4);
    for (int i = 0; i < 4; ++i) movers.push_back(SpawnMover());
    // Leaves the list in the middle of the pass, which is what shifts the entries behind it.
    movers[1]->despawnInUpdate = true;
    movers[3]->Owner()->SetActive(false);
    movers[0]->SetVelocity({0, 6, 0});

    m_manager->UpdateEntities();
    m_manager->UpdateEntitiesLate();
    m_manager->UpdateEntitiesFixed();
    EXPECT_FALSE(movers[1]->IsSpawned()) << "despawned at once";
    EXPECT_EQ(Pool("mover").GetNumActive(), 3);
    // The entry behind the one that left moved up into its place, and so was passed over.
    EXPECT_EQ(movers[2]->updates, 0);
    EXPECT_EQ(movers[3]->updates, 1);
    EXPECT_EQ(movers[3]->lateUpdates, 1);
    EXPECT_EQ(movers[3]->fixedUpdates, 1);

    Time::SetScale(0);
    // A frame has to pass before the new scale shows in the time step.
    RunFrames();
    m_manager->UpdateEntities();
    // Entities are updated even while time stands still: the count is 2, yet the position has not
    // changed.
    EXPECT_EQ(movers[0]->updates, 2);
    EXPECT_EQ(movers[0]->Position().y, 0);
    Time::SetScale(1);
    RunFrames();
    m_manager->UpdateEntities();
    // One frame at 6 units a second is a step of 0.1.
    EXPECT_NEAR(movers[0]->Position().y, 6 * FRAME_SECONDS, 1e-4);
}

TEST_F(Entities, SpawningByNameOrTemplateFindsTheClassAndSaysWhatIsMissing) {
    const Ref<PickupEntity> gem = m_manager->Spawn<PickupEntity>("pickup", "gem", {0, 1, 0});
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->Template()->Name(), "gem");
    EXPECT_EQ(gem->configured, 1);

    EXPECT_FALSE(m_manager->Spawn("pickup", "ruby", {}));
    EXPECT_TRUE(TookError("Spawning pickup Missing Template ruby"));
    EXPECT_FALSE(m_manager->Spawn("hazard", "star", {}));
    EXPECT_TRUE(Logged("hazard does not exist"));

    const Ref<PickupTemplate> star = Resources::Require<PickupTemplate>("star");
    // No class is named here: the manager finds it by the template's type.
    EXPECT_EQ(m_manager->Spawn(star, {}).As<PickupEntity>()->Template(), star);
    EXPECT_EQ(star->inits, 1);
    EXPECT_FALSE(m_manager->Spawn(Resources::Require<EntityTemplateBase>("hazardTemplate"), {}));
    EXPECT_TRUE(Logged("hazardTemplate does not exist"));

    // The spawn itself succeeds and only the conversion to the requested type fails. That makes
    // three active pickups: the gem, the star and this one.
    EXPECT_FALSE(m_manager->Spawn<CountingEntity>("pickup", "star", {}));
    EXPECT_TRUE(TookError("EntityManager: Incorrect type trying to spawn star"));
    EXPECT_EQ(m_manager->GetNumActiveEntities("pickup"), 3) << "the entity of the wrong type stays spawned";

    EXPECT_TRUE(m_manager->DoesEntityExist("pickup", "clock"));
    EXPECT_TRUE(m_manager->DoesEntityExist("mover", ""));
    EXPECT_FALSE(m_manager->DoesEntityExist("mover", "clock"));
    const std::vector<Ref<EntityBase>>* active = nullptr;
    // For an unknown class the call returns false but still points at an empty list, so a caller
    // can loop over the result either way.
    EXPECT_FALSE(m_manager->GetActiveEntities("hazard", active));
    EXPECT_TRUE(TookError("Entity Does Not Exist in Manager"));
    EXPECT_TRUE(active->empty());
}

TEST_F(Entities, LiveTemplatesComeAndGoWithoutTouchingTheClassesOwn) {
    const Ref<PickupTemplate> named = Resources::Require<PickupTemplate>("namedTemplate");
    const Ref<PickupTemplate> shell = Resources::Require<PickupTemplate>("shell");
    const Ref<PickupTemplate> live = Resources::Require<PickupTemplate>("eventStar");

    m_manager->AddEntityTemplate("pickup", named);  // its id "shell" is taken
    EXPECT_EQ(m_manager->GetTemplate<PickupTemplate>("pickup", "shell"), shell);
    // Removal has to go by the template and not by its id, or this call would take away the
    // built-in "shell".
    m_manager->RemoveEntityTemplate("pickup", named);
    EXPECT_EQ(m_manager->GetTemplate<PickupTemplate>("pickup", "shell"), shell) << "the built-in stays";
    EXPECT_TRUE(m_manager->Spawn("pickup", "shell", {}));

    m_manager->AddEntityTemplate("pickup", live);
    EXPECT_EQ(m_manager->GetTemplate<PickupTemplate>("pickup", "eventStar"), live);
    EXPECT_TRUE(m_manager->Spawn("pickup", "eventStar", {}));
    // A live template can be spawned and looked up by name, but it does not join the class's own
    // list of four.
    EXPECT_EQ(m_manager->GetTemplateList("pickup")->size(), 4u);
    m_manager->RemoveEntityTemplate("pickup", live);
    EXPECT_FALSE(m_manager->DoesEntityExist("pickup", "eventStar"));

    m_manager->AddEntityTemplate("prize", live);
    EXPECT_TRUE(TookError("AddEntityTemplate: Missing entity class prize"));
    m_manager->RemoveEntityTemplate("prize", live);
    EXPECT_TRUE(TookError("RemoveEntityTemplate: Missing entity class prize"));
}

TEST_F(Entities, PreWarmingLeavesOneParkedInstancePerTemplate) {
    Tracked scope;
    bool done = false;
    struct Run {
        // A coroutine keeps its parameters in its own frame, whereas a lambda's captures would end
        // with the lambda. The flag is passed by pointer and outlives the run, as the test waits
        // for it.
        static Sequence Warm(Ref<EntityManager> manager, bool* done) {
            co_await manager->PreWarmEntities("pickup", {0, 40});
            *done = true;
        }
    };
    Scheduler::Run(Run::Warm(m_manager, &done));
    // All four templates are out at the same time, which forces four separate instances; they are
    // parked again within two frames.
    EXPECT_EQ(m_manager->GetNumActiveEntities("pickup"), 4);
    RunFrames(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(m_manager->GetNumActiveEntities("pickup"), 0);
    // The pool began with two, so it has grown to one for each template.
    EXPECT_GE(Pool("pickup").GetNumParked(), 4);
}

TEST_F(Entities, DespawningEverythingParksAllEvenWhenAHookReleasesASibling) {
    const Ref<CountingEntity> a = SpawnMover(), b = SpawnMover(), c = SpawnMover();
    const Ref<PickupEntity> gem = m_manager->Spawn<PickupEntity>("pickup", "gem", {});
    // Despawning c releases b from the very list being cleared, and despawning a releases the gem,
    // whose class is otherwise left alone.
    c->releaseOnDespawn = b;
    a->releaseOnDespawn = gem;

    m_manager->DespawnAllExcept("pickup");
    EXPECT_EQ(m_manager->GetNumActiveEntities("mover"), 0);
    EXPECT_EQ(Pool("mover").GetNumParked(), 3) << "each parked once";
    EXPECT_EQ(b->despawns, 1);
    EXPECT_FALSE(gem->IsSpawned()) << "released from another class by a hook";

    const Ref<PickupEntity> star = m_manager->Spawn<PickupEntity>("pickup", "star", {});
    // The pool may hand out the instance that was the gem, with its count already raised, so only
    // the difference is checked.
    const int before = star->despawns;
    m_manager->DespawnAll();
    EXPECT_EQ(m_manager->GetNumActiveEntities("pickup"), 0);
    EXPECT_EQ(star->despawns, before + 1);
}

TEST_F(Entities, TheClosestActiveEntityIsWithinTheSquaredDistance) {
    SpawnMover({3, 0, 0});
    const Ref<CountingEntity> near = SpawnMover({0, 1.5f, 0});
    SpawnMover({0, -1.5f, 0});
    const EntityManager::EntityClass* movers = m_manager->FindClass("mover");
    EXPECT_EQ(movers->GetClosestActive({0, 0}, 9).Get(), near.Get()) << "the first of a tie";
    // The nearest are at 1.5 * 1.5 = 2.25, exactly the limit, and the limit itself is out of
    // range. Compared as a plain distance, 1.5 would have been found.
    EXPECT_FALSE(movers->GetClosestActive({0, 0}, 2.25f)) << "compared with the squared distance";
    float sum = 0;
    // Returns how many entities were visited: all three, with x adding up to 3 + 0 + 0. An unknown
    // class gives 0.
    EXPECT_EQ(
        m_manager->DoOnActiveEntities<CountingEntity>("mover", [&](Ref<CountingEntity> e) { sum += e->Position().x; }),
        3);
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(m_manager->DoOnActiveEntities<CountingEntity>("prize", [&](Ref<CountingEntity>) { sum = 0; }), 0);
}

TEST_F(Entities, TwoTemplatesOfOneIdStopTheSetUpAndTwoClassesOfOneNameKeepTheFirst) {
    // Both templates answer to the id "shell". Within one class that ends the set-up with an
    // exception, unlike the clash of class names below, which is only reported.
    AddData("sameIds", R"({"type": "EntityManager", "entityClasses": [
        {"pool": {"entityBlueprint": "@pickup"}, "templates": ["@shell", "@namedTemplate"]}]})");
    EXPECT_THROW(Resources::Require<EntityManager>("sameIds")->Init(SceneObject::Create("sameIds")),
                 std::runtime_error);

    // A class is named after its blueprint, so these two collide. The first keeps its name and its
    // template, and the second's "gem" cannot be reached.
    AddData("sameNames", R"({"type": "EntityManager", "entityClasses": [
        {"pool": {"entityBlueprint": "@pickup"}, "templates": ["@star"]},
        {"pool": {"entityBlueprint": "@pickup"}, "templates": ["@gem"]}]})");
    const Ref<EntityManager> twice = Resources::Require<EntityManager>("sameNames");
    twice->Init(SceneObject::Create("sameNames"));
    EXPECT_TRUE(TookError("Multiple Entities defined with same name! pickup"));
    EXPECT_TRUE(TookError("Multiple Entities defined with same template type or no templates! pickup"));
    EXPECT_TRUE(twice->DoesEntityExist("pickup", "star"));
    EXPECT_FALSE(twice->DoesEntityExist("pickup", "gem"));
    EXPECT_TRUE(twice->FindClass("pickup")->HasTemplate(Resources::Require<PickupTemplate>("star")));
    EXPECT_FALSE(twice->FindClass("pickup")->HasTemplate(Resources::Require<PickupTemplate>("gem")));
    EXPECT_EQ(twice->Spawn(Resources::Require<PickupTemplate>("gem"), {}), nullptr);
    EXPECT_TRUE(TookError("Spawning pickup Missing Template gem")) << "found by its class, missing from the first";
}

TEST_F(Entities, ANonEntityHandedToTheManagerIsDestroyed) {
    const Ref<SceneObject> stray = SceneObject::Create("stray");
    // An object without an entity belongs to no pool, so it cannot be parked. The manager reports
    // it and destroys it instead, and after the next frame the reference tests as empty.
    m_manager->Despawn(stray);
    EXPECT_TRUE(TookError("EntityManager:Tried to Despawn a non BaseEntitystray"));
    RunFrames();
    EXPECT_FALSE(stray);
}
