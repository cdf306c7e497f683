#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "world/entities/EntityBase.h"

class ParticleSystem;

/// A pooled particle effect. Each spawn plays it from the start; unless told otherwise it goes back to its pool by
/// itself once the effect has finished.
class EntityParticle : public EntityBase {
public:
    void Describe(Fields& fields) override;

    /// Takes the particle system of its own object, which it must have, and sizes the water followers below it.
    void OnAllocate() override;
    /// The base set-up, then the effect restarted with its child systems.
    bool Init(Ref<SceneObject> templateObject, Vec3 pos, Quat rot, Vec3 scale) override;

    Ref<ParticleSystem> Particle() const { return m_particle; }
    void SetParticle(Ref<ParticleSystem> particle) { m_particle = particle; }
    const std::vector<Ref<ParticleSystem>>& ParticlesToRecolor() const { return m_particlesToRecolor; }
    void SetAutoDespawn(bool despawnAutomatically) { m_despawnAutomatically = despawnAutomatically; }
    /// Despawns this spawn of it after `delay` scaled seconds, unless it has gone back to its pool before then.
    void DelayedDespawn(float delay);
    void OnDelayedDespawn();
    /// The start colour of each system in the recolour list; particles already out keep theirs.
    void SetStartColour(Color colour);

protected:
    void Update() override;

private:
    bool m_despawnAutomatically = true;
    Ref<ParticleSystem> m_particle;
    std::vector<Ref<ParticleSystem>> m_particlesToRecolor;
    int m_spawnCount = 0;  ///< Which use of the instance this is; a delayed despawn belongs to one.
};
