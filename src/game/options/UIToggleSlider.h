#pragma once

#include "engine/canvas/widgets/Slider.h"

/// A two-state switch drawn as a slider from 0 to 1: a tap flips it, and a drag leaves it where the finger lets go.
class UIToggleSlider : public Slider {
public:
    void OnPointerDown(const PointerEvent& event) override;
    /// Leaving the switch during a drag, which the canvas reports only as the drag's positions.
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    bool IsOn() const { return Value() > 0; }
    /// The switch's width, its handle's width, and the handle area's inset on both sides, in interface units.
    void SetSizes(float width, float handleWidth, float inset);

private:
    float m_valueOnDown = 0;
    bool m_hasExited = false;
};
