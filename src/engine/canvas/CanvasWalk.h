#pragma once

#include "engine/canvas/CanvasGroup.h"

class Canvas;
class Graphic;
class RectTransform;

/// Goes through the graphics that a canvas shows, in the order in which they are drawn. Drawing and the pointer both
/// use it, so that what is hit is what is seen.
class CanvasWalk {
public:
    struct State {
        CanvasGroup::Effect groups;
        bool takesInput = true;
    };

    virtual ~CanvasWalk() = default;
    void Run(const Canvas& canvas);

protected:
    /// False passes over an object and all below it.
    virtual bool Wants(const State&) const { return true; }
    virtual void Visit(Graphic& graphic, const State& state) = 0;
    /// False passes over the mask's children; `LeaveMask` is then not called.
    virtual bool EnterMask(const RectTransform& mask) = 0;
    virtual void LeaveMask() {}

private:
    void Walk(const SceneObject& object, State state);

    const Canvas* m_canvas = nullptr;
};
