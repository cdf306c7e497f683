/*
 * Each frame samples the water's velocity at every live particle and writes it into that
 * particle's velocity. It does nothing until the system, the game and the velocity data all exist.
 */
#include "world/effects/ParticleFluidFollow.h"

#include "engine/particles/ParticleSystem.h"
#include "game/Game.h"
#include "world/fluid/Fluid.h"

REGISTER_TYPE(ParticleFluidFollow);

void ParticleFluidFollow::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_effectMod", m_effectMod);
    fields("m_particle", m_particle);
    fields("m_additiveForce", m_additiveForce);
}

void ParticleFluidFollow::OnAllocate() { m_particle = GetComponent<ParticleSystem>(); }

void ParticleFluidFollow::Update() {
    if (!m_particle || !Game::Instance()) return;
    const Ref<::Fluid> water = Game::Fluid();
    if (!water || !water->HasVelocityData()) return;
    // The engine hands out its live particles in place, so no copy is needed to write them back.
    const SceneObject& system = *m_particle->Owner();
    const bool inWorld = m_particle->Emitter().worldSpace;
    for (::Particle& particle : m_particle->Particles()) {
        // The water is sampled in world space, so a particle simulated locally is converted there
        // first, and its flow is turned back into local axes before it is written.
        const Vec3 at = inWorld ? particle.position : system.TransformPoint(particle.position);
        Vec3 flow(water->GetFluidVelocity(at) * m_effectMod, 0);
        if (!inWorld) flow = system.InverseTransformDirection(flow);
        particle.velocity = m_additiveForce ? particle.velocity + flow : flow;
    }
}
