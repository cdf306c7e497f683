/*
 * Forwards scene requests to the shared SceneState and finds objects by path. Loading merely notes
 * a name, so the current objects live on for now and a later call replaces an earlier one.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneState.h"

namespace Scene {

void Load(const std::string& name) { SceneState::Get().nextScene = name; }

void Restart() {
    Load(Name());
    SceneState::Get().restartWanted = true;
}

const std::string& Name() { return SceneState::Get().sceneName; }
Event<const std::string&>& Unloaded() { return SceneState::Get().unloaded; }
void MakePersistent(Ref<SceneObject> root) { SceneState::Get().MakePersistent(*root); }
std::span<SceneObject* const> Roots() { return SceneState::Get().Roots(); }

Ref<SceneObject> Find(std::string_view path) {
    const std::string_view first = path.substr(0, path.find('/'));
    // "Menu/Panel" splits into "Menu" and "/Panel"; without a slash the rest is empty.
    const std::string_view rest = path.substr(first.size());
    for (SceneObject* root : Roots()) {
        // Roots that share a name are tried in turn until one has the rest of the path.
        if (const auto found = root->Name() == first ? root->Find(rest) : nullptr) return found;
    }
    for (const SceneObject* root : Roots()) {
        const Ref<SceneObject> start = root->FindDescendant(first);
        if (const auto found = start ? start->Find(rest) : nullptr) return found;
    }
    return nullptr;
}

}  // namespace Scene
