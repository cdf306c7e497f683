#pragma once

#include "engine/core/Color.h"

class Fields;

/// Three authored colours that are shifted together by one random hue offset, so that hazards vary and still match.
struct ColorMatrix {
    Color topColor = Color::WHITE;
    Color m_middleColor = Color::GRAY;
    Color m_bottomColor = Color::BLACK;
    float m_hueShift = 0.5f;  ///< The largest offset, in turns of the hue circle.
    float m_currentShift = 0.0f;
    float h = 0.0f, s = 0.0f, v = 0.0f;  ///< The last colour converted.

    void Describe(Fields& fields);

    void SetRandomHue();
    /// 0 is the top, 1 the middle and 2 the bottom; any other number repeats the last colour. Always opaque.
    Color GetColor(int number);
    Color DoHueShift(Color colour);

private:
    Color Shifted() const;
};
