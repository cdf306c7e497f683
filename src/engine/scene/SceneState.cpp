/*
 * Owns the scene's objects, runs component hooks, and carries out destruction and scene changes. A
 * destroyed object first goes inactive, then its destroy hooks run, it leaves the lists and its
 * life ends; its memory stays in m_dead until ReleaseDead, so a hook may destroy its own object
 * while running. Because hooks can change the lists being walked, loops around them go by index or
 * over copied Refs. Components pass from awaitingStart through RunStarts into the update lists,
 * which RunUpdates thins out.
 */
#include "engine/scene/SceneState.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/ResetHook.h"
#include "engine/sequence/Scheduler.h"
#include "engine/tween/Tween.h"

SceneState& SceneState::Get() {
    // Only Engine::Shutdown takes the scene down; at exit the systems that its components rely on may be gone.
    [[clang::no_destroy]] static SceneState state;
    return state;
}

SceneObject* SceneState::NewObject(std::string name, SceneObject* parent, bool isTemplate) {
    SceneObject* object = m_objects.emplace_back(new SceneObject).get();
    object->m_storageIndex = m_objects.size() - 1;
    object->m_instanceId = ++m_lastInstanceId;
    object->m_name = std::move(name);
    object->m_isTemplate = isTemplate;
    object->m_parent = parent;
    // Siblings chooses the list by m_parent and m_isTemplate, so both must be set before this.
    object->Siblings().push_back(object);
    if (parent) parent->m_hadChildren = true;
    object->RefreshActive();
    return object;
}

SceneObject* SceneState::Clone(const SceneObject& source, SceneObject* parent, CloneMap& clones) {
    // Copied before NewObject, which adds the clone to this very list when the source is also the
    // parent.
    const std::vector<SceneObject*> children = source.m_children;
    SceneObject* clone = NewObject(source.m_name, parent, false);
    clones[&source] = clone;
    clone->m_tag = source.m_tag;
    clone->m_layer = source.m_layer;
    clone->m_position = source.m_position;
    clone->m_rotation = source.m_rotation;
    clone->m_scale = source.m_scale;
    clone->m_activeSelf = source.m_activeSelf;
    // NewObject worked the flag out with m_activeSelf still true, so a copied false needs another
    // pass.
    clone->RefreshActive();
    for (const auto& component : source.m_components) {
        std::unique_ptr<Object> copy = CreateSameType(*component);
        if (!copy) throw std::logic_error(component->TypeName() + " cannot be copied: it lacks REGISTER_TYPE");
        Component* attached = clone->Attach(std::unique_ptr<Component>(static_cast<Component*>(copy.release())));
        attached->m_enabled = component->m_enabled;
        clones[component.get()] = attached;
    }
    for (const SceneObject* child : children) {
        // An object may be copied into its own tree, where the copy must not be copied again.
        const auto isCopy = [child](const auto& pair) { return pair.second == child; };
        if (source.m_isTemplate || std::ranges::none_of(clones, isCopy)) Clone(*child, clone, clones);
    }
    return clone;
}

void SceneState::RunCreated(Component& component) {
    // Components of a template return before the flag is set. For others it goes up before the
    // call, so OnCreated runs at most once even if the hook leads back here.
    if (component.m_owner->m_isTemplate || std::exchange(component.m_hookCreated, true)) return;
    Call(component, &Component::OnCreated);
}

void SceneState::SyncEnabled(SceneObject& root) {
    // Hooks may edit these lists, so they are walked by index, and again if one has been edited.
    for (size_t i = 0; i < root.m_components.size(); ++i) root.m_components[i]->SyncEnabled();
    for (size_t i = 0; i < root.m_children.size();) {
        SceneObject* child = root.m_children[i];
        // A child switched off itself is inactive whatever happens above it, so its subtree has
        // nothing to catch up on.
        if (child->m_activeSelf) SyncEnabled(*child);
        // Moves on only if the child still holds its place. Otherwise it starts again at 0, since
        // a shifted list could make it miss a child.
        i = i < root.m_children.size() && root.m_children[i] == child ? i + 1 : 0;
    }
}

void SceneState::TellParentChanged(SceneObject& root) {
    for (size_t i = 0; i < root.m_components.size(); ++i) {
        if (root.m_components[i]->m_hookCreated) Call(*root.m_components[i], &Component::OnParentChanged);
    }
    for (size_t i = 0; i < root.m_children.size(); ++i) TellParentChanged(*root.m_children[i]);
}

void SceneState::TellChildrenChanged(SceneObject* parent) {
    for (size_t i = 0; parent && !parent->m_dying && i < parent->m_components.size(); ++i) {
        if (parent->m_components[i]->m_hookCreated) Call(*parent->m_components[i], &Component::OnChildrenChanged);
    }
}

std::vector<SceneObject*>& SceneState::EditRoots() {
    // Drops the destroyed roots still at the front: with 5 entries and m_rootsGone at 2, entries 0
    // and 1 go and the count returns to 0.
    m_roots.erase(m_roots.begin(), m_roots.begin() + std::ptrdiff_t(std::exchange(m_rootsGone, 0)));
    return m_roots;
}

std::vector<Ref<Component>> SceneState::AllComponents() const {
    std::vector<Component*> found;
    for (const SceneObject* root : Roots()) {
        if (root->m_activeSelf)
            root->Collect(SceneObject::IsA<Component>, SceneObject::Reach::ACTIVE_DESCENDANTS, found);
    }
    return {found.begin(), found.end()};
}

void SceneState::TellFocus(bool focused) {
    for (const Ref<Component>& component : AllComponents()) {
        if (component) Call(*component, &Component::OnApplicationFocus, focused);
    }
}

void SceneState::TellQuit() {
    for (const Ref<Component>& component : AllComponents()) {
        if (component) Call(*component, &Component::OnApplicationQuit);
    }
}

void SceneState::RunStarts() {
    // The size is read on each pass, so components queued by an OnStart are started in this same
    // call.
    for (size_t i = 0; i < awaitingStart.size(); ++i) {
        Component* component = awaitingStart[i];
        if (!component || !component->m_hookEnabled || std::exchange(component->m_hookStarted, true)) continue;
        // A started component joins all three lists; RunUpdates drops it from a list once m_skips
        // holds that list's flag.
        for (auto* list : {&m_updating, &m_late, &m_fixed}) list->emplace_back(component);
        Call(*component, &Component::OnStart);
    }
    awaitingStart.clear();
}

void SceneState::RunUpdates(std::vector<Ref<Component>>& list, uint8_t skipFlag, void (Component::*hook)()) {
    RunStarts();
    // Components and their objects lie all over memory, and a hook that moves its object reads and sets its local
    // pose: the loads start well ahead, the object's once the component, which names it, is there.
    constexpr size_t LOOK_AHEAD = 8;
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // At i = 20 this loads component 36, and the next lines load the pose of component 28's
        // owner, which can be named cheaply because component 28 was itself requested at i = 12.
        if (i + 2 * LOOK_AHEAD < list.size()) __builtin_prefetch(list[i + 2 * LOOK_AHEAD].Get());
        if (i + LOOK_AHEAD < list.size()) {
            if (const Component* ahead = list[i + LOOK_AHEAD]) ahead->m_owner->PrefetchPose();
        }
        Component* component = list[i];
        if (!component) continue;
        if (component->m_hookEnabled) Call(*component, hook);
        // Survivors move down over the gaps in their old order, and kept never passes i, so no
        // unread entry is overwritten. Disabled components stay listed; if entry 1 of 4 is dead,
        // entries 0, 2 and 3 fill the first three places.
        if (!(component->m_skips & skipFlag)) list[kept++] = list[i];
    }
    list.resize(kept);
}

void SceneState::DestroyLater(Object* objectOrComponent, float delay) {
    if (objectOrComponent) m_doomed.push_back({objectOrComponent, Time::PreciseNow() + delay});
}

void SceneState::DestroyDue() {
    // By index, since hooks may add to the list; an addition that is already due is handled in
    // this pass.
    for (size_t i = 0; i < m_doomed.size(); ++i) {
        if (m_doomed[i].time <= Time::PreciseNow()) DestroyNow(m_doomed[i].target);
    }
    std::erase_if(m_doomed, [](const Doomed& doomed) { return !doomed.target || doomed.time <= Time::PreciseNow(); });
}

void SceneState::DestroyNow(Object* objectOrComponent) {
    if (auto* object = dynamic_cast<SceneObject*>(objectOrComponent)) return DestroyObject(*object);
    if (auto* component = dynamic_cast<Component*>(objectOrComponent)) return DestroyComponent(*component);
    if (objectOrComponent)
        Log::Error("Only objects and components can be destroyed, not a {}", objectOrComponent->TypeName());
}

void SceneState::RunDestroyed(Component& component) {
    // The flag goes up before any hook, so a hook that destroys its own component again stops
    // here. OnDestroyed is the counterpart of OnCreated, and is left out if that never ran.
    if (std::exchange(component.m_hookDestroyed, true)) return;
    component.SyncEnabled();
    if (component.m_hookCreated) Call(component, &Component::OnDestroyed);
}

void SceneState::DestroyObject(SceneObject& object) {
    if (std::exchange(object.m_dying, true)) return;
    // With m_dying set, this turns the whole subtree inactive, and SyncEnabled passes that on
    // before the destroy hooks below.
    object.RefreshActive();
    SyncEnabled(object);
    for (const Ref<Component>& component : object.GetComponentsInChildren<Component>(true)) {
        if (component) RunDestroyed(*component);
    }
    // A hook may have destroyed an ancestor, and this object with it.
    if (!object.Life().IsAlive()) return;
    SceneObject* parent = object.m_parent;
    Unlist(object);
    Bury(object);
    TellChildrenChanged(parent);
}

void SceneState::Bury(SceneObject& object) {
    object.m_dying = true;
    while (!object.m_children.empty()) {
        SceneObject* child = object.m_children.back();
        object.m_children.pop_back();
        Bury(*child);
    }
    // Catches components that hooks added after DestroyObject made its list; for those already
    // handled, RunDestroyed returns at once.
    for (size_t i = 0; i < object.m_components.size(); ++i) RunDestroyed(*object.m_components[i]);
    for (const auto& component : object.m_components) component->EndLife();
    object.EndLife();

    // The last object fills the freed slot and learns its new index, which avoids a search: with 5
    // objects and slot 2 dying, object 4 moves to slot 2. If the dying object is last, the swap
    // changes nothing.
    std::swap(m_objects[object.m_storageIndex], m_objects.back());
    m_objects[object.m_storageIndex]->m_storageIndex = object.m_storageIndex;
    m_dead.push_back(std::move(m_objects.back()));
    m_objects.pop_back();
}

void SceneState::Unlist(SceneObject& object) {
    // Only the first live root can leave by raising m_rootsGone. The size is tested before
    // m_roots[m_rootsGone] is read, which keeps that read in range.
    if (object.m_parent || object.m_isTemplate || m_rootsGone == m_roots.size() || m_roots[m_rootsGone] != &object) {
        std::erase(object.Siblings(), &object);
    } else if (++m_rootsGone == m_roots.size()) {
        m_roots.clear();
        m_rootsGone = 0;
    }
}

void SceneState::DestroyComponent(Component& component) {
    if (component.m_hookDestroyed) return;
    RunDestroyed(component);
    component.EndLife();
    auto& siblings = component.m_owner->m_components;
    // Looked up after the hooks, which may have added or removed components and so moved the
    // slots.
    const auto slot = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    m_dead.push_back(std::move(*slot));
    siblings.erase(slot);
}

void SceneState::DestroyRoots(bool persistentToo) {
    // Hooks may make new roots, or lift children out to be roots, so this goes on until none is left.
    const auto isDoomed = [&](const SceneObject* root) { return persistentToo || !root->m_persistent; };
    while (std::ranges::any_of(Roots(), isDoomed)) {
        const std::span<SceneObject* const> live = Roots();
        for (const Ref<SceneObject>& root : std::vector<Ref<SceneObject>>(live.begin(), live.end())) {
            if (root && !root->m_parent && isDoomed(root)) DestroyObject(*root);
        }
    }
}

void SceneState::ChangeScene() {
    if (!nextScene) return;
    // The request is taken before any hook runs, so one made while the old scene comes down is
    // kept for the next call.
    const std::string name = std::exchange(nextScene, std::nullopt).value_or(std::string());
    const bool restart = std::exchange(restartWanted, false);
    DestroyRoots(restart);
    unloaded(sceneName);
    if (restart) {
        Scheduler::Reset();
        Tween::CancelEverything();
        ReleaseDead();
        ResetHook::RunAll(ResetScope::RESTART);
        Resources::UnloadChangeable();
    }
    sceneName = name;
    // If loading fails, the old scene is already gone and sceneName already holds the new name.
    if (const Ref<SceneObject> scene = Resources::Load<SceneObject>(name)) {
        Instantiate(scene);
    } else {
        Log::Error("There is no scene named \"{}\"", name);
    }
}

void SceneState::ReleaseDead() {
    // A destructor may destroy more. Children died before their parents, and are released before them too.
    while (!m_dead.empty()) {
        // Taken out first, so a destructor that adds to m_dead does not change the vector being
        // walked; the outer loop picks up the additions. Resetting one by one fixes the order from
        // front to back.
        std::vector<std::unique_ptr<Object>> dead = std::exchange(m_dead, {});
        for (auto& object : dead) object.reset();
    }
}

void SceneState::Reset() { *this = {}; }
