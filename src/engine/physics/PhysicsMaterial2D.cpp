/*
 * Registers the surface asset and describes its two stored fields.
 */
#include "engine/physics/PhysicsMaterial2D.h"

REGISTER_TYPE(PhysicsMaterial2D);

void PhysicsMaterial2D::Describe(Fields& fields) {
    fields("m_friction", m_friction);
    fields("m_bounciness", m_bounciness);
}
