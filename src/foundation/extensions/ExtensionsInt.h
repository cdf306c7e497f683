#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Color.h"
#include "foundation/extensions/ComparisonType.h"
#include "foundation/extensions/ExtensionsFloat.h"

/// Ranges, chances and bit masks on whole numbers.
namespace ExtensionsInt {

constexpr float ToFloat(int me) { return static_cast<float>(me); }
/// The number's decimal text, made once and kept for good.
const std::string& ToStringCached(int me);
/// Bits 0 to 23 as red, green and blue.
Color HashToColor(int hash);

constexpr int Abs(int me) { return me < 0 ? -me : me; }
/// Zero counts as positive.
constexpr int Sign(int me) { return me < 0 ? -1 : 1; }
constexpr int ToPositiveBit(int me) { return me > 0 ? 1 : 0; }
constexpr bool IsOdd(int me) { return (me & 1) == 1; }
constexpr bool IsEven(int me) { return (me & 1) == 0; }
constexpr bool IsMultipleOf(int me, int multiple) { return multiple == 0 ? me == 0 : int64_t{me} % multiple == 0; }
/// Exact halves go to the even multiple.
int RoundToClosestMultipleOf(int me, int multiple);
bool Comparison(int64_t me, int64_t other, ComparisonType comp);

/// The upper bound is tested first, so bounds in the wrong order are allowed (unlike with std::clamp).
[[nodiscard]] constexpr int Clamp(int me, int min, int max) { return me > max ? max : me < min ? min : me; }
/// Clamps the caller's variable.
constexpr void Clamp(int* me, int min, int max) { *me = Clamp(*me, min, max); }
constexpr int ClampToCeiling(int me, int ceilingInclusive) { return me > ceilingInclusive ? ceilingInclusive : me; }
constexpr int ClampToFloor(int me, int floor) { return me < floor ? floor : me; }
/// Into [lower bound, upper bound); the bounds may come in either order.
int Wrap(int me, int min, int max);
constexpr bool IsBetween(int me, int min, int max) { return min <= me && me <= max; }
inline bool IsBetween(int me, Vec2Int range) { return IsBetween(me, range.x, range.y); }

int Lerp(int me, int target, float prog);
float Map(int me, int inputMin, int inputMax, float outPutMin, float outputMax);
float Map(int me, int inputMin, int inputMax, float outPutMin, float outputMax, TweenFunc easeFunc);

// Draws from the global random source.

bool PercentChance(int me);
/// Adds 0 to `range` - 1.
int PlusRandomAmount(int me, int range);
int RandomSign(int me);
int PlusSetAmountWithChance(int me, int amount, float chance);

// Bit masks of 32 or 64 bits. An index wraps at the mask's width, and the sign bit is a bit like any other.

template <std::integral T>
using Mask = std::type_identity_t<T>;

template <std::integral T = int>
constexpr T BitIndexToBit(int me) {
    return static_cast<T>(std::make_unsigned_t<T>{1} << (me & (sizeof(T) * 8 - 1)));
}
constexpr int64_t BitIndexToBitLong(int me) { return BitIndexToBit<int64_t>(me); }

template <std::integral T>
constexpr T AddBit(T me, Mask<T> bit) {
    return me | bit;
}
template <std::integral T>
constexpr T RemoveBit(T me, Mask<T> bit) {
    return me & ~bit;
}
template <std::integral T>
constexpr T SetBit(T source, Mask<T> bitInt, bool on) {
    return on ? AddBit(source, bitInt) : RemoveBit(source, bitInt);
}
template <std::integral T>
constexpr T AddBitIndex(T me, int bitIndex) {
    return AddBit(me, BitIndexToBit<T>(bitIndex));
}
template <std::integral T>
constexpr T RemoveBitIndex(T me, int bitIndex) {
    return RemoveBit(me, BitIndexToBit<T>(bitIndex));
}
template <std::integral T>
constexpr T SetBitIndex(T source, int bitIndex, bool on) {
    return SetBit(source, BitIndexToBit<T>(bitIndex), on);
}
/// Whether every bit of `flag` is set.
template <std::integral T>
constexpr bool HasBits(T source, Mask<T> flag) {
    return (flag & ~source) == 0;
}
template <std::integral T>
constexpr bool HasAnyBits(T source, Mask<T> bits) {
    return (source & bits) != 0;
}
template <std::integral T>
constexpr bool HasBitIndex(T source, int bitIndex) {
    return HasAnyBits(source, BitIndexToBit<T>(bitIndex));
}
template <std::integral T>
constexpr int CountBits(T source) {
    return std::popcount(static_cast<std::make_unsigned_t<T>>(source));
}
template <std::integral T>
constexpr T SwapBits(T source, int bitIndexA, int bitIndexB) {
    const T withB = SetBitIndex(source, bitIndexB, HasBitIndex(source, bitIndexA));
    return SetBitIndex(withB, bitIndexA, HasBitIndex(source, bitIndexB));
}

}  // namespace ExtensionsInt
