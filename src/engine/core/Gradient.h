#pragma once

#include <vector>

#include "engine/core/Color.h"

/// Colours blended along 0..1; without keys it is white.
///
/// Content writes one colour, a list of colours that are spread evenly, or a list of [time, colour] keys.
class Gradient {
public:
    struct Key {
        float time = 0;
        Color color;
    };

    Gradient() = default;
    explicit Gradient(std::vector<Key> keys);

    Color Evaluate(float time) const;
    /// In order of time.
    const std::vector<Key>& Keys() const { return m_keys; }

private:
    std::vector<Key> m_keys;
};
