/*
 * Runs a pooled particle effect through its life: OnAllocate finds the particle system, Init
 * restarts it at each spawn, and Update despawns the instance once nothing in it is alive.
 */
#include "world/particles/EntityParticle.h"

#include <stdexcept>

#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "world/effects/ParticleFluidFollow.h"

REGISTER_TYPE(EntityParticle);

void EntityParticle::Describe(Fields& fields) {
    EntityBase::Describe(fields);
    fields("m_despawnAutomatically", m_despawnAutomatically);
    fields("m_particlesToRecolor", m_particlesToRecolor);
}

void EntityParticle::OnAllocate() {
    m_particle = GetComponent<ParticleSystem>();
    if (!m_particle) throw std::runtime_error("EntityParticle with no Particle System! " + Name());
    for (const Ref<ParticleFluidFollow>& follower : GetComponentsInChildren<ParticleFluidFollow>()) {
        follower->OnAllocate();
    }
}

bool EntityParticle::Init(Ref<SceneObject> templateObject, Vec3 pos, Quat rot, Vec3 scale) {
    EntityBase::Init(templateObject, pos, rot, scale);
    ++m_spawnCount;
    if (m_particle) {
        // An instance used again may still hold particles of its last use, so they are stopped and
        // cleared before Play.
        m_particle->Stop(true);
        m_particle->Clear(true);
        m_particle->Play(true);
    }
    return true;
}

void EntityParticle::Update() {
    if (m_particle && m_despawnAutomatically && IsSpawned() && !m_particle->IsAlive(true)) Despawn();
}

void EntityParticle::DelayedDespawn(float delay) {
    // Only the use it was started for: a later spawn of this instance is somebody else's.
    const int spawn = m_spawnCount;
    // Started during spawn 3, the call does nothing once the counter has reached 4. If the
    // instance is back in its pool but not yet reused, the counter is still 3, and the IsSpawned
    // check in OnDelayedDespawn stops it.
    Tween::DelayedCall(this, delay, {this, [this, spawn] {
                                         if (m_spawnCount == spawn) OnDelayedDespawn();
                                     }});
}

void EntityParticle::OnDelayedDespawn() {
    if (IsSpawned()) Despawn();
}

void EntityParticle::SetStartColour(Color colour) {
    for (const Ref<ParticleSystem>& system : m_particlesToRecolor) {
        if (system) system->Emitter().startColor = colour;
    }
}
