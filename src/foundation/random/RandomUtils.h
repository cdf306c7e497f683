#pragma once

namespace RandomUtils {

/// The entry at `index` of a seeded permutation of 0 to `length` - 1 that repeats without end, or with
/// `changeEachWrap` is followed by that of the next seed. Throws std::out_of_range for a negative index or no length.
int DeterministicSequenceGetIndex(int index, int length, int seed, bool changeEachWrap);

}  // namespace RandomUtils
