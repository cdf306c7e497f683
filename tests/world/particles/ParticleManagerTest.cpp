/*
 * Runs particle pools built from the fixture's own templates, stepping time and checking who holds
 * each particle. Spawning takes a particle out of its pool's container; a despawn, whether by the
 * effect finishing, by a delay or by hand, puts it back for a later spawn. Several checks
 * therefore read the owner's parent after a despawn to learn which pool answered. The waits are
 * chosen around the 0.3 s lifetime in the templates.
 */
#include "world/particles/ParticleManager.h"

#include "engine/particles/ParticleSystem.h"
#include "support/EngineTest.h"
#include "world/particles/EntityParticle.h"

namespace {

class ParticleEntities : public EngineTest {
protected:
    ParticleEntities() {
        // One burst of four particles that live 0.3 s, so the effect outlasts its 0.2 s duration.
        // The waits in the tests depend on these numbers.
        AddTemplate("puff", R"({"EntityParticle": {}, "ParticleSystem": {"duration": 0.2, "bursts": [[0, 4]],
            "lifetime": 0.3}})");
        AddTemplate("glowLoop", R"({"EntityParticle": {"despawnAutomatically": false},
            "ParticleSystem": {"duration": 0.2, "bursts": [[0, 1]], "lifetime": 0.3}})");
        // The list names the root as "." and the child "core"; "rim" is left out as the control.
        AddTemplate("tinted", R"({"EntityParticle": {"particlesToRecolor": [".", "core"]},
            "ParticleSystem": {"bursts": [[0, 1]]}, "children": {"core": {"ParticleSystem": {"bursts": [[0, 1]]}},
            "rim": {"ParticleSystem": {"bursts": [[0, 1]]}}}})");
        // Neither this nor "bloom" is in the pools below, so they can be spawned only after being
        // loaded at run time.
        AddTemplate("eventPuff", R"({"extends": "puff"})");
        AddTemplate("bloom", R"({"extends": "puff"})");
        AddData("testParticles", R"({"type": "ParticleManager", "particlePools": [
            {"pool": {"entityBlueprint": "@puff"}}, {"pool": {"entityBlueprint": "@glowLoop"}},
            {"pool": {"entityBlueprint": "@tinted"}}]})");
        m_manager = Resources::Require<ParticleManager>("testParticles");
        m_manager->Init(SceneObject::Create("particles"));
    }

    /// A run-time particle named like a built-in one.
    static Ref<EntityParticle> EventPuff() {
        const Ref<EntityParticle> particle = Resources::Require<EntityParticle>("eventPuff");
        // External particles are found by their owner's name, so this rename is what makes the
        // particle compete with the built-in "puff".
        particle->Owner()->SetName("puff");
        return particle;
    }

    Ref<ParticleManager> m_manager;
};

}  // namespace

TEST_F(ParticleEntities, EachSpawnPlaysFromTheStartAndGoesBackWhenItHasFinished) {
    const Ref<EntityParticle> first = m_manager->Spawn("puff", {1, 0, 0});
    RunSeconds(0.25);
    const Ref<EntityParticle> second = m_manager->Spawn("puff", {2, 0, 0});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get());
    RunFrames();
    EXPECT_EQ(second->Particle()->Particles().size(), 4u);
    RunSeconds(0.2);  // an effect lasts as long as its longest-lived particle: 0.3 s
    // By now the first has run for about 0.45 s and the second for 0.2 s; after the next wait the
    // second has passed 0.3 s too.
    EXPECT_FALSE(first->IsSpawned());
    EXPECT_TRUE(second->IsSpawned());
    RunSeconds(0.2);
    EXPECT_FALSE(second->IsSpawned());

    // The system is over after 0.3 s, so a full second later only the template's false flag can be
    // keeping it spawned.
    const Ref<EntityParticle> held = m_manager->Spawn("glowLoop", {});
    RunSeconds(1);
    EXPECT_TRUE(held->IsSpawned()) << "its owner despawns it";

    // An unknown name gives an empty reference and a log line, not an exception.
    EXPECT_FALSE(m_manager->Spawn("sparkle", {}));
    EXPECT_TRUE(Logged("sparkle does not exist"));
}

TEST_F(ParticleEntities, ADelayedDespawnEndsOnlyTheSpawnItWasStartedFor) {
    const Ref<EntityParticle> held = m_manager->Spawn("glowLoop", {});
    held->DelayedDespawn(0.5f);
    RunSeconds(0.2);
    // Ends this use at 0.2 s, while the 0.5 s delay is still pending.
    held->Despawn();
    const Ref<EntityParticle> reused = m_manager->Spawn("glowLoop", {});
    // The pool must hand back the same object, or the old delay would have nothing to hit and the
    // test would prove nothing.
    ASSERT_EQ(reused.Get(), held.Get());
    // Reaches 0.7 s in all, past the old deadline of 0.5 s.
    RunSeconds(0.5);
    EXPECT_TRUE(reused->IsSpawned()) << "the new use is somebody else's";

    reused->DelayedDespawn(0.25f);
    RunSeconds(0.2);
    EXPECT_TRUE(reused->IsSpawned());
    RunSeconds(0.1);
    EXPECT_FALSE(reused->IsSpawned());
}

TEST_F(ParticleEntities, RunTimeParticlesHideBuiltInOnesUntilReleased) {
    const Ref<EntityParticle> skin = EventPuff();
    m_manager->LoadExternalParticle(skin, 0, 3);
    const Ref<EntityParticle> spawned = m_manager->Spawn("puff", {});
    ASSERT_TRUE(spawned);
    // A particle in use has no parent, so the container can be read only after the despawn.
    EXPECT_EQ(spawned->Owner()->Parent(), nullptr);
    spawned->Despawn();
    EXPECT_EQ(spawned->Owner()->Parent()->ChildCount(), 3) << "three made at the first spawn";
    const Ref<SceneObject> externalContainer = spawned->Owner()->Parent();

    // Loaded twice, released once by name: both go, and the built-in answers again.
    m_manager->LoadExternalParticle(skin, 1, 1);
    m_manager->ReleaseExternalParticle("puff");
    // Zero left to release shows that the call by name took both loads.
    EXPECT_EQ(m_manager->ReleaseAllExternalParticles(), 0);
    Ref<EntityParticle> builtIn = m_manager->Spawn("puff", {});
    builtIn->Despawn();
    const Ref<SceneObject> builtInContainer = builtIn->Owner()->Parent();
    EXPECT_NE(builtInContainer, externalContainer);

    // Released all at once, the built-in comes back too.
    m_manager->LoadExternalParticle(skin, 1, 1);
    // Comes from the external pool and stays out while that pool is released.
    const Ref<EntityParticle> stillPlaying = m_manager->Spawn("puff", {});
    m_manager->LoadExternalParticle(Resources::Require<EntityParticle>("bloom"), 1, 1);
    EXPECT_EQ(m_manager->ReleaseAllExternalParticles(), 2);
    builtIn = m_manager->Spawn("puff", {});
    builtIn->Despawn();
    EXPECT_EQ(builtIn->Owner()->Parent(), builtInContainer);
    EXPECT_FALSE(m_manager->HasParticle("bloom"));
    RunSeconds(1);
    EXPECT_FALSE(stillPlaying->IsSpawned()) << "a released pool still takes back what it made";
    EXPECT_FALSE(stillPlaying->Owner()->ActiveSelf());
}

TEST_F(ParticleEntities, RecolouringChangesOnlyTheListedSystems) {
    const Ref<EntityParticle> tinted = m_manager->Spawn("tinted", {});
    tinted->SetStartColour(Color(1, 0.5f, 0));
    const auto systems = tinted->Owner()->GetComponentsInChildren<ParticleSystem>();
    // The indexes below follow the template: root, core, rim.
    ASSERT_EQ(systems.size(), 3u);
    // Half green is 0.5 * 255 = 127.5, rounded to 128, which is 80 in hexadecimal.
    EXPECT_EQ(systems[0]->Emitter().startColor.ToHex(), "FF8000FF");
    EXPECT_EQ(systems[1]->Emitter().startColor.ToHex(), "FF8000FF");
    EXPECT_EQ(systems[2]->Emitter().startColor.ToHex(), "FFFFFFFF");

    const Ref<EntityParticle> puff = m_manager->Spawn("puff", {});
    puff->SetStartColour(Color(1, 0.5f, 0));
    // This template lists no systems to recolour, so even its root stays white.
    EXPECT_EQ(puff->Particle()->Emitter().startColor.ToHex(), "FFFFFFFF");
}

TEST_F(ParticleEntities, BadPoolsAreReported) {
    AddData("twice", R"({"type": "ParticleManager", "particlePools": [
        {"pool": {"entityBlueprint": "@puff"}}, {"pool": {"entityBlueprint": "@puff"}}]})");
    Resources::Require<ParticleManager>("twice")->Init(SceneObject::Create("twice"));
    EXPECT_TRUE(TookError("Multiple Particle Entities defined with same name! puff"));

    AddTemplate("silent", R"({"EntityParticle": {}})");
    AddData("silentParticles",
            R"({"type": "ParticleManager", "particlePools": [{"pool": {"entityBlueprint": "@silent"}}]})");
    // A duplicate name is only reported, but an EntityParticle without a ParticleSystem makes Init
    // throw.
    EXPECT_THROW(Resources::Require<ParticleManager>("silentParticles")->Init(SceneObject::Create("silent")),
                 std::runtime_error);
}
