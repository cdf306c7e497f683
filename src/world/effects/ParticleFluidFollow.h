#pragma once

#include "engine/scene/Component.h"

class ParticleSystem;

/// Lets the particles of its system drift with the water.
class ParticleFluidFollow : public Component {
public:
    void Describe(Fields& fields) override;

    /// Takes the system of its own object. Its owners call it once the system exists.
    void OnAllocate();
    Ref<ParticleSystem> Particle() const { return m_particle; }

protected:
    void Update() override;

private:
    float m_effectMod = 1;
    Ref<ParticleSystem> m_particle;
    bool m_additiveForce = true;  ///< Adds the water's velocity to the particle's; otherwise it becomes it.
};
