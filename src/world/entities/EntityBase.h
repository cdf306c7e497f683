#pragma once

#include <typeinfo>

#include "engine/scene/Component.h"

class EntityPool;

/// A pooled object of the world: fish, pickups, hazards, prizes, particles, fish parts. Its pool copies it from a
/// blueprint, parks it inactive when it is not in use and hands it out again; it is never destroyed.
///
/// The entity manager drives its updates, not the engine: `UpdateEntity` and the others run for every entry of an
/// active list, whether or not its object is active, and also when the frame time is 0.
class EntityBase : public Component {
public:
    void Describe(Fields& fields) override;

    /// Its own object while spawned; null while it is parked.
    virtual Ref<SceneObject> Transform() const { return m_transform; }
    /// The world x and y. Only while spawned.
    virtual Vec2 Position() const;
    virtual bool IsTemplated() const { return false; }
    /// The exact class of the template component that it takes, or null when it takes none.
    virtual const std::type_info* TemplateType() const { return nullptr; }

    /// Runs once, when its pool makes it.
    virtual void OnAllocate() {}
    /// Runs as it goes back to its pool.
    virtual void OnDespawn() {}
    /// Moves it by its velocity over the frame's scaled time.
    virtual void UpdateEntity();
    virtual void UpdateEntityLate() {}
    virtual void UpdateEntityFixed() {}
    virtual void SetVelocity(Vec3 velocity) { m_velocity = velocity; }
    /// Runs at the end of `Init`.
    virtual void Initialize() {}
    /// Sets it up for a spawn. It hangs at the scene root, so the pose is a world pose. `templateObject` is the
    /// object of the template it is spawned from, or null.
    virtual bool Init(Ref<SceneObject> templateObject, Vec3 pos, Quat rot, Vec3 scale);

    Vec2 Velocity() const { return m_velocity; }
    Vec3 Velocity3() const { return m_velocity; }
    bool IsSpawned() const { return m_transform; }
    int InstanceId() const { return Owner()->InstanceId(); }
    EntityPool* ParentPool() const;
    /// Stores the pool that made it, then runs `OnAllocate`.
    void OnAllocate(EntityPool& pool);
    void MarkDespawned() { m_transform = nullptr; }
    /// Back to its pool, at once. A second call only logs an error.
    void Despawn();

protected:
    Ref<SceneObject> m_transform;
    Vec3 m_velocity{0};

private:
    Ref<EntityPool> m_parent;
};
