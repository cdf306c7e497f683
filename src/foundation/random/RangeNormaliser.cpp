/*
 * Turns an input into a progress from 0 to 1, then spreads it over the output bounds, forwards or
 * reversed.
 */
#include "foundation/random/RangeNormaliser.h"

#include <algorithm>

#include "engine/core/Fields.h"

void RangeNormaliser::Describe(Fields& fields) {
    fields("m_inputLower", m_inputLower);
    fields("m_inputUpper", m_inputUpper);
    fields("m_outputLower", m_outputLower);
    fields("m_outputUpper", m_outputUpper);
}

float RangeNormaliser::Normalise(float input) const {
    // The upper bound is applied before the subtraction and the lower one after: for 10 to 20, 25
    // gives 10 / 10 = 1 and 5 gives 0 / 10 = 0.
    return std::max(std::min(input, m_inputUpper) - m_inputLower, 0.0f) / (m_inputUpper - m_inputLower);
}

float RangeNormaliser::GetOutputReversed(float input) const {
    return Math::LerpUnclamped(m_outputUpper, m_outputLower, Normalise(input));
}

float RangeNormaliser::GetOutputFromNormalised(float input) const {
    return Math::LerpUnclamped(m_outputLower, m_outputUpper, input);
}
