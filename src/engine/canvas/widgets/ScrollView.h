#pragma once

#include "engine/canvas/pointer/PointerEvent.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"

class RectTransform;

/// Moves its "content" under a finger or the wheel, lets it coast, and springs it back from beyond its ends. It scrolls
/// up and down unless it is made "horizontal", and sideways only if "vertical" is not also asked for. Its "viewport" is
/// by default its own rectangle; that wants a `RectMask`, and a `HitArea` if the gaps are to be dragged too.
class ScrollView : public Component, public DragHandler, public WheelHandler {
public:
    void Describe(Fields& fields) override;

    Ref<RectTransform> Content() const { return m_content; }
    Ref<RectTransform> Viewport() const;
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool scrolls);
    bool Vertical() const { return m_vertical.value_or(!m_horizontal); }
    void SetVertical(bool scrolls) { m_vertical = scrolls; }

    /// 0 is the left end and 1 the right; content that fits reports 0.
    float HorizontalNormalizedPosition() const { return Progress(0); }
    void SetHorizontalNormalizedPosition(float position) { SetProgress(0, position); }
    /// 1 is the top and 0 the bottom; content that fits reports 1.
    float VerticalNormalizedPosition() const { return 1 - Progress(1); }
    void SetVerticalNormalizedPosition(float position) { SetProgress(1, 1 - position); }
    Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

    /// Of the content, in canvas units a second.
    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    bool WantsDrag(const PointerEvent& event) const override;
    void OnPotentialDrag(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { m_dragging = false; }
    bool WantsScroll(const PointerEvent& event) const override;
    void OnScroll(const PointerEvent& event) override;

    /// Given the normalised position, in each frame in which the content has moved.
    Event<Vec2> OnValueChanged;

protected:
    void LateUpdate() override;
    void OnDisabled() override;

private:
    /// The content's anchored positions along an axis when it shows its start (left or top) and its end.
    struct Travel {
        float start = 0;
        float end = 0;

        float Clamp(float position) const;
    };

    bool Scrolls(int axis) const { return axis == 0 ? Horizontal() : Vertical(); }
    Travel TravelAlong(int axis) const;
    float Progress(int axis) const;
    void SetProgress(int axis, float progress);
    void MoveContent(int axis, float position);
    void Coast(int axis, float seconds);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = false;
    std::optional<bool> m_vertical;
    bool m_elastic = true;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;  ///< The share of its speed that is left after a second.
    float m_wheelStep = 110;            ///< Canvas units a notch.

    Vec2 m_velocity;
    bool m_laidOut = false;
    bool m_dragging = false;
    Vec2 m_grabPoint;
    Vec2 m_grabbedAt;
    Vec2 m_lastPosition;
};
