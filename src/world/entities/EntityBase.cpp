/*
 * Sets a pooled entity up for each spawn, moves it while it is out and hands it back to its pool,
 * with `m_transform` doubling as the spawned flag.
 */
#include "world/entities/EntityBase.h"

#include "framework/diagnostics/Logging.h"
#include "world/entities/EntityPool.h"

void EntityBase::Describe(Fields& fields) { Component::Describe(fields); }

Vec2 EntityBase::Position() const { return m_transform->Position2D(); }

void EntityBase::UpdateEntity() {
    if (!m_transform) return;
    m_transform->SetPosition(m_transform->Position() + m_velocity * Time::Delta());
}

bool EntityBase::Init(Ref<SceneObject> /*templateObject*/, Vec3 pos, Quat rot, Vec3 scale) {
    m_transform = Owner();
    m_transform->SetLocalPosition(pos);
    m_transform->SetLocalRotation(rot);
    m_transform->SetLocalScale(scale);
    // Instances are reused, so the last spawn's velocity is cleared here, before `Initialize` can
    // set a new one.
    m_velocity = Vec3(0);
    Initialize();
    return true;
}

EntityPool* EntityBase::ParentPool() const { return m_parent.Get(); }

void EntityBase::OnAllocate(EntityPool& pool) {
    m_parent = &pool;
    OnAllocate();
}

void EntityBase::Despawn() {
    if (!m_transform) {
        Logging::LogError("EntityBase.Despawn Attempting double despawn on {}", Name());
        return;
    }
    // The hook runs while the transform is still set, so it can read the position.
    OnDespawn();
    m_transform = nullptr;
    if (EntityPool* pool = m_parent.Get()) pool->Despawn(Owner());
}
