#pragma once

#include <fmt/format.h>

#include <vector>

#include "foundation/extensions/ExtensionsContainers.h"
#include "foundation/random/RandomStateSave.h"

/// For vectors that grow and shrink in place.
namespace ExtensionsList {

using namespace ExtensionsContainers;

bool IsNullOrEmpty(const auto& array) { return std::empty(array); }

/// A default value when there is none.
template <class T>
T FirstElement(const std::vector<T>& array) {
    return array.empty() ? T{} : array.front();
}

template <class T>
T PopLastElement(std::vector<T>& array) {
    T last = std::move(LastElement(array));
    array.pop_back();
    return last;
}

/// Removes in constant time, by giving up the order.
template <class T>
void SwapAndPop(std::vector<T>& toShuffle, int index) {
    Swap(toShuffle, index, LastIndex(toShuffle));
    toShuffle.pop_back();
}

/// Makes the front half of the section a random pick from all of it.
void ShuffleFront(auto&& toShuffle, int sectionSizeFromFront) {
    for (int i = 0; i < sectionSizeFromFront / 2; ++i) Swap(toShuffle, i, Random::Range(i, sectionSizeFromFront));
}

/// Appends 0 to `size` - 1.
inline void FillWithIntegerSequence(std::vector<int>& me, int size) {
    for (int i = 0; i < size; ++i) me.push_back(i);
}

/// Every index of `me`, in a random order.
std::vector<int> CreateIndexShuffle(const auto& me) {
    std::vector<int> indexes;
    FillWithIntegerSequence(indexes, Count(me));
    Shuffle(indexes);
    return indexes;
}

/// The same order for the same seed. The global random sequence goes on as if nothing had been drawn.
std::vector<int> CreateShuffleIndex(const auto& me, int seed) {
    const RandomStateSave saved(seed);
    std::vector<int> indexes = CreateIndexShuffle(me);
    saved.RestorePrevious();
    return indexes;
}

template <class T>
void TrimToSize(std::vector<T>& me, int trimmedSize) {
    if (trimmedSize < 0 || trimmedSize > Count(me)) {
        throw std::invalid_argument(
            fmt::format("TrimToSize - target size {0} shouldnt be larger than array size {1}", trimmedSize, me.size()));
    }
    me.erase(me.begin() + trimmedSize, me.end());
}

template <class T>
void FillWith(std::vector<T>& me, int size) {
    while (Count(me) < size) me.emplace_back();
}

template <class T>
void FillWith(std::vector<T>& me, int size, std::type_identity_t<T> value) {
    while (Count(me) < size) me.push_back(value);
}

}  // namespace ExtensionsList
