/*
 * Turns a width along the rim into degrees: its share of the circumference times 360.
 */
#include "minigames/knifeball/KnifeArcCollision.h"

#include <numbers>

REGISTER_TYPE(KnifeArcCollision);

void KnifeArcCollision::Describe(Fields& fields) { fields("m_width", m_width); }

// At radius 3, a width of 0.4 gives about 7.6 degrees.
float KnifeArcCollision::GetArc(float radius) const { return m_width * 360 / (2 * std::numbers::pi_v<float> * radius); }
