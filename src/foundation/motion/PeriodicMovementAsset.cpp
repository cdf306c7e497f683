/*
 * Registers the asset type and lists its single movement as a field.
 */
#include "foundation/motion/PeriodicMovementAsset.h"

REGISTER_TYPE(PeriodicMovementAsset);

void PeriodicMovementAsset::Describe(Fields& fields) { fields("m_movement", m_movement); }
