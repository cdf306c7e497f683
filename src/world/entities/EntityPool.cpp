#include "world/entities/EntityPool.h"

#include <algorithm>

#include "foundation/extensions/ExtensionsSceneObject.h"

void EntityPool::Describe(Fields& fields) {
    fields.Required("m_entityBlueprint", m_entityBlueprint);
    fields("PreAlloc", PreAlloc);
    fields("AllocBlock", AllocBlock);
}

std::string EntityPool::BlueprintName() const { return m_entityBlueprint ? m_entityBlueprint->Name() : std::string(); }

Ref<SceneObject> EntityPool::Blueprint() const { return m_entityBlueprint ? m_entityBlueprint->Owner() : nullptr; }

bool EntityPool::Init(Ref<SceneObject> parent) {
    if (!m_entityBlueprint) return false;
    m_container = parent;
    m_pool.clear();
    m_active.clear();
    m_pool.reserve(std::max(PreAlloc, 0));
    m_active.reserve(std::max(PreAlloc, 0));
    Allocate(PreAlloc);
    return true;
}

void EntityPool::Allocate(int count) {
    const int base = GetNumActive();
    for (int i = 0; i < count; ++i) {
        const Ref<EntityBase> entity = Instantiate(m_entityBlueprint);
        entity->Owner()->SetName(m_entityBlueprint->Name() + std::to_string(i + base));
        entity->OnAllocate(*this);
        entity->Owner()->SetParent(m_container, true);
        entity->Owner()->SetActive(false);
        m_pool.push_back(entity);
    }
}

Ref<EntityBase> EntityPool::Spawn() {
    if (m_pool.empty()) Allocate(AllocBlock);
    const Ref<EntityBase> entity = Pop();
    if (!entity) return nullptr;
    SceneObject* object = entity->Owner();
    const SceneObject* blueprint = m_entityBlueprint->Owner();
    object->SetLocalScale(blueprint->LocalScale());
    object->SetLocalRotation(blueprint->LocalRotation());
    object->SetActive(true);
    return entity;
}

Ref<EntityBase> EntityPool::Pop() {
    // An instance whose object went with the scene is of no more use; the next one is.
    while (!m_pool.empty() && !m_pool.back()) m_pool.pop_back();
    if (m_pool.empty()) return nullptr;
    const Ref<EntityBase> entity = m_pool.back();
    m_pool.pop_back();
    entity->Owner()->SetParent(nullptr, true);
    m_active.push_back(entity);
    return entity;
}

void EntityPool::Despawn(Ref<SceneObject> sceneObject) {
    const Ref<EntityBase> entity = ExtensionsSceneObject::GetComponentSafe<EntityBase>(sceneObject);
    if (entity && entity->ParentPool() == this) Push(entity, false);
}

void EntityPool::Push(Ref<EntityBase> entity, bool dontRemove) {
    SceneObject* object = entity->Owner();
    object->SetActive(false);
    object->SetParent(m_container, false);
    if (!dontRemove) {
        const auto found = std::find(m_active.begin(), m_active.end(), entity);
        if (found != m_active.end()) m_active.erase(found);
    }
    m_pool.push_back(entity);
}

void EntityPool::DespawnAll() {
    // A despawn hook may release entities of other classes, but the list walked here stays as it is: one that
    // despawns a sibling of this class finds it already parked below, and changes nothing.
    std::vector<Ref<EntityBase>> active;
    active.swap(m_active);
    for (const Ref<EntityBase>& entity : active) {
        if (!entity || !entity->IsSpawned()) continue;
        entity->OnDespawn();
        Push(entity, true);
        entity->MarkDespawned();
    }
    // Whatever a hook spawned into this class meanwhile stays active.
}

void SimpleEntityClass::Describe(Fields& fields) { fields("m_pool", m_pool); }

bool SimpleEntityClass::Init(Ref<SceneObject> parentContainer) {
    m_container = SceneObject::Create(m_pool.BlueprintName(), parentContainer);
    // Every entity has all three updates; a class without a blueprint has none.
    m_hasUpdate = m_hasUpdateFixed = m_hasUpdateLate = m_pool.IsValid();
    return m_pool.Init(m_container);
}

Ref<EntityBase> SimpleEntityClass::Spawn(Vec3 pos, Quat rot, Vec3 scale) {
    const Ref<EntityBase> entity = m_pool.Spawn();
    if (!entity) return nullptr;
    entity->Init(nullptr, pos, rot, scale);
    return entity;
}

void SimpleEntityClass::UpdateEntities() {
    if (m_hasUpdate) Pass(&EntityBase::UpdateEntity);
}

void SimpleEntityClass::UpdateEntitiesFixed() {
    if (m_hasUpdateFixed) Pass(&EntityBase::UpdateEntityFixed);
}

void SimpleEntityClass::UpdateEntitiesLate() {
    if (m_hasUpdateLate) Pass(&EntityBase::UpdateEntityLate);
}

void SimpleEntityClass::Pass(void (EntityBase::*update)()) {
    // By index, reading the length at every step: an entity may despawn itself, or spawn another, as it updates.
    const std::vector<Ref<EntityBase>>& active = m_pool.ActiveEntities();
    for (size_t i = 0; i < active.size(); ++i) {
        if (EntityBase* entity = active[i].Get()) (entity->*update)();
    }
}
