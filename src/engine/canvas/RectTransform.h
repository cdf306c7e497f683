#pragma once

#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class Camera;
class Canvas;
class Json;

/// Where a rectangle is tied to its parent's, from (0, 0) at the bottom left to (1, 1). Along an axis on which the two
/// differ it stretches. Content gives [x, y], [minX, minY, maxX, maxY] or a name: "center", "top", "bottomLeft" and so
/// on; "stretch"; "stretchTop", "stretchBottom" and "stretchX" for bars; "stretchLeft", "stretchRight" and "stretchY".
struct Anchors {
    Vec2 min{0.5f, 0.5f};
    Vec2 max{0.5f, 0.5f};

    void Describe(Fields& fields);
    bool ReadShorthand(const Json& json);
};

/// The rectangle of an interface object, in canvas units. The object's position is the rectangle's pivot, so moving
/// the object changes the anchored position and the other way round.
///
///     {"anchor": "top", "pos": [0, -80], "size": [300, 90]}   // "pos" places the pivot, by default the middle
///     {"anchor": "stretch", "inset": [20, 0, 20, 140]}        // left, bottom, right, top
///     {"anchor": "topLeft", "size": [96, 96], "inset": 16}    // the gap to the edges that it is anchored to
class RectTransform : public Component {
public:
    void Describe(Fields& fields) override;

    /// The object's own, which is added if it has none.
    static Ref<RectTransform> Of(Ref<SceneObject> object);

    /// The pivot, measured from the anchors.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// How much larger it is than the space between its anchors: its size, unless it stretches.
    Vec2 SizeDelta() const;
    void SetSizeDelta(Vec2 sizeDelta);
    Vec2 AnchorMin() const { return m_anchor.min; }
    Vec2 AnchorMax() const { return m_anchor.max; }
    void SetAnchorMin(Vec2 min) { SetAnchors(min, m_anchor.max); }
    void SetAnchorMax(Vec2 max) { SetAnchors(m_anchor.min, max); }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 pivot);
    /// The bottom left corner from the lower anchor, and the top right one from the upper.
    Vec2 OffsetMin() const { return AnchoredPosition() - SizeDelta() * m_pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + SizeDelta(); }
    void SetOffsetMin(Vec2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vec2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vec2 min, Vec2 max);

    /// In the object's own space, where the pivot is at zero.
    ::Rect Rect() const;
    Vec2 Size() const { return Rect().Size(); }
    float Width() const { return Rect().width; }
    float Height() const { return Rect().height; }
    /// Gives it this size, whatever its anchors. Axis 0 is x.
    void SetSize(Vec2 size);
    void SetSizeAlong(int axis, float size);

    Tween TweenAnchoredPosition(Vec2 to, float time);
    Tween TweenAnchoredX(float to, float time) { return TweenAnchoredAxis(0, to, time); }
    Tween TweenAnchoredY(float to, float time) { return TweenAnchoredAxis(1, to, time); }
    Tween TweenSizeDelta(Vec2 to, float time);

    /// Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    /// The outermost canvas at or above it.
    Ref<Canvas> RootCanvas() const;
    /// The upright box round it on the screen, in pixels.
    ::Rect ScreenRect() const;
    /// The point of its plane that lies under a screen position; nothing when it is flat or seen edge on.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPosition) const;
    std::optional<Vec2> ScreenToLocal(Vec2 screenPosition, const Camera& camera) const;
    bool ContainsScreenPoint(Vec2 screenPosition) const;

    /// Brings it, and the rectangles below it, into line with its parent. Setters and getters do so themselves.
    void Refresh() const;

protected:
    void OnCreated() override { Refresh(); }
    void OnParentChanged() override;

private:
    Ref<Camera> ViewingCamera() const;
    Tween TweenAnchoredAxis(int axis, float to, float time);
    void Follow(const ::Rect& parent) const;
    void TakeAuthoredPlace() const;
    Vec2 ReferenceIn(const ::Rect& parent) const;
    ::Rect ParentRect() const;
    Vec2 Anchored() const;
    void Place(Vec2 anchoredPosition) const;

    Anchors m_anchor;
    Vec2 m_pivot{0.5f, 0.5f};
    mutable std::optional<Vec2> m_size;
    // Content's way to place it. Both are turned into the object's position at the first use.
    mutable std::optional<Vec2> m_pos;
    mutable std::optional<Vec4> m_inset;

    mutable Vec2 m_reference;  ///< The point of the parent that the anchored position is measured from.
    mutable Vec2 m_placedAt;   ///< What was last set, to give it back without rounding.
    mutable ::Rect m_rect;
};
