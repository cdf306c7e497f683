#pragma once

class Fields;

/// An authored range that values are mapped into, or out of, with clamping.
struct RangeMapper {
    float m_lower = 0.0f;
    float m_upper = 1.0f;

    void Describe(Fields& fields);

    float InputLower() const { return m_lower; }
    float InputUpper() const { return m_upper; }
    float GetNormalisedInput(float input) const;
    float GetMappedOutput(float input) const;
};

namespace Orvex::ProcGen {
using ::RangeMapper;
}
