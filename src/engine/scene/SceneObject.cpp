/*
 * Keeps the tree of scene nodes with their poses, active flags and component lists. A pose setter
 * only marks the world matrix stale, down through the children; the matrix is worked out on the
 * next read, parents first. SetParent edits the tree, refreshes the active flags that follow from
 * it, and only then lets SceneState run hooks, so hooks see a finished tree. Parent and child
 * links are plain pointers, as SceneState owns the nodes.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/scene/SceneState.h"

namespace {

/// Exactly the rotation of none, bit for bit, whose matrix is known without working it out. A signed zero in it turns
/// by none as well, but may leave a -0 in the matrix, and so takes the long way.
bool IsUnturned(const Quat& rotation) {
    return std::bit_cast<uint32_t>(rotation.w) == std::bit_cast<uint32_t>(1.0f) &&
           (std::bit_cast<uint32_t>(rotation.x) | std::bit_cast<uint32_t>(rotation.y) |
            std::bit_cast<uint32_t>(rotation.z)) == 0;
}

// Works on each axis alone, so a flat axis leaves the others intact: (6, 4, 5) by (2, 0, 5) gives
// (3, 0, 1).
Vec3 DivideOrZero(Vec3 value, Vec3 divisor) {
    for (int axis = 0; axis < 3; ++axis)
        value[axis] = std::abs(divisor[axis]) > 1e-12f ? value[axis] / divisor[axis] : 0;
    return value;
}

}  // namespace

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    SceneObject* object = SceneState::Get().NewObject(std::move(name), parent, parent && parent->m_isTemplate);
    SceneState::Get().TellChildrenChanged(parent);
    return object;
}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const { return m_parent ? m_parent->Path() + "/" + m_name : m_name; }

void SceneObject::SetActive(bool active) {
    if (std::exchange(m_activeSelf, active) == active) return;
    RefreshActive();
    SceneState::Get().SyncEnabled(*this);
}

void SceneObject::RefreshActive() {
    // Of the ancestors only the parent's flag is read, so a parent must be refreshed before its
    // children, as the recursion below does.
    const bool active = m_activeSelf && !m_isTemplate && !m_dying && (!m_parent || m_parent->m_activeInHierarchy);
    // An unchanged flag ends the walk, since the flags below were already worked out from it.
    if (std::exchange(m_activeInHierarchy, active) == active) return;
    for (SceneObject* child : m_children) child->RefreshActive();
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
    if (m_parent) return m_parent->m_children;
    return m_isTemplate ? SceneState::Get().templateRoots : SceneState::Get().EditRoots();
}

Ref<SceneObject> SceneObject::Root() { return m_parent ? m_parent->Root() : Ref<SceneObject>(this); }

void SceneObject::SetParent(Ref<SceneObject> parent, bool keepWorldPose) {
    if (parent.Get() == m_parent || m_dying) return;
    if (parent && (parent->IsChildOf(this) || parent->m_isTemplate != m_isTemplate)) {
        return Log::Error("{} cannot become a child of {}", Path(), parent->Path());
    }
    // Read before the links change, since all three are worked out through the old parent.
    const Vec3 position = Position(), scale = LossyScale();
    const Quat rotation = Rotation();

    // Siblings picks its list by m_parent, so the same call means the old list here and the new
    // one after the exchange.
    std::erase(Siblings(), this);
    SceneObject* oldParent = std::exchange(m_parent, parent);
    Siblings().push_back(this);
    if (m_parent) m_parent->m_hadChildren = true;
    MarkWorldStale();
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        // With a local scale of 1, LossyScale gives what the parents alone contribute. A world
        // scale of 6 below parents of 2 becomes a local 3; below parents of 0 it becomes 0.
        SetLocalScale(1);
        SetLocalScale(DivideOrZero(scale, LossyScale()));
    }

    SceneState& scene = SceneState::Get();
    const bool wasActive = m_activeInHierarchy;
    RefreshActive();
    scene.movedInPlace = keepWorldPose ? this : nullptr;
    scene.TellParentChanged(*this);
    scene.movedInPlace = nullptr;
    if (wasActive != m_activeInHierarchy) scene.SyncEnabled(*this);
    scene.TellChildrenChanged(oldParent);
    scene.TellChildrenChanged(parent);
}

bool SceneObject::IsChildOf(Ref<SceneObject> ancestor) const {
    return this == ancestor.Get() || (m_parent && m_parent->IsChildOf(ancestor));
}

Ref<SceneObject> SceneObject::GetChild(int index) const { return m_children.at(static_cast<size_t>(index)); }

void SceneObject::SetSiblingIndex(int index) {
    std::vector<SceneObject*>& siblings = Siblings();
    // Taken out first, so the index counts only the others: in [a, b, c], moving a to 1 gives [b,
    // a, c]. An index out of range is clamped to the nearest end.
    if (std::erase(siblings, this) == 0) return;
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
    SceneState::Get().TellChildrenChanged(m_parent);
}

// Takes one part of the path and leaves the rest to the object it leads to. An empty part or "."
// stays here, so "a//b" equals "a/b"; ".." at a root and an unknown name both give null.
Ref<SceneObject> SceneObject::Find(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    SceneObject* next = first == ".." ? m_parent : this;
    if (!first.empty() && first != "." && first != "..") {
        const auto child = std::ranges::find(m_children, first, &SceneObject::m_name);
        next = child != m_children.end() ? *child : nullptr;
    }
    return next && slash != path.npos ? next->Find(path.substr(slash + 1)) : Ref<SceneObject>(next);
}

Ref<SceneObject> SceneObject::FindDescendant(std::string_view name) const {
    for (SceneObject* child : m_children) {
        if (child->m_name == name) return child;
        if (const Ref<SceneObject> found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

void SceneObject::SetLocalPosition(Vec3 position) {
    if (std::exchange(m_position, position) != position) MarkWorldStale();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    if (m_rotation == rotation) return;
    // Kept at unit length so that the conjugate can serve as the inverse in SetRotation and
    // InverseTransformPoint.
    m_rotation = glm::normalize(rotation);
    MarkWorldStale();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (std::exchange(m_scale, scale) != scale) MarkWorldStale();
}

Quat SceneObject::Rotation() const { return m_parent ? m_parent->Rotation() * m_rotation : m_rotation; }

Vec3 SceneObject::LossyScale() const { return m_parent ? m_parent->LossyScale() * m_scale : m_scale; }

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    SetLocalRotation(m_parent ? glm::conjugate(m_parent->Rotation()) * rotation : rotation);
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    // Undoes position, rotation and scale in the reverse of the order in which RefreshWorld
    // applies them.
    return DivideOrZero(glm::conjugate(m_rotation) * (inParent - m_position), m_scale);
}

void SceneObject::MarkWorldStale() {
    // Whatever is below a stale object is stale already.
    if (std::exchange(m_worldIsStale, true) || !m_hadChildren) return;
    for (SceneObject* child : m_children) child->MarkWorldStale();
}

void SceneObject::RefreshWorld() const {
    // Most objects are not turned.
    const glm::mat3 turn = IsUnturned(m_rotation) ? glm::mat3(1.0f) : glm::mat3_cast(m_rotation);
    m_localToWorld = Mat4(Vec4(turn[0] * m_scale.x, 0), Vec4(turn[1] * m_scale.y, 0), Vec4(turn[2] * m_scale.z, 0),
                          Vec4(m_position, 1));
    // Reading the parent's matrix refreshes it too, so an up-to-date object never has a stale
    // ancestor. MarkWorldStale relies on this when it stops at a stale object.
    if (m_parent) m_localToWorld = m_parent->LocalToWorld() * m_localToWorld;
    m_worldIsStale = false;
    ++m_transformVersion;
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    component->m_owner = this;
    return m_components.emplace_back(std::move(component)).get();
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* attached = Attach(std::move(component));
    SceneState::Get().RunCreated(*attached);
    attached->SyncEnabled();
    return attached;
}

Component* SceneObject::FindComponent(Test test) const {
    for (const auto& component : m_components) {
        if (test(component.get())) return component.get();
    }
    return nullptr;
}

void SceneObject::Collect(Test test, Reach reach, std::vector<Component*>& found) const {
    for (const auto& component : m_components) {
        if (test(component.get())) found.push_back(component.get());
    }
    if (reach == Reach::SELF) return;
    for (const SceneObject* child : m_children) {
        // Tests the child's own flag only; whether the starting object or its ancestors are active
        // plays no part.
        if (child->m_activeSelf || reach == Reach::ALL_DESCENDANTS) child->Collect(test, reach, found);
    }
}
