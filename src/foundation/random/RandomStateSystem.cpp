#include "foundation/random/RandomStateSystem.h"

#include <limits>
#include <stdexcept>

#include "engine/core/Random.h"

RandomStateSystem::RandomStateSystem() : RandomStateSystem(Random::Range(0, std::numeric_limits<int>::max())) {}

int RandomStateSystem::Range(int minInclusive, int maxExclusive) {
    // Only the offset is truncated: truncating a negative sum would round it up to the excluded end.
    const double width = static_cast<double>(maxExclusive) - minInclusive;
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextDouble() * width));
}

RandomStateSystem RandomStateSystem::Clone() const {
    throw std::logic_error("RandomStateSystem::Clone is not implemented");
}
