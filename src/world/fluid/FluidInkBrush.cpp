#include "world/fluid/FluidInkBrush.h"

#include <algorithm>

REGISTER_TYPE(FluidInkBrush);

void FluidInkBrush::Describe(Fields& fields) {
    fields("m_strengthA", m_strengthA);
    fields("m_strengthB", m_strengthB);
    fields("m_strengthC", m_strengthC);
}

void FluidInkBrush::Init() { m_initialScale = Owner()->LocalScale().x; }

void FluidInkBrush::SetStrength(int strength, int inkSet) {
    strength = std::clamp(strength, 0, 255);
    if (inkSet == 0) m_strengthA = strength;
    else if (inkSet == 1) m_strengthB = strength;
    else m_strengthC = strength;
}

void FluidInkBrush::SetScale(float factor) { Owner()->SetLocalScale(m_initialScale * factor); }
