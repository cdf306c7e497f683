/*
 * Registers the slow-motion effect asset and names its stored fields.
 */
#include "foundation/time/SlowMoProps.h"

REGISTER_TYPE(SlowMoProps);

void SlowMoProps::Describe(Fields& fields) {
    fields("m_curve", m_curve);
    fields("m_duration", m_duration);
}
