#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/sequence/Sequence.h"

/// Behaviour or data attached to a scene object. Its hooks never run while it is part of a template, and an exception
/// that leaves one is logged with the object's path.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The object this is attached to. Never null, except inside the constructor.
    SceneObject* Owner() const { return m_owner; }
    const std::string& Name() const { return m_owner->Name(); }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return m_enabled && m_owner->ActiveInHierarchy(); }

    template <class T>
    Ref<T> GetComponent() const {
        return m_owner->GetComponent<T>();
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        return m_owner->GetComponentInParent<T>();
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return m_owner->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return m_owner->GetComponentsInChildren<T>(includeInactive);
    }

    /// Runs a sequence until it ends, or the object is deactivated, or this is destroyed. On an inactive object it
    /// warns and runs nothing. `Scheduler::Run` is for sequences that outlast deactivation.
    SequenceHandle StartSequence(Sequence sequence);
    void StopAllSequences();

protected:
    /// Inside instantiation, with all fields of the whole tree set, parents first, whether active or not.
    virtual void OnCreated() {}
    /// Whenever it becomes active and enabled; the first time, after the whole tree's `OnCreated`.
    virtual void OnEnabled() {}
    /// Once, before its first update.
    virtual void OnStart() {}
    virtual void OnDisabled() {}
    /// References to it are still good in here.
    virtual void OnDestroyed() {}
    /// The object, or one of its ancestors, has a new parent.
    virtual void OnParentChanged() {}
    /// A child was added, removed or moved among its siblings.
    virtual void OnChildrenChanged() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class SceneState;

    // Override these to be called while active and enabled. The base forms take the component off the list.
    virtual void Update() { m_skips |= SKIP_UPDATE; }
    virtual void LateUpdate() { m_skips |= SKIP_LATE; }
    virtual void FixedUpdate() { m_skips |= SKIP_FIXED; }

    /// Runs `OnEnabled` or `OnDisabled` if the state has changed since it was last told.
    void SyncEnabled();

    enum : uint8_t { SKIP_UPDATE = 1, SKIP_LATE = 2, SKIP_FIXED = 4 };

    SceneObject* m_owner = nullptr;
    bool m_enabled = true;
    bool m_hasSequences = false;
    bool m_hookCreated = false, m_hookEnabled = false, m_hookStarted = false, m_hookDestroyed = false;
    uint8_t m_skips = 0;
};

/// Copies a template or a live object with everything below it. References into the tree point into the copy, which
/// keeps the source's name and local pose.
Ref<SceneObject> Instantiate(Ref<SceneObject> source, Ref<SceneObject> parent = nullptr);
/// Copies the whole object that `source` is on, and gives the copy of `source`.
Ref<Component> InstantiateComponent(Ref<Component> source, Ref<SceneObject> parent);

template <class T>
    requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(Ref<T> source, Ref<SceneObject> parent = nullptr) {
    return InstantiateComponent(source, parent).template As<T>();
}

/// Destroys an object with all below it, or one component, at the end of the frame in which `delay` scaled seconds have
/// passed. Nothing happens if it is gone already.
void Destroy(Ref<Object> objectOrComponent, float delay = 0);
/// The hooks run and references go false now. The memory stays until the end of the frame.
void DestroyImmediate(Ref<Object> objectOrComponent);
