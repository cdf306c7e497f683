#pragma once

#include <vector>

#include "foundation/extensions/ExtensionsContainers.h"
#include "foundation/extensions/ExtensionsInt.h"

/// For containers whose length is fixed: whatever would change it gives a new one.
namespace ExtensionsArray {

using namespace ExtensionsContainers;

template <class T>
std::vector<T> Add(std::vector<T> target, std::type_identity_t<T> item) {
    target.push_back(std::move(item));
    return target;
}

template <class T>
std::vector<T> Add(std::vector<T> sourceItems, const std::vector<T>& additionalitems) {
    sourceItems.insert(sourceItems.end(), additionalitems.begin(), additionalitems.end());
    return sourceItems;
}

template <class C>
std::vector<Element<C>> SubArray(const C& data, int index, int length) {
    if (index < 0 || length < 0 || length > Count(data) - index) {
        throw std::invalid_argument("The range lies outside the array");
    }
    return std::vector<Element<C>>(std::begin(data) + index, std::begin(data) + index + length);
}

template <class C>
std::vector<Element<C>> TrimToSize(const C& me, int trimmedSize) {
    if (trimmedSize >= Count(me)) throw std::invalid_argument("size should smaller than array size");
    return SubArray(me, 0, trimmedSize);
}

/// Fills each gap from the back, which is where `target` keeps its nulls, and gives the elements before them.
template <class C>
std::vector<Element<C>> RemoveNulls(C& target) {
    int kept = 0;
    for (int last = LastIndex(target); kept <= last;) {
        if (target[kept]) {
            ++kept;
        } else {
            Swap(target, kept, last--);
        }
    }
    return SubArray(target, 0, kept);
}

/// 0 for an empty array.
int WrapRange(const auto& array, int index) { return ExtensionsInt::Wrap(index, 0, Count(array)); }

void FillWithIntegerSequence(auto&& array) { std::iota(std::begin(array), std::end(array), 0); }

}  // namespace ExtensionsArray
