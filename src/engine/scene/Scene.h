#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

/// The one tree of live objects. A scene is a template like any other, loaded by its resource name.
namespace Scene {

/// At the end of the frame, destroys every root that is not persistent and instantiates the template `name`.
void Load(const std::string& name);
/// At the end of the frame, starts the current scene afresh: every object, sequence and tween goes, templates and data
/// assets are unloaded, and the restart hooks run.
void Restart();
/// The name of the scene loaded last.
const std::string& Name();
/// Raised with the old scene's name between its destruction and the loading of the next.
Event<const std::string&>& Unloaded();
/// Lets a root object outlive `Load`.
void MakePersistent(Ref<SceneObject> root);

std::span<SceneObject* const> Roots();
/// An object by its path from a root, or else the first one anywhere that has the path's first name.
Ref<SceneObject> Find(std::string_view path);

/// Walks the whole scene: not for every frame.
template <class T>
std::vector<Ref<T>> FindComponents(bool includeInactive = false) {
    std::vector<Ref<T>> all;
    for (const SceneObject* root : Roots()) {
        if (!includeInactive && !root->ActiveSelf()) continue;
        for (const Ref<T>& found : root->GetComponentsInChildren<T>(includeInactive)) all.push_back(found);
    }
    return all;
}

template <class T>
Ref<T> FindComponent(bool includeInactive = false) {
    const std::vector<Ref<T>> all = FindComponents<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace Scene
