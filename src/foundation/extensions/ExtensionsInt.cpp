/*
 * Implements the integer helpers that need a cache, random draws or wider arithmetic.
 * Interpolation and mapping convert to float and reuse the float helpers, whose conversion back to
 * int saturates.
 */
#include "foundation/extensions/ExtensionsInt.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Random.h"

namespace ExtensionsInt {

// The returned reference stays valid because entries are never erased and a growing unordered_map
// does not move its elements.
const std::string& ToStringCached(int me) {
    static std::unordered_map<int, std::string> s_numberStrings;
    const auto [entry, isNew] = s_numberStrings.try_emplace(me);
    if (isNew) entry->second = std::to_string(me);
    return entry->second;
}

Color HashToColor(int hash) {
    // Masking after the shift keeps a negative hash in range. 0x00FF8000 gives red 0, green about
    // 0.5 and blue 1.
    const auto channel = [hash](int shift) { return ToFloat((hash >> shift) & 255) / 255.0f; };
    return {channel(0), channel(8), channel(16), 1.0f};
}

int RoundToClosestMultipleOf(int me, int multiple) {
    // 10 to a multiple of 4 is 2.5, which nearbyint takes to 2 in the default rounding mode,
    // giving 8.
    return ExtensionsFloat::ToInt(std::nearbyint(ToFloat(me) / ToFloat(multiple))) * multiple;
}

bool Comparison(int64_t me, int64_t other, ComparisonType comp) { return CompareBy(comp, me, other); }

int Wrap(int me, int min, int max) {
    if (min == max) return min;
    const int64_t lower = std::min(min, max);
    // The full int range is wider than an int can hold, hence 64 bits.
    const int64_t width = std::max(min, max) - lower;
    // The second remainder lifts negative ones: -1 in 0 to 10 gives -1, then 9.
    return static_cast<int>(lower + ((me - lower) % width + width) % width);
}

int Lerp(int me, int target, float prog) { return ExtensionsFloat::ToInt(ToFloat(target - me) * prog + ToFloat(me)); }

float Map(int me, int inputMin, int inputMax, float outPutMin, float outputMax) {
    return ExtensionsFloat::Map(ToFloat(me), ToFloat(inputMin), ToFloat(inputMax), outPutMin, outputMax);
}

float Map(int me, int inputMin, int inputMax, float outPutMin, float outputMax, TweenFunc easeFunc) {
    return ExtensionsFloat::Map(ToFloat(me), ToFloat(inputMin), ToFloat(inputMax), outPutMin, outputMax, easeFunc);
}

bool PercentChance(int me) { return Random::Value() < ToFloat(me) / 100.0f; }
int PlusRandomAmount(int me, int range) { return me + Random::Range(0, range); }
int RandomSign(int me) { return Random::Value() < 0.5f ? me : -me; }
int PlusSetAmountWithChance(int me, int amount, float chance) { return Random::Value() < chance ? me + amount : me; }

}  // namespace ExtensionsInt
