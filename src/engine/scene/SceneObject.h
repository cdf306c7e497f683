#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Component;

/// A node of the scene: a name, a 3D transform, children in order, and components. The scene owns it; hold a `Ref`.
/// Include Component.h to use the searches.
///
/// It starts on a cache line, and what every frame reads of every object lies in its first three: the local pose with
/// the stale mark, the world matrix, and the parent, children and layer. A move of an object that never had children
/// reads the first alone.
class alignas(64) SceneObject final : public Object {
public:
    static Ref<SceneObject> Create(std::string name = "", Ref<SceneObject> parent = nullptr);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// "Top/Mid/Leaf".
    std::string Path() const;
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    /// 0..31; see `LayerNames`.
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer & 31; }
    /// Unique among all objects of this launch.
    int InstanceId() const { return m_instanceId; }

    bool ActiveSelf() const { return m_activeSelf; }
    /// Active itself and below active ancestors. Never true in a template.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    /// Part of a loaded template: there to be read and copied, never drawn or updated.
    bool IsTemplate() const { return m_isTemplate; }

    Ref<SceneObject> Parent() const { return m_parent; }
    Ref<SceneObject> Root();
    /// Becomes the last child of `parent`, or a root when that is empty.
    void SetParent(Ref<SceneObject> parent, bool keepWorldPose = true);
    /// Also true of the object itself.
    bool IsChildOf(Ref<SceneObject> ancestor) const;
    /// The live list: copy it before a loop that reparents or destroys.
    const std::vector<SceneObject*>& Children() const { return m_children; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Ref<SceneObject> GetChild(int index) const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
    /// Follows a path such as "fin/tip" or "../eye", through inactive objects too.
    Ref<SceneObject> Find(std::string_view path);
    /// The first descendant of that name, depth first.
    Ref<SceneObject> FindDescendant(std::string_view name) const;

    Vec3 LocalPosition() const { return m_position; }
    Quat LocalRotation() const { return m_rotation; }
    /// Degrees, each within 0..360.
    Vec3 LocalEulerAngles() const { return Math::ToEuler(m_rotation); }
    /// May be zero or negative.
    Vec3 LocalScale() const { return m_scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Math::FromEuler(degrees)); }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }

    Vec3 Position() const { return LocalToWorld()[3]; }
    Vec2 Position2D() const { return LocalToWorld()[3]; }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return Math::ToEuler(Rotation()); }
    /// The world scale along the object's own axes; only approximate where a parent skews it.
    Vec3 LossyScale() const;
    void SetPosition(Vec3 position);
    /// Keeps the world z.
    void SetPosition2D(Vec2 position) { SetPosition({position, Position().z}); }
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Math::FromEuler(degrees)); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    void SetUp(Vec3 up) { SetRotation(Math::FromToRotation({0, 1, 0}, up)); }
    /// Turns about its own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(m_rotation * Math::FromEuler(degrees)); }

    const Mat4& LocalToWorld() const {
        if (m_worldIsStale) RefreshWorld();
        return m_localToWorld;
    }
    /// Whether LocalToWorld holds as it is, with nothing to work out on reading it.
    bool IsWorldUpToDate() const { return !m_worldIsStale; }
    /// Differs from an earlier reading if the world transform may have changed since.
    uint32_t TransformVersion() const {
        LocalToWorld();
        return m_transformVersion;
    }
    /// Starts loading what reading the world matrix needs, for a loop over many objects that comes to this one soon.
    void PrefetchTransform() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&m_localToWorld);
        __builtin_prefetch(static_cast<const void*>(&m_parent));
    }
    /// The same when the world matrix is known to be up to date, as it is for drawing once the scene is gathered.
    void PrefetchWorld() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&m_localToWorld);
    }
    /// Starts loading the local pose alone, which is what reading and moving it needs, for such a loop.
    void PrefetchPose() const { __builtin_prefetch(this); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld() * Vec4(local, 1); }
    Vec3 TransformVector(Vec3 local) const { return LocalToWorld() * Vec4(local, 0); }
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    /// Gives 0 along an axis whose scale is 0.
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::conjugate(Rotation()) * world; }

    /// Its `OnCreated` and `OnEnabled` run before this returns.
    template <class T>
    Ref<T> AddComponent() {
        return static_cast<T*>(AddComponent(std::make_unique<T>()));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    /// The first component that is a `T`.
    template <class T>
    Ref<T> GetComponent() const {
        return dynamic_cast<T*>(FindComponent(IsA<T>));
    }
    /// Also for a `T` that is an interface rather than a component.
    template <class T>
    T* GetInterface() const {
        return dynamic_cast<T*>(FindComponent(IsA<T>));
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return Gather<T>(Reach::SELF);
    }
    /// On this object or the nearest ancestor that has one.
    template <class T>
    Ref<T> GetComponentInParent() const {
        const SceneObject* object = this;
        while (object && !object->FindComponent(IsA<T>)) object = object->m_parent;
        return object ? object->GetComponent<T>() : nullptr;
    }
    /// On this object, active or not, and then depth first below it.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        const std::vector<Ref<T>> all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return Gather<T>(includeInactive ? Reach::ALL_DESCENDANTS : Reach::ACTIVE_DESCENDANTS);
    }

private:
    friend class SceneState;
    friend class TemplateBuilder;

    enum class Reach { SELF, ACTIVE_DESCENDANTS, ALL_DESCENDANTS };
    using Test = bool (*)(const Component*);

    SceneObject() = default;

    template <class T>
    static bool IsA(const Component* component) {
        return dynamic_cast<const T*>(component) != nullptr;
    }
    template <class T>
    std::vector<Ref<T>> Gather(Reach reach) const {
        std::vector<Component*> found;
        Collect(IsA<T>, reach, found);
        std::vector<Ref<T>> typed;
        typed.reserve(found.size());
        for (Component* component : found) typed.emplace_back(static_cast<T*>(component));
        return typed;
    }
    Component* FindComponent(Test test) const;
    void Collect(Test test, Reach reach, std::vector<Component*>& found) const;

    /// Attaches without running any hook.
    Component* Attach(std::unique_ptr<Component> component);
    std::vector<SceneObject*>& Siblings() const;
    void RefreshActive();
    void MarkWorldStale();
    void RefreshWorld() const;

    // The first cache line: the local pose, and whether the world matrix still has to follow it and anything below.
    Vec3 m_position;
    Quat m_rotation;
    Vec3 m_scale{1};
    mutable uint32_t m_transformVersion = 0;
    mutable bool m_worldIsStale = true;
    bool m_activeSelf = true, m_activeInHierarchy = false;
    /// Set when a child first comes, and kept: only then can a move have anything below it to mark.
    bool m_hadChildren = false;
    // The second.
    mutable Mat4 m_localToWorld;
    // The third begins with the tree and the layer.
    SceneObject* m_parent = nullptr;
    std::vector<SceneObject*> m_children;
    int m_layer = 0;
    int m_instanceId = 0;
    bool m_isTemplate = false;
    bool m_persistent = false, m_dying = false;
    std::vector<std::unique_ptr<Component>> m_components;
    size_t m_storageIndex = 0;
    std::string m_name, m_tag;
};
