#pragma once

#include <algorithm>
#include <iterator>
#include <numeric>
#include <ranges>
#include <stdexcept>
#include <utility>

#include "engine/core/Random.h"
#include "foundation/random/RandomState.h"

/// What works alike on vectors, arrays and spans; `ExtensionsArray` and `ExtensionsList` offer all of it too.
/// Indexes are ints, and one outside the container throws std::out_of_range.
namespace ExtensionsContainers {

template <class C>
using Element = std::ranges::range_value_t<C>;

int Count(const auto& items) { return static_cast<int>(std::size(items)); }
int LastIndex(const auto& items) { return Count(items) - 1; }
bool InRange(const auto& items, int index0) { return 0 <= index0 && index0 < Count(items); }
bool NotNullOrEmpty(const auto& items) { return !std::empty(items); }
/// The nearest valid index; -1 when there are no elements and the index is not negative.
int ClampRange(const auto& items, int index) { return index < 0 ? 0 : std::min(index, LastIndex(items)); }

decltype(auto) At(auto&& items, int index) {
    if (!InRange(items, index)) throw std::out_of_range("Index was out of range");
    return items[index];
}

decltype(auto) LastElement(auto&& items) { return At(items, LastIndex(items)); }

void Swap(auto&& items, int index0, int index1) {
    using std::swap;
    swap(At(items, index0), At(items, index1));
}

/// One of the first `size` elements, or a default value when there is none to pick.
template <class C>
Element<C> PickRandom(const C& items, int size) {
    const int count = std::min(size, Count(items));
    return count < 1 ? Element<C>{} : items[Random::Range(0, count)];
}

template <class C>
Element<C> PickRandom(const C& items) {
    return PickRandom(items, Count(items));
}

template <class C>
Element<C> PickRandom(const C& items, RandomState& randomState) {
    return std::empty(items) ? Element<C>{} : items[randomState.Range(0, Count(items))];
}

/// Shuffles a section, which runs to the end when its size is 0 or less.
void Shuffle(auto&& toShuffle, int sectionSizeFromFront = 0, int startOffset = 0) {
    const int end = sectionSizeFromFront > 0 ? startOffset + sectionSizeFromFront : Count(toShuffle);
    for (int i = startOffset; i < end; ++i) Swap(toShuffle, i, Random::Range(i, end));
}

void Shuffle(auto&& toShuffle, RandomState& randomState, int sectionSizeFromFront = 0, int startOffset = 0) {
    randomState.Draw([&] { Shuffle(toShuffle, sectionSizeFromFront, startOffset); });
}

/// Moves the first element to the end.
void ShiftDownIndices(auto&& toShuffle) {
    if (Count(toShuffle) > 1) std::ranges::rotate(toShuffle, std::next(std::begin(toShuffle)));
}

/// Gathers the matches at the front, in their order, and counts them. The rest keep no order.
int ShiftToFrontIf(auto&& me, auto applyIfTrue) {
    int matches = 0;
    for (int i = 0; i < Count(me); ++i) {
        if (applyIfTrue(me[i])) Swap(me, matches++, i);
    }
    return matches;
}

/// Gathers the matches at the back, in their order, and counts them. The rest keep no order.
int ShiftToBackIf(auto&& me, auto applyIfTrue) {
    int matches = 0;
    for (int i = LastIndex(me); i >= 0; --i) {
        if (applyIfTrue(me[i])) Swap(me, LastIndex(me) - matches++, i);
    }
    return matches;
}

/// For any collection that can erase, sets included.
void RemoveWhere(auto& collection, auto condition) { erase_if(collection, condition); }

void Reverse_NoHeapAlloc(auto&& list) { std::ranges::reverse(list); }

}  // namespace ExtensionsContainers
