#pragma once

#include "bake/sound/Wave.h"

/// One variation of a cue: layers joined by " + ", as docs/content.md describes them.
struct Recipe {
    /// Raise this when the same recipe should now sound different.
    static constexpr int VERSION = 2;

    std::string layers;
    float volume = 0.5f;  ///< 1 is as loud as a fanfare; equal volumes sound about equally loud.
    float room = 0.25f;
    double loop = 0;  ///< Seconds; 0 for a sound that ends.

    /// Throws with the layer's text when it is malformed, and when the whole renders silent.
    Wave Render() const;
};
