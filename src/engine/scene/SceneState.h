#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

/// The engine's side of the scene: it owns every object, runs the hooks and keeps the dead until the frame ends.
class SceneState {
public:
    static SceneState& Get();

    /// Makes an object without telling anybody.
    SceneObject* NewObject(std::string name, SceneObject* parent, bool isTemplate);
    SceneObject* Clone(const SceneObject& source, SceneObject* parent, CloneMap& clones);
    void DestroyLater(Object* objectOrComponent, float delay);
    void DestroyNow(Object* objectOrComponent);

    void RunCreated(Component& component);
    void SyncEnabled(SceneObject& root);
    void TellParentChanged(SceneObject& root);
    void TellChildrenChanged(SceneObject* parent);
    void TellFocus(bool focused);
    void TellQuit();
    void MakePersistent(SceneObject& root) { root.m_persistent = true; }

    void RunStarts();
    void RunFixedUpdates() { RunUpdates(m_fixed, Component::SKIP_FIXED, &Component::FixedUpdate); }
    void RunUpdates() { RunUpdates(m_updating, Component::SKIP_UPDATE, &Component::Update); }
    void RunLateUpdates() { RunUpdates(m_late, Component::SKIP_LATE, &Component::LateUpdate); }
    void DestroyDue();
    void ChangeScene();
    void DestroyRoots(bool persistentToo);
    void ReleaseDead();
    /// After everything has been destroyed.
    void Reset();

    /// Runs a hook, and logs what it throws.
    template <class... Args>
    static void Call(Component& component, void (Component::*hook)(Args...), Args... args) {
        try {
            (component.*hook)(args...);
        } catch (...) {
            Log::CurrentException(component.m_owner->Path() + ", " + component.TypeName());
        }
    }

    /// The live roots, in order.
    std::span<SceneObject* const> Roots() const { return std::span(m_roots).subspan(m_rootsGone); }
    /// The same, as a list to edit.
    std::vector<SceneObject*>& EditRoots();

    std::vector<SceneObject*> templateRoots;
    std::vector<Ref<Component>> awaitingStart;
    std::string sceneName;
    std::optional<std::string> nextScene;
    bool restartWanted = false;
    Event<const std::string&> unloaded;

    /// While its components are being told of it: the object that changed parent and kept its world pose.
    const SceneObject* movedInPlace = nullptr;

private:
    struct Doomed {
        Ref<Object> target;
        double time;
    };

    void RunUpdates(std::vector<Ref<Component>>& list, uint8_t skipFlag, void (Component::*hook)());
    void DestroyObject(SceneObject& object);
    void DestroyComponent(Component& component);
    void RunDestroyed(Component& component);
    void Bury(SceneObject& object);
    /// Takes a destroyed object out of its parent's children, or out of the roots.
    void Unlist(SceneObject& object);
    std::vector<Ref<Component>> AllComponents() const;

    /// A scene is taken down from its first root on, and moving every later root up at each one would cost the
    /// square of their number: the first m_rootsGone have been destroyed already, and go at the next edit.
    std::vector<SceneObject*> m_roots;
    size_t m_rootsGone = 0;
    std::vector<std::unique_ptr<SceneObject>> m_objects;
    std::vector<std::unique_ptr<Object>> m_dead;
    std::vector<Doomed> m_doomed;
    std::vector<Ref<Component>> m_updating, m_late, m_fixed;
    int m_lastInstanceId = 0;
};
