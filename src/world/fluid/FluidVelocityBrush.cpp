#include "world/fluid/FluidVelocityBrush.h"

#include <algorithm>

REGISTER_TYPE(FluidVelocityBrush);

void FluidVelocityBrush::Describe(Fields& fields) { fields("m_strength", m_strength); }

void FluidVelocityBrush::Init() { m_initialScale = Owner()->LocalScale().x; }

void FluidVelocityBrush::SetStrength(int value) { m_strength = std::clamp(value, 0, 255); }

void FluidVelocityBrush::SetScale(float factor) { Owner()->SetLocalScale(m_initialScale * factor); }
