#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "world/entities/EntityBase.h"

/// The instances of one blueprint. It only grows: it makes `PreAlloc` at `Init`, and `AllocBlock` more whenever a
/// spawn finds nothing parked. Instances are never destroyed.
class EntityPool : public Tracked {
public:
    EntityPool() = default;
    explicit EntityPool(Ref<EntityBase> blueprint, int preAlloc = 1, int allocBlock = 1)
        : PreAlloc(preAlloc), AllocBlock(allocBlock), m_entityBlueprint(blueprint) {}
    void Describe(Fields& fields);

    /// False, doing nothing, without a blueprint. Parked instances hang under `parent`.
    bool Init(Ref<SceneObject> parent);
    /// A parked instance, active, at the scene root and with the blueprint's local scale and rotation; or null when
    /// none is parked and the pool may not grow. `Init` on the entity is the caller's.
    Ref<EntityBase> Spawn();
    /// Takes back the entity on `sceneObject`, if it is one of this pool's.
    void Despawn(Ref<SceneObject> sceneObject);
    /// Runs the despawn hook of every active entity, in order, and parks them all.
    void DespawnAll();
    /// The top of the free stack, now active in the list; null when the stack is empty.
    Ref<EntityBase> Pop();
    /// Parks it; `dontRemove` leaves the active list alone.
    void Push(Ref<EntityBase> entity, bool dontRemove);

    std::string BlueprintName() const;
    bool IsValid() const { return m_entityBlueprint; }
    Ref<SceneObject> Blueprint() const;
    Ref<EntityBase> EntityBlueprint() const { return m_entityBlueprint; }
    void SetEntityBlueprint(Ref<EntityBase> blueprint) { m_entityBlueprint = blueprint; }
    /// The live list, in spawn order: it changes as entities spawn and despawn.
    const std::vector<Ref<EntityBase>>& ActiveEntities() const { return m_active; }
    std::vector<Ref<EntityBase>>& ActiveEntityList() { return m_active; }
    int GetNumActive() const { return static_cast<int>(m_active.size()); }
    int GetNumParked() const { return static_cast<int>(m_pool.size()); }

    int PreAlloc = 1;
    int AllocBlock = 1;

private:
    void Allocate(int count);

    Ref<EntityBase> m_entityBlueprint;
    std::vector<Ref<EntityBase>> m_pool;
    std::vector<Ref<EntityBase>> m_active;
    Ref<SceneObject> m_container;
};

/// A pool that takes part in the entity updates.
class SimpleEntityClass {
public:
    SimpleEntityClass() = default;
    /// A new pool of one instance that grows one at a time.
    explicit SimpleEntityClass(Ref<EntityBase> blueprint) : m_pool(blueprint) {}
    SimpleEntityClass(Ref<EntityBase> blueprint, int preAlloc, int allocBlock)
        : m_pool(blueprint, preAlloc, allocBlock) {}
    virtual ~SimpleEntityClass() = default;
    void Describe(Fields& fields);

    /// Makes its container, named after the blueprint, under `parentContainer`, and fills the pool.
    virtual bool Init(Ref<SceneObject> parentContainer);
    /// A pooled entity set up with no template; null when the pool gives none.
    Ref<EntityBase> Spawn(Vec3 pos, Quat rot = glm::identity<Quat>(), Vec3 scale = Vec3(1));

    // Each runs over the active list by index, reading its length at every step.
    void UpdateEntities();
    void UpdateEntitiesFixed();
    void UpdateEntitiesLate();

    const std::vector<Ref<EntityBase>>& ActiveEntities() const { return m_pool.ActiveEntities(); }
    std::string EntityId() const { return m_pool.BlueprintName(); }
    bool IsValid() const { return m_pool.IsValid(); }
    EntityPool& GetPool() { return m_pool; }
    const EntityPool& GetPool() const { return m_pool; }
    Ref<SceneObject> Container() const { return m_container; }

protected:
    void Pass(void (EntityBase::*update)());

    EntityPool m_pool;
    Ref<SceneObject> m_container;
    bool m_hasUpdate = false;
    bool m_hasUpdateFixed = false;
    bool m_hasUpdateLate = false;
};
