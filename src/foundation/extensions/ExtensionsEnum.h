#pragma once

#include <type_traits>

#include "engine/core/EnumNames.h"

/// Enumerations as numbers and as sets of bit flags.
namespace ExtensionsEnum {

template <class T>
constexpr int ToInt(T value) {
    static_assert(std::is_enum_v<T>, "T must be an enumerated type");
    return static_cast<int>(value);
}

/// Whether every bit of `flag` is set.
template <class T>
constexpr bool HasBits(T source, T flag) {
    return (ToInt(flag) & ~ToInt(source)) == 0;
}

template <class T>
constexpr T SetBit(T source, int bitInt, bool on) {
    return static_cast<T>(on ? ToInt(source) | bitInt : ToInt(source) & ~bitInt);
}

template <class T>
int NumEntries() {
    static_assert(std::is_enum_v<T>, "T must be an enumerated type");
    return static_cast<int>(EnumTable::Of<T>().Members().size());
}

}  // namespace ExtensionsEnum
