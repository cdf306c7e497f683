/*
 * Lists the authored fields of a wave and turns a progress along it into a displacement.
 */
#include "foundation/motion/PeriodicWave.h"

#include "engine/core/Fields.h"
#include "foundation/extensions/ExtensionsFloat.h"

void PeriodicWave::Describe(Fields& fields) {
    fields("m_applyTo", m_applyTo);
    fields("m_steps", m_steps);
    fields("m_stepTransition", m_stepTransition);
    fields("m_period", m_period);
    fields("m_periodOffset", m_periodOffset);
    fields("m_offset", m_offset);
    fields("m_coordinates", m_coordinates);
}

Vec2 PeriodicWave::OffsetAt(float prog) const {
    // A polar offset of (6, 90) at progress 0.5 points 45 degrees round at radius 6; a cartesian
    // one is simply scaled.
    return IsPolar() ? ExtensionsFloat::DegreesToVector(PolarRotAt(prog)) * m_offset.x : prog * m_offset;
}
