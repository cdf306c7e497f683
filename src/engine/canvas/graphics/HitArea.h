#pragma once

#include "engine/canvas/graphics/Graphic.h"

/// A rectangle that the pointer hits and that costs nothing to draw, because nothing is.
class HitArea : public Graphic {
protected:
    void BuildMesh(QuadMesh&, const Rect&) const override {}
};
