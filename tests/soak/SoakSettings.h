#pragma once

#include <cstdlib>

/// A wear test's setting from the environment (SOAK_SEED, SOAK_FRAMES, ...), or its usual value when unset or empty.
inline int EnvOr(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}
