#pragma once

#include <cstdint>

#include "bake/sound/Wave.h"

/// The sounds that no instrument makes. Frequencies are in hertz and lengths in seconds.
namespace Synth {

/// A ring that rises as it dies, as a real bubble's does.
Wave Bubble(double frequency, double length);
Wave Bubbles(double lowest, double highest, int count, double length, uint32_t seed);
/// A soft blow: a tone that drops as it dies.
Wave Thump(double frequency, double length);
/// A round, slightly wavering voice that slides between two pitches.
Wave Glide(double from, double to, double length);
/// Noise through a sweeping band. It is loudest at `peak`, 0..1 of the way through; a high `q` makes it whistle.
Wave Whoosh(double from, double to, double length, double peak, double q, uint32_t seed);

/// Steady sounds that fade in at the start and out after `length`, so that they join when wrapped into that length.
Wave Hum(double frequency, double length);
Wave Wash(double frequency, double length, double q, uint32_t seed);

}  // namespace Synth
