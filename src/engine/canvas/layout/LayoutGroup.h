#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/text/Alignment.h"

class RectTransform;

/// Base of components that place their object's active children. It anchors them to its top left corner.
class LayoutGroup : public Component {
public:
    void Describe(Fields& fields) override;

    /// Left, bottom, right and top.
    Vec4 Padding() const { return m_padding; }
    void SetPadding(Vec4 padding) { m_padding = padding; }
    void SetAlignment(Alignment alignment) { m_align = alignment; }

    /// The size that would just hold the children and the padding.
    float PreferredAlong(int axis) const;
    void Arrange(int axis, bool force);

protected:
    void OnCreated() override;

    using Children = std::vector<Ref<RectTransform>>;

    /// A child's stretch of one axis, measured from the left or from the top, inside the padding.
    struct Slot {
        float start = 0;
        float size = 0;

        bool operator==(const Slot&) const = default;
    };

    explicit LayoutGroup(Alignment alignment) : m_align(alignment) {}
    virtual float ContentSize(const Children& children, int axis) const = 0;
    /// Fills `slots`, which comes empty, with one for each child.
    virtual void Slots(const Children& children, int axis, std::vector<Slot>& slots) const = 0;
    /// The room inside the padding.
    float Room(int axis) const;
    /// Where something of this size starts when it is aligned in the room.
    float AlignedStart(int axis, float size) const;

private:
    struct Arrangement {
        std::vector<LifeId> children;
        std::vector<Slot> slots;
        float padding = 0;

        bool operator==(const Arrangement&) const = default;
    };

    /// Fills m_children. Each group has its own, since the children's sizes can be asked while a group is arranged.
    const Children& ArrangedChildren() const;

    Vec4 m_padding;
    Alignment m_align;
    std::array<Arrangement, 2> m_applied;
    // Kept from one layout to the next, so that laying out every frame allocates nothing.
    mutable Children m_children;
    Arrangement m_wanted;
};
