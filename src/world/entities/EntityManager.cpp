/*
 * Spawns, finds, updates and parks the world's entities, grouped in classes that each own a pool
 * and a table of templates. `Init` must run first: it builds the pools and fills two tables, by
 * class name and by exact template type, through which a call for a single class finds it. A
 * templated spawn then checks the template, takes an instance from the pool and calls its `Init`
 * with the template's object. The updates and the wholesale despawns walk the class list itself.
 */
#include "world/entities/EntityManager.h"

#include <algorithm>
#include <stdexcept>

#include "framework/diagnostics/Logging.h"

REGISTER_TYPE(EntityManager);

// The class.

void EntityManager::EntityClass::Describe(Fields& fields) {
    SimpleEntityClass::Describe(fields);
    fields("m_templates", m_templates);
}

// Null entries are skipped, while two of the class's own templates with one id raise an exception.
// Live templates from an earlier run are dropped. The result is false when the pool has no
// blueprint.
bool EntityManager::EntityClass::Init(Ref<SceneObject> parentContainer) {
    m_templatesLookup.clear();
    m_liveTemplateIds.clear();
    for (const Ref<EntityTemplateBase>& tpl : m_templates) {
        if (!tpl) continue;
        tpl->Init();
        if (!m_templatesLookup.emplace(tpl->Id(), tpl).second) {
            throw std::runtime_error("An item with the same key has already been added. Key: " + tpl->Id());
        }
    }
    m_templated = m_pool.EntityBlueprint() && m_pool.EntityBlueprint()->IsTemplated();
    return SimpleEntityClass::Init(parentContainer);
}

bool EntityManager::EntityClass::TryGetTemplate(const std::string& templateName, Ref<EntityTemplateBase>& found) const {
    const auto entry = m_templatesLookup.find(templateName);
    found = entry == m_templatesLookup.end() ? nullptr : entry->second;
    return entry != m_templatesLookup.end();
}

bool EntityManager::EntityClass::DoesTemplateExist(const std::string& templateName) const {
    return m_templated ? m_templatesLookup.contains(templateName) : templateName.empty();
}

void EntityManager::EntityClass::AddEntityTemplate(Ref<EntityTemplateBase> tpl) {
    if (!tpl) return;
    // `emplace` leaves an existing entry alone, so a taken id keeps its first template and isn't
    // recorded as live. Live templates enter only the lookup table: they can be spawned, but
    // `Templates` and `HasTemplate` don't consider them.
    if (m_templatesLookup.emplace(tpl->Id(), tpl).second) m_liveTemplateIds.push_back(tpl->Id());
}

void EntityManager::EntityClass::RemoveEntityTemplate(const std::string& templateName) {
    // Only a template that came in live goes: one of the class's own that shares the id stays spawnable.
    const auto live = std::find(m_liveTemplateIds.begin(), m_liveTemplateIds.end(), templateName);
    if (live == m_liveTemplateIds.end()) return;
    m_liveTemplateIds.erase(live);
    m_templatesLookup.erase(templateName);
}

Ref<EntityBase> EntityManager::EntityClass::Spawn(const std::string& templateName, Vec3 pos, Quat rot, Vec3 scale) {
    const std::string name = m_pool.BlueprintName();
    if (m_templated) {
        Ref<EntityTemplateBase> tpl;
        // The template is settled before the pool is touched: `m_pool.Spawn` already switches the
        // instance on and lists it as active, so a later miss would leave an active entity that
        // was never set up.
        if (!TryGetTemplate(templateName, tpl) || !tpl) {
            Logging::LogError("Spawning {} Missing Template {}", name, templateName);
            return nullptr;
        }
        const Ref<EntityBase> entity = m_pool.Spawn();
        if (!entity) {
            Logging::LogError("Failed Spawning {} Template {}", name, templateName);
            return nullptr;
        }
        entity->Init(tpl->Owner(), pos, rot, scale);
        return entity;
    }
    const Ref<EntityBase> entity = m_pool.Spawn();
    if (!entity) {
        Logging::LogError("Failed Spawning {}", name);
        return nullptr;
    }
    entity->Init(nullptr, pos, rot, scale);
    return entity;
}

bool EntityManager::EntityClass::HasTemplate(Ref<EntityTemplateBase> tpl) const {
    if (!tpl) return false;
    return std::any_of(m_templates.begin(), m_templates.end(),
                       [&](const Ref<EntityTemplateBase>& own) { return own && own->Id() == tpl->Name(); });
}

const std::type_info* EntityManager::EntityClass::GetTemplateType() const {
    const Ref<EntityBase> blueprint = m_pool.EntityBlueprint();
    return blueprint ? blueprint->TemplateType() : nullptr;
}

Ref<EntityBase> EntityManager::EntityClass::GetClosestActive(Vec2 pos, float minDist) const {
    Ref<EntityBase> closest;
    // Distances stay squared, so `minDist` is a squared reach: 25 finds entities less than 5 units
    // away, and one at exactly 5 is passed over. On a tie the first in the list wins.
    float best = minDist;
    for (const Ref<EntityBase>& entity : ActiveEntities()) {
        // `Position` goes through the transform, which is null before `Init` and after a despawn.
        if (!entity || !entity->IsSpawned()) continue;
        const Vec2 offset = entity->Position() - pos;
        const float squared = offset.x * offset.x + offset.y * offset.y;
        if (squared < best) {
            best = squared;
            closest = entity;
        }
    }
    return closest;
}

// The manager.

void EntityManager::Describe(Fields& fields) {
    Asset::Describe(fields);
    fields("m_entityClasses", m_entityClasses);
}

void EntityManager::Init(Ref<SceneObject> containerObject) {
    m_container = containerObject;
    m_entityClassLookup.clear();
    m_entityClassByTemplate.clear();
    // Both tables hold pointers into `m_entityClasses`, and each entity points back to the pool
    // inside its class, so the vector must not grow, shrink or be reordered after this loop.
    for (EntityClass& entityClass : m_entityClasses) {
        if (!entityClass.Init(m_container)) continue;
        const std::string name = entityClass.EntityId();
        // The first class keeps a repeated name; the later one can still be reached through its
        // template type if that is new.
        if (!m_entityClassLookup.emplace(name, &entityClass).second) {
            Logging::LogError("Multiple Entities defined with same name! {}", name);
        }
        const std::type_info* templateType = entityClass.GetTemplateType();
        // A class without a template type also logs this, yet stays available by name. The null
        // test comes first because the key dereferences the type.
        if (!templateType || !m_entityClassByTemplate.emplace(std::type_index(*templateType), &entityClass).second) {
            Logging::LogError("Multiple Entities defined with same template type or no templates! {}", name);
        }
    }
}

EntityManager::EntityClass* EntityManager::FindClass(const std::string& entityId) {
    const auto found = m_entityClassLookup.find(entityId);
    return found == m_entityClassLookup.end() ? nullptr : found->second;
}

const EntityManager::EntityClass* EntityManager::FindClass(const std::string& entityId) const {
    const auto found = m_entityClassLookup.find(entityId);
    return found == m_entityClassLookup.end() ? nullptr : found->second;
}

Ref<EntityBase> EntityManager::Spawn(const std::string& entityId, const std::string& templateName, Vec3 pos, Quat rot,
                                     Vec3 scale) {
    EntityClass* entityClass = FindClass(entityId);
    if (!entityClass) {
        Logging::LogMissingEntity(entityId);
        return nullptr;
    }
    return entityClass->Spawn(templateName, pos, rot, scale);
}

Ref<EntityBase> EntityManager::Spawn(Ref<EntityTemplateBase> tpl, Vec3 pos, Quat rot, Vec3 scale) {
    if (!tpl) return nullptr;
    const EntityTemplateBase& concrete = *tpl;
    // The lookup is by exact run-time class: a template of a derived class isn't found under its
    // base's entry.
    const auto found = m_entityClassByTemplate.find(std::type_index(typeid(concrete)));
    if (found == m_entityClassByTemplate.end()) {
        Logging::LogMissingEntity(tpl->Name());
        return nullptr;
    }
    // The class's table is keyed by `Id`, so this name has to equal the template's id for the
    // spawn to find it.
    return found->second->Spawn(tpl->Name(), pos, rot, scale);
}

void EntityManager::LogIncorrectType(const std::string& name) {
    Logging::LogError("EntityManager: Incorrect type trying to spawn {}", name);
}

const std::vector<Ref<EntityTemplateBase>>* EntityManager::GetTemplateList(const std::string& entityId) const {
    const EntityClass* entityClass = FindClass(entityId);
    return entityClass ? &entityClass->Templates() : nullptr;
}

bool EntityManager::DoesEntityExist(const std::string& itemClass, const std::string& itemId) const {
    const EntityClass* entityClass = FindClass(itemClass);
    return entityClass && entityClass->DoesTemplateExist(itemId);
}

bool EntityManager::GetActiveEntities(const std::string& entityId, const std::vector<Ref<EntityBase>>*& ents) const {
    static const std::vector<Ref<EntityBase>> NONE;
    const EntityClass* entityClass = FindClass(entityId);
    if (!entityClass) {
        Logging::LogError("Entity Does Not Exist in Manager");
        // The caller's pointer is set on failure too, to a shared empty list that outlives the
        // call, so it can be walked without testing the result.
        ents = &NONE;
        return false;
    }
    ents = &entityClass->ActiveEntities();
    return true;
}

int EntityManager::GetNumActiveEntities(const std::string& entityId) const {
    const EntityClass* entityClass = FindClass(entityId);
    return entityClass ? entityClass->GetPool().GetNumActive() : 0;
}

void EntityManager::Despawn(Ref<SceneObject> sceneObject) {
    if (!sceneObject) return;
    if (const Ref<EntityBase> entity = sceneObject->GetComponent<EntityBase>()) {
        entity->Despawn();
        return;
    }
    Logging::LogError("EntityManager:Tried to Despawn a non BaseEntity{}", sceneObject->Name());
    Destroy(sceneObject);
}

void EntityManager::DespawnAllOfType(const std::string& entId) {
    if (EntityClass* entityClass = FindClass(entId)) entityClass->DespawnAll();
}

void EntityManager::DespawnAll() {
    for (EntityClass& entityClass : m_entityClasses) entityClass.DespawnAll();
}

void EntityManager::DespawnAllExcept(const std::string& except) {
    for (EntityClass& entityClass : m_entityClasses) {
        if (entityClass.EntityId() != except) entityClass.DespawnAll();
    }
}

void EntityManager::AddEntityTemplate(const std::string& entityClassId, Ref<EntityTemplateBase> tpl) {
    EntityClass* entityClass = FindClass(entityClassId);
    if (!entityClass) {
        Logging::LogError("AddEntityTemplate: Missing entity class {}", entityClassId);
        return;
    }
    entityClass->AddEntityTemplate(tpl);
}

void EntityManager::RemoveEntityTemplate(const std::string& entityClassId, Ref<EntityTemplateBase> tpl) {
    EntityClass* entityClass = FindClass(entityClassId);
    if (!entityClass) {
        Logging::LogError("RemoveEntityTemplate: Missing entity class {}", entityClassId);
        return;
    }
    if (tpl) entityClass->RemoveEntityTemplate(tpl->Id());
}

// The id is taken by value because a coroutine can outlive the call that made it, when a reference
// to the caller's string could dangle.
Sequence EntityManager::PreWarmEntities(std::string entClassId, Vec2 position) {
    EntityClass* entityClass = FindClass(entClassId);
    if (!entityClass) co_return;
    // All of them are out at once, which forces the pool to grow; parking each before the next
    // would reuse one instance. From an unused pool with 4 preallocated, blocks of 3 and 9
    // templates, the fifth and eighth spawns each add a block, leaving 10 instances.
    for (const Ref<EntityTemplateBase>& tpl : entityClass->Templates()) {
        if (tpl) entityClass->Spawn(tpl->Id(), Vec3(position, 0), glm::identity<Quat>(), Vec3(1));
    }
    co_await NextFrame();
    // This parks every active entity of the class, including those spawned elsewhere, so run it
    // before play has any out.
    entityClass->DespawnAll();
}

void EntityManager::UpdateEntities() {
    // Classes run in list order: an entity spawned into a later class can still be updated in this
    // pass, while one spawned into an earlier class waits for the next.
    for (EntityClass& entityClass : m_entityClasses) entityClass.UpdateEntities();
}

void EntityManager::UpdateEntitiesLate() {
    for (EntityClass& entityClass : m_entityClasses) entityClass.UpdateEntitiesLate();
}

void EntityManager::UpdateEntitiesFixed() {
    for (EntityClass& entityClass : m_entityClasses) entityClass.UpdateEntitiesFixed();
}
