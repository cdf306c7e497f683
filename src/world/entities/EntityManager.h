#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/sequence/Sequence.h"
#include "world/entities/EntityPool.h"
#include "world/entities/EntityTemplateBase.h"

/// Every pool of the world's entities, one class per kind, spawned by class name or by template; and the per-frame,
/// late and physics-step updates of all of them. Loaded as "entities".
class EntityManager : public Asset {
public:
    /// One kind of world object: a pool of its blueprint and, for a templated kind, the data templates from which
    /// an instance is configured at spawn.
    class EntityClass : public SimpleEntityClass {
    public:
        void Describe(Fields& fields);
        bool Init(Ref<SceneObject> parentContainer) override;

        bool TryGetTemplate(const std::string& templateName, Ref<EntityTemplateBase>& found) const;
        /// Templated: the name is in the table. Untemplated: the name is empty.
        bool DoesTemplateExist(const std::string& templateName) const;
        /// A live template, kept under its id unless that id is taken.
        void AddEntityTemplate(Ref<EntityTemplateBase> tpl);
        /// Removes a live template that `AddEntityTemplate` added; the class's own templates stay.
        void RemoveEntityTemplate(const std::string& templateName);
        Ref<EntityBase> Spawn(const std::string& templateName, Vec3 pos, Quat rot, Vec3 scale);
        void DespawnAll() { m_pool.DespawnAll(); }
        /// Whether one of its own templates has the id that is `tpl`'s object name.
        bool HasTemplate(Ref<EntityTemplateBase> tpl) const;
        const std::type_info* GetTemplateType() const;
        /// The nearest active entity whose squared distance from `pos` is below `minDist`.
        Ref<EntityBase> GetClosestActive(Vec2 pos, float minDist) const;

        const std::vector<Ref<EntityTemplateBase>>& Templates() const { return m_templates; }
        bool IsTemplated() const { return m_templated; }

    private:
        std::vector<Ref<EntityTemplateBase>> m_templates;
        std::unordered_map<std::string, Ref<EntityTemplateBase>> m_templatesLookup;
        std::vector<std::string> m_liveTemplateIds;  ///< Those that `AddEntityTemplate` put in the table.
        bool m_templated = false;
    };

    void Describe(Fields& fields) override;

    /// Builds every class under `containerObject`.
    void Init(Ref<SceneObject> containerObject);

    Ref<EntityBase> Spawn(const std::string& entityId, const std::string& templateName, Vec3 pos,
                          Quat rot = glm::identity<Quat>(), Vec3 scale = Vec3(1));
    /// Finds the class by the template's exact class, and spawns it by the template object's name.
    Ref<EntityBase> Spawn(Ref<EntityTemplateBase> tpl, Vec3 pos, Quat rot = glm::identity<Quat>(),
                          Vec3 scale = Vec3(1));
    template <class T>
    Ref<T> Spawn(const std::string& entityId, const std::string& templateName, Vec3 pos,
                 Quat rot = glm::identity<Quat>(), Vec3 scale = Vec3(1)) {
        const Ref<T> typed = Spawn(entityId, templateName, pos, rot, scale).template As<T>();
        if (!typed) LogIncorrectType(templateName);
        return typed;
    }
    template <class T>
    Ref<T> Spawn(Ref<EntityTemplateBase> tpl, Vec3 pos, Quat rot = glm::identity<Quat>(), Vec3 scale = Vec3(1)) {
        const Ref<T> typed = Spawn(tpl, pos, rot, scale).template As<T>();
        if (!typed) LogIncorrectType(tpl ? tpl->Name() : std::string());
        return typed;
    }

    template <class T>
    Ref<T> GetTemplate(const std::string& entityId, const std::string& templateName) const {
        const EntityClass* entityClass = FindClass(entityId);
        Ref<EntityTemplateBase> found;
        if (!entityClass || !entityClass->TryGetTemplate(templateName, found)) return nullptr;
        return found.template As<T>();
    }
    /// The class's own templates, or null.
    const std::vector<Ref<EntityTemplateBase>>* GetTemplateList(const std::string& entityId) const;
    bool DoesEntityExist(const std::string& itemClass, const std::string& itemId) const;
    /// The live active list, good only until an entity of that class spawns or despawns. A missing class logs an
    /// error and gives an empty list.
    bool GetActiveEntities(const std::string& entityId, const std::vector<Ref<EntityBase>>*& ents) const;
    int GetNumActiveEntities(const std::string& entityId) const;
    template <class T>
    Ref<T> GetClosestActiveOfType(const std::string& entityId, Vec2 pos, float minDist) const {
        const EntityClass* entityClass = FindClass(entityId);
        return entityClass ? entityClass->GetClosestActive(pos, minDist).template As<T>() : nullptr;
    }
    /// Calls `action` with each active entity of the class, as a `T` or null, and gives how many. The action must not
    /// spawn or despawn entities of that class.
    template <class T>
    int DoOnActiveEntities(const std::string& classId, const std::function<void(Ref<T>)>& action) const {
        const EntityClass* entityClass = FindClass(classId);
        if (!entityClass) return 0;
        const std::vector<Ref<EntityBase>>& active = entityClass->ActiveEntities();
        for (const Ref<EntityBase>& entity : active) action(entity.template As<T>());
        return static_cast<int>(active.size());
    }

    /// An object without an entity is destroyed, with an error.
    void Despawn(Ref<SceneObject> sceneObject);
    void DespawnAllOfType(const std::string& entId);
    void DespawnAll();
    void DespawnAllExcept(const std::string& except);
    void AddEntityTemplate(const std::string& entityClassId, Ref<EntityTemplateBase> tpl);
    void RemoveEntityTemplate(const std::string& entityClassId, Ref<EntityTemplateBase> tpl);

    /// Spawns one entity of each of the class's templates, waits a frame and parks them all, so that the pool has
    /// grown before play needs it.
    Sequence PreWarmEntities(std::string entClassId, Vec2 position);

    void UpdateEntities();
    void UpdateEntitiesLate();
    void UpdateEntitiesFixed();

    const std::vector<EntityClass>& Classes() const { return m_entityClasses; }
    EntityClass* FindClass(const std::string& entityId);
    const EntityClass* FindClass(const std::string& entityId) const;

private:
    static void LogIncorrectType(const std::string& name);

    std::vector<EntityClass> m_entityClasses;
    Ref<SceneObject> m_container;
    std::unordered_map<std::string, EntityClass*> m_entityClassLookup;
    std::unordered_map<std::type_index, EntityClass*> m_entityClassByTemplate;
};
