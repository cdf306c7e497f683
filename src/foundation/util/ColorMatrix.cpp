/*
 * Converts a colour to hue, saturation and value, and turns its hue by the offset drawn in
 * SetRandomHue. The converted colour stays in h, s and v, so a number outside 0 to 2 depends on
 * the call before it.
 */
#include "foundation/util/ColorMatrix.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"

void ColorMatrix::Describe(Fields& fields) {
    fields("topColor", topColor);
    fields("m_middleColor", m_middleColor);
    fields("m_bottomColor", m_bottomColor);
    fields("m_hueShift", m_hueShift);
    fields("m_currentShift", m_currentShift);
}

void ColorMatrix::SetRandomHue() { m_currentShift = Random::Range(-m_hueShift, m_hueShift); }

Color ColorMatrix::GetColor(int number) {
    switch (number) {
        case 0: return DoHueShift(topColor);
        case 1: return DoHueShift(m_middleColor);
        case 2: return DoHueShift(m_bottomColor);
        default: return Shifted();
    }
}

Color ColorMatrix::DoHueShift(Color colour) {
    const Vec3 hsv = colour.ToHsv();
    h = hsv.x;
    s = hsv.y;
    v = hsv.z;
    return Shifted();
}

// Repeat wraps the hue round the circle: 0.9 shifted by 0.3 gives 0.2.
Color ColorMatrix::Shifted() const { return Color::FromHsv(Math::Repeat(h + m_currentShift, 1.0f), s, v); }
