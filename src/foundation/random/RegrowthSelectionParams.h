#pragma once

class Fields;

/// The authored chance of one entry of a selector.
struct RegrowthSelectionParams {
    float m_maxChance = 1.0f;  ///< The entry's full weight.
    float m_regrowth = 1.0f;   ///< The part of the full weight that comes back with each step after a pick.
    int m_nonSelectTicks = 0;  ///< How many choices the entry sits out after a pick.

    void Describe(Fields& fields);

    /// A chance, one growth step later.
    float Regrown(float chance) const;
};

namespace Orvex::ProcGen {
using ::RegrowthSelectionParams;
}
