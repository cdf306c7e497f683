#pragma once

class Fields;

/// An authored, clamped mapping from one range to another. The lower input bound must lie below the upper.
struct RangeNormaliser {
    float m_inputLower = 0.0f;
    float m_inputUpper = 1.0f;
    float m_outputLower = 0.0f;
    float m_outputUpper = 1.0f;

    void Describe(Fields& fields);

    float InputLower() const { return m_inputLower; }
    float InputUpper() const { return m_inputUpper; }
    float OutputLower() const { return m_outputLower; }
    float OutputUpper() const { return m_outputUpper; }

    float Normalise(float input) const;
    float GetOutput(float input) const { return GetOutputFromNormalised(Normalise(input)); }
    float GetOutputReversed(float input) const;
    /// The input is not clamped.
    float GetOutputFromNormalised(float input) const;
};

namespace Orvex::ProcGen {
using ::RangeNormaliser;
}
