/*
 * Finds one entry of a repeating shuffle by building the whole permutation on each call.
 */
#include "foundation/random/RandomUtils.h"

#include "foundation/extensions/ExtensionsList.h"

int RandomUtils::DeterministicSequenceGetIndex(int index, int length, int seed, bool changeEachWrap) {
    if (index < 0 || length < 1) throw std::out_of_range("Index was out of range");
    // For length 5, index 12 lies in wrap 2, so it reads position 2 of the shuffle for seed + 2.
    if (changeEachWrap) seed += index / length;
    return ExtensionsList::CreateShuffleIndex(std::views::iota(0, length), seed)[index % length];
}
