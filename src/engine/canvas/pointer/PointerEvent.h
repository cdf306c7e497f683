#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class SceneObject;

/// What the pointer is doing. Positions are screen pixels from the bottom left.
struct PointerEvent {
    Vec2 position;
    Vec2 delta;  ///< Since the last frame.
    Vec2 pressPosition;
    Vec2 scrollDelta;         ///< Notches of the wheel.
    bool dragging = false;    ///< It has moved too far since the press to be a tap.
    Ref<SceneObject> target;  ///< The object whose graphic was pressed.
};

// A component answers the pointer by also deriving from these. An event goes up from the graphic that was hit to the
// first object with an enabled handler of its kind, and to every such handler there. The order is down, begin drag,
// drag, up, click, end drag. When another object takes the drag, the pressed one gets its up at once, and no click.

class PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Released over the object that was pressed.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};

class DragHandler {
public:
    /// A drag that an object refuses is offered to those above it, which is how crossed scroll views share a finger.
    virtual bool WantsDrag(const PointerEvent&) const { return true; }
    /// At the press, before it is known whether a drag follows.
    virtual void OnPotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

class WheelHandler {
public:
    virtual bool WantsScroll(const PointerEvent&) const { return true; }
    virtual void OnScroll(const PointerEvent&) = 0;

protected:
    ~WheelHandler() = default;
};
