#pragma once

#include "engine/scene/Scene.h"

/// Base of a component of which the scene has one. `T` is the deriving class.
template <class T>
class Singleton : public Component {
public:
    /// Searches the scene when none is known, and logs an error when there is none.
    static Ref<T> Instance() {
        if (!s_instance) s_instance = Scene::FindComponent<T>();
        if (!s_instance) Log::Error("An instance of {} is needed in the scene, but there is none.", ClassName());
        return s_instance;
    }

    static bool Exists() { return s_instance; }

    /// Adopts the one in the scene; with none, or in place of several, makes a new one.
    static void CreateInstance() {
        const std::vector<Ref<T>> found = Scene::FindComponents<T>();
        if (found.size() == 1) {
            s_instance = found.front();
            return s_instance->Owner()->SetName(ClassName());
        }
        if (!found.empty())
            Log::Error("You have more than one {} in the scene. You only need 1, it's a singleton!", ClassName());
        for (const Ref<T>& surplus : found) Destroy(surplus->Owner());
        s_instance = SceneObject::Create(ClassName())->template AddComponent<T>();
    }

    static void MakePerstent() {
        if (const Ref<T> instance = Instance()) Scene::MakePersistent(instance->Owner());
    }

protected:
    void OnStart() override { InitSingleton(); }

    void InitSingleton() {
        if (s_instance) return;
        s_instance = static_cast<T*>(this);
        Init();
    }

    virtual void Init() {}

private:
    // Only `T` itself derives from its base.
    Singleton() = default;
    friend T;

    static std::string ClassName() { return TypeRegistry::NameOf(typeid(T)); }

    static inline Ref<T> s_instance;
};
