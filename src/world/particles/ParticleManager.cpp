/*
 * Spawns particles from pools found through one table, keyed by the hash of the name. Init fills
 * the table from the built-in list; run-time pools are put over it and give the name back when
 * released. The table holds bare pointers, so m_particlePools must not grow or be reordered after
 * Init. Run-time pools are held by unique_ptr, so their addresses stay the same as the owning
 * vectors grow or hand them on.
 */
#include "world/particles/ParticleManager.h"

#include <algorithm>

#include "engine/assets/ContentCheck.h"
#include "engine/assets/Resources.h"
#include "foundation/util/ZarnUtils.h"
#include "framework/diagnostics/Logging.h"
#include "world/particles/EntityParticle.h"

REGISTER_TYPE(ParticleManager);

namespace {

// A particle that content names must be a pool of the game's particles.
bool IsParticle(const std::string& name) {
    const Ref<ParticleManager> particles = Resources::Load<ParticleManager>("particles");
    // The built-in list is searched, not the lookup table, so a pool added at run time doesn't
    // count here.
    return particles && std::ranges::any_of(particles->ParticlePools(),
                                            [&](const SimpleEntityClass& pool) { return pool.EntityId() == name; });
}

const ContentDomain s_particles("particle", IsParticle);

}  // namespace

void ParticleManager::Describe(Fields& fields) {
    Asset::Describe(fields);
    fields("m_particlePools", m_particlePools);
}

void ParticleManager::Init(Ref<SceneObject> containerObject) {
    m_container = containerObject;
    // Emptied first, or a second Init would meet its own earlier entries and report the names as
    // duplicates.
    m_particleLookup.clear();
    for (SimpleEntityClass& pool : m_particlePools) {
        // A pool that fails to set up gets no entry, so Spawn treats its name as unknown.
        if (!pool.Init(m_container)) continue;
        const std::string name = pool.EntityId();
        // An emplace leaves an existing entry alone: of two pools with one name, the first in the
        // list answers and the second is logged.
        if (!m_particleLookup.emplace(ZarnUtils::StringToHash(name), &pool).second) {
            Logging::LogError("Multiple Particle Entities defined with same name! {}", name);
        }
    }
}

bool ParticleManager::HasParticle(const std::string& entityId) const {
    return m_particleLookup.contains(ZarnUtils::StringToHash(entityId));
}

Ref<EntityParticle> ParticleManager::Spawn(const std::string& entityId, Vec3 pos, Quat rot, Vec3 scale) {
    const auto found = m_particleLookup.find(ZarnUtils::StringToHash(entityId));
    if (found == m_particleLookup.end()) {
        Logging::LogMissingEntity(entityId);
        return nullptr;
    }
    const Ref<EntityBase> entity = found->second->Spawn(pos, rot, scale);
    // A pool that yields nothing gives null without a message here; an entity that isn't a
    // particle is logged below and gives null too.
    if (!entity) return nullptr;
    const Ref<EntityParticle> particle = entity.As<EntityParticle>();
    if (!particle) Logging::LogError("SpawnParticle {} not a particle", entityId);
    return particle;
}

Ref<EntityParticle> ParticleManager::Spawn(Ref<EntityParticle> blueprint, Vec3 pos, Quat rot, Vec3 scale) {
    if (!blueprint) return nullptr;
    return Spawn(blueprint->Name(), pos, rot, scale);
}

SimpleEntityClass* ParticleManager::FindBuiltIn(const std::string& name) {
    for (SimpleEntityClass& pool : m_particlePools) {
        if (pool.IsValid() && pool.EntityId() == name) return &pool;
    }
    return nullptr;
}

void ParticleManager::Unregister(const std::string& name) {
    if (SimpleEntityClass* builtIn = FindBuiltIn(name)) {
        // Assigned rather than emplaced, because the name may still point at the run-time pool and
        // has to be overwritten.
        m_particleLookup[ZarnUtils::StringToHash(name)] = builtIn;
    } else {
        m_particleLookup.erase(ZarnUtils::StringToHash(name));
    }
}

void ParticleManager::LoadExternalParticle(Ref<EntityParticle> particle, int numToAllocate, int allocBlock) {
    const std::string name = particle ? particle->Name() : std::string();
    if (particle && HasParticle(name)) Logging::LogIfDebug("Asset particle '{}' already exists. Will override.", name);
    if (!particle) {
        Logging::LogIfDebug("Asset particle '{}' not found.", name);
        return;
    }
    auto pool = std::make_unique<SimpleEntityClass>(particle, numToAllocate, allocBlock);
    pool->Init(m_container);
    // Takes the name over from a pool that had it; that pool stays alive and is merely hidden.
    m_particleLookup[ZarnUtils::StringToHash(name)] = pool.get();
    m_externalEntities.push_back(std::move(pool));
}

void ParticleManager::ReleaseExternalParticle(const std::string& id) {
    // Walks backwards, so that erasing entry i doesn't shift the entries still to be visited.
    for (size_t i = m_externalEntities.size(); i-- > 0;) {
        if (!m_externalEntities[i] || m_externalEntities[i]->EntityId() != id) continue;
        Unregister(id);
        m_releasedEntities.push_back(std::move(m_externalEntities[i]));
        m_externalEntities.erase(m_externalEntities.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

int ParticleManager::ReleaseAllExternalParticles() {
    // As the release by name does, a built-in pool that a run-time one hid answers to its name again.
    for (const std::unique_ptr<SimpleEntityClass>& pool : m_externalEntities) {
        if (!pool) continue;
        Unregister(pool->EntityId());
    }
    // Counted before the clear, after which the size would be 0.
    const int released = static_cast<int>(m_externalEntities.size());
    for (std::unique_ptr<SimpleEntityClass>& pool : m_externalEntities) m_releasedEntities.push_back(std::move(pool));
    m_externalEntities.clear();
    return released;
}
