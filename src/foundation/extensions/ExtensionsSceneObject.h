#pragma once

#include <span>
#include <string>

#include "engine/scene/Component.h"

/// Look-ups on scene objects.
namespace ExtensionsSceneObject {

void ReportMissingComponent(const SceneObject& object, const std::type_info& type);

// These two log an error when there is none.
template <class T>
Ref<T> GetComponentSafe(Ref<SceneObject> object) {
    const Ref<T> component = object->GetComponent<T>();
    if (!component) ReportMissingComponent(*object, typeid(T));
    return component;
}

template <class T>
Ref<T> GetComponentInChildrenSafe(Ref<SceneObject> object) {
    const Ref<T> component = object->GetComponentInChildren<T>();
    if (!component) ReportMissingComponent(*object, typeid(T));
    return component;
}

/// Fills `results` from the direct children, and gives the number stored.
template <class T>
int GetComponentsInChildrenNonAlloc(Ref<SceneObject> object, std::span<Ref<T>> results) {
    int count = 0;
    for (const SceneObject* child : object->Children()) {
        if (count == std::ssize(results)) break;
        if (const Ref<T> component = child->GetComponent<T>()) results[count++] = component;
    }
    return count;
}

/// The box round its renderers and those of its active descendants; without any, a point at the object.
Bounds GetBoundsOfChildren(Ref<SceneObject> object);
inline std::string GetFullName(Ref<SceneObject> object) { return object->Path(); }
/// Gives each shared material on and below the object the loaded shader of the name that its own has.
void ReapplyShaders(Ref<SceneObject> object);

}  // namespace ExtensionsSceneObject
