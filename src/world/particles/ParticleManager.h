#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "world/entities/EntityPool.h"

class EntityParticle;

/// Every particle effect of the game, pooled and spawned by name. Loaded as "particles". Live events add pools of
/// their own at run time, which hide a built-in one of the same name while they are there.
class ParticleManager : public Asset {
public:
    void Describe(Fields& fields) override;

    /// Builds the built-in pools under `containerObject`.
    void Init(Ref<SceneObject> containerObject);

    /// A playing particle of the pool of that name, or null (with a warning when the name is unknown).
    Ref<EntityParticle> Spawn(const std::string& entityId, Vec3 pos, Quat rot = glm::identity<Quat>(),
                              Vec3 scale = Vec3(1));
    /// The spawn by the blueprint's name; null without one.
    Ref<EntityParticle> Spawn(Ref<EntityParticle> blueprint, Vec3 pos, Quat rot = glm::identity<Quat>(),
                              Vec3 scale = Vec3(1));

    /// Registers a pool for a particle brought in at run time, over any pool of its name.
    void LoadExternalParticle(Ref<EntityParticle> particle, int numToAllocate, int allocBlock);
    /// Lets go of every run-time pool of that name; a built-in one of the name comes back.
    void ReleaseExternalParticle(const std::string& id);
    /// Lets go of every run-time pool, bringing back the built-in ones they hid, and gives how many it let go.
    int ReleaseAllExternalParticles();

    const std::vector<SimpleEntityClass>& ParticlePools() const { return m_particlePools; }
    /// Whether a pool answers to the name.
    bool HasParticle(const std::string& entityId) const;

private:
    /// The first built-in pool of that name, or null.
    SimpleEntityClass* FindBuiltIn(const std::string& name);
    /// Takes a run-time pool's name away, giving it back to the built-in pool of that name if there is one.
    void Unregister(const std::string& name);

    std::vector<SimpleEntityClass> m_particlePools;
    Ref<SceneObject> m_container;
    std::unordered_map<int, SimpleEntityClass*> m_particleLookup;
    std::vector<std::unique_ptr<SimpleEntityClass>> m_externalEntities;
    /// Pools let go of; kept, since what they made stays in the scene and goes back to them when it finishes.
    std::vector<std::unique_ptr<SimpleEntityClass>> m_releasedEntities;
};
