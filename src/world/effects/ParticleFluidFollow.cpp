#include "world/effects/ParticleFluidFollow.h"

#include "engine/particles/ParticleSystem.h"

REGISTER_TYPE(ParticleFluidFollow);

void ParticleFluidFollow::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_effectMod", m_effectMod);
    fields("m_particle", m_particle);
    fields("m_additiveForce", m_additiveForce);
}

void ParticleFluidFollow::OnAllocate() {
    m_particle = GetComponent<ParticleSystem>();
    if (!m_particle) return;
    const size_t most = static_cast<size_t>(std::max(m_particle->Emitter().maxParticles, 0));
    if (m_particleBuffer.size() < most) m_particleBuffer.resize(most);
}

void ParticleFluidFollow::Update() {
    // PENDING: the water's velocity read-back (Fluid.HasVelocityData and GetFluidVelocity).
}
