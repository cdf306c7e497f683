#pragma once

#include <vector>

#include "engine/scene/Component.h"

class FluidInkBrush;

/// The ink brushes that stand in the world and lay the zone's or the tank's inks, followed as the view moves past them
/// while the water rides with it: what they would lay is a trace along their way through the window, from where each
/// stood in it when they were taken to where it stands now.
class PassingBrushes {
public:
    /// Those in the scene now, each where it stands in the view.
    static PassingBrushes Now();

    struct Ink {
        float along = 0.0f;   ///< The mean of the ink sets B and C along their ways through the window, 0 to 1.
        float beside = 0.0f;  ///< The same, a unit and a half to either side of their ways.
        int places = 0;       ///< How many places of the window their ways were read at.
    };
    /// Read where their ways have taken them since; ways shorter than two units are left out, and so is a unit at each
    /// end of a way, where a brush lays its daub as it stands.
    Ink AlongTheirWays() const;

private:
    struct Passer {
        Ref<FluidInkBrush> brush;
        Vec2 inTheView;
    };
    std::vector<Passer> m_passers;
};
