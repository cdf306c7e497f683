#pragma once

#include "engine/canvas/layout/LayoutGroup.h"

/// Children in a line. They keep their own sizes unless they have a `LayoutElement` or a `ContentSizeFitter`, or the
/// group is told to "stretch" them across the line or to "expand" them to equal shares along it.
class LinearLayoutGroup : public LayoutGroup {
public:
    void Describe(Fields& fields) override;

    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }

protected:
    LinearLayoutGroup(int axis, Alignment alignment) : LayoutGroup(alignment), m_axis(axis) {}
    float ContentSize(const Children& children, int axis) const override;
    void Slots(const Children& children, int axis, std::vector<Slot>& slots) const override;

private:
    void SlotsAlong(const Children& children, std::vector<Slot>& slots) const;

    int m_axis;
    float m_spacing = 0;
    bool m_stretch = false;
    bool m_expand = false;
    bool m_reverse = false;
};

/// A row, centred unless content says otherwise.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0, Alignment::CENTER) {}
};

/// A column that starts at the top unless content says otherwise.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1, Alignment::TOP) {}
};
