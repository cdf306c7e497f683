/*
 * Reads authored spans, in full or shorthand form, and picks values from them by an even draw, a
 * skewed draw or a given progress.
 */
#include "foundation/random/RandomRange.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"

namespace {

const Json& LowerOf(const Json& span) { return span.IsNumber() ? span : span.At(0); }
const Json& UpperOf(const Json& span) { return span.IsNumber() ? span : span.At(1); }

bool IsSpan(const Json& json) {
    return json.IsNumber() || (json.Items().size() == 2 && json.At(0).IsNumber() && json.At(1).IsNumber());
}

}  // namespace

void RandomRange::Describe(Fields& fields) {
    fields("min", min);
    fields("max", max);
}

bool RandomRange::ReadShorthand(const Json& json) {
    // A refused shorthand leaves the range as it was.
    if (!IsSpan(json)) return false;
    *this = {LowerOf(json).AsFloat(), UpperOf(json).AsFloat()};
    return true;
}

float RandomRange::GetValue() const { return Random::Range(min, max); }

float RandomRange::GetValueSkewedTowardsMin() const {
    const float value = Random::Value();
    // Squaring a number from 0 to 1 makes it smaller: for a range of 0 to 10, a draw of 0.5 gives
    // 2.5 instead of 5.
    return GetValue(value * value);
}

float RandomRange::GetValueSkewedTowardsMax() const {
    const float value = Random::Value();
    // The mirror image of the skew towards the minimum: the same draw gives 7.5.
    return GetValue(1.0f - value * value);
}

float RandomRange::GetValue(float prog) const { return Math::Lerp(min, max, prog); }

void RandomRangeInt::Describe(Fields& fields) {
    fields("min", min);
    fields("max", max);
}

bool RandomRangeInt::ReadShorthand(const Json& json) {
    if (!IsSpan(json)) return false;
    *this = {LowerOf(json).AsInt(), UpperOf(json).AsInt()};
    return true;
}

// The shared integer draw leaves out its upper end, so 1 to 3 is drawn as 1 to 4.
int RandomRangeInt::GetValue() const { return Random::Range(min, max + 1); }

int RandomRangeInt::GetValue(float prog) const {
    // Truncation holds back the maximum until the progress is 1: for 0 to 3, a progress of 0.9
    // gives 2.
    return min + Math::TruncateToInt(Math::Clamp01(prog) * static_cast<float>(max - min));
}
