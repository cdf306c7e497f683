/*
 * Places a group's children one axis at a time. Arrange gathers the children that take part, has
 * the derived class fill one slot for each, and moves them only when forced or when the outcome
 * differs from what it last applied on that axis.
 */
#include "engine/canvas/layout/LayoutGroup.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/LayoutElement.h"

void LayoutGroup::Describe(Fields& fields) {
    fields("m_padding", m_padding);
    fields("m_align", m_align);
}

void LayoutGroup::OnCreated() { RectTransform::Of(Owner()); }

// Refills one buffer, so a list obtained earlier from the same group changes under its holder.
const LayoutGroup::Children& LayoutGroup::ArrangedChildren() const {
    Children& children = m_children;
    children.clear();
    for (const SceneObject* child : Owner()->Children()) {
        if (!child->ActiveSelf()) continue;
        const Ref<LayoutElement> element = child->GetComponent<LayoutElement>();
        if (element && element->IgnoreLayout()) continue;
        if (const Ref<RectTransform> rect = child->GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

float LayoutGroup::PreferredAlong(int axis) const {
    return ContentSize(ArrangedChildren(), axis) + m_padding[axis] + m_padding[axis + 2];
}

float LayoutGroup::Room(int axis) const {
    return RectTransform::Of(Owner())->Size()[axis] - m_padding[axis] - m_padding[axis + 2];
}

float LayoutGroup::AlignedStart(int axis, float size) const {
    const Vec2 point = AlignmentPoint(m_align);
    // Slots count down from the top, hence the flipped y. At point.x 0.5, a size of 100 in a room
    // of 300 starts at 100; a size beyond the room starts below zero.
    return (Room(axis) - size) * (axis == 0 ? point.x : 1 - point.y);
}

void LayoutGroup::Arrange(int axis, bool force) {
    const Children& children = ArrangedChildren();
    Arrangement& wanted = m_wanted;
    wanted.slots.clear();
    Slots(children, axis, wanted.slots);
    wanted.padding = axis == 0 ? m_padding.x : m_padding.w;
    wanted.children.clear();
    for (const Ref<RectTransform>& child : children) wanted.children.push_back(child.Life());
    // Compares only identities, slots and padding, so a child that other code has moved stays
    // where it is.
    if (!force && wanted == m_applied[axis]) return;

    const Vec2 topLeft(0, 1);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const float start = wanted.slots[i].start + wanted.padding;
        const float length = wanted.slots[i].size;
        // Read before the anchors change, so that the other axis keeps its size.
        Vec2 size = child.Size();
        size[axis] = length;
        child.SetAnchors(topLeft, topLeft);
        child.SetSizeDelta(size);

        Vec2 position = child.AnchoredPosition();
        // Anchored y is negative below the top: start 10, length 40 and pivot 0.5 give -30.
        position[axis] = axis == 0 ? start + length * child.Pivot().x : -start - length * (1 - child.Pivot().y);
        child.SetAnchoredPosition(position);
    }
    std::swap(m_applied[axis], wanted);
}
