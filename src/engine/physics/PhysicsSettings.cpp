/*
 * Describes the physics settings and expands their layer rules into a matrix.
 */
#include "engine/physics/PhysicsSettings.h"

REGISTER_TYPE(PhysicsSettings);

void PhysicsSettings::Rule::Describe(Fields& fields) {
    fields("layers", layers);
    fields("meet", meet);
}

void PhysicsSettings::Describe(Fields& fields) {
    fields("m_gravity", m_gravity);
    fields("m_collisions", m_collisions);
}

CollisionMatrix PhysicsSettings::Matrix() const {
    CollisionMatrix matrix;
    for (const Rule& rule : m_collisions) {
        for (int layer = 0; layer < std::ssize(matrix); ++layer) {
            // Both directions are set, which keeps the matrix symmetric: a rule of layer 1 with
            // layer 2 sets bit 2 in row 1 and bit 1 in row 2.
            if (rule.layers.Has(layer)) matrix[layer] = matrix[layer] | rule.meet;
            if (rule.meet.Has(layer)) matrix[layer] = matrix[layer] | rule.layers;
        }
    }
    return matrix;
}
