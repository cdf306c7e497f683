/*
 * Sets up a scene in which level entities can be spawned and collected without a running game. The
 * constructor builds a state machine, switches it to a recording state, initialises the entity and
 * particle managers and then publishes all of them through LevelWorld. Collections that reach the
 * current state end up in m_paid's list, where a test can read them. The base class is a
 * parameter, so the same scene also works on top of other fixtures.
 */
#pragma once

#include <vector>

#include "game/states/GameStateBase.h"
#include "game/states/GameStateMachine.h"
#include "level/entities/LevelEntPickup.h"
#include "level/entities/LevelWorld.h"
#include "support/EngineTest.h"
#include "world/entities/EntityManager.h"
#include "world/particles/ParticleManager.h"

/// A state that writes down what it is paid.
class PayRecordingState : public GameStateBase {
public:
    struct Payment {
        TemplatePickup::PickupType type;
        int amount;
    };

    std::string GetId() const override { return "HOME"; }
    // Takes the type at the moment of the call, so a record stays right if the pickup is later
    // reused for another template.
    void Collect(LevelEntPickup& pickup, int amount) override { payments.push_back({pickup.Type(), amount}); }

    std::vector<Payment> payments;
};

/// The game's own entity classes and particles, with a machine whose current state records every collection, and
/// no game around them.
template <class Base>
class LevelSceneFixture : public Base {
protected:
    LevelSceneFixture() {
        // The base depends on a template parameter, so its members are found only when qualified
        // like this.
        Base::AddData("payRecording", R"({"type": "PayRecordingState"})");
        Base::AddData("paySplash", R"({"type": "GameStateSplash"})");
        Base::AddData("payMachine",
                      R"({"type": "GameStateMachine", "splashState": "paySplash", "states": ["payRecording"]})");
        m_machine = Resources::Require<GameStateMachine>("payMachine");
        m_machine->Init();
        m_machine->SwitchState("HOME");
        m_paid = Resources::Require<PayRecordingState>("payRecording");

        m_entities = Resources::Require<EntityManager>("entities");
        m_entities->Init(SceneObject::Create("entities"));
        m_particles = Resources::Require<ParticleManager>("particles");
        m_particles->Init(SceneObject::Create("particles"));
        LevelWorld::UseInScene({m_entities, m_particles, m_machine, nullptr});
    }
    // Replaces the published set with an empty one, so that the next test does not meet the
    // managers of this one.
    ~LevelSceneFixture() override { LevelWorld::UseInScene({}); }

    template <class T>
    Ref<T> SpawnKind(const std::string& kind, const std::string& tpl, Vec3 pos = Vec3(0), float scale = 1) {
        const Ref<T> spawned = m_entities->Spawn<T>(kind, tpl, pos, glm::identity<Quat>(), Vec3(scale));
        // A failed spawn is reported but does not stop the test, so the caller may still receive a
        // null reference.
        EXPECT_TRUE(spawned) << tpl;
        return spawned;
    }
    Ref<LevelEntPickup> SpawnPickup(const std::string& tpl, Vec3 pos = Vec3(0), float scale = 1) {
        return SpawnKind<LevelEntPickup>("pickup", tpl, pos, scale);
    }
    int Active(const std::string& kind) const { return m_entities->GetNumActiveEntities(kind); }

    Ref<GameStateMachine> m_machine;
    Ref<PayRecordingState> m_paid;
    Ref<EntityManager> m_entities;
    Ref<ParticleManager> m_particles;
};

using LevelEntitiesFixture = LevelSceneFixture<EngineTest>;
