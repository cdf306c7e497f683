/*
 * Lists the authored fields and grows a chance by one step, up to the full weight.
 */
#include "foundation/random/RegrowthSelectionParams.h"

#include <algorithm>

#include "engine/core/Fields.h"

void RegrowthSelectionParams::Describe(Fields& fields) {
    fields("m_maxChance", m_maxChance);
    fields("m_regrowth", m_regrowth);
    fields("m_nonSelectTicks", m_nonSelectTicks);
}

float RegrowthSelectionParams::Regrown(float chance) const {
    // Steps are a share of the full weight, not of the current chance: with 2 and 0.25, a chance
    // of 0 grows to 0.5 and then 1.
    return std::min(chance + m_maxChance * m_regrowth, m_maxChance);
}
