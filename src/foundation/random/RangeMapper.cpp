/*
 * Converts between a value in the authored range and a progress of 0 to 1, in both directions.
 */
#include "foundation/random/RangeMapper.h"

#include "engine/core/Fields.h"
#include "foundation/random/RangeNormaliser.h"

void RangeMapper::Describe(Fields& fields) {
    fields("m_lower", m_lower);
    fields("m_upper", m_upper);
}

// With bounds of 10 and 20, an input of 15 gives 0.5 and 25 gives 1.
float RangeMapper::GetNormalisedInput(float input) const { return RangeNormaliser{m_lower, m_upper}.Normalise(input); }
float RangeMapper::GetMappedOutput(float input) const { return Math::Lerp(m_lower, m_upper, input); }
