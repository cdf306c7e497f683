/*
 * Measures and places children in a row or a column for the base class, which calls ContentSize
 * for the preferred size and Slots when arranging. Across the line each child is stretched or
 * aligned by itself. Along it, SlotsAlong adds up base sizes and spacing, then shares out what
 * room is left.
 */
#include "engine/canvas/layout/LinearLayoutGroup.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/ContentSizeFitter.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/canvas/layout/LayoutElement.h"

REGISTER_TYPE(HorizontalLayoutGroup);
REGISTER_TYPE(VerticalLayoutGroup);

namespace {

float Flexibility(const RectTransform& child) {
    const Ref<LayoutElement> element = child.GetComponent<LayoutElement>();
    return element ? element->Flexible() : 0;
}

float WantedSize(const RectTransform& child, int axis) {
    const Ref<ContentSizeFitter> fitter = child.GetComponent<ContentSizeFitter>();
    const Ref<LayoutElement> element = child.GetComponent<LayoutElement>();
    // A child that asks for a size gets the one Layout works out; any other keeps its present
    // size, but no less than its minimum.
    if ((fitter && fitter->Enabled() && fitter->Fits(axis)) || (element && element->PreferredAlong(axis) >= 0)) {
        return Layout::PreferredSize(child, axis);
    }
    return std::max(child.Size()[axis], element ? element->MinAlong(axis) : 0);
}

/// A flexible child's present size includes what it was given last time, so it cannot be its starting size.
float BaseSize(const RectTransform& child, int axis) {
    if (Flexibility(child) <= 0) return WantedSize(child, axis);
    const Ref<LayoutElement> element = child.GetComponent<LayoutElement>();
    // The element exists here, since only an element can give a flexibility above zero. An unset
    // preferred size of -1 loses to the default minimum of 0.
    return std::max(element->PreferredAlong(axis), element->MinAlong(axis));
}

}  // namespace

void LinearLayoutGroup::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields("m_spacing", m_spacing);
    fields("m_stretch", m_stretch);
    fields("m_expand", m_expand);
    fields("m_reverse", m_reverse);
}

float LinearLayoutGroup::ContentSize(const Children& children, int axis) const {
    // The check for no children matters because size() is unsigned, and 0 - 1 would wrap to a huge
    // count.
    float size = axis == m_axis && !children.empty() ? m_spacing * float(children.size() - 1) : 0;
    for (const Ref<RectTransform>& child : children) {
        size = axis == m_axis ? size + BaseSize(*child, axis) : std::max(size, WantedSize(*child, axis));
    }
    return size;
}

void LinearLayoutGroup::Slots(const Children& children, int axis, std::vector<Slot>& slots) const {
    if (axis == m_axis) return SlotsAlong(children, slots);
    for (const Ref<RectTransform>& child : children) {
        const float size = m_stretch ? Room(axis) : WantedSize(*child, axis);
        slots.push_back({AlignedStart(axis, size), size});
    }
}

void LinearLayoutGroup::SlotsAlong(const Children& children, std::vector<Slot>& slots) const {
    const int count = int(children.size());
    slots.resize(count);
    const auto share = [&](int i) { return m_expand ? 1 : Flexibility(*children[i]); };
    float used = m_spacing * float(count - 1);
    float allShares = 0;
    for (int i = 0; i < count; ++i) {
        used += slots[i].size = m_expand ? 0 : BaseSize(*children[i], m_axis);
        allShares += share(i);
    }

    // With room 310, spacing 10 and two bases of 50, 110 is used and 200 is spare. Shares of 1 and
    // 3 add 50 and 150, giving sizes of 100 and 200.
    const float spare = allShares > 0 ? std::max(0.0f, Room(m_axis) - used) : 0;
    // Spare room fills the line, so the alignment only shows when nobody takes a share or the
    // children overflow.
    float start = AlignedStart(m_axis, used + spare);
    for (int step = 0; step < count; ++step) {
        // Reversing changes the order of placement, not the index, because Arrange pairs slot i
        // with child i.
        const int i = m_reverse ? count - 1 - step : step;
        if (spare > 0) slots[i].size += spare * share(i) / allShares;
        slots[i].start = start;
        start += slots[i].size + m_spacing;
    }
}
