/*
 * Drives a component's enabled state and sequences, and copies object trees. Changes of state come
 * together in SyncEnabled, which compares the wanted state with the one last told and calls a hook
 * only on a difference. Copying goes in strict stages: clone, copy fields, run creation hooks,
 * then enable.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneState.h"
#include "engine/sequence/Scheduler.h"

void Component::SetEnabled(bool enabled) {
    m_enabled = enabled;
    SyncEnabled();
}

void Component::SyncEnabled() {
    // Sequences end with the object's activity, not with the component's own flag: a disabled
    // component on an active object keeps them.
    if (m_hasSequences && !m_owner->ActiveInHierarchy()) StopAllSequences();
    const bool enabled = m_hookCreated && !m_hookDestroyed && IsActiveAndEnabled();
    // The new state is stored before the hook runs, so a hook that calls SetEnabled compares
    // against the right state.
    if (std::exchange(m_hookEnabled, enabled) == enabled) return;
    if (enabled && !m_hookStarted) SceneState::Get().awaitingStart.emplace_back(this);
    SceneState::Call(*this, enabled ? &Component::OnEnabled : &Component::OnDisabled);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!m_owner->ActiveInHierarchy()) {
        Log::Warning("A sequence cannot start on the inactive object {}", m_owner->Path());
        return {};
    }
    m_hasSequences = true;
    return Scheduler::RunOn(this, std::move(sequence));
}

void Component::StopAllSequences() {
    if (std::exchange(m_hasSequences, false)) Scheduler::StopAllOn(this);
}

namespace {

SceneObject* InstantiateTree(const SceneObject& source, SceneObject* parent, CloneMap& clones) {
    SceneState& scene = SceneState::Get();
    // Listed before cloning, so that a copy placed below its own source is not taken for an
    // original.
    const std::vector<Ref<Component>> originals = source.GetComponentsInChildren<Component>(true);
    SceneObject* root = scene.Clone(source, parent, clones);

    std::vector<Ref<Component>> copies;
    for (const Ref<Component>& original : originals) {
        copies.emplace_back(static_cast<Component*>(clones.at(original.Get())));
        // Every clone exists by now, so references to components later in the list can be mapped
        // too.
        Fields::Of(*copies.back()).CopyFrom(Fields::Of(*original), clones);
    }
    for (const Ref<Component>& copy : copies) {
        // An earlier hook may have destroyed this copy.
        if (copy) scene.RunCreated(*copy);
    }
    scene.SyncEnabled(*root);
    scene.TellChildrenChanged(parent);
    return root;
}

}  // namespace

Ref<SceneObject> Instantiate(Ref<SceneObject> source, Ref<SceneObject> parent) {
    CloneMap clones;
    return InstantiateTree(*source, parent, clones);
}

Ref<Component> InstantiateComponent(Ref<Component> source, Ref<SceneObject> parent) {
    CloneMap clones;
    // The map is keyed by the original's address, kept here because a hook in the copy may destroy
    // the source and turn its reference false.
    const Component* original = &*source;
    InstantiateTree(*source->Owner(), parent, clones);
    return static_cast<Component*>(clones.at(original));
}

void Destroy(Ref<Object> objectOrComponent, float delay) { SceneState::Get().DestroyLater(objectOrComponent, delay); }
void DestroyImmediate(Ref<Object> objectOrComponent) { SceneState::Get().DestroyNow(objectOrComponent); }
