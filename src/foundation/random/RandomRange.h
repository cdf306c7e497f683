#pragma once

class Fields;
class Json;

/// An authored span to draw from. Content may write it as [min, max], or as one number for both.
struct RandomRange {
    float min = 0.0f;
    float max = 0.0f;

    void Describe(Fields& fields);
    bool ReadShorthand(const Json& json);

    float Min() const { return min; }
    float Max() const { return max; }
    float GetValue() const;
    float GetValueSkewedTowardsMin() const;
    float GetValueSkewedTowardsMax() const;
    /// No draw: the value at a progress of 0 to 1.
    float GetValue(float prog) const;
};

/// The same in whole numbers; both ends can be drawn.
struct RandomRangeInt {
    int min = 0;
    int max = 0;

    void Describe(Fields& fields);
    bool ReadShorthand(const Json& json);

    int Min() const { return min; }
    int Max() const { return max; }
    int GetValue() const;
    int GetValue(float prog) const;
};

namespace Orvex::ProcGen {
using ::RandomRange;
using ::RandomRangeInt;
}  // namespace Orvex::ProcGen
